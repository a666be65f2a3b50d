#pragma once
// MySQL character sets (174) and their collations (173): a character set
// named after a known MySQL character set fills itself in.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Character Set (174).
class NBXMySQLCharSet {
public:
    NBXMySQLCharSet() = delete;

    static bool isMySQLCharSet(std::uint32_t type);
    static bool isMySQLCharSet(const opf::object* o);

    class ns_post_prop_set;
};

class NBXMySQLCharSet::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19250> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXMySQLCollation {
public:
    NBXMySQLCollation() = delete;

    static bool isMySQLCollation(std::uint32_t type);
    static bool isMySQLCollation(const opf::object* o);
};

}  // namespace nbx::database_objects
