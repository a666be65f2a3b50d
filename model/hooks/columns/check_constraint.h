#pragma once
// The hook classes of NBXCheckConstraint. Their bodies come with the column semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Check Constraint (45) and Column Check Constraint Template (190).
class NBXCheckConstraint {
public:
    NBXCheckConstraint() = delete;

    class ns_pre_add_child;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_validate;
    class ns_pre_prop_set;
    class ns_post_prop_get;
};

class NBXCheckConstraint::ns_pre_add_child final : public domain_hook<opf::pre_add_child_semantic, 17501> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXCheckConstraint::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 17502> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXCheckConstraint::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 17504> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXCheckConstraint::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 17505> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXCheckConstraint::ns_validate final : public domain_hook<opf::validate_semantic, 17506> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXCheckConstraint::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 17508> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXCheckConstraint::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 17509> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::columns
