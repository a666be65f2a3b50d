#pragma once
// The hook classes of NBXUserOrRoleDomain. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of User or Role Template (334).
class NBXUserOrRoleDomain {
public:
    NBXUserOrRoleDomain() = delete;

    class ns_post_prop_get;
};

class NBXUserOrRoleDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20730> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
