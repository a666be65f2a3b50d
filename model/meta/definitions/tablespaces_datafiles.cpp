// Type definitions of datafiles, tablespaces and rollback segments.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/generic_physical_object.h"
#include "hooks/database_objects/tablespace.h"
#include "hooks/database_objects/tablespace_datafile.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Tablespace (37).
void define_tablespace() {
    type_definer(37)
        .bases({58 /* Generic Physical Object */, 26 /* Tablespace Template */})
        .kinds({26 /* Tablespace Template */})
        .attributes({int_value(1025, 4), off(1006), on(1501), on(1601), on(1143), on(1900), on(2101),
                     text_value(11009, "Table Space")})
        .children({{95 /* Datafile */}, {227 /* Containers */}, {48 /* Partition */, {only_in(2200)}}})
        .attributes({on(1024), on(1002), on(1048)})
        .hooks<database_objects::NBXTablespace::ns_post_prop_set, database_objects::NBXTablespace::ns_update,
               database_objects::NBXTablespace::ns_validate, database_objects::NBXTablespace::ns_pre_prop_set,
               database_objects::NBXTablespace::ns_pre_prop_delete,
               database_objects::NBXTablespace::ns_post_prop_delete,
               database_objects::NBXTablespace::ns_pre_replace_inherits_from,
               database_objects::NBXTablespace::ns_post_prop_set_not_inheritable>()
        .properties({
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(1035), on(12), on(14), on(1038), on(4)}},
            {1039, "Table", opf::datatype::object_reference, "", {on(2200), on(4)}},
            {1040, "Last Assigned Table", opf::datatype::long_int, "", {on(2200), on(4)}},
        });
}

// Datafile (95).
void define_datafile() {
    type_definer(95)
        .bases({58 /* Generic Physical Object */})
        .attributes({on(1501), on(1601), on(1002), off(1900)})
        .hooks<database_objects::NBXTablespaceDatafile::ns_post_prop_set,
               database_objects::NBXTablespaceDatafile::ns_post_prop_delete,
               database_objects::NBXTablespaceDatafile::ns_post_prop_get,
               database_objects::NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string>()
        .properties({
            {407, "DEP SIZE", opf::datatype::long_int, "", {on(1501), on(1601), on(4), on(15)}},
            {794, "SIZE", opf::datatype::long_long, "", {on(1501), on(1601)}},
            {408, "SIZE MODIFIER", opf::datatype::string, "", {on(1501), on(1601), on(4), on(15)}},
            {409, "REUSE", opf::datatype::boolean, "", {on(1501)}},
            {410, "AUTOEXTEND", opf::datatype::boolean, "", {on(1501)}},
            {411, "DEP NEXT SIZE", opf::datatype::long_int, "", {on(1501), on(15)}},
            {791, "NEXT SIZE", opf::datatype::long_long, "", {on(1501)}},
            {412, "NEXT SIZE MODIFIER", opf::datatype::string, "", {on(1501), on(4), on(15)}},
            {413, "DEP MAX SIZE", opf::datatype::long_int, "", {on(1501), on(4), on(15)}},
            {790, "MAX SIZE", opf::datatype::long_long, "", {on(1501)}},
            {414, "MAX SIZE MODIFIER", opf::datatype::string, "", {on(1501), on(4), on(15)}},
            {117, "Generate Name", opf::datatype::boolean, "", {on(1501), on(1014)}},
        });
}

// Rollback Segment (51).
void define_rollback_segment() {
    type_definer(51)
        .bases({58 /* Generic Physical Object */})
        .attributes({int_value(1025, 20), on(1002), on(1501), on(1048)});
}

}  // namespace nbx::definitions
