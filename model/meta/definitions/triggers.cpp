// Type definitions of triggers.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/trigger.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Trigger (13).
void define_trigger() {
    type_definer(13)
        .attributes({on(1024), on(1006), on(1002), int_value(1025, 16), off(1700), off(2000), off(1804), on(1047),
                     on(1020), off(2300)})
        .bases({58 /* Generic Physical Object */, 179 /* Table Expression User */, 163 /* Base Constraint */})
        .kinds({13 /* Trigger */})
        .children({{223 /* When Expression */}, {241 /* Param */}})
        .hooks<database_objects::NBXTrigger::ns_post_prop_get, database_objects::NBXTrigger::ns_pre_prop_set,
               database_objects::NBXTrigger::ns_post_prop_get_as_string_semantic,
               database_objects::NBXTrigger::ns_post_prop_set, database_objects::NBXTrigger::ns_post_prop_delete,
               database_objects::NBXTrigger::ns_post_prop_set_not_inheritable>()
        .properties({
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(1006), on(10), text_value(11002, "Database"), type_value(1044, 9 /* Schema */)}},
            {169, "Trigger Type", opf::datatype::integer, "", {on(1006)}},
            {535, "Trigger Level", opf::datatype::integer, "", {on(1006)}},
            {170, "Depricated Triggering Event", opf::datatype::vector, "", {}},
            {171, "Triggering Event", opf::datatype::vector, "", {on(1006)}},
            {173, "Trigger Nested Table", opf::datatype::object_reference, "", {on(1501)}},
            {175, "Update Columns", opf::datatype::vector, "", {on(1501), on(1900), on(2104)}},
            {176, "Trigger Body Text", opf::datatype::string, "", {on(1006)}},
            {174, "Referencing Names", opf::datatype::string, "", {on(1501), on(15)}},
            {942, "Referencing Old As", opf::datatype::string, "", {on(1900), on(1501)}},
            {943, "Referencing New As", opf::datatype::string, "", {on(1900), on(1501)}},
            {1201, "Referencing Parent As", opf::datatype::string, "", {on(1501)}},
            {944, "Referencing Old Table As", opf::datatype::string, "", {on(1900)}},
            {945, "Referencing New Table As", opf::datatype::string, "", {on(1900)}},
            {338, "Trigger Body Script", opf::datatype::string, "", {on(1006), on(1015), on(13)}},
            {475, "Trigger Body Script Ref", opf::datatype::object_reference, "", {on(1006)}},
            {628, "Definer", opf::datatype::string, "", {on(1600)}},
            {740, "Encryption", opf::datatype::boolean, "", {on(1802), off(1805)}},
            {744, "Execute As", opf::datatype::string, "", {on(1800)}},
            {745, "External Name", opf::datatype::string, "", {on(1800), off(1805)}},
            {746, "With Append", opf::datatype::boolean, "", {on(1802), off(1805)}},
            {684, "Not For Replication", opf::datatype::boolean, "", {on(1802)}},
            {747, "Scope", opf::datatype::short_int, "", {on(1802)}},
            {7, "Enabled", opf::datatype::boolean, "", {on(1800)}},
            {35, "DDL Needs Parsing", opf::datatype::boolean, "", {on(4), on(5), on(1006)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
            {969, "Function", opf::datatype::object_reference, "", {on(2101), type_value(1044, 18 /* Function */)}},
            {629, "Parameters", opf::datatype::string, "", {on(2101), on(1041)}},
            {39, "Comment", opf::datatype::string, "", {on(2200)}},
            {655, "Escaped Comment", opf::datatype::string, "", {on(2200), on(1035), on(12), on(14), on(5)}},
            {1200, "Generate At End", opf::datatype::boolean, "", {on(1006), on(1014)}},
            {1393, "Is Constraint", opf::datatype::boolean, "", {on(2105)}},
        });
}

}  // namespace nbx::definitions
