// Type definitions of selects and their clauses.

#include "meta/definitions/definitions.h"

#include "hooks/views/expression_column.h"
#include "hooks/views/select_clause.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Select (41): not written yet.
void define_select() {}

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
