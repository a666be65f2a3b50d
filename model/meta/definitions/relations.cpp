// Type definitions of relations and their templates.

#include "meta/definitions/definitions.h"

#include "hooks/relations/ref_relation.h"
#include "hooks/relations/relation.h"
#include "hooks/relations/relation_domain.h"
#include "hooks/views/select_from_relation.h"
#include "meta/type_definer.h"

namespace nbx::definitions {

// Table Or View Relation Template (114)
void define_table_or_view_relation_template() {
    type_definer(114)
        .abstract()
        .bases({165, 58, 163})  // Relation Base Template, Generic Physical Object, Base Constraint
        .properties({
            {545, "Migrate Option", opf::datatype::short_int, "", {on(1006), on(1038)}},
        });
}

// Relation Template (99)
void define_relation_template() {
    type_definer(99)
        .bases({114})  // Table Or View Relation Template
        .attributes({on(1001), on(1020), on(1006), on(1014)})
        .kinds({99})
        .hooks<relations::NBXRelationDomain::ns_post_prop_get, relations::NBXRelationDomain::ns_post_prop_set,
               relations::NBXRelationDomain::ns_post_prop_delete,
               relations::NBXRelationDomain::ns_post_prop_set_not_inheritable>()
        .properties({
            {646,
             "Match Type",
             opf::datatype::integer,
             "a value inserted into the referencing column(s) is matched against the values of the referenced table "
             "and referenced columns using the given matched type",
             {on(1600), on(2101)}},
            {656,
             "Auto Rename Migrating Column",
             opf::datatype::string,
             "",
             {on(1006), on(1015), on(13), on(4), on(15)}},
            {684, "Not For Replication", opf::datatype::boolean, "", {on(1802)}},
            {7,
             "Enabled",
             opf::datatype::boolean,
             "",
             {on(1802), on(1900), text_value(11005, "Enforced"), on(2200), text_value(11009, "Enforced")}},
            {852, "Enable Query Optimization", opf::datatype::boolean, "", {on(1900), on(2200)}},
            {39, "Comment", opf::datatype::string, "", {on(1900), on(2101)}},
            {655, "Escaped Comment", opf::datatype::string, "", {on(1900), on(2101), on(1035), on(12), on(14), on(5)}},
        });
}

// View Relation Template (115)
void define_view_relation_template() {
    type_definer(115)
        .bases({114})  // Table Or View Relation Template
        .kinds({115})
        .attributes({on(1020), on(1502), off(1001), on(1014)});
}

// Relation (12)
void define_relation() {
    type_definer(12)
        .bases({113, 99})  // Table Or View Relation, Relation Template
        .attributes({on(1024), int_value(1025, 13), off(1001)})
        .hooks<relations::NBXRelation::ns_obj_create, relations::NBXRelation::ns_pre_prop_set,
               relations::NBXRelation::ns_post_set_child_order, relations::NBXRelation::ns_post_prop_set,
               relations::NBXRelation::ns_obj_pre_delete, relations::NBXRelation::ns_pre_prop_delete,
               relations::NBXRelation::ns_pre_set_owner, relations::NBXRelation::ns_validate>()
        .properties({
            {308, "Index", opf::datatype::object_reference, "", {on(1006), off(2300)}},
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {text_value(11002, "Database"), off(1804), type_value(1044, 9)}},
            {753, "Catalog", opf::datatype::string, "", {on(1700)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
            {1194, "Is Aggregation", opf::datatype::boolean, "", {on(1001)}},
            {1195, "Is Composition", opf::datatype::boolean, "", {on(1001)}},
        });
}

// REF Relation (77)
void define_ref_relation() {
    type_definer(77)
        .bases({58, 116, 165, 163})  // Generic Physical Object, Relation Base, Relation Base Template, Base Constraint
        .hooks<relations::NBXRefRelation::ns_validate>()
        .attributes({on(1024), on(1501), on(1002)})
        .only_in(1501)
        .properties({
            {364, "REF Column", opf::datatype::object_reference, "", {on(1021)}},
            {321, "Details Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
        });
}

// View Relation (76)
void define_view_relation() {
    type_definer(76)
        .bases({113, 115})  // Table Or View Relation, View Relation Template
        .attributes({on(1024), int_value(1025, 13)})
        .only_in(1501);
}

// Select From (43)
void define_select_from() {
    type_definer(43)
        .bases({3, 116, 165})  // Generic Object, Relation Base, Relation Base Template
        .attributes({on(1006), on(1002), on(1009), on(1010), on(1017)})
        .hooks<views::NBXSelectFromRelation::ns_pre_prop_set, views::NBXSelectFromRelation::ns_post_prop_set,
               views::NBXSelectFromRelation::ns_post_set_owner, views::NBXSelectFromRelation::ns_pre_set_owner,
               views::NBXSelectFromRelation::ns_update>()
        .properties({
            {344, "System Generated Name", opf::datatype::boolean, "", {}},
            {117, "Generate Name", opf::datatype::boolean, "", {on(1006), on(1014)}},
        });
}

}  // namespace nbx::definitions
