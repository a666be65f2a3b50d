#pragma once
// Roles and role templates: their defaults (PostgreSQL's role options) and
// the rules that keep a role's login settings consistent.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Role Template (333).
class NBXRoleDomain {
public:
    NBXRoleDomain() = delete;

    // Types 10 and 333.
    static bool isRoleDomain(const opf::object* o);
    // The rule table's test: "Connection Limit" and "Password" while "Can
    // Login" reads true, "Encrypted" while "Password" has a value.
    static bool allowsPropToBeSet(opf::object* o, std::uint32_t property_id);

    class ns_post_prop_get;
    class ns_post_prop_get_as_string_semantic;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
};

class NBXRoleDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20770> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXRoleDomain::ns_post_prop_get_as_string_semantic final
    : public domain_hook<opf::post_prop_get_as_string_semantic, 20771> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
};

class NBXRoleDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20772> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXRoleDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20773> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXRoleDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<20774> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

}  // namespace nbx::database_objects
