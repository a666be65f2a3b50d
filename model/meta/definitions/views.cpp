// Type definitions of views.

#include "meta/definitions/definitions.h"

#include "hooks/objects/object.h"
#include "hooks/views/view.h"
#include "hooks/views/view_or_mview.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// View Or MView (120).
void define_view_or_mview() {
    type_definer(120)
        .abstract()
        .bases({58 /* Generic Physical Object */, 105 /* Table Or View */})
        .children(
            {{76 /* View Relation */, {off(1700), off(1600), on(1501), off(1802), off(1900), off(2000), off(1804)}},
             {41 /* Select */},
             {13 /* Trigger */, {off(1700), off(1600), off(2101), off(2000), off(1804), off(2400)}},
             {65 /* Key Constraint */,
              {off(1700), off(1600), on(1501), off(1802), off(1900), off(2101), off(2000), off(1804), off(2400)}}})
        .hooks<views::NBXViewOrMView::ns_obj_create, views::NBXViewOrMView::ns_post_add_child,
               views::NBXViewOrMView::ns_post_remove_child, views::NBXViewOrMView::ns_post_set_child_order,
               views::NBXViewOrMView::ns_update, views::NBXViewOrMView::ns_validate,
               views::NBXViewOrMView::ns_post_prop_delete, views::NBXViewOrMView::ns_pre_prop_set>()
        .properties({
            {35, "DDL Needs Parsing", opf::datatype::boolean, "", {on(4), on(5), on(1006)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
        });
}

// View (14).
// The validate hook has the id of the one 120 attaches: a view runs it once, in 120's place.
void define_view() {
    type_definer(14)
        .attributes({on(1024) /* Apply Database Naming Option */, int_value(1025, 1) /* Sort Priority */,
                     on(1006) /* Database Object */, on(1002) /* Model Explorer Object */,
                     off(1001) /* Modeling Concept */, on(1141) /* Does not Reverse Engineer from ODBC */,
                     on(1043) /* Does not Exist In SQL Server CE */,
                     on(1149) /* Does not Reverse Engineer from SQL Server CE */, off(1804) /* SQL Server CE35 */,
                     on(1046) /* Model Explorer Main Object */, off(2300) /* Logical */})
        .bases({120 /* View Or MView */, 98 /* View Template */})
        .hooks<views::NBXViewOrMView::ns_validate, views::NBXView::ns_post_add_child,
               objects::NBXObject::ns_physorder_pre_prop_set, objects::NBXObject::ns_physorder_post_prop_set>()
        .hook<objects::NBXObject::ns_physorder_post_prop_get>(63u /* View Column */)
        .children(
            {{63 /* View Column */}, {222 /* Common Table Expression */}, {11 /* Index */, {on(1802), off(1006)}}});
}

}  // namespace nbx::definitions
