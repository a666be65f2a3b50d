#pragma once
// The hook classes of NBXMySQLCharSet. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Character Set (174).
class NBXMySQLCharSet {
public:
    NBXMySQLCharSet() = delete;

    class ns_post_prop_set;
};

class NBXMySQLCharSet::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19250> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::database_objects
