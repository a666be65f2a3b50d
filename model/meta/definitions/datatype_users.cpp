// Type definitions of the datatype users and the column base templates.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/type_implementor.h"
#include "hooks/database_objects/type_user.h"
#include "hooks/database_objects/type_user_properties.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Column Base Template (121).
void define_column_base_template() {
    type_definer(121)
        .abstract()
        .bases({58 /* Generic Physical Object */, 106 /* Template */, 102 /* Type User */})
        .attributes({on(1031) /* Does not Exist In Oracle */, on(1032) /* Does not Exist In MySQL */,
                     on(1036) /* Does not Exist In ODBC */, on(1055) /* Does not Exist In c-treeACE */,
                     on(1037) /* Does not Exist In SQL Server */, on(1039) /* Does not Exist In DB2 */,
                     on(1042) /* Does not Exist In DB2 zOS */, on(1040) /* Does not Exist In Access */,
                     text_value(11007, "Template")})
        .read_only({655})
        .properties({
            {38, "Not Null", opf::datatype::boolean, "", {on(1006), on(9), text_value(11013, "Required")}},
            {39, "Comment", opf::datatype::string, "", {on(1006), off(2300)}},
            {655, "Escaped Comment", opf::datatype::string, "", {on(1035), off(2300), on(12), on(14), on(5)}},
        });
}

// View Column Template (78).
void define_view_column_template() {
    type_definer(78)
        .bases({121 /* Column Base Template */})
        .attributes({on(1006) /* Database Object */, on(1020) /* Template Explorer Object */,
                     on(1014) /* Does not Exist In Database */, off(2300) /* Logical */})
        .kinds({78 /* View Column Template */});
}

// MView Column Template (79).
void define_mview_column_template() {
    type_definer(79)
        .bases({121 /* Column Base Template */})
        .attributes({on(1502) /* Oracle 9i */, on(1900) /* DB2 LUW 7 */, on(2200) /* DB2 zOS 7 */,
                     on(2105) /* PostgreSQL 9.3 */, on(1020) /* Template Explorer Object */,
                     on(1014) /* Does not Exist In Database */})
        .kinds({79 /* MView Column Template */});
}

// Type User Properties (103).
void define_type_user_properties() {
    type_definer(103)
        .abstract()
        .hooks<database_objects::NBXTypeUserProperties::ns_post_prop_set,
               database_objects::NBXTypeUserProperties::ns_post_prop_delete,
               database_objects::NBXTypeUserProperties::ns_pre_replace_inherits_from,
               database_objects::NBXTypeUserProperties::ns_post_prop_set_not_inheritable,
               database_objects::NBXTypeUserProperties::ns_post_prop_get_semantic,
               database_objects::NBXTypeUserProperties::ns_post_prop_get_as_string_semantic,
               database_objects::NBXTypeUserProperties::ns_post_prop_insert_vecprop>()
        .properties({
            {231, "Deprecated Datatype Length", opf::datatype::long_int, "", {on(1006), on(5), on(15)}},
            {874, "Datatype Length", opf::datatype::long_long, "", {on(1006)}},
            {232, "Datatype Precision", opf::datatype::long_int, "", {on(1006)}},
            {233, "Datatype Scale", opf::datatype::long_int, "", {on(1006)}},
            {236, "Datatype", opf::datatype::object_reference, "", {on(10), on(1006), type_value(1044, 55 /* Type */)}},
            {598, "Datatype Octet Length", opf::datatype::long_int, "", {on(1600)}},
            {301, "Reference Type", opf::datatype::object_reference, "", {on(1501), on(10)}},
            {302, "REF Constraint Type", opf::datatype::short_int, "", {on(1501)}},
            {303, "REF Scope Table", opf::datatype::object_reference, "", {on(1501)}},
            {781, "Char Semantics", opf::datatype::boolean, "", {on(1502)}},
            {853, "For Data", opf::datatype::short_int, "", {on(1900), on(2200)}},
            {857, "Compact", opf::datatype::boolean, "", {on(1900)}},
            {858, "Logged", opf::datatype::boolean, "", {on(1900)}},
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

// Type User (102).
void define_type_user() {
    type_definer(102)
        .abstract()
        .bases({103 /* Type User Properties */})
        .hooks<database_objects::NBXTypeUser::ns_pre_prop_set, database_objects::NBXTypeUser::ns_post_prop_set,
               database_objects::NBXTypeUser::ns_pre_prop_delete, database_objects::NBXTypeUser::ns_post_prop_delete,
               database_objects::NBXTypeUser::ns_update, database_objects::NBXTypeUser::ns_pre_replace_inherits_from,
               database_objects::NBXTypeUser::ns_validate>();
}

// Type Implementor (104).
void define_type_implementor() {
    type_definer(104)
        .abstract()
        .bases({102 /* Type User */, 301 /* Column Owner */})
        .hooks<database_objects::NBXTypeImplementor::ns_post_prop_set,
               database_objects::NBXTypeImplementor::ns_pre_prop_delete,
               database_objects::NBXTypeImplementor::ns_post_prop_delete,
               database_objects::NBXTypeImplementor::ns_post_add_inherits_from,
               database_objects::NBXTypeImplementor::ns_post_insert_inherits_from,
               database_objects::NBXTypeImplementor::ns_post_replace_inherits_from,
               database_objects::NBXTypeImplementor::ns_post_cancel_inherits_from,
               database_objects::NBXTypeImplementor::ns_update, database_objects::NBXTypeImplementor::ns_post_add_child,
               database_objects::NBXTypeImplementor::ns_validate>();
}

}  // namespace nbx::definitions
