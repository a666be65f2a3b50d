// Type definitions of sequences.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/generic_physical_object.h"
#include "hooks/database_objects/oracle_sequence_domain.h"
#include "hooks/database_objects/psql_sequence_domain.h"
#include "hooks/database_objects/type_user_properties.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Sequence Template (181).
void define_sequence_template() {
    type_definer(181)
        .bases({106 /* Template */, 58 /* Generic Physical Object */})
        .kinds({181 /* Sequence Template */})
        .attributes({on(1020), on(1014), off(1006), on(1501), on(1900), on(2200), on(1806)})
        .hooks<database_objects::NBXOracleSequenceDomain::ns_post_prop_get,
               database_objects::NBXOracleSequenceDomain::ns_post_prop_set,
               database_objects::NBXTypeUserProperties::ns_post_prop_get_as_string_semantic>()
        .properties({
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(1006), on(10), text_value(11002, "Database"), type_value(1044, 9 /* Schema */)}},
            {136, "Min Value", opf::datatype::real, "", {on(1501), on(1900), on(2200)}},
            {137, "Max Value", opf::datatype::real, "", {on(1501), on(1900), on(2200)}},
            {138, "Increment By", opf::datatype::real, "", {on(1501), on(1900), on(2200)}},
            {1336, "Minimum Value", opf::datatype::long_long, "", {on(1806)}},
            {1337, "Maximum Value", opf::datatype::long_long, "", {on(1806)}},
            {1338, "Increment", opf::datatype::long_long, "", {on(1806)}},
            {139, "Cycle Flag", opf::datatype::boolean, "", {on(1501), on(1900), on(2200), on(1806)}},
            {140, "Order Flag", opf::datatype::boolean, "", {on(1501), on(1900), on(2200)}},
            {141, "Cache Size", opf::datatype::real, "", {on(1501), on(1900), on(2200)}},
            {1339, "Cache", opf::datatype::long_int, "", {on(1806)}},
            {1355, "Enable Cache", opf::datatype::boolean, "", {on(1806)}},
            {142, "Start With", opf::datatype::real, "", {on(1501), on(1900), on(2200)}},
            {1335, "Start Value", opf::datatype::long_long, "", {on(1806)}},
            {236,
             "Datatype",
             opf::datatype::object_reference,
             "",
             {on(10), on(1900), on(2200), type_value(1044, 55 /* Type */), on(1806)}},
            {874, "Datatype Length", opf::datatype::long_long, "", {on(1900), on(2200)}},
            {232, "Datatype Precision", opf::datatype::long_int, "", {on(1900), on(2200), on(1806)}},
            {233, "Datatype Scale", opf::datatype::long_int, "", {on(1900), on(2200), on(1806)}},
        });
}

// Sequence (36).
void define_sequence() {
    type_definer(36)
        .bases({58 /* Generic Physical Object */, 181 /* Sequence Template */})
        .kinds({181 /* Sequence Template */})
        .attributes({on(1024), on(1002), int_value(1025, 9), on(1048)});
}

// PGSQL Sequence Template (233). The PostgreSQL name is set before the bases.
void define_pgsql_sequence_template() {
    type_definer(233)
        .attributes({text_value(11007, "Sequence Template")})
        .bases({3 /* Generic Object */, 106 /* Template */, 58 /* Generic Physical Object */})
        .kinds({233 /* PGSQL Sequence Template */})
        .attributes({on(1020), on(1014), on(2101)})
        .hooks<database_objects::NBXPSQLSequenceDomain::ns_post_prop_get,
               database_objects::NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string>()
        .properties({
            {54, "Schema", opf::datatype::object_reference, "", {on(1006), on(10), type_value(1044, 9 /* Schema */)}},
            {907,
             "Min Value",
             opf::datatype::long_long,
             "determines the minimum value a sequence can generate",
             {on(2101)}},
            {908, "Max Value", opf::datatype::long_long, "determines the maximum value for the sequence", {on(2101)}},
            {909,
             "Increment By",
             opf::datatype::long_long,
             "specifies which value is added to the current sequence value to create a new value",
             {on(2101)}},
            {910,
             "Cycle",
             opf::datatype::boolean,
             "allows the sequence to wrap around when the maxvalue or minvalue has been reached by an ascending or "
             "descending sequence respectively",
             {on(2101)}},
            {911,
             "Cache",
             opf::datatype::long_long,
             "specifies how many sequence numbers are to be preallocated and stored in memory for faster access",
             {on(2101)}},
            {912, "Start Value", opf::datatype::long_long, "allows the sequence to begin anywhere", {on(2101)}},
            {1028,
             "Owned By",
             opf::datatype::object_reference,
             "specifies a column that the sequence will depened on, if the column is dropped then the sequence is "
             "dropped",
             {on(2101)}},
            {236, "Datatype", opf::datatype::object_reference, "", {on(2109)}},
            {39, "Comment", opf::datatype::string, "", {on(2101)}},
            {655, "Escaped Comment", opf::datatype::string, "", {on(2101), on(1035), on(12), on(14), on(5)}},
        });
}

// PGSQL Sequence (232). The PostgreSQL name is set before the bases.
void define_pgsql_sequence() {
    type_definer(232)
        .attributes({text_value(11007, "Sequence")})
        .bases({58 /* Generic Physical Object */, 233 /* PGSQL Sequence Template */})
        .kinds({233 /* PGSQL Sequence Template */})
        .attributes({on(1024), on(1002), int_value(1025, 9), on(1048)})
        .properties({
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
        });
}

}  // namespace nbx::definitions
