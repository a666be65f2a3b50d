// Type definitions of routine parameters and routines.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/function_or_proc.h"
#include "hooks/database_objects/function_param.h"
#include "hooks/database_objects/property_read_only.h"
#include "hooks/database_objects/type_user_properties.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Param (241).
void define_param() {
    type_definer(241)
        .attributes({on(1024), on(1002), on(2101), on(2200), on(2400)})
        .bases({58 /* Generic Physical Object */})
        .hooks<database_objects::NBXFunctionParam::ns_post_prop_get,
               database_objects::NBXTypeUserProperties::ns_post_prop_get_as_string_semantic>()
        .properties({
            {938,
             "Mode",
             opf::datatype::short_int,
             "The mode of an argument: either IN, OUT, or INOUT. If omitted, the default is IN.",
             {on(2101), on(2200), on(2400)}},
            {117, "Generate Name", opf::datatype::boolean, "", {on(1006), on(1014)}},
            {1048,
             "As Locator",
             opf::datatype::boolean,
             "Specifies that a locator to the value of the parameter is passed to the function instead of the actual "
             "value.",
             {on(2200)}},
            {1078,
             "Table Like",
             opf::datatype::object_reference,
             "Specifies that the parameter is a transition table.",
             {on(2200)}},
            {236,
             "Datatype",
             opf::datatype::object_reference,
             "",
             {on(10), on(2200), on(2101), on(2400), type_value(1044, 55 /* Type */)}},
            {874, "Datatype Length", opf::datatype::long_long, "", {on(2200), on(2101), on(2400)}},
            {232, "Datatype Precision", opf::datatype::long_int, "", {on(1006)}},
            {233, "Datatype Scale", opf::datatype::long_int, "", {on(2200), on(2101), on(2400)}},
            {853, "For Data", opf::datatype::short_int, "", {on(2200)}},
            {901,
             "Encoding Scheme",
             opf::datatype::integer,
             "Specifies the encoding scheme for string data stored in the table. If the CCSID clause is not specified, "
             "the default is CCSID UNICODE for Unicode databases, and CCSID ASCII for all other databases.",
             {on(2200)}},
            {808, "Default Expression", opf::datatype::string, "", {on(2103)}},
            {917,
             "Dimensions",
             opf::datatype::long_int,
             "set array dimmension as [n1][n2]... where n1,n2,... are optional",
             {on(2101)}},
            {1029,
             "Datatype Dimension Values",
             opf::datatype::vector,
             "set array dimmension as [n1][n2]... where n1,n2,... are optional",
             {on(2101), on(1038)}},
        });
}

// Function or Procedure (251). The read-only hook comes first, so a set of "Escaped Comment" is refused before the
// routine hooks see it.
void define_function_or_procedure() {
    type_definer(251)
        .abstract()
        .bases({58 /* Generic Physical Object */})
        .children({{241 /* Param */}})
        .attributes({off(2300)})
        .read_only({655})
        .hooks<database_objects::NBXFunctionOrProc::ns_post_prop_get,
               database_objects::NBXFunctionOrProc::ns_post_prop_set,
               database_objects::NBXFunctionOrProc::ns_post_prop_delete,
               database_objects::NBXFunctionOrProc::ns_pre_prop_set>()
        .properties({
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(1006), on(10), text_value(11002, "Database"), type_value(1044, 9 /* Schema */)}},
            {167, "Text", opf::datatype::string, "", {on(1006)}},
            {827,
             "PARALLEL",
             opf::datatype::boolean,
             "to select a degree of parallelism equal to the number of CPUs available on all participating instances "
             "times the value of the PARALLEL_THREADS_PER_CPU initialization parameter",
             {on(1501), on(1038)}},
            {168,
             "DEGREE",
             opf::datatype::boolean,
             "to select a degree of parallelism equal to the number of CPUs available on all participating instances "
             "times the value of the PARALLEL_THREADS_PER_CPU initialization parameter",
             {on(1501), on(15)}},
            {39, "Comment", opf::datatype::string, "", {on(1600), on(2101), on(1900), on(2200)}},
            {655,
             "Escaped Comment",
             opf::datatype::string,
             "",
             {on(1600), on(2101), on(1900), on(2200), on(1035), on(12), on(14), on(5)}},
            {628, "Definer", opf::datatype::string, "", {on(1600)}},
            {629, "Parameters", opf::datatype::string, "", {on(1600), on(2101), on(1041)}},
            {195, "User Defined", opf::datatype::boolean, "", {on(1006)}},
            {744, "Execute As", opf::datatype::string, "", {on(1800)}},
            {740, "Encryption", opf::datatype::boolean, "", {on(1802)}},
            {750, "Parameter List", opf::datatype::vector, "", {on(1802)}},
            {1049,
             "Parameter CCSID",
             opf::datatype::integer,
             "Specifies the encoding scheme for character and graphic string parameters.",
             {on(2200)}},
            {1050,
             "Parameter VARCHAR",
             opf::datatype::short_int,
             "Specifies the representation of the values of varying length character string-parameters.",
             {on(2200)}},
            {1052,
             "External Name",
             opf::datatype::string,
             "Specifies the program that runs when the function is invoked.",
             {on(2202)}},
            {1053,
             "Language",
             opf::datatype::short_int,
             "Specifies the application programming language in which the function program is written.",
             {on(2200)}},
            {1054,
             "Parameter Style",
             opf::datatype::short_int,
             "Specifies the linkage convention that the function program uses to receive input parameters from and "
             "pass return values to the invoking SQL statement.",
             {on(2200)}},
            {1055,
             "Deterministic",
             opf::datatype::boolean,
             "Specifies whether the function returns the same results each time that the function is invoked with the "
             "same input arguments.",
             {on(2200)}},
            {1057,
             "Access Type",
             opf::datatype::short_int,
             "Specifies which SQL statements, if any, can be executed in the function or any routine that is called "
             "from this function.",
             {on(2200)}},
            {1059,
             "Package Path",
             opf::datatype::boolean,
             "Specifies whether a package path is used when the function is run.",
             {on(2202)}},
            {1060,
             "Path Value",
             opf::datatype::string,
             "Specifies the package path to use when the function is run.",
             {on(2202)}},
            {1065,
             "DB Info",
             opf::datatype::boolean,
             "Specifies whether additional status information is passed to the function when it is invoked.",
             {on(2200)}},
            {1066,
             "Collection Id",
             opf::datatype::boolean,
             "Identifies the package collection that is to be used when the function is executed.",
             {on(2200)}},
            {1067,
             "Collection Name",
             opf::datatype::string,
             "Identifies the package collection that is to be used when the function is executed.",
             {on(2200)}},
            {1068,
             "WLM Environment",
             opf::datatype::string,
             "Identifies the WLM (workload manager) application environment in which the function is to run.",
             {on(2200)}},
            {1069,
             "ASU Time",
             opf::datatype::boolean,
             "Specifies the total amount of processor time, in CPU service units, that a single invocation of the "
             "function can run.",
             {on(2200)}},
            {1070,
             "ASU Time Value",
             opf::datatype::integer,
             "Specifies the total amount of processor time, in CPU service units, that a single invocation of the "
             "function can run.",
             {on(2200)}},
            {1071,
             "Stay Resident",
             opf::datatype::boolean,
             "Specifies whether the load module for the function is to remain resident in memory when the function "
             "ends.",
             {on(2200)}},
            {1072,
             "Program Type",
             opf::datatype::short_int,
             "Specifies whether the function program runs as a main routine or a subroutine.",
             {on(2200)}},
            {1073,
             "Security",
             opf::datatype::short_int,
             "Specifies how the function interacts with an external security product, such as RACF, to control access "
             "to non-SQL resources.",
             {on(2200)}},
            {1074,
             "After Failure",
             opf::datatype::short_int,
             "Specifies whether the routine is to be put in a stopped state after some number of failures.",
             {on(2200)}},
            {1075,
             "After Num Failures",
             opf::datatype::integer,
             "Specifies whether the routine is to be put in a stopped state after some number of failures.",
             {on(2200)}},
            {1076,
             "Run Options",
             opf::datatype::string,
             "Specifies the Language Environment runtime options to be used for the function.",
             {on(2200)}},
            {1077,
             "Inherit Special Registers",
             opf::datatype::boolean,
             "Specifies how special registers are set on entry to the routine.",
             {on(2200)}},
            {1401, "Header Comment", opf::datatype::string, "", {on(1802)}},
        });
}

}  // namespace nbx::definitions
