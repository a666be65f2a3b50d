// Type definitions of columns.

#include "meta/definitions/definitions.h"

#include "hooks/columns/column.h"
#include "hooks/columns/column_base.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/editing/deep_inh.h"
#include "hooks/views/view_column.h"
#include "meta/type_definer.h"

namespace nbx::definitions {

// View Column (63)
void define_view_column() {
    type_definer(63)
        .bases({109, 78})  // Column Or View Column, View Column Template
        .attributes({on(1024), int_value(1025, 11), off(1804), off(2300)})
        .hooks<views::NBXViewColumn::ns_update, views::NBXViewColumn::ns_obj_pre_delete,
               views::NBXViewColumn::ns_post_prop_set, views::NBXViewColumn::ns_post_prop_get,
               views::NBXViewColumn::ns_post_prop_delete>()
        .children({{63}, {14}})
        .kinds({78})
        .properties({
            {192, "Select Column", opf::datatype::object_reference, "", {on(1006), on(9), on(1021)}},
            {344, "System Generated Name", opf::datatype::boolean, "", {on(6)}},
        })
        .overrides(
            {{874, {on(14)}}, {232, {on(14)}}, {233, {on(14)}}, {236, {on(14)}}, {598, {on(14)}}, {38, {on(14)}}});
}

// Column Or View Column (109)
void define_column_or_view_column() {
    type_definer(109)
        .bases({104})  // Type Implementor
        .abstract()
        .attributes({on(1006), on(1002), on(1009), on(1010), on(1020)})
        .delete_if_empty({306})
        .hooks<columns::NBXTableOrViewColumn::ns_update, columns::NBXTableOrViewColumn::ns_post_prop_set,
               columns::NBXTableOrViewColumn::ns_post_prop_delete,
               columns::NBXTableOrViewColumn::ns_post_prop_get_semantic, columns::NBXTableOrViewColumn::ns_pre_prop_set,
               columns::NBXColumnBase::ns_post_prop_set, columns::NBXColumnBase::ns_post_prop_delete,
               columns::NBXColumnBase::ns_post_add_child>()
        .read_only({441, 442, 443, 575})
        .hooks<columns::NBXTableOrViewColumn::ns_validate>()
        .kinds({57})
        .properties({
            {306, "Relations", opf::datatype::vector, "", {on(6), on(1021), on(4), on(1006)}},
            {1094, "Child Relations", opf::datatype::vector, "", {on(6), on(1021), on(4), on(5)}},
            {824, "Keys", opf::datatype::vector, "", {on(6), on(1021), on(4), on(5)}},
            {363, "REF Relation", opf::datatype::object_reference, "", {on(6), on(1021), on(1501)}},
            {575, "Is Attribute", opf::datatype::boolean, "", {on(6), on(1005), on(5), on(4)}},
            {441, "Column is PK", opf::datatype::boolean, "", {on(6), on(1021), on(1005), on(5), on(4)}},
            {442, "Column is FK", opf::datatype::boolean, "", {on(6), on(1021), on(1005), on(5), on(4)}},
            {443, "Column is AK", opf::datatype::boolean, "", {on(6), on(1021), on(1005), on(5), on(4)}},
            {809,
             "Parent Column of Migrated Column",
             opf::datatype::object_reference,
             "",
             {on(6), on(1021), on(5), on(4)}},
            {430, "Removing Column from Key", opf::datatype::boolean, "", {on(4), on(5)}},
            {1233, "Temp Parent Column", opf::datatype::object_reference, "", {on(4), on(5)}},
        });
}

// Column (7)
void define_column() {
    type_definer(7)
        .bases({15, 109})  // Column Template, Column Or View Column
        .attributes({on(1024), int_value(1025, 11), off(1001), on(1020), on(1006), text_value(11013, "Attribute")})
        .hooks<columns::NBXColumn::ns_pre_prop_delete_vecprop, columns::NBXColumn::ns_post_prop_insert_vecprop,
               columns::NBXColumn::ns_post_add_inherits_from, columns::NBXColumn::ns_post_replace_inherits_from,
               columns::NBXColumn::ns_post_prop_set, columns::NBXColumn::ns_post_prop_delete,
               columns::NBXColumn::ns_validate, columns::NBXColumn::ns_pre_replace_inherits_from,
               columns::NBXColumn::ns_pre_add_inherits_from, columns::NBXColumn::ns_post_prop_set_not_inheritable,
               columns::NBXColumn::ns_post_prop_get_semantic, editing::NBXDeepInh::ns_deep_child_pre_prop_set,
               editing::NBXDeepInh::ns_deep_child_update>()
        .children({{7}, {6, {off(1700), off(1600), off(1802), off(1900), off(2000)}}, {64}})
        .kinds({7, 15})
        .properties({
            {321, "Details Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
            {868, "Options Script", opf::datatype::string, "", {on(1900), on(1015), on(13)}},
            {367, "Nested Table", opf::datatype::object_reference, "", {on(6), on(1021), on(4), on(1501)}},
        })
        .overrides({{814, {on(1031), on(1032), on(1036), on(10), on(6)}}})
        .properties({
            {972, "DB Template", opf::datatype::object_reference, "", {on(2101), on(10)}},
        })
        .overrides({{54, {off(2101), type_value(1044, 9)}}})
        .properties({
            {1092,
             "Owns Sequence",
             opf::datatype::object_reference,
             "specifies a column that the sequence will depened on, if the column is dropped then the sequence is "
             "dropped",
             {on(2101), on(4), on(6)}},
            {1153, "Datatype or Template", opf::datatype::string, "", {on(1001), on(1045), on(5)}},
            {1198, "Index Designator", opf::datatype::string, "", {on(1006), on(1045), on(5), off(2300), on(14)}},
        });
}

// MView Column (119)
void define_mview_column() {
    type_definer(119)
        .bases({63, 7, 79})  // Column (View Column), Column, MView Column Template
        .attributes({on(1024), int_value(1025, 11), off(1001), off(1700), off(1600), off(1802), off(2000), off(2300)})
        .children({{119}, {75}})
        .kinds({79});
}

}  // namespace nbx::definitions
