// Type definitions of schemas.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/schema.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Schema (9).
void define_schema() {
    type_definer(9)
        .bases({58 /* Generic Physical Object */, 176 /* Character Set User */})
        .hooks<database_objects::NBXSchema::ns_post_prop_get_semantic>()
        .attributes({on(1024), text_value(11002, "Database"), on(1006), on(1002), int_value(1025, 8), on(1148),
                     on(1145), on(1149), on(1049), off(2300), text_value(11014, "User")})
        .properties({
            {730, "Authorization", opf::datatype::string, "", {on(1802)}},
            {167, "Text", opf::datatype::string, "", {on(1802)}},
            {131,
             "Default Tablespace",
             opf::datatype::object_reference,
             "",
             {on(1501), type_value(1044, 37 /* Tablespace */)}},
            {784, "Password", opf::datatype::string, "", {on(1501)}},
            {928,
             "Owner",
             opf::datatype::object_reference,
             "",
             {on(2101), on(1802), on(10), type_value(1044, 9 /* Schema */)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
            {39, "Comment", opf::datatype::string, "", {on(2101), on(1900)}},
            {655, "Escaped Comment", opf::datatype::string, "", {on(2101), on(1900), on(1035), on(12), on(14), on(5)}},
        });
}

}  // namespace nbx::definitions
