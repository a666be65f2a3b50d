#pragma once
// Users and user templates: their defaults and the rule that "Require None"
// takes the other connection requirements away.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of User Template (335).
class NBXUserDomain {
public:
    NBXUserDomain() = delete;

    // Types 193 and 335.
    static bool isUserDomain(const opf::object* o);

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get;
};

class NBXUserDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20790> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXUserDomain::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20791> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXUserDomain::ns_post_prop_set_not_inheritable final : public mark_rules_hook<20792> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXUserDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20793> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
