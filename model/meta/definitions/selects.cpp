// Type definitions of selects and their clauses.

#include "meta/definitions/definitions.h"

#include "hooks/objects/object.h"
#include "hooks/views/select.h"
#include "meta/type_definer.h"
#include "opf/property.h"

#include "hooks/views/expression_column.h"
#include "hooks/views/select_clause.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Select (41).
// Its override of 1 "Name" is made only where the type reaches the property through its base 58.
void define_select() {
    type_definer(41)
        .bases({58 /* Generic Physical Object */})
        .attributes({on(1006) /* Database Object */, on(1002) /* Model Explorer Object */,
                     on(1009) /* Object Must Be Reverse Engineered */, on(1010) /* Object Must Be Forward Engineered */,
                     int_value(1025, 10) /* Sort Priority */, off(2300) /* Logical */})
        .hooks<views::NBXSelect::ns_pre_add_child, views::NBXSelect::ns_post_add_child,
               views::NBXSelect::ns_pre_remove_child, views::NBXSelect::ns_pre_prop_set,
               views::NBXSelect::ns_post_set_child_order, views::NBXSelect::ns_post_remove_child,
               views::NBXSelect::ns_update, views::NBXSelect::ns_pre_prop_delete,
               objects::NBXObject::ns_physorder_pre_prop_set, objects::NBXObject::ns_physorder_post_prop_set>()
        .hook<objects::NBXObject::ns_physorder_post_prop_get>(42u /* Expression Column */)
        .children({{42 /* Expression Column */},
                   {43 /* Select From */},
                   {69 /* Where */},
                   {70 /* Having */},
                   {72 /* Order By */},
                   {71 /* Group By */},
                   {307 /* Connect By */, {on(1501)}}})
        .properties({
            {181, "Select Statement", opf::datatype::string, "", {on(1006), on(4)}},
            {194, "Select Operator", opf::datatype::integer, "", {on(1006)}},
            {456, "Select Is Star", opf::datatype::boolean, "", {on(1006)}},
            {457, "Expressions Being Ordered", opf::datatype::boolean, "", {on(5), on(4), on(1006)}},
            {778, "Distinct", opf::datatype::boolean, "", {on(1006)}},
            {34,
             "Column Physical Order",
             opf::datatype::vector,
             "",
             {on(1006), on(1021), on(12), on(6), on(16), off(2300), type_value(1044, 42 /* Expression Column */)}},
        })
        .overrides({{1, {on(1038)}}})
        .properties({
            {1343, "Creating Expr Col", opf::datatype::boolean, "", {on(5), on(4)}},
        });
}

// Expression Column (42).
void define_expression_column() {
    type_definer(42)
        .bases({3 /* Generic Object */, 52 /* Generic SQL Expression */, 102 /* Type User */})
        .attributes({on(1006) /* Database Object */, on(1002) /* Model Explorer Object */,
                     on(1009) /* Object Must Be Reverse Engineered */, on(1010) /* Object Must Be Forward Engineered */,
                     on(1017) /* Does Not Have Scripts */})
        .hooks<views::NBXExpressionColumn::ns_post_prop_get, views::NBXExpressionColumn::ns_post_prop_set,
               views::NBXExpressionColumn::ns_update, views::NBXExpressionColumn::ns_obj_pre_delete>()
        .properties({
            {363, "REF Relation", opf::datatype::object_reference, "", {on(1021)}},
            {38, "Not Null", opf::datatype::boolean, ""},
            {396, "ReEvaluate Referenced Column", opf::datatype::boolean, "", {on(4), on(5)}},
            {397, "Referenced Column", opf::datatype::object_reference, "", {on(4), on(1006)}},
        })
        .overrides({{874, {on(1038)}}, {232, {on(1038)}}, {233, {on(1038)}}, {236, {on(1038)}}});
}

// Where (69).
void define_where() {
    type_definer(69)
        .bases({3 /* Generic Object */, 52 /* Generic SQL Expression */})
        .attributes({on(1006) /* Database Object */, on(1009) /* Object Must Be Reverse Engineered */,
                     on(1010) /* Object Must Be Forward Engineered */, on(1017) /* Does Not Have Scripts */})
        .hooks<views::NBXSelectClause::ns_obj_create, views::NBXSelectClause::ns_post_prop_get,
               views::NBXSelectClause::ns_post_prop_set, views::NBXSelectClause::ns_obj_pre_delete>()
        .overrides({{1, {on(1038)}}});
}

// Having (70).
void define_having() {
    type_definer(70)
        .bases({3 /* Generic Object */, 52 /* Generic SQL Expression */})
        .attributes({on(1006) /* Database Object */, on(1009) /* Object Must Be Reverse Engineered */,
                     on(1010) /* Object Must Be Forward Engineered */, on(1017) /* Does Not Have Scripts */})
        .hooks<views::NBXSelectClause::ns_obj_create, views::NBXSelectClause::ns_post_prop_get,
               views::NBXSelectClause::ns_post_prop_set, views::NBXSelectClause::ns_obj_pre_delete>()
        .overrides({{1, {on(1038)}}});
}

// Group By (71).
void define_group_by() {
    type_definer(71)
        .bases({3 /* Generic Object */, 52 /* Generic SQL Expression */})
        .attributes({on(1006) /* Database Object */, on(1009) /* Object Must Be Reverse Engineered */,
                     on(1010) /* Object Must Be Forward Engineered */, on(1017) /* Does Not Have Scripts */})
        .hooks<views::NBXSelectClause::ns_obj_create, views::NBXSelectClause::ns_post_prop_get,
               views::NBXSelectClause::ns_post_prop_set, views::NBXSelectClause::ns_obj_pre_delete>()
        .overrides({{1, {on(1038)}}});
}

// Order By (72).
void define_order_by() {
    type_definer(72)
        .bases({3 /* Generic Object */, 52 /* Generic SQL Expression */})
        .attributes({on(1006) /* Database Object */, off(1810) /* SQL Server 2019 */,
                     on(1009) /* Object Must Be Reverse Engineered */, on(1010) /* Object Must Be Forward Engineered */,
                     on(1017) /* Does Not Have Scripts */})
        .hooks<views::NBXSelectClause::ns_obj_create, views::NBXSelectClause::ns_post_prop_get,
               views::NBXSelectClause::ns_post_prop_set, views::NBXSelectClause::ns_obj_pre_delete>()
        .overrides({{1, {on(1038)}}});
}

// Connect By (307).
void define_connect_by() {
    type_definer(307)
        .bases({3 /* Generic Object */, 52 /* Generic SQL Expression */})
        .attributes({on(1501) /* Oracle 8i */, on(1009) /* Object Must Be Reverse Engineered */,
                     on(1010) /* Object Must Be Forward Engineered */, on(1017) /* Does Not Have Scripts */})
        .hooks<views::NBXSelectClause::ns_obj_create, views::NBXSelectClause::ns_post_prop_get,
               views::NBXSelectClause::ns_post_prop_set, views::NBXSelectClause::ns_obj_pre_delete>()
        .overrides({{1, {on(1038)}}});
}

// Common Table Expression (222).
void define_common_table_expression() {
    type_definer(222).bases({14 /* View */}).attributes({on(1900) /* DB2 LUW 7 */, off(1006) /* Database Object */});
}

}  // namespace nbx::definitions
