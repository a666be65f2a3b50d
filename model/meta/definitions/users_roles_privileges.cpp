// Type definitions of users, roles and privileges.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/obj_priv.h"
#include "hooks/database_objects/role_domain.h"
#include "hooks/database_objects/role_priv.h"
#include "hooks/database_objects/sys_priv.h"
#include "hooks/database_objects/user_domain.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// User (193). Runs before User Template is defined; every type exists already, so the base can be added.
void define_user() {
    type_definer(193)
        .bases({335 /* User Template */})
        .attributes({on(1002), on(1024), on(1049), off(1014)})
        .properties({
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(2101), on(6), on(1035), on(12), on(14), on(1038), on(4)}},
        });
}

// Role Template (333).
void define_role_template() {
    type_definer(333)
        .bases({58 /* Generic Physical Object */, 334 /* User or Role Template */})
        .kinds({333 /* Role Template */})
        .attributes({on(2101), on(1501), on(1800), on(1020), on(1014)})
        .hooks<database_objects::NBXRoleDomain::ns_post_prop_get,
               database_objects::NBXRoleDomain::ns_post_prop_get_as_string_semantic,
               database_objects::NBXRoleDomain::ns_post_prop_set, database_objects::NBXRoleDomain::ns_post_prop_delete,
               database_objects::NBXRoleDomain::ns_post_prop_set_not_inheritable>()
        .properties({
            {928, "Owner", opf::datatype::object_reference, "", {on(1802), on(10), type_value(1044, 9 /* Schema */)}},
        });
}

// Role (10).
void define_role() {
    type_definer(10)
        .bases({333 /* Role Template */})
        .attributes({on(1002), on(1049)})
        .properties({
            {915, "Database Object Id", opf::datatype::long_int, "", {on(2101), on(1035), on(12), on(14)}},
        });
}

// System Privilege (330).
void define_system_privilege() {
    type_definer(330)
        .bases({58 /* Generic Physical Object */})
        .kinds({330 /* System Privilege */})
        .attributes({on(1501), on(1800), on(1002), on(1020), on(1600), off(1024)})
        .hooks<database_objects::NBXSysPriv::ns_post_prop_get>()
        .properties({
            {1288, "Privilege Type", opf::datatype::integer, "", {on(1006)}},
            {1289, "With Admin", opf::datatype::boolean, "", {on(1006)}},
            {1285, "Is In All Privileges", opf::datatype::boolean, "", {on(1006), on(12), on(14), on(5)}},
            {1310, "Grantor", opf::datatype::object_reference, "", {on(1802)}},
        });
}

// Object Privilege (331).
void define_object_privilege() {
    type_definer(331)
        .bases({58 /* Generic Physical Object */})
        .kinds({331 /* Object Privilege */})
        .attributes({on(1501), on(1800), on(2101), on(1600), on(1002), on(1020), off(1024)})
        .hooks<database_objects::NBXObjPriv::ns_post_prop_get, database_objects::NBXObjPriv::ns_post_prop_set,
               database_objects::NBXObjPriv::ns_post_prop_delete, database_objects::NBXObjPriv::ns_pre_prop_set,
               database_objects::NBXObjPriv::ns_update>()
        .properties({
            {1286, "Object", opf::datatype::object_reference, "", {on(1006)}},
            {1282, "Privilege Type", opf::datatype::integer, "", {on(1006)}},
            {1283, "State", opf::datatype::short_int, "", {on(1006)}},
            {1284, "With Hierarchy", opf::datatype::boolean, "", {on(1501)}},
            {1285, "Is In All Privileges", opf::datatype::boolean, "", {on(1006), on(12), on(14), on(5)}},
            {1310, "Grantor", opf::datatype::object_reference, "", {on(1802)}},
        });
}

// Role Privilege (332).
void define_role_privilege() {
    type_definer(332)
        .bases({58 /* Generic Physical Object */})
        .kinds({332 /* Role Privilege */})
        .attributes({on(1501), on(1800), on(2101), on(1600), on(1002), on(1020), off(1024)})
        .hooks<database_objects::NBXRolePriv::ns_post_prop_get>()
        .properties({
            {1287, "Role", opf::datatype::object_reference, "", {type_value(1044, 10 /* Role */), on(1006), on(10)}},
            {1289, "With Admin", opf::datatype::boolean, "", {on(1006)}},
            {1292, "As Default", opf::datatype::boolean, "", {on(1006), off(1600)}},
        });
}

// User Template (335).
void define_user_template() {
    type_definer(335)
        .bases({58 /* Generic Physical Object */, 334 /* User or Role Template */})
        .kinds({335 /* User Template */})
        .attributes({on(1501), on(1800), on(1600), on(1020), on(1014)})
        .hooks<database_objects::NBXUserDomain::ns_post_prop_get, database_objects::NBXUserDomain::ns_post_prop_set,
               database_objects::NBXUserDomain::ns_post_prop_delete,
               database_objects::NBXUserDomain::ns_post_prop_set_not_inheritable>()
        .properties({
            {1301, "External Certificate", opf::datatype::string, "", {on(1501), on(1014)}},
            {1302, "Global Directory", opf::datatype::string, "", {on(1501), on(1014)}},
            {131,
             "Default Tablespace",
             opf::datatype::object_reference,
             "the tablespace in which the database creates the object",
             {on(10), on(1501), type_value(1044, 37 /* Tablespace */)}},
            {1303,
             "Temporary Tablespace",
             opf::datatype::object_reference,
             "the tablespace in which the database creates the object",
             {on(10), on(1501), type_value(1044, 37 /* Tablespace */)}},
            {1304, "Deprecated Profile", opf::datatype::string, "", {on(1501), on(1014), on(14), on(15)}},
            {1375,
             "Profile",
             opf::datatype::object_reference,
             "",
             {on(1501), on(1014), on(14), type_value(1044, 345 /* Profile */)}},
            {1305,
             "Default Schema",
             opf::datatype::object_reference,
             "",
             {on(10), on(1800), type_value(1044, 9 /* Schema */)}},
            {1306, "Default Language", opf::datatype::string, "", {on(1800)}},
            {1307, "SID", opf::datatype::string, "", {on(1800)}},
            {1308, "Login", opf::datatype::string, "", {on(1800)}},
            {1321, "Host", opf::datatype::string, "", {on(1600)}},
            {1322, "Max Queries Per Hour", opf::datatype::long_int, "", {on(1600)}},
            {1323, "Max Updates Per Hour", opf::datatype::long_int, "", {on(1600)}},
            {1324, "Max Connections Per Hour", opf::datatype::long_int, "", {on(1600)}},
            {1325, "Max User Connections", opf::datatype::long_int, "", {on(1600)}},
            {1320, "Temp Flag", opf::datatype::boolean, "", {on(12), on(14), on(5)}},
            {1327, "Auth Plugin", opf::datatype::string, "", {on(1600)}},
            {1328, "Auth String", opf::datatype::string, "", {on(1600)}},
            {1329, "Require None", opf::datatype::boolean, "", {on(1600)}},
            {1330, "Require SSL", opf::datatype::boolean, "", {on(1600)}},
            {1331, "Require X509", opf::datatype::boolean, "", {on(1600)}},
            {1332, "Require Cipher", opf::datatype::string, "", {on(1600)}},
            {1333, "Require Issuer", opf::datatype::string, "", {on(1600)}},
            {1334, "Require Subject", opf::datatype::string, "", {on(1600)}},
        });
}

}  // namespace nbx::definitions
