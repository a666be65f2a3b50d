#pragma once
// NBXNotNullConstraint: the constraint (300) that stands for a column's NOT
// NULL. Deleting it makes the column nullable, unless the column must stay
// NOT NULL; Rely follows Deferrable.

#include <string_view>

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Not Null Constraint (300).
class NBXNotNullConstraint {
public:
    NBXNotNullConstraint() = delete;

    static bool isNotNullConstraint(const opf::object* o);
    // The condition text ends with " IS NOT NULL", ignoring case.
    static bool isNotNullConstraint(std::string_view condition);
    // False while its column must be NOT NULL, or when the constraint exists
    // only because of another object.
    static bool userCanDelete(const opf::object* constraint);

    class ns_post_prop_set;
    class ns_obj_pre_delete;
    class ns_validate;
};

class NBXNotNullConstraint::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20330> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXNotNullConstraint::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 20331> {
public:
    bool do_it(opf::object* o) override;
};

class NBXNotNullConstraint::ns_validate final : public domain_hook<opf::validate_semantic, 20332> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::columns
