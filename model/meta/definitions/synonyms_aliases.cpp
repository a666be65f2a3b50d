// Type definitions of synonyms, aliases and tablespace groups.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/synonym.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Synonym (8).
void define_synonym() {
    type_definer(8)
        .bases({58 /* Generic Physical Object */, 341 /* Synonym Template */})
        .attributes({on(1024), on(1002), int_value(1025, 7), on(1046)})
        .hooks<database_objects::NBXSynonym::ns_obj_create, database_objects::NBXSynonym::ns_pre_prop_set,
               database_objects::NBXSynonym::ns_post_prop_get_as_string_semantic>()
        .properties({
            {135, "Referenced Object", opf::datatype::object_reference, "", {on(1501), on(1800), on(1900), off(2200)}},
            {555, "Referenced Object Text", opf::datatype::string, "", {on(1501), on(1800), on(1900), off(2200)}},
            {39, "Comment", opf::datatype::string, "", {on(1900)}},
            {655, "Escaped Comment", opf::datatype::string, "", {on(1900), on(1035), on(12), on(14), on(5)}},
        });
}

// Alias (249).
void define_alias() {
    type_definer(249)
        .bases({58 /* Generic Physical Object */})
        .attributes({on(1024), on(2200), on(1002), int_value(1025, 6), on(1046)})
        .hooks<database_objects::NBXSynonym::ns_pre_prop_set,
               database_objects::NBXSynonym::ns_post_prop_get_as_string_semantic>()
        .properties({
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(1006), on(10), text_value(11002, "Database"), type_value(1044, 9 /* Schema */)}},
            {135, "Referenced Object", opf::datatype::object_reference, "", {on(1006)}},
            {555, "Referenced Object Text", opf::datatype::string, "", {on(1006)}},
            {39, "Comment", opf::datatype::string, "", {on(2200)}},
            {655, "Escaped Comment", opf::datatype::string, "", {on(2200), on(1035), on(12), on(14), on(5)}},
        });
}

// Synonym Template (341).
void define_synonym_template() {
    type_definer(341)
        .bases({3 /* Generic Object */, 106 /* Template */})
        .kinds({341 /* Synonym Template */})
        .attributes({on(1501), on(1800), on(1900), text_value(11005, "Alias"), on(2200), off(1804), on(2400), on(1020),
                     on(1014)})
        .properties({
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(1006), on(10), text_value(11002, "Database"), off(2200), type_value(1044, 9 /* Schema */)}},
            {134, "DB Link", opf::datatype::string, "", {on(1501)}},
            {554, "Public", opf::datatype::boolean, "", {on(1501)}},
        });
}

// Tablespace Group (344).
void define_tablespace_group() {
    type_definer(344).bases({58 /* Generic Physical Object */}).attributes({on(1501), on(1002), on(1048), on(1024)});
}

}  // namespace nbx::definitions
