// Type definitions of object filters, attached types and model subsets.

#include "meta/definitions/definitions.h"

#include "hooks/diagrams/attached_type.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/objects/object_filter.h"
#include "hooks/objects/object_filter_owner.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Model Subset (4)
void define_model_subset() {
    type_definer(4)
        .bases({3})
        .attributes({on(1003), on(1001), on(1033)})
        .hooks<diagrams::NBXModelSubset::ns_obj_create, diagrams::NBXModelSubset::ns_post_add_child,
               diagrams::NBXModelSubset::ns_validate>()
        .children({{5}, {261}})
        .properties({
            {75, "Attached Objects", opf::datatype::vector, "", {on(4), on(15)}},
            {92, "Auto Attach New Objects", opf::datatype::boolean, "", {on(4), on(15)}},
        });
}

// Attached Type (261)
void define_attached_type() {
    type_definer(261)
        .bases({3, 270})
        .attributes({on(1001), on(1022)})
        .hooks<diagrams::NBXAttachedType::ns_pre_prop_delete_vecprop,
               diagrams::NBXAttachedType::ns_post_prop_insert_vecprop, diagrams::NBXAttachedType::ns_post_prop_set,
               diagrams::NBXAttachedType::ns_post_prop_get, diagrams::NBXAttachedType::ns_post_prop_delete,
               diagrams::NBXAttachedType::ns_post_prop_set_not_inheritable,
               diagrams::NBXAttachedType::ns_post_prop_delete_vecprop, diagrams::NBXAttachedType::ns_obj_pre_delete>()
        .children({{268}})
        .properties({
            {75, "Attached Objects", opf::datatype::vector, "", {on(1001), on(1021), on(10)}},
            {92, "Auto Add Objects", opf::datatype::boolean, "", {on(1001)}},
            {1167, "Content is Defined By Filter", opf::datatype::boolean, "", {on(1001)}},
        })
        .overrides({{77, {on(14)}}});
}

// Filter (268)
void define_filter() {
    type_definer(268)
        .attributes({on(1001)})
        .bases({3})
        .hooks<objects::NBXObjectFilter::ns_post_prop_get, objects::NBXObjectFilter::ns_post_prop_set,
               objects::NBXObjectFilter::ns_post_prop_delete,
               objects::NBXObjectFilter::ns_post_prop_set_not_inheritable, objects::NBXObjectFilter::ns_update,
               objects::NBXObjectFilter::ns_obj_pre_delete, objects::NBXObjectFilter::ns_post_prop_delete_vecprop,
               objects::NBXObjectFilter::ns_post_prop_insert_vecprop,
               objects::NBXObjectFilter::ns_post_prop_set_vecprop, objects::NBXObjectFilter::ns_obj_create>()
        .read_only({1168})
        .properties({
            {1162, "Property Type", opf::datatype::integer, "", {on(1001)}},
            {1163, "Property Value", opf::datatype::vector, "", {on(1001)}},
            {1164, "Combine Op", opf::datatype::short_int, "", {on(1001)}},
            {1165, "Object Type", opf::datatype::integer, "", {on(1001)}},
            {7, "Enabled", opf::datatype::boolean, "", {on(1001)}},
            {1166, "Not", opf::datatype::boolean, "", {on(1001)}},
            {1168, "Property Value Name", opf::datatype::string, "", {on(1001), on(5), on(12), on(14), on(6)}},
            {1169, "Members", opf::datatype::vector, "", {on(1001), on(6), on(1021), on(4)}},
            {1170, "Value Type", opf::datatype::short_int, "", {on(1001)}},
        });
}

// Object Filter Owner (270)
void define_object_filter_owner() {
    type_definer(270)
        .abstract()
        .attributes({on(1001), on(1022)})
        .hooks<objects::NBXObjectFilterOwner::ns_obj_create, objects::NBXObjectFilterOwner::ns_post_prop_set,
               objects::NBXObjectFilterOwner::ns_update, objects::NBXObjectFilterOwner::ns_post_prop_get,
               objects::NBXObjectFilterOwner::ns_post_prop_delete,
               objects::NBXObjectFilterOwner::ns_post_prop_set_not_inheritable,
               objects::NBXObjectFilterOwner::ns_post_set_child_order,
               objects::NBXObjectFilterOwner::ns_post_prop_delete_vecprop,
               objects::NBXObjectFilterOwner::ns_pre_remove_child, objects::NBXObjectFilterOwner::ns_post_add_child>()
        .children({{268}})
        .properties({
            {1171, "Filtered Objects", opf::datatype::vector, "", {on(1001), on(1021), on(14)}},
            {1117, "Object Type", opf::datatype::integer, "", {on(1001)}},
            {1173, "Candidate Objects", opf::datatype::vector, "", {on(1001), on(1021), on(14)}},
        });
}

}  // namespace nbx::definitions
