// Type definitions of compare filters.

#include "meta/definitions/definitions.h"

#include "hooks/models/model_compare_filter.h"
#include "meta/type_definer.h"
#include "nbx/domain_values.h"

namespace nbx::definitions {

// Database Compare Filter (182)
void define_database_compare_filter() {
    type_definer(182)
        .attributes({on(1014), on(1006), int_value(1025, 22), on(1022), on(1002), off(2300), off(1005)})
        .bases({3})  // Generic Object
        .properties({
            {659, "Meta Types", datatype::meta_filter, "", {on(1006)}},
            {660, "Schemas", opf::datatype::vector, "", {on(1006)}},
            {661, "Storage", opf::datatype::vector, "", {on(1006)}},
            {662, "Names", opf::datatype::vector, "", {on(1006)}},
            {822, "Instances", opf::datatype::vector, "", {on(1006)}},
            {663, "Include Referenced Objects", opf::datatype::boolean, "", {on(1006)}},
            {664, "Using Owner", opf::datatype::boolean, "", {on(1006)}},
            {665, "Case Sensitive", opf::datatype::boolean, "", {on(1006)}},
            {797, "Local Props Only", opf::datatype::boolean, "", {on(1006)}},
            {1124, "Using FK Content", opf::datatype::boolean, "", {on(1006)}},
        });
}

// Model Compare Filter (183)
void define_model_compare_filter() {
    type_definer(183)
        .attributes({on(1014), on(1001), int_value(1025, 22), on(1022), on(1003), on(1002), on(14), off(1005)})
        .bases({3})  // Generic Object
        .hooks<models::NBXModelCompareFilter::ns_obj_create, models::NBXModelCompareFilter::ns_post_prop_set,
               models::NBXModelCompareFilter::ns_post_prop_get>()
        .properties({
            {659, "Meta Types", datatype::meta_filter, "", {on(1001), on(14)}},
            {664, "Using Owner", opf::datatype::boolean, "", {on(1001)}},
            {665, "Case Sensitive", opf::datatype::boolean, "", {on(1001)}},
            {797, "Only Local Props", opf::datatype::boolean, "", {on(1001)}},
            {1269, "Only Database Objects", opf::datatype::boolean, "", {on(1001)}},
            {1270, "Inherits Related Objects and Props", opf::datatype::boolean, "", {on(1001)}},
            {1271, "Script Related Objects and Props", opf::datatype::boolean, "", {on(1001)}},
            {1272, "Graphics Related Objects and Props", opf::datatype::boolean, "", {on(1001)}},
            {1273, "Instances", datatype::ids_filter, "", {on(1001), on(14)}},
        });
}

}  // namespace nbx::definitions
