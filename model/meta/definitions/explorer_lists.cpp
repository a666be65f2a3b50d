// Type definitions of explorer lists.

#include "meta/definitions/definitions.h"

#include "hooks/diagrams/explorer_list.h"
#include "hooks/diagrams/explorer_list_child.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Explorer List Template (278)
void define_explorer_list_template() {
    type_definer(278)
        .bases({3, 106})
        .kinds({278})
        .attributes({on(1022), on(1001), on(4), off(1005)})
        .properties({
            {1175, "View Option", opf::datatype::short_int, "", {on(1001)}},
            {1176, "Include Schema Name", opf::datatype::boolean, "", {on(1001)}},
            {1185, "Prefix Qualifying Names", opf::datatype::boolean, "", {on(1001)}},
            {1213, "Sort Option", opf::datatype::short_int, "", {on(1001)}},
        });
}

// Explorer List (269)
void define_explorer_list() {
    type_definer(269)
        .bases({278})
        .attributes({on(1022), on(1001), on(4), off(1005)})
        .children({{271}})
        .hooks<diagrams::NBXExplorerList::ns_post_prop_get>()
        .properties({
            {1174, "Current Leaf List", opf::datatype::object_reference, "", {on(1001), on(1021)}},
        });
}

// Explorer List Object Type (271)
void define_explorer_list_object_type() {
    type_definer(271)
        .bases({3, 270})
        .attributes({on(1022), on(1001), on(4)})
        .hooks<diagrams::NBXExplorerListChild::ns_post_prop_get, diagrams::NBXExplorerListChild::ns_post_prop_set,
               diagrams::NBXExplorerListChild::ns_obj_pre_delete>()
        .children({{271}});
}

}  // namespace nbx::definitions
