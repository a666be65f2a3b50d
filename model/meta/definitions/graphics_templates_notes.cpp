// Type definitions of graphics templates and diagram notes.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/generic_physical_object.h"
#include "hooks/diagrams/drawable_domain.h"
#include "hooks/diagrams/drawable_note.h"
#include "hooks/diagrams/drawable_note_domain.h"
#include "meta/type_definer.h"
#include "nbx/domain_values.h"

namespace nbx::definitions {

// Graphics Template (125)
void define_graphics_template() {
    type_definer(125)
        .bases({3, 106})  // Generic Object, Template
        .abstract()
        .attributes({on(1023), on(1027)})
        .hooks<diagrams::NBXDrawableDomain::ns_update>()
        .properties({
            {19, "Horz Alignment", opf::datatype::integer, "", {on(1001)}},
            {27, "Vert Alignment", opf::datatype::integer, "", {on(1001)}},
            {105, "Font Name", opf::datatype::string, "", {on(1001)}},
            {106, "Font Size", opf::datatype::integer, "", {on(1001)}},
            {107, "Font Color", opf::datatype::long_int, "", {on(1001)}},
            {108, "Font Weight", opf::datatype::integer, "", {on(1001)}},
            {109, "Font Italic", opf::datatype::boolean, "", {on(1001)}},
            {110, "Font Underline", opf::datatype::boolean, "", {on(1001)}},
            {111, "Font Strikeout", opf::datatype::boolean, "", {on(1001)}},
            {212, "Line Color", opf::datatype::long_int, "", {on(1001)}},
            {214, "Line Style", opf::datatype::integer, "", {on(1001)}},
            {215, "Line Width", opf::datatype::integer, "", {on(1001)}},
            {216, "Fill Color", opf::datatype::long_int, "", {on(1001)}},
            {217, "Fill Transparent", opf::datatype::boolean, "", {on(1001)}},
            {218, "Fill Style", opf::datatype::integer, "", {on(1001)}},
            {219, "Fill Hatch", opf::datatype::integer, "", {on(1001)}},
            {220, "Background Mode", opf::datatype::integer, "", {on(1001)}},
            {221, "Background Color", opf::datatype::long_int, "", {on(1001)}},
            {1030, "Rollover Border Color", opf::datatype::long_int, "", {on(1001)}},
            {1031, "Rollover Fill Color", opf::datatype::long_int, "", {on(1001)}},
            {1032, "Rollover Highlighting", opf::datatype::boolean, "", {on(1001)}},
            {1348, "User Defined Icon", opf::datatype::object_reference, "", {on(1001)}},
        });
}

// Table Or View Graphics Template (138)
void define_table_or_view_graphics_template() {
    type_definer(138)
        .bases({125})  // Graphics Template
        .abstract()
        .kinds({125})
        .properties({
            {518, "Default Comment Width", opf::datatype::integer, "", {on(1001)}},
            {113, "Name Background Color", opf::datatype::long_int, "", {on(1001)}},
            {476, "Name Background Is Solid", opf::datatype::boolean, "", {on(1001)}},
            {477, "Name Background Blend From Color", opf::datatype::long_int, "", {on(1001)}},
            {478, "Name Background Blend To Color", opf::datatype::long_int, "", {on(1001)}},
            {479, "Fill Is Solid", opf::datatype::boolean, "", {on(1001)}},
            {480, "Fill Blend From Color", opf::datatype::long_int, "", {on(1001)}},
            {481, "Fill Blend To Color", opf::datatype::long_int, "", {on(1001)}},
            {519, "Comment Font Name", opf::datatype::string, "", {on(1001)}},
            {520, "Comment Font Size", opf::datatype::integer, "", {on(1001)}},
            {521, "Comment Font Color", opf::datatype::long_int, "", {on(1001)}},
            {522, "Comment Font Weight", opf::datatype::integer, "", {on(1001)}},
            {523, "Comment Font Italic", opf::datatype::boolean, "", {on(1001)}},
            {524, "Comment Font Underline", opf::datatype::boolean, "", {on(1001)}},
            {525, "Comment Font Strikeout", opf::datatype::boolean, "", {on(1001)}},
            {1133, "Property Font Name", opf::datatype::string, "", {on(1001)}},
            {1134, "Property Font Size", opf::datatype::integer, "", {on(1001)}},
            {1135, "Property Color", opf::datatype::long_int, "", {on(1001)}},
            {1136, "Property Font Weight", opf::datatype::integer, "", {on(1001)}},
            {1137, "Property Font Italic", opf::datatype::boolean, "", {on(1001)}},
            {1138, "Property Font Underline", opf::datatype::boolean, "", {on(1001)}},
            {1139, "Property Font Strikeout", opf::datatype::boolean, "", {on(1001)}},
            {1140, "Label Font Name", opf::datatype::string, "", {on(1001)}},
            {1141, "Label Font Size", opf::datatype::integer, "", {on(1001)}},
            {1142, "Label Color", opf::datatype::long_int, "", {on(1001)}},
            {1143, "Label Font Weight", opf::datatype::integer, "", {on(1001)}},
            {1144, "Label Font Italic", opf::datatype::boolean, "", {on(1001)}},
            {1145, "Label Font Underline", opf::datatype::boolean, "", {on(1001)}},
            {1146, "Label Font Strikeout", opf::datatype::boolean, "", {on(1001)}},
        });
}

// Table Graphics Template (126)
void define_table_graphics_template() {
    type_definer(126)
        .bases({138})  // Table Or View Graphics Template
        .attributes({on(1006), text_value(11013, "Entity Graphics Template"), on(1023)})
        .kinds({126});
}

// View Graphics Template (130)
void define_view_graphics_template() {
    type_definer(130)
        .bases({138})  // Table Or View Graphics Template
        .attributes({on(1023), on(1006), off(2300)})
        .kinds({130});
}

// MView Graphics Template (134)
void define_mview_graphics_template() {
    type_definer(134)
        .bases({138})  // Table Or View Graphics Template
        .attributes({on(1023), on(1502), on(1900), on(2200), on(2105), off(1001), on(1014)})
        .kinds({134});
}

// Child Graphics (142)
void define_child_graphics() {
    type_definer(142)
        .bases({143, 23})  // Child Graphics Template, Graphics
        .attributes({off(1023)})
        .kinds({143});
}

// Child Graphics Template (143)
void define_child_graphics_template() {
    type_definer(143)
        .bases({125})  // Graphics Template
        .attributes({on(1023), on(1001)})
        .hooks<diagrams::NBXDrawableDomain::ns_post_prop_insert_vecprop>()
        .properties({
            {526, "Default For Object Types", opf::datatype::vector, "", {on(1001), on(6)}},
        });
}

// Table Or View Column Graphics Template (140)
void define_table_or_view_column_graphics_template() {
    type_definer(140)
        .bases({125})  // Graphics Template
        .abstract()
        .kinds({125})
        .properties({
            {354, "FK Font Name", opf::datatype::string, "", {on(1001)}},
            {355, "FK Font Size", opf::datatype::integer, "", {on(1001)}},
            {356, "FK Font Color", opf::datatype::long_int, "", {on(1001)}},
            {357, "FK Font Weight", opf::datatype::integer, "", {on(1001)}},
            {358, "FK Font Italic", opf::datatype::boolean, "", {on(1001)}},
            {359, "FK Font Underline", opf::datatype::boolean, "", {on(1001)}},
            {360, "FK Font Strikeout", opf::datatype::boolean, "", {on(1001)}},
            {353, "FK Font And Color Option", opf::datatype::short_int, "", {on(1001)}},
            {1096, "PK Font Name", opf::datatype::string, "", {on(1001)}},
            {1097, "PK Font Size", opf::datatype::integer, "", {on(1001)}},
            {1098, "PK Font Color", opf::datatype::long_int, "", {on(1001)}},
            {1099, "PK Font Weight", opf::datatype::integer, "", {on(1001)}},
            {1100, "PK Font Italic", opf::datatype::boolean, "", {on(1001)}},
            {1101, "PK Font Underline", opf::datatype::boolean, "", {on(1001)}},
            {1102, "PK Font Strikeout", opf::datatype::boolean, "", {on(1001)}},
            {1095, "PK Font And Color Option", opf::datatype::short_int, "", {on(1001)}},
        });
}

// Column Graphics Template (128)
void define_column_graphics_template() {
    type_definer(128)
        .bases({140})  // Table Or View Column Graphics Template
        .attributes({on(1006), text_value(11013, "Attribute Graphics Template"), on(1023)})
        .kinds({128});
}

// View Column Graphics Template (132)
void define_view_column_graphics_template() {
    type_definer(132)
        .bases({140})  // Table Or View Column Graphics Template
        .attributes({on(1023), on(1006), off(2300)})
        .kinds({132});
}

// MView Column Graphics Template (136)
void define_mview_column_graphics_template() {
    type_definer(136)
        .bases({140})  // Table Or View Column Graphics Template
        .attributes({on(1023), on(1502), on(1900), on(2200), on(2105), off(1001), on(1014)})
        .kinds({136});
}

// Diagram Note (255)
void define_diagram_note() {
    type_definer(255)
        .bases({256, 160, 205})  // Diagram Note Template, Text, Shortcut Link Prop Holder
        .attributes({on(1002), on(1001)})
        .hooks<diagrams::NBXDrawableNote::ns_obj_create>()
        .read_only({1110})
        .hooks<database_objects::NBXGenericPhysicalObject::ns_post_prop_get>()
        .children({{257}})
        .properties({
            {1104, "Display Text", opf::datatype::string, "", {on(1001)}},
            {1109, "RTF Display Text", opf::datatype::string, "", {on(1001)}},
            {1110, "Evaluated RTF Text", opf::datatype::string, "", {on(1001), on(14), on(5)}},
            {1105, "Note Offset", datatype::point, "", {on(1001)}},
        });
}

// Diagram Note Template (256)
void define_diagram_note_template() {
    type_definer(256)
        .bases({125})  // Graphics Template
        .attributes({on(1020), on(1001)})
        .hooks<diagrams::NBXDrawableNoteDomain::ns_post_prop_get>()
        .kinds({256})
        .properties({
            {1103, "Display Property", opf::datatype::integer, "", {on(1001)}},
        });
}

// Diagram Note Relation (257)
void define_diagram_note_relation() {
    type_definer(257)
        .bases({164})  // Relation Base Graphics
        .attributes({on(1002), on(1001)})
        .properties({
            {57, "Parent Table", opf::datatype::object_reference, "", {on(1006)}},
        });
}

}  // namespace nbx::definitions
