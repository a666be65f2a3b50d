// Type definitions of relation graphics, shapes, the library and the exception object.

#include "meta/definitions/definitions.h"

#include "hooks/diagrams/link_prop_holder.h"
#include "meta/type_definer.h"
#include "nbx/domain_values.h"

namespace nbx::definitions {

// Relation Base Graphics (164)
void define_relation_base_graphics() {
    type_definer(164)
        .bases({23, 198})  // Graphics, Relation Drawable Template Base
        .abstract()
        .properties({
            {548, "Name Offset", datatype::point, "", {on(1001), on(6)}},
            {549, "Parent To Child Offset", datatype::point, "", {on(1001), on(6)}},
            {550, "Child To Parent Offset", datatype::point, "", {on(1001), on(6)}},
            {551, "Cardinality Offset", datatype::point, "", {on(1001), on(6)}},
            {1196, "Parent Cardinality Offset", datatype::point, "", {on(1001), on(6)}},
            {552, "Source Endpoint Position", datatype::point, "", {on(1001), on(6)}},
            {553, "Target Endpoint Position", datatype::point, "", {on(1001), on(6)}},
            {666, "Vertex Offset", datatype::point, "", {on(1001), on(6)}},
            {667, "Vertex Offset 2", datatype::point, "", {on(1001), on(6)}},
            {668, "Vertex Offset 3", datatype::point, "", {on(1001), on(6)}},
            {669, "Source Port Side", opf::datatype::integer, "", {on(1001), on(6)}},
            {670, "Target Port Side", opf::datatype::integer, "", {on(1001), on(6)}},
            {4, "Relation Points", opf::datatype::vector, "", {on(1001), on(6)}},
            {783, "Straighten Offset", datatype::point, "", {on(1001), on(6)}},
        });
}

// Relation Drawable Template Base (198)
void define_relation_drawable_template_base() {
    type_definer(198)
        .bases({125})  // Graphics Template
        .abstract()
        .properties({
            {782, "Straighten", opf::datatype::boolean, "", {on(1001)}},
        })
        .overrides({{1, {on(14)}}});
}

// Relation Graphics Template (145)
void define_relation_graphics_template() {
    type_definer(145)
        .bases({198})  // Relation Drawable Template Base
        .attributes({on(1023), on(1006)})
        .kinds({145});
}

// Relation Graphics (144)
void define_relation_graphics() {
    type_definer(144)
        .bases({145, 164})  // Relation Graphics Template, Relation Base Graphics
        .attributes({on(1006), off(1023)});
}

// View Relation Graphics Template (147)
void define_view_relation_graphics_template() {
    type_definer(147)
        .bases({198})  // Relation Drawable Template Base
        .attributes({on(1023), on(1502), off(1001), on(1014)})
        .kinds({147});
}

// View Relation Graphics (146)
void define_view_relation_graphics() {
    type_definer(146)
        .bases({147, 164})  // View Relation Graphics Template, Relation Base Graphics
        .attributes({on(1006), off(2300)});
}

// REF Relation Graphics Template (149)
void define_ref_relation_graphics_template() {
    type_definer(149)
        .bases({198})  // Relation Drawable Template Base
        .attributes({on(1023), on(1502), on(1900), off(1001), on(1014)})
        .kinds({149});
}

// REF Relation Graphics (148)
void define_ref_relation_graphics() {
    type_definer(148)
        .bases({149, 164})  // REF Relation Graphics Template, Relation Base Graphics
        .attributes({on(1006), off(2300)});
}

// Select From Graphics Template (151)
void define_select_from_graphics_template() {
    type_definer(151)
        .bases({198})  // Relation Drawable Template Base
        .attributes({on(1006), off(2300), on(1023)})
        .kinds({151});
}

// Select From Relation Graphics (150)
void define_select_from_relation_graphics() {
    type_definer(150)
        .bases({151, 164})  // Select From Graphics Template, Relation Base Graphics
        .attributes({on(1006), off(2300), off(1023)});
}

// Rectangle (152)
void define_rectangle() {
    type_definer(152)
        .bases({23})  // Graphics
        .attributes({on(1001)});
}

// Line (153)
void define_line() {
    type_definer(153)
        .bases({23})  // Graphics
        .attributes({on(1001)});
}

// Polyline (154)
void define_polyline() {
    type_definer(154)
        .bases({23})  // Graphics
        .attributes({on(1001)});
}

// Polygon (155)
void define_polygon() {
    type_definer(155)
        .bases({23})  // Graphics
        .attributes({on(1001)});
}

// Curve (156)
void define_curve() {
    type_definer(156)
        .bases({23})  // Graphics
        .attributes({on(1001)});
}

// Polycurve (157)
void define_polycurve() {
    type_definer(157)
        .bases({23})  // Graphics
        .attributes({on(1001)});
}

// Closed Curve (158)
void define_closed_curve() {
    type_definer(158)
        .bases({23})  // Graphics
        .attributes({on(1001)});
}

// Ellipse (159)
void define_ellipse() {
    type_definer(159)
        .bases({23})  // Graphics
        .attributes({on(1001)});
}

// Text (160)
void define_text() {
    type_definer(160)
        .bases({23, 205})  // Graphics, Shortcut Link Prop Holder
        .attributes({on(1001)})
        .properties({
            {834, "Text Display Script", opf::datatype::string, "", {on(1001), on(1006), on(1015), on(13)}},
        });
}

// Image (161)
void define_image() {
    type_definer(161)
        .bases({23, 205})  // Graphics, Shortcut Link Prop Holder
        .attributes({on(1001)});
}

// Group (162)
void define_group() {
    type_definer(162)
        .bases({23})  // Graphics
        .attributes({on(1001)})
        .children({{127},
                   {266},
                   {131},
                   {135},
                   {144},
                   {146},
                   {148},
                   {150},
                   {152},
                   {153},
                   {154},
                   {155},
                   {156},
                   {157},
                   {158},
                   {159},
                   {160},
                   {161},
                   {162}});
}

// Library (2)
void define_library() { type_definer(2).attributes({on(1004)}).children({{34}}); }

// Exception Object (33): declares nothing: the program gives the type its user-question handlers at start-up.
void define_exception_object() {}

// Shortcut Link Prop Holder (205)
void define_shortcut_link_prop_holder() {
    type_definer(205)
        .abstract()
        .hooks<diagrams::NBXLinkPropHolder::ns_post_prop_get, diagrams::NBXLinkPropHolder::ns_post_prop_delete,
               diagrams::NBXLinkPropHolder::ns_post_prop_set, diagrams::NBXLinkPropHolder::ns_pre_prop_set,
               diagrams::NBXLinkPropHolder::ns_pre_prop_delete, diagrams::NBXLinkPropHolder::ns_update>()
        .properties({
            {800, "Link Type", opf::datatype::short_int, "", {on(1001)}},
            {801, "Link Path", opf::datatype::string, "", {on(1001)}},
            {802, "Link Reference", opf::datatype::object_reference, "", {on(1001)}},
        });
}

// Inherits Relation Graphics Template (304)
void define_inherits_relation_graphics_template() {
    type_definer(304)
        .bases({125})  // Graphics Template
        .attributes({on(1023), on(1001)})
        .kinds({304});
}

// Inherits Relation Graphics (303)
void define_inherits_relation_graphics() {
    type_definer(303)
        .bases({304, 164})  // Inherits Relation Graphics Template, Relation Base Graphics
        .attributes({on(1001)});
}

}  // namespace nbx::definitions
