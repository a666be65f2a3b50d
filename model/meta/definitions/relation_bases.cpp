// Type definitions of the relation bases and members.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/generic_physical_object.h"
#include "hooks/objects/object.h"
#include "hooks/relations/reference_pair.h"
#include "hooks/relations/relation_base.h"
#include "hooks/relations/relation_base_domain.h"
#include "hooks/relations/table_or_view_relation.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Relation Base Template (165).
void define_relation_base_template() {
    type_definer(165)
        .abstract()
        .bases({106 /* Template */})
        .hooks<relations::NBXRelationBaseDomain::ns_post_prop_get, relations::NBXRelationBaseDomain::ns_post_prop_set>()
        .properties({
            {337, "Parent to Child Phrase", opf::datatype::string, "", {on(1001)}},
            {346, "Child to Parent Phrase", opf::datatype::string, "", {on(1001)}},
            {533, "Parent to Child Sentence", opf::datatype::string, "", {on(1001)}},
            {534, "Child to Parent Sentence", opf::datatype::string, "", {on(1001)}},
            {330, "Delete Rule", opf::datatype::integer, "", {on(1006)}},
            {361, "Update Rule", opf::datatype::integer, "", {on(1006)}},
            {539, "Child Cardinality", opf::datatype::short_int, "", {on(1001)}},
            {542, "Parent Cardinality", opf::datatype::short_int, "", {on(1001)}},
            {537, "Child Optionality", opf::datatype::short_int, "", {on(1001)}},
            {538, "Parent Optionality", opf::datatype::short_int, "", {on(1001)}},
            {540, "Child Cardinality Number", opf::datatype::string, "", {on(1001)}},
            {543, "Parent Cardinality Number", opf::datatype::string, "", {on(1001)}},
            {541, "Child Cardinality Condition", opf::datatype::string, "", {on(1001)}},
            {544, "Parent Cardinality Condition", opf::datatype::string, "", {on(1001)}},
            {546, "Is Identifying", opf::datatype::boolean, "", {on(1001)}},
            {1254, "Type", opf::datatype::short_int, "", {on(1001), on(1021)}},
        });
}

// Relation Base (116).
void define_relation_base() {
    type_definer(116)
        .abstract()
        .attributes({on(1006) /* Database Object */, on(1002) /* Model Explorer Object */,
                     on(1014) /* Does not Exist In Database */})
        .hooks<relations::NBXRelationBase::ns_obj_pre_delete, relations::NBXRelationBase::ns_pre_prop_set,
               relations::NBXRelationBase::ns_post_prop_set, relations::NBXRelationBase::ns_post_prop_get,
               relations::NBXRelationBase::ns_pre_prop_delete>()
        .properties({
            {57, "Parent Table", opf::datatype::object_reference, "", {on(1006)}},
            {565, "Parent Table Name", opf::datatype::string, "", {on(1006), on(9), on(1021), off(1034)}},
            {795, "Model Subsets", opf::datatype::vector, "", {on(1001), on(1021), on(6), on(12), on(14), on(5)}},
        });
}

// Table Or View Relation (113).
void define_table_or_view_relation() {
    type_definer(113)
        .abstract()
        .bases({58 /* Generic Physical Object */, 116 /* Relation Base */, 114 /* Table Or View Relation Template */})
        .hooks<relations::NBXTableOrViewRelation::ns_pre_prop_set, relations::NBXTableOrViewRelation::ns_post_prop_set,
               relations::NBXTableOrViewRelation::ns_post_set_owner,
               relations::NBXTableOrViewRelation::ns_pre_set_owner,
               relations::NBXTableOrViewRelation::ns_pre_remove_child,
               relations::NBXTableOrViewRelation::ns_pre_prop_delete,
               relations::NBXTableOrViewRelation::ns_post_prop_delete, relations::NBXTableOrViewRelation::ns_update,
               relations::NBXTableOrViewRelation::ns_post_prop_get, relations::NBXTableOrViewRelation::ns_validate,
               objects::NBXObject::ns_physorder_pre_prop_set, objects::NBXObject::ns_physorder_post_prop_set>()
        .hook<objects::NBXObject::ns_physorder_post_prop_get>(66u /* Member */)
        .children({{66 /* Member */}})
        .properties({
            {309, "Parent Key", opf::datatype::object_reference, "", {on(1006), on(9)}},
            {1215, "Parent Index", opf::datatype::object_reference, "", {on(1006), off(2300)}},
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(10), text_value(11002, "Database"), off(1804), type_value(1044, 9 /* Schema */)}},
            {753, "Catalog", opf::datatype::string, "", {on(1700)}},
            {327, "Originated Column Order Change", opf::datatype::boolean, "", {on(4), on(6), on(5)}},
            {328, "Originated Remove Column", opf::datatype::boolean, "", {on(4), on(6), on(5)}},
            {329, "Originated Add Column", opf::datatype::boolean, "", {on(4), on(6), on(5)}},
            {310, "Dont Sync Key Member Order", opf::datatype::boolean, "", {on(1006), on(4)}},
            {321, "Details Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
            {34,
             "FK Member Physical Order",
             opf::datatype::vector,
             "",
             {on(1006), on(1021), on(12), on(6), on(16), off(2300), type_value(1044, 66 /* Member */)}},
        });
}

// Member (66).
void define_member() {
    type_definer(66)
        .bases({3 /* Generic Object */})
        .attributes({on(1006) /* Database Object */, on(1009) /* Object Must Be Reverse Engineered */,
                     on(1010) /* Object Must Be Forward Engineered */})
        .hooks<relations::NBXReferencePair::ns_obj_pre_delete, relations::NBXReferencePair::ns_pre_prop_set,
               relations::NBXReferencePair::ns_post_prop_set, relations::NBXReferencePair::ns_post_prop_delete,
               relations::NBXReferencePair::ns_update, relations::NBXReferencePair::ns_post_prop_get,
               relations::NBXReferencePair::ns_validate, database_objects::NBXGenericPhysicalObject::ns_post_prop_get>()
        .properties({
            {323, "Parent Column", opf::datatype::object_reference, "", {on(9), on(1006), on(1021)}},
            {324, "Child Column", opf::datatype::object_reference, "", {on(9), on(1006), on(1021)}},
            {242, "Create Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
            {427,
             "Evaluated Create Script",
             opf::datatype::string,
             "",
             {on(1006), off(2300), on(1019), on(1035), on(12), on(14), on(5)}},
        });
}

}  // namespace nbx::definitions
