// Type definitions of the diagram.

#include "meta/definitions/definitions.h"

#include "hooks/diagrams/model_view.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Diagram (5).
void define_diagram() {
    type_definer(5)
        .bases({124 /* Diagram Template */})
        .hooks<diagrams::NBXModelView::ns_post_add_child, diagrams::NBXModelView::ns_pre_remove_child,
               diagrams::NBXModelView::ns_post_prop_get, diagrams::NBXModelView::ns_post_prop_delete,
               diagrams::NBXModelView::ns_post_prop_set, diagrams::NBXModelView::ns_validate,
               diagrams::NBXModelView::ns_update, diagrams::NBXModelView::ns_obj_create>()
        .attributes({on(1001) /* Modeling Concept */, on(1003) /* Views Object */})
        .children({{127 /* Table Graphics */},
                   {266 /* Object Graphics */},
                   {131 /* View Graphics */},
                   {135 /* MView Graphics */},
                   {144 /* Relation Graphics */},
                   {303 /* Inherits Relation Graphics */},
                   {146 /* View Relation Graphics */},
                   {148 /* REF Relation Graphics */},
                   {150 /* Select From Relation Graphics */},
                   {152 /* Rectangle */},
                   {153 /* Line */},
                   {154 /* Polyline */},
                   {155 /* Polygon */},
                   {156 /* Curve */},
                   {157 /* Polycurve */},
                   {158 /* Closed Curve */},
                   {159 /* Ellipse */},
                   {160 /* Text */},
                   {161 /* Image */},
                   {162 /* Group */},
                   {255 /* Diagram Note */},
                   {265 /* Perspective */},
                   {323 /* Subcat Parent Graphics */},
                   {325 /* Subcat Symbol Graphics */}})
        .properties({
            {528, "Z Order", opf::datatype::vector, "", {on(6), on(1001), on(1021), on(14)}},
            {586, "As JPEG", opf::datatype::string, "", {on(1005), on(1035), on(5), on(12), on(14)}},
            {776, "As JPEG Width", opf::datatype::long_int, "", {on(1005), on(1035), on(5), on(12), on(14)}},
            {777, "As JPEG Height", opf::datatype::long_int, "", {on(1005), on(1035), on(5), on(12), on(14)}},
            {1180, "Displayed Contents", opf::datatype::object_reference, "", {on(1001), on(1021)}},
        });
}

}  // namespace nbx::definitions
