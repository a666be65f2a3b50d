// Type definitions of tables and tables-or-materialized-views.

#include "meta/definitions/definitions.h"

#include "hooks/objects/object.h"
#include "hooks/tables/table.h"
#include "hooks/tables/table_or_mview.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Table Or MView (118).
// The delete-if-empty hook comes after the properties; it takes over the list of the hook 94 gives
// (389, 390, 391) and runs in its place.
void define_table_or_mview() {
    type_definer(118)
        .abstract()
        .bases({94 /* Oracle Partitionable Object */, 97 /* Table Template */, 105 /* Table Or View */})
        .hooks<tables::NBXTableOrMView::ns_obj_create, tables::NBXTableOrMView::ns_pre_prop_set,
               tables::NBXTableOrMView::ns_post_prop_set, tables::NBXTableOrMView::ns_pre_prop_delete,
               tables::NBXTableOrMView::ns_post_prop_delete, tables::NBXTableOrMView::ns_pre_replace_inherits_from,
               tables::NBXTableOrMView::ns_post_prop_get, tables::NBXTableOrMView::ns_validate>()
        .properties({
            {166, "Is Nested", opf::datatype::boolean, "", {on(1501)}},
            {365, "PK Is Object Identifier", opf::datatype::boolean, "", {on(4), on(1501)}},
            {366, "Object Identifier Index", opf::datatype::object_reference, "", {on(4), on(6), on(1501)}},
            {368, "Table Id Column", opf::datatype::object_reference, "", {on(4), on(6), on(1501)}},
            {369, "Column Value Column", opf::datatype::object_reference, "", {on(4), on(6), on(1501)}},
            {372, "Drop Temporary Script", opf::datatype::string, "", {on(1006), on(1015), on(13)}},
            {373, "Rename To Temporary Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
            {374, "Insert Data Script", opf::datatype::string, "", {on(1006), on(1015), on(13)}},
            {431, "Cluster Columns", opf::datatype::vector, "", {on(1501)}},
            {896, "Distribution Key Columns", opf::datatype::vector, "", {on(1900)}},
        })
        .delete_if_empty({431, 896});
}

// Table (6).
void define_table() {
    type_definer(6)
        .bases({118 /* Table Or MView */, 177 /* Engine User */})
        .attributes({on(1024) /* Apply Database Naming Option */, int_value(1025, 0) /* Sort Priority */,
                     on(1006) /* Database Object */, on(1002) /* Model Explorer Object */,
                     off(1001) /* Modeling Concept */, on(1046) /* Model Explorer Main Object */})
        .children({{13 /* Trigger */},
                   {12 /* Relation */},
                   {123 /* Materialized View Log */},
                   {178 /* Table Partition Expression */},
                   {180 /* Table Subpartition Expression */},
                   {219 /* Dimension */},
                   {220 /* Key Sequence */},
                   {326 /* Category */}})
        .attributes({text_value(11013, "Entity")})
        .kinds({6 /* Table */})
        .hooks<tables::NBXTable::ns_post_add_child, tables::NBXTable::ns_post_prop_set,
               tables::NBXTable::ns_post_prop_delete, tables::NBXTable::ns_post_prop_set_not_inheritable,
               tables::NBXTable::ns_validate, tables::NBXTable::ns_obj_create, tables::NBXTable::ns_post_prop_get,
               tables::NBXTable::ns_post_replace_inherits_from, tables::NBXTable::ns_post_add_inherits_from,
               tables::NBXTable::ns_pre_replace_inherits_from, tables::NBXTable::ns_pre_cancel_inherits_from,
               objects::NBXObject::ns_physorder_pre_prop_set, objects::NBXObject::ns_physorder_post_prop_set>()
        .hook<objects::NBXObject::ns_physorder_post_prop_get>(7u /* Column */)
        .properties({
            {35, "DDL Needs Parsing", opf::datatype::boolean, "", {on(4), on(5), on(1601)}},
            {886, "Defining Key Seq Index", opf::datatype::object_reference, "", {on(4), on(5), on(1900)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
            {1227, "Inheritence Parents", opf::datatype::vector, "", {on(5), on(6), on(2101)}},
        })
        .overrides({{236, {on(6)}}})
        .properties({
            {1279, "Is Association Table", opf::datatype::boolean, "", {on(1006), on(1021), on(1038)}},
        });
}

}  // namespace nbx::definitions
