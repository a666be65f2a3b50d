// Type definitions of the MySQL server objects: collations, character sets, logfile groups, engine users.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/generic_physical_object.h"
#include "hooks/database_objects/mysql_char_set.h"
#include "hooks/database_objects/mysql_char_set_user.h"
#include "hooks/database_objects/mysql_engine_user.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Collation (173)
void define_collation() { type_definer(173).bases({3}).attributes({on(1014), on(1600)}); }

// Character Set (174)
void define_character_set() {
    type_definer(174)
        .bases({3})
        .attributes({on(1600), on(1014)})
        .hooks<database_objects::NBXMySQLCharSet::ns_post_prop_set>()
        .children({{173}})
        .properties({
            {618, "Default Collation", opf::datatype::object_reference, "", {on(1021), on(1600)}},
        });
}

// Character Set User (176)
void define_character_set_user() {
    type_definer(176)
        .abstract()
        .attributes({on(1014)})
        .hooks<database_objects::NBXMySQLCharSetUser::ns_post_prop_set,
               database_objects::NBXMySQLCharSetUser::ns_post_prop_get,
               database_objects::NBXMySQLCharSetUser::ns_post_prop_delete,
               database_objects::NBXMySQLCharSetUser::ns_post_prop_set_not_inheritable,
               database_objects::NBXMySQLCharSetUser::ns_pre_replace_inherits_from>()
        .properties({
            {620,
             "Character Set",
             opf::datatype::object_reference,
             "a set of symbols and encodings",
             {on(1600), type_value(1044, 174)}},
            {621,
             "Collation",
             opf::datatype::object_reference,
             "a set of rules for comparing characters in a character set",
             {on(1600), type_value(1044, 173)}},
        });
}

// Logfile Group (175)
void define_logfile_group() {
    type_definer(175)
        .bases({58, 177})
        .attributes({on(1601), on(1002), on(1024), on(1143), on(1048)})
        .hooks<database_objects::NBXGenericPhysicalObject::ns_post_prop_get_modified_prop_as_string>()
        .properties({
            {630, "UNDOFILE", opf::datatype::string, "", {}},
            {633, "INITIAL_SIZE", opf::datatype::long_int, "", {}},
            {634, "INITIAL_SIZE_MODIFIER", opf::datatype::string, "", {on(4), on(15)}},
            {635, "UNDO_BUFFER_SIZE", opf::datatype::long_int, "", {}},
            {636, "UNDO_BUFFER_SIZE_MODIFIER", opf::datatype::string, "", {on(4), on(15)}},
        });
}

// Engine User (177)
void define_engine_user() {
    type_definer(177)
        .abstract()
        .attributes({on(1014)})
        .hooks<database_objects::NBXMySQLEngineUser::ns_post_prop_get>()
        .properties({
            {597,
             "Engine",
             opf::datatype::integer,
             "defines the concurrency, transaction, referential integrity, storage, index, and other miscellaneous "
             "features of the database",
             {on(1600)}},
        });
}

}  // namespace nbx::definitions
