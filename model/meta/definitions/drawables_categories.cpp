// Type definitions of drawables and categories.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/subcat_type.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/relations/parent_to_rels_obj.h"
#include "hooks/tables/table_drawable.h"
#include "hooks/tables/table_or_view_graphic.h"
#include "meta/type_definer.h"
#include "nbx/domain_values.h"

namespace nbx::definitions {

// Graphics (23)
void define_graphics() {
    type_definer(23)
        .bases({125})  // Graphics Template
        .abstract()
        .attributes({on(1003), off(1023)})
        .hooks<diagrams::NBXDrawable::ns_pre_prop_set, diagrams::NBXDrawable::ns_post_prop_set,
               diagrams::NBXDrawable::ns_post_prop_delete, diagrams::NBXDrawable::ns_update,
               diagrams::NBXDrawable::ns_post_prop_get, diagrams::NBXDrawable::ns_obj_pre_delete,
               diagrams::NBXDrawable::ns_post_add_child, diagrams::NBXDrawable::ns_validate>()
        .children({{255}})
        .properties({
            {36, "Model Object", opf::datatype::object_reference, "", {on(1001), on(9), on(6), on(1021)}},
            {1231, "Inherits To", opf::datatype::object_reference, "", {on(1001), on(9), on(6), on(1021)}},
            {1232, "Inherits From", opf::datatype::object_reference, "", {on(1001), on(9), on(6), on(1021)}},
            {1182, "Displayed Type", opf::datatype::object_reference, "", {on(1001), on(6), on(1021)}},
            {4, "Object Points", opf::datatype::vector, "", {on(1001), on(1021)}},
            {93, "Coordinate Transform", datatype::transform, "", {on(1001), on(1021)}},
            {29, "Text", opf::datatype::string, "", {on(1001)}},
            {6, "Bounds", datatype::rectangle, "", {on(1001), on(6), on(1021)}},
            {97, "Top Left Point", datatype::point, "", {on(1001), on(6), on(1021)}},
            {98, "Width", opf::datatype::integer, "", {on(1001), on(6)}},
            {99, "Height", opf::datatype::integer, "", {on(1001), on(6)}},
            {211, "Image Data", datatype::binary, "", {on(1001), on(1021), on(4)}},
        })
        .overrides({{1, {on(14)}}});
}

// Table Or View Graphics (139)
void define_table_or_view_graphics() {
    type_definer(139)
        .bases({138, 23})  // Table Or View Graphics Template, Graphics
        .abstract()
        .attributes({off(1023)})
        .hooks<tables::NBXTableOrViewGraphic::ns_post_prop_get>()
        .children({{142}})
        .properties({
            {514, "Name Only Width", opf::datatype::integer, "", {on(1001), on(6)}},
            {515, "Name Only Height", opf::datatype::integer, "", {on(1001), on(6)}},
            {516, "Comment Width", opf::datatype::integer, "", {on(1001), on(6)}},
            {517, "Comment Height", opf::datatype::integer, "", {on(1001), on(6)}},
            {586, "As JPEG", opf::datatype::string, "", {on(1005), on(5), on(12), on(14)}},
            {589, "Dimensions", opf::datatype::string, "", {on(1005), on(1035), on(5), on(12), on(14)}},
        })
        .overrides({{1, {on(14)}}});
}

// Table Graphics (127)
void define_table_graphics() {
    type_definer(127)
        .bases({139, 126})  // Table Or View Graphics, Table Graphics Template
        .attributes({text_value(11013, "Entity Graphics"), off(1023)})
        .hooks<tables::NBXTableDrawable::ns_post_prop_insert_vecprop,
               tables::NBXTableDrawable::ns_post_prop_delete_vecprop, tables::NBXTableDrawable::ns_pre_prop_delete>()
        .children({{129}, {144}})
        .properties({
            {1263, "Contained Drawables", opf::datatype::vector, "", {on(1021), on(2300), on(4), on(6)}},
            {1264, "Drawable Offset", datatype::point, "", {on(2300)}},
        });
}

// Object Graphics (266)
void define_object_graphics() {
    type_definer(266)
        .bases({23, 267})  // Graphics, Object Graphics Template
        .attributes({off(1023)})
        .children({{142}})
        .kinds({143});
}

// View Graphics (131)
void define_view_graphics() {
    type_definer(131)
        .bases({139, 130})  // Table Or View Graphics, View Graphics Template
        .attributes({off(2300), off(1023)})
        .children({{133}});
}

// MView Graphics (135)
void define_mview_graphics() {
    type_definer(135)
        .bases({139, 134})  // Table Or View Graphics, MView Graphics Template
        .attributes({on(1502), on(1900), on(2105), off(1001), off(1023)})
        .children({{137}});
}

// Table Or View Column Graphics (141)
void define_table_or_view_column_graphics() {
    type_definer(141)
        .bases({140, 23})  // Table Or View Column Graphics Template, Graphics
        .abstract()
        .attributes({off(1023)})
        .overrides({{1, {on(14)}}});
}

// Column Graphics (129)
void define_column_graphics() {
    type_definer(129)
        .bases({141, 128})  // Table Or View Column Graphics, Column Graphics Template
        .attributes({text_value(11013, "Attribute Graphics"), off(1023)})
        .children({{129}});
}

// View Column Graphics (133)
void define_view_column_graphics() {
    type_definer(133)
        .bases({141, 132})  // Table Or View Column Graphics, View Column Graphics Template
        .attributes({off(2300), off(1023)})
        .children({{133}});
}

// MView Column Graphics (137)
void define_mview_column_graphics() {
    type_definer(137)
        .bases({141, 136})  // Table Or View Column Graphics, MView Column Graphics Template
        .attributes({on(1502), on(1900), on(2200), on(2105), off(1001), off(1023)});
}

// Object Graphics Template (267)
void define_object_graphics_template() {
    type_definer(267)
        .bases({138})  // Table Or View Graphics Template
        .attributes({on(1023), on(1001), on(19)})
        .hooks<diagrams::NBXDrawableDomain::ns_post_prop_insert_vecprop>()
        .kinds({267})
        .properties({
            {526, "Default For Object Types", opf::datatype::vector, "", {on(1001), on(6)}},
        });
}

// Subcat Parent Graphics (323)
void define_subcat_parent_graphics() {
    type_definer(323).bases({144});  // Relation Graphics
}

// Subcat Symbol Graphics (325)
void define_subcat_symbol_graphics() {
    type_definer(325)
        .bases({23})  // Graphics
        .children({{323}})
        .properties({
            {548, "Name Offset", datatype::point, "", {on(1001), on(6)}},
        });
}

// Category (326)
void define_category() {
    type_definer(326)
        .bases({3, 328})  // Generic Object, Parent to Rels
        .attributes({on(2300), on(4)})
        .hooks<database_objects::NBXSubcatType::ns_obj_create, database_objects::NBXSubcatType::ns_post_prop_get,
               database_objects::NBXSubcatType::ns_post_prop_delete_vecprop>()
        .children({{327}})
        .properties({
            {1258, "Complete", opf::datatype::boolean, "", {on(1001)}},
            {1266, "Exclusive", opf::datatype::boolean, "", {on(1001)}},
            {1259, "Default Transform", opf::datatype::short_int, "", {on(1001)}},
            {1265, "Discriminator", opf::datatype::object_reference, "", {on(1001)}},
        });
}

// Subcat Parent Relation (327)
void define_subcat_parent_relation() {
    type_definer(327)
        .bases({3, 116, 165})  // Generic Object, Relation Base, Relation Base Template
        .attributes({off(2300)});
}

// Parent to Rels (328)
void define_parent_to_rels() {
    type_definer(328)
        .abstract()
        .hooks<relations::NBXParentToRelsObj::ns_obj_pre_delete, relations::NBXParentToRelsObj::ns_pre_prop_set>()
        .properties({
            {100, "Parent To Relations", opf::datatype::vector, "", {on(1021), on(1001), on(4), on(6)}},
        });
}

}  // namespace nbx::definitions
