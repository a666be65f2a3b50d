// Type definitions of functions, procedures, languages and packages.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/function.h"
#include "hooks/database_objects/procedure.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Procedure (17).
void define_procedure() {
    type_definer(17)
        .bases({251 /* Function or Procedure */})
        .children({{338 /* Result Column */}})
        .attributes({on(1024), on(1006), on(1002), int_value(1025, 17), off(1700), off(2101), off(1804), on(1047)})
        .hooks<database_objects::NBXProcedure::ns_post_prop_get, database_objects::NBXProcedure::ns_post_prop_set,
               database_objects::NBXProcedure::ns_post_prop_delete>()
        .properties({
            {749, "Number", opf::datatype::string, "", {on(1802)}},
            {751, "Recompile", opf::datatype::boolean, "", {on(1802)}},
            {752, "For Replication", opf::datatype::boolean, "", {on(1801)}},
            {1082,
             "Dynamic Result Sets",
             opf::datatype::integer,
             "Specifies the maximum number of query result sets that the stored procedure can return.",
             {on(2200)}},
            {1083,
             "Commit On Return",
             opf::datatype::boolean,
             "Indicates whether DB2 commits the transaction immediately on return from the stored procedure.",
             {on(2200)}},
            {1084,
             "Debug Mode",
             opf::datatype::short_int,
             "Specifies whether the procedure can be run in debugging mode.",
             {on(2202)}},
            {1085,
             "Type",
             opf::datatype::short_int,
             "The CREATE PROCEDURE statement registers a user-defined procedure with a database server. You can "
             "register three different types of functions: External, SQL (external), or SQL (native).",
             {on(2200)}},
            {1340, "Import", opf::datatype::string, "Specifies standard Java classes to import.", {on(2400)}},
        });
}

// Function (18).
void define_function() {
    type_definer(18)
        .bases({251 /* Function or Procedure */})
        .attributes({on(1024), on(1006), on(1002), int_value(1025, 18), off(1700), off(1804), on(1047)})
        .hooks<database_objects::NBXFunction::ns_post_prop_get, database_objects::NBXFunction::ns_post_prop_set,
               database_objects::NBXFunction::ns_post_prop_delete>()
        .properties({
            {627,
             "Return Code",
             opf::datatype::string,
             "",
             {on(1600), on(2101), on(2200), text_value(11010, "Identifies the output of the function.")}},
            {741, "Schema Binding", opf::datatype::boolean, "", {on(1802)}},
            {764,
             "Returns Null On Null Input",
             opf::datatype::boolean,
             "",
             {on(1800), on(2200),
              text_value(11010,
                         "Specifies whether the function is called if any of the input arguments is null at execution "
                         "time.")}},
            {765, "Return Datatype", opf::datatype::string, "", {on(1802), on(2400)}},
            {928, "Owner", opf::datatype::object_reference, "", {on(2101), on(10), type_value(1044, 9 /* Schema */)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
            {930,
             "Security Definer",
             opf::datatype::boolean,
             "specifies that the function is to be executed with the privileges of the user that created it",
             {on(2101)}},
            {931, "Return As Set", opf::datatype::boolean, "", {on(2101)}},
            {932,
             "Called On Null Input",
             opf::datatype::boolean,
             "indicates that the function will be called normally when some of its arguments are null",
             {on(2101)}},
            {933,
             "Volatility",
             opf::datatype::integer,
             "informs the query optimizer about the behavior of the function",
             {on(2101)}},
            {934,
             "Cost",
             opf::datatype::real,
             "the estimated execution cost for the function, in units of cpu_operator_cost",
             {on(2102)}},
            {935,
             "Rows",
             opf::datatype::real,
             "the estimated number of rows that the planner should expect the function to return",
             {on(2102)}},
            {970,
             "Function Language",
             opf::datatype::object_reference,
             "",
             {on(2101), on(10), type_value(1044, 242 /* Language */)}},
            {939, "Param Types List", opf::datatype::string, "", {on(2101), on(1041)}},
            {1051,
             "Type",
             opf::datatype::short_int,
             "The CREATE FUNCTION statement registers a user-defined function with a database server. You can register "
             "four different types of functions: External scalar, External table, Sourced, or SQL scalar.",
             {on(2200)}},
            {1047, "Specific Name", opf::datatype::string, "Specifies a unique name for the function.", {on(2200)}},
            {1058,
             "External Action",
             opf::datatype::boolean,
             "Specifies whether the function takes an action that changes the state of an object that DB2 does not "
             "manage.",
             {on(2200)}},
            {1061,
             "Scratchpad",
             opf::datatype::boolean,
             "Specifies whether DB2 is to provide a scratchpad for the function.",
             {on(2200)}},
            {1062,
             "Scratchpad Length",
             opf::datatype::integer,
             "The amount of memory that DB2 allocates when the function is invoked for the first time.",
             {on(2200)}},
            {1063,
             "Final Call",
             opf::datatype::boolean,
             "Specifies whether a final call is made to the function.",
             {on(2200)}},
            {1064,
             "Allow Parallel",
             opf::datatype::boolean,
             "For a single reference to the function, specifies whether parallelism can be used when the function is "
             "invoked.",
             {on(2200)}},
            {1079,
             "Return Table",
             opf::datatype::string,
             "Identifies the list of names and data types of the columns of the output table.",
             {on(2200)}},
            {1080,
             "Source",
             opf::datatype::object_reference,
             "Specifies that the new function is being defined as a sourced function. A sourced function is "
             "implemented by another function (the source function).",
             {on(2200)}},
            {1081,
             "Cardinality",
             opf::datatype::integer,
             "Specifies an estimate of the expected number of rows that the function returns.",
             {on(2202)}},
            {1340, "Import", opf::datatype::string, "Specifies standard Java classes to import.", {on(2400)}},
        });
}

// Package (54).
void define_package() {
    type_definer(54)
        .bases({58 /* Generic Physical Object */})
        .attributes({on(1024), on(1002), on(1501), int_value(1025, 19), on(1047)})
        .properties({
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(1006), on(10), text_value(11002, "Database"), type_value(1044, 9 /* Schema */)}},
            {167, "Text", opf::datatype::string, "", {on(1501)}},
            {224, "Body", opf::datatype::string, "", {on(1501)}},
        });
}

// Language (242).
void define_language() {
    type_definer(242)
        .bases({58 /* Generic Physical Object */})
        .attributes({on(1024), on(2101), on(1002), on(1047), on(1140), on(1038)})
        .properties({
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
        });
}

}  // namespace nbx::definitions
