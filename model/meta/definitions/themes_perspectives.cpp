// Type definitions of graphics themes, drawable template referencers and perspectives.

#include "meta/definitions/definitions.h"

#include "hooks/diagrams/display_options.h"
#include "hooks/diagrams/displayed_contents_domain.h"
#include "hooks/diagrams/displayed_type_owner.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Graphics Theme (171).
void define_graphics_theme() {
    type_definer(171)
        .bases({106 /* Template */, 3 /* Generic Object */, 172 /* Drawable Template Referencer */})
        .kinds({171 /* Graphics Theme */})
        .attributes({on(1001) /* Modeling Concept */, on(1023) /* Drawable Template Explorer Object */,
                     on(1027) /* Object or Property Is Graphics Related */, off(1005) /* Reporting Object */})
        .properties({
            {612, "Diagram Template", opf::datatype::object_reference, "", {on(1027), on(1001)}},
        });
}

// Drawable Template Referencer (172).
void define_drawable_template_referencer() {
    type_definer(172).abstract().properties({
        {347,
         "Default Table Graphics",
         opf::datatype::object_reference,
         "",
         {on(1014), on(1006), on(1027), on(1021), text_value(11013, "Default Entity Graphics")}},
        {348,
         "Default View Graphics",
         opf::datatype::object_reference,
         "",
         {on(1014), on(1006), on(1027), on(1021), off(2300)}},
        {349,
         "Default Relation Graphics",
         opf::datatype::object_reference,
         "",
         {on(1014), on(1006), on(1027), on(1021)}},
        {1230,
         "Default Inherits Relation Graphics",
         opf::datatype::object_reference,
         "",
         {on(1001), on(1027), on(1021)}},
        {376,
         "Default REF Relation Graphics",
         opf::datatype::object_reference,
         "",
         {on(1014), on(1502), on(1027), on(1021)}},
        {375,
         "Default View Relation Graphics",
         opf::datatype::object_reference,
         "",
         {on(1014), on(1502), on(1027), on(1021), off(2300)}},
        {350,
         "Default Select From Graphics",
         opf::datatype::object_reference,
         "",
         {on(1014), on(1006), on(1027), on(1021), off(2300)}},
        {351,
         "Default Column Graphics",
         opf::datatype::object_reference,
         "",
         {on(1014), on(1006), on(1027), on(1021), text_value(11013, "Default Attribute Graphics")}},
        {352,
         "Default View Column Graphics",
         opf::datatype::object_reference,
         "",
         {on(1014), on(1006), on(1027), on(1021), off(2300)}},
        {1107, "Default Diagram Note Graphics", opf::datatype::object_reference, "", {on(1001), on(1027), on(1021)}},
        {238,
         "Default MView Column Graphics",
         opf::datatype::object_reference,
         "",
         {on(1014), on(1502), on(2105), on(1027), on(1021)}},
        {341,
         "Default Materialized View Graphics",
         opf::datatype::object_reference,
         "",
         {on(1014), on(1502), on(1900), on(2105), on(1027), on(1021)}},
        {527, "Default Child Graphics", opf::datatype::object_reference, "", {on(1014), on(1006), on(1027), on(1021)}},
        {1161, "Default Object Graphics", opf::datatype::object_reference, "", {on(1001), on(1027), on(1021)}},
    });
}

// Displayed Child Type Owner (262).
void define_displayed_child_type_owner() {
    type_definer(262)
        .abstract()
        .children({{260 /* Displayed Child Type */}, {259 /* Displayed Property */}, {263 /* Displayed Option */}})
        .deep_inheritance(
            {{260, 260, false, true, false}, {259, 259, false, true, false}, {263, 263, false, true, false}})
        .hooks<diagrams::NBXDisplayedTypeOwner::ns_post_add_child, diagrams::NBXDisplayedTypeOwner::ns_update,
               diagrams::NBXDisplayedTypeOwner::ns_post_replace_inherits_from,
               diagrams::NBXDisplayedTypeOwner::ns_post_add_inherits_from,
               diagrams::NBXDisplayedTypeOwner::ns_post_prop_change_vecprop_elem_order>()
        .attributes({on(1027) /* Object or Property Is Graphics Related */})
        .properties({
            {1178, "Displayed Child Order", opf::datatype::vector, "", {on(1001), on(6), on(1021)}},
        });
}

// Perspective (265).
void define_perspective() {
    type_definer(265)
        .bases({264 /* Perspective Template */})
        .kinds({264 /* Perspective Template */})
        .hooks<diagrams::NBXDisplayOptions::ns_post_replace_inherits_from,
               diagrams::NBXDisplayOptions::ns_obj_pre_delete>()
        .attributes({on(1003) /* Views Object */, on(1022) /* Object/Property Not Searchable */});
}

// Perspective Template (264).
void define_perspective_template() {
    type_definer(264)
        .bases({3 /* Generic Object */, 106 /* Template */, 262 /* Displayed Child Type Owner */})
        .kinds({264 /* Perspective Template */})
        .attributes({on(1001) /* Modeling Concept */, on(1020) /* Template Explorer Object */,
                     on(1022) /* Object/Property Not Searchable */})
        .hooks<diagrams::NBXDisplayedContentsDomain::ns_post_prop_set,
               diagrams::NBXDisplayedContentsDomain::ns_obj_pre_delete>()
        .properties({
            {1150, "Auto Add to Diagrams", opf::datatype::boolean, "", {on(1001), on(6)}},
        });
}

}  // namespace nbx::definitions
