// Type definitions of user-defined types.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/type.h"
#include "hooks/tables/attribute_domain.h"
#include "meta/type_definer.h"
#include "nbx/domain_values.h"

namespace nbx::definitions {

// Type (55)
void define_type() {
    type_definer(55)
        .bases({58, 102})  // Generic Physical Object, Type User
        .attributes({on(1001), on(1006), on(1002), on(1024), int_value(1025, 3), on(1146), on(1040), on(1149), on(1043),
                     on(1151), on(1047)})
        .hooks<database_objects::NBXType::ns_pre_prop_set, database_objects::NBXType::ns_post_prop_get,
               database_objects::NBXType::ns_post_prop_set, database_objects::NBXType::ns_pre_prop_delete,
               database_objects::NBXType::ns_post_prop_delete, database_objects::NBXType::ns_update,
               database_objects::NBXType::ns_validate>()
        .children({{57}, {302}})
        .properties({
            {227,
             "Type",
             opf::datatype::integer,
             "",
             {on(1006), on(1021),
              text_value(
                  11011,
                  "<dl><dt>Composite</dt><dd>specified by a list of attribute names and data "
                  "types</dd><dt>Enum</dt><dd>take a list of one or more quoted labels</dd><dt>Base</dt><dd>creates a "
                  "new base type (scalar type)</dd><dt>Alias</dt><dd>allows you to use a more descriptive name for a "
                  "builtin datatype</dd></dl>")}},
            {228, "Not Instantiable", opf::datatype::boolean, "", {on(1006)}},
            {229, "Final", opf::datatype::boolean, "", {on(1006)}},
            {235, "Meta Datatype", datatype::meta_datatype, "", {on(1006), on(4), on(5)}},
            {239, "Extends Type", opf::datatype::object_reference, "", {on(10), on(1001), type_value(1044, 55)}},
            {240, "Varray Length", opf::datatype::string, "", {on(1501), on(1900)}},
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(1006), on(10), text_value(11002, "Database"), type_value(1044, 9), off(2300)}},
            {43, "Allow Special Chars", opf::datatype::boolean, "", {on(1001), off(1501)}},
            {362, "Internal", opf::datatype::boolean, "", {on(1001), on(4)}},
            {167, "Text", opf::datatype::string, "", {on(1501)}},
            {711, "Generate As", opf::datatype::short_int, "", {on(1802), on(1900)}},
            {38, "Not Null", opf::datatype::boolean, "", {on(1802), off(1805)}},
            {714,
             "Assembly",
             opf::datatype::object_reference,
             "",
             {on(1800), off(1805), on(10), type_value(1044, 188)}},
            {715, "Module", opf::datatype::string, "", {on(1800), off(1805)}},
            {682,
             "Column Default",
             opf::datatype::object_reference,
             "",
             {on(1802), off(1805), on(10), type_value(1044, 73)}},
            {202,
             "Column Rule",
             opf::datatype::object_reference,
             "",
             {on(1802), off(1805), on(10), type_value(1044, 190)}},
            {718, "Default Future Only", opf::datatype::boolean, "", {on(1802), off(1805)}},
            {719, "Rule Future Only", opf::datatype::boolean, "", {on(1802), off(1805)}},
            {856, "Inline Length", opf::datatype::long_int, "", {on(1903)}},
            {869, "Without Comparisons", opf::datatype::boolean, "", {on(1900)}},
            {870, "With Function Access", opf::datatype::boolean, "", {on(1900)}},
            {871, "Ref Using", opf::datatype::string, "", {on(1900)}},
            {872, "Cast Source As Ref With", opf::datatype::string, "", {on(1900), on(1038)}},
            {873, "Cast Ref As Source With", opf::datatype::string, "", {on(1900), on(1038)}},
            {39, "Comment", opf::datatype::string, "", {on(2101), on(1900), on(2200)}},
            {655,
             "Escaped Comment",
             opf::datatype::string,
             "",
             {on(2101), on(1900), on(2200), on(1035), on(12), on(14), on(5)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
            {916, "Enum Values", opf::datatype::vector, "", {on(2101)}},
            {918,
             "Input Function",
             opf::datatype::object_reference,
             "converts the type's external textual representation to the internal representation used by the operators "
             "and functions defined for the type",
             {on(2101)}},
            {919,
             "Output Function",
             opf::datatype::object_reference,
             "converts the internal representation used by the operators and functions defined for the type to the "
             "type's external textual representation",
             {on(2101)}},
            {926,
             "Receive Function",
             opf::datatype::object_reference,
             "converts the type's external binary representation to the internal representation",
             {on(2101)}},
            {925,
             "Send Function",
             opf::datatype::object_reference,
             "converts from the internal representation to the external binary representation",
             {on(2101)}},
            {1022,
             "Type Mod In Function",
             opf::datatype::object_reference,
             "converts the typmod user display value into the internal integer typmod value",
             {on(2102)}},
            {1023,
             "Type Mod Out Function",
             opf::datatype::object_reference,
             "converts the internal integer typmod value back to the correct form for user display",
             {on(2102)}},
            {1024,
             "Analyze Function",
             opf::datatype::object_reference,
             "performs type-specific statistics collection for columns of the data type",
             {on(2101)}},
            {922,
             "Internal Length",
             opf::datatype::long_int,
             "Base data types can be fixed-length, in which case internallength is a positive integer, or variable "
             "length",
             {on(2101)}},
            {927,
             "Passed By Value",
             opf::datatype::boolean,
             "indicates that values of this data type are passed by value, rather than by reference",
             {on(2101)}},
            {923,
             "Alignment",
             opf::datatype::short_int,
             "specifies the storage alignment required for the data type",
             {on(2101)}},
            {924,
             "Storage",
             opf::datatype::short_int,
             "allows selection of storage strategies for variable-length data types",
             {on(2101)}},
            {1025,
             "Default",
             opf::datatype::string,
             "specify a default value if you want columns of the data type to default to something other than the null "
             "value",
             {on(2101)}},
            {920, "Element", opf::datatype::object_reference, "specify the type of the array elements", {on(2101)}},
            {921,
             "Delimiter",
             opf::datatype::string,
             "the delimiter to be used between values in the external representation of arrays of this type",
             {on(2101)}},
            {928, "Owner", opf::datatype::object_reference, "", {on(2101), on(10), type_value(1044, 9)}},
        });
}

// Type Attribute Template (108)
void define_type_attribute_template() {
    type_definer(108)
        .bases({102, 106, 58})  // Type User, Template, Generic Physical Object
        .hooks<tables::NBXAttributeDomain::ns_post_prop_get>()
        .attributes({on(1020), on(1006), on(1014)})
        .kinds({108})
        .properties({
            {38, "Not Null", opf::datatype::boolean, "", {on(1006), on(9), text_value(11013, "Required")}},
            {321, "Details Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
        });
}

// Type Attribute (57)
void define_type_attribute() {
    type_definer(57)
        .bases({108, 58})  // Type Attribute Template, Generic Physical Object
        .attributes({on(1002), on(1009), on(1010), on(1024)});
}

}  // namespace nbx::definitions
