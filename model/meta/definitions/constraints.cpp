// Type definitions of check and not-null constraints.

#include "meta/definitions/definitions.h"

#include "hooks/columns/base_constraint.h"
#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column_check_constraint_domain.h"
#include "hooks/columns/not_null_constraint.h"
#include "hooks/objects/object.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Base Constraint (163).
void define_base_constraint() {
    type_definer(163)
        .abstract()
        .hooks<columns::NBXBaseConstraint::ns_post_prop_get, columns::NBXBaseConstraint::ns_post_prop_set,
               objects::NBXObject::generate_name_prop_get>()
        .properties({
            {197, "Enable", opf::datatype::boolean, "", {on(1501)}},
            {198,
             "Deferrable",
             opf::datatype::boolean,
             "a constraint that is not deferrable will be checked immediately after every command",
             {on(1501), on(2101)}},
            {199,
             "Deferred",
             opf::datatype::boolean,
             "if a constraint is deferrable, this clause specifies the default time to check the constraint",
             {on(1501), on(2101)}},
            {200, "Validate", opf::datatype::boolean, "", {on(1501)}},
            {203, "Rely", opf::datatype::boolean, "", {on(1501)}},
            {117, "Generate Name", opf::datatype::boolean, "", {on(1006), on(1014), off(2300), off(2400)}},
        });
}

// Check Constraint (45).
void define_check_constraint() {
    type_definer(45)
        .abstract()
        .bases({58 /* Generic Physical Object */, 163 /* Base Constraint */})
        .hooks<columns::NBXCheckConstraint::ns_pre_add_child, columns::NBXCheckConstraint::ns_pre_prop_set,
               columns::NBXCheckConstraint::ns_post_prop_set, columns::NBXCheckConstraint::ns_post_prop_delete,
               columns::NBXCheckConstraint::ns_post_prop_set_not_inheritable, columns::NBXCheckConstraint::ns_validate,
               columns::NBXCheckConstraint::ns_post_prop_get>()
        .children({{40 /* Table Based Expression */, {on(1014), on(1038)}}})
        .properties({
            {574, "Search Condition", opf::datatype::string, "", {on(1006), on(1015), on(13)}},
            {196, "Condition", opf::datatype::string, "", {on(1006), on(1035), on(5), off(2300), on(1045)}},
            {567, "Type", opf::datatype::integer, "", {on(1006), on(1014)}},
            {35, "DDL Needs Parsing", opf::datatype::boolean, "", {on(4), on(5)}},
            {684, "Not For Replication", opf::datatype::boolean, "", {on(1802)}},
            {7, "Enabled", opf::datatype::boolean, "", {on(1800), on(1900), text_value(11005, "Enforced")}},
            {852, "Enable Query Optimization", opf::datatype::boolean, "", {on(1900), on(1038)}},
            {39, "Comment", opf::datatype::string, "", {on(2101)}},
            {655, "Escaped Comment", opf::datatype::string, "", {on(2101), on(1035), on(12), on(14), on(5)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
        });
}

// Table Check Constraint Template (189).
void define_table_check_constraint_template() {
    type_definer(189)
        .bases({45 /* Check Constraint */, 106 /* Template */})
        .attributes({on(1020), on(1014), on(1006), text_value(11013, "Entity Check Template")})
        .kinds({189 /* Table Check Constraint Template */})
        .properties({
            {54, "Schema", opf::datatype::object_reference, "", {on(2101), on(10), type_value(1044, 9 /* Schema */)}},
        });
}

// Column Check Constraint Template (190). The post-get hook of Check Constraint is inherited as well; the inherited one
// runs.
void define_column_check_constraint_template() {
    type_definer(190)
        .bases({45 /* Check Constraint */, 106 /* Template */})
        .attributes({on(1020), on(1001), on(1802), on(1051), text_value(11013, "Attribute Check Template")})
        .kinds({190 /* Column Check Constraint Template */})
        .hooks<columns::NBXCheckConstraint::ns_post_prop_get, columns::NBXColumnCheckConstraintDomain::ns_post_prop_set,
               columns::NBXColumnCheckConstraintDomain::ns_post_prop_delete,
               columns::NBXColumnCheckConstraintDomain::ns_post_prop_set_not_inheritable,
               columns::NBXColumnCheckConstraintDomain::ns_validate>()
        .properties({
            {568, "Min Value", opf::datatype::string, "", {on(1006), on(1014)}},
            {569, "Min Condition", opf::datatype::string, "", {on(1006), on(1014)}},
            {570, "Max Value", opf::datatype::string, "", {on(1006), on(1014)}},
            {571, "Max Condition", opf::datatype::string, "", {on(1006), on(1014)}},
            {573,
             "Valid Values",
             opf::datatype::object_reference,
             "",
             {on(1006), on(10), on(1014), type_value(1044, 44 /* Valid Values List */)}},
            {722, "Generate As Rule", opf::datatype::boolean, "", {on(1802), off(1805)}},
            {54, "Schema", opf::datatype::object_reference, "", {on(1802), on(10), type_value(1044, 9 /* Schema */)}},
        });
}

// Table Check Constraint (46).
void define_table_check_constraint() {
    type_definer(46)
        .bases({189 /* Table Check Constraint Template */})
        .kinds({46 /* Table Check Constraint */})
        .attributes({int_value(1025, 15), off(1700), off(1804), text_value(11013, "Entity Check"), on(1002), on(1020),
                     on(1006), on(1024)})
        .properties({
            {321, "Details Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
        });
}

// Column Check Constraint (47).
void define_column_check_constraint() {
    type_definer(47)
        .bases({190 /* Column Check Constraint Template */})
        .kinds({47 /* Column Check Constraint */})
        .attributes({on(1002), on(1020), on(1006), on(1024), off(1700), text_value(11013, "Attribute Check")})
        .properties({
            {321, "Details Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
        })
        .overrides({{722, {off(1802)}}, {54, {off(1802), type_value(1044, 9 /* Schema */)}}});
}

// Not Null Constraint (300). Declares "Search Condition" again, with the attributes it inherits from Check Constraint.
void define_not_null_constraint() {
    type_definer(300)
        .bases({45 /* Check Constraint */, 58 /* Generic Physical Object */})
        .kinds({300 /* Not Null Constraint */})
        .hooks<columns::NBXNotNullConstraint::ns_post_prop_set, columns::NBXNotNullConstraint::ns_obj_pre_delete,
               columns::NBXNotNullConstraint::ns_validate>()
        .attributes({on(1006), on(1053), on(1024), on(1002), on(1020)})
        .properties({
            {321, "Details Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
            {574, "Search Condition", opf::datatype::string, "", {on(1006), on(1015), on(13)}},
        });
}

}  // namespace nbx::definitions
