// Type definitions of XML schema collections, user-defined icons and result columns.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/type_user_properties.h"
#include "meta/type_definer.h"
#include "nbx/domain_values.h"
#include "opf/property.h"

namespace nbx::definitions {

// Result Column (338).
void define_result_column() {
    type_definer(338)
        .attributes({on(1024), on(1002), on(2400)})
        .bases({58 /* Generic Physical Object */})
        .hooks<database_objects::NBXTypeUserProperties::ns_post_prop_get_as_string_semantic>()
        .properties({
            {236, "Datatype", opf::datatype::object_reference, "", {on(10), on(1006), type_value(1044, 55 /* Type */)}},
            {874, "Datatype Length", opf::datatype::long_long, "", {on(1006)}},
            {232, "Datatype Precision", opf::datatype::long_int, "", {on(1006)}},
            {233, "Datatype Scale", opf::datatype::long_int, "", {on(1006)}},
        });
}

// User Defined Icon (339).
void define_user_defined_icon() {
    type_definer(339)
        .attributes({on(1001), on(1002), on(1050)})
        .bases({3 /* Generic Object */})
        .properties({
            {211, "Image Data", datatype::binary, "", {on(1001), on(1021), on(4)}},
        });
}

// XML Schema Collection (340).
void define_xml_schema_collection() {
    type_definer(340)
        .attributes({on(1800), on(1002), on(1047), on(1024)})
        .bases({58 /* Generic Physical Object */})
        .properties({
            {54, "Schema", opf::datatype::object_reference, "", {on(1800), on(10), type_value(1044, 9 /* Schema */)}},
            {609, "Expression", opf::datatype::string, "", {on(1800)}},
        });
}

}  // namespace nbx::definitions
