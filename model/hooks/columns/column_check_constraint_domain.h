#pragma once
// The hook classes of NBXColumnCheckConstraintDomain. Their bodies come with the column semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Column Check Constraint Template (190).
class NBXColumnCheckConstraintDomain {
public:
    NBXColumnCheckConstraintDomain() = delete;

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_validate;
};

class NBXColumnCheckConstraintDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 17581> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXColumnCheckConstraintDomain::ns_post_prop_delete final
    : public domain_hook<opf::post_prop_delete_semantic, 17582> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXColumnCheckConstraintDomain::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 17583> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXColumnCheckConstraintDomain::ns_validate final : public domain_hook<opf::validate_semantic, 17584> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::columns
