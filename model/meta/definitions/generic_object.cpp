// Type definitions of the Generic Object type: the properties every model object carries.

#include "meta/definitions/definitions.h"

#include "hooks/objects/naming_options.h"
#include "hooks/objects/object.h"
#include "hooks/objects/translate_property_as_string.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Generic Object (3)
void define_generic_object() {
    type_definer(3)
        .hooks<objects::NBXObject::ns_obj_pre_delete, objects::NBXNamingOptions::NSInitialName,
               objects::NBXTranslatePropertyAsString, objects::NBXObject::ns_post_prop_get,
               objects::NBXObject::ns_pre_prop_delete, objects::NBXObject::ns_post_add_child,
               objects::NBXObject::ns_pre_remove_child, objects::NBXObject::ns_post_prop_set,
               objects::NBXObject::ns_post_replace_inherits_from, objects::NBXObject::ns_post_add_inherits_from,
               objects::NBXObject::ns_post_cancel_inherits_from>()
        .abstract()
        .children({{204}, {273}})
        .properties_as_found({{1, {on(1006), on(1001)}}, {2, {on(1001)}}})
        .properties({
            {647, "Note", opf::datatype::string, "", {on(1001)}},
            {651, "RTF Note", opf::datatype::string, "", {on(1001)}},
            {652, "RTF Definition", opf::datatype::string, "", {on(1001)}},
            {1111, "Evaluated RTF Note", opf::datatype::string, "", {on(1001), on(14), on(5), on(1045)}},
            {1112, "Evaluated RTF Definition", opf::datatype::string, "", {on(1001), on(14), on(5), on(1045)}},
            {77, "Not Displayed", opf::datatype::boolean, "", {on(1001)}},
            {779, "Marked For Deletion", opf::datatype::boolean, "", {on(4), on(6), on(5)}},
            {90, "Can Not Be Deleted", opf::datatype::boolean, "", {on(1001), on(4), on(6)}},
            {205, "Uncommited Name", opf::datatype::string, "", {on(4), on(6), on(5)}},
            {206, "New Owner", opf::datatype::object_reference, "", {on(4), on(6), on(5)}},
            {592, "New Owner Delete", opf::datatype::boolean, "", {on(4), on(6), on(5)}},
            {805, "N Value", opf::datatype::integer, "", {on(1001), on(4), on(6)}},
            {806, "Name Has Macro Value", opf::datatype::boolean, "", {on(1001), on(4), on(6)}},
            {820, "N Macro Width", opf::datatype::integer, "", {on(1001), on(4), on(6)}},
            {471, "Built In", opf::datatype::boolean, "", {on(1001), on(6), on(1021), on(4)}},
            {671,
             "Template",
             opf::datatype::object_reference,
             "Inherit property values from this Template",
             {on(1001), on(5), on(12), on(14), on(6)}},
            {1188, "Auto Create Revisions", opf::datatype::boolean, "", {on(1001)}},
            {1226, "Inheritence Dependent Parents", opf::datatype::vector, "", {on(1001), on(1021), on(4), on(6)}},
            {1267, "Logical Only", opf::datatype::boolean, "", {on(2300)}},
            {1268, "Deep Inh Leave Along", opf::datatype::boolean, "", {on(1001), on(6), on(4), on(5), on(12), on(14)}},
            {1347, "Default Graphics Template", opf::datatype::object_reference, "", {on(1001), on(1027)}},
            {76,
             "Generate",
             opf::datatype::boolean,
             "Indicates whether the object should<br>be generated to the database",
             {on(1006), on(1014)}},
        });
}

}  // namespace nbx::definitions
