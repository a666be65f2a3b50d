// Type definitions of the user or role template.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/user_or_role_domain.h"
#include "hooks/editing/deep_inh.h"
#include "meta/type_definer.h"

namespace nbx::definitions {

// User or Role Template (334)
void define_user_or_role_template() {
    type_definer(334)
        .abstract()
        .bases({106})  // Template
        .children({{330}, {331}, {332}})
        .hooks<database_objects::NBXUserOrRoleDomain::ns_post_prop_get>()
        .deep_inheritance({{330, 330, true, true, false}, {331, 331, true, true, false}, {332, 332, true, true, false}})
        .properties({
            {1290, "Authorization Type", opf::datatype::short_int, "", {on(1501), on(1600), on(1014), on(14)}},
            {1291,
             "Authorization Package",
             opf::datatype::object_reference,
             "",
             {on(1501), type_value(1044, 54), on(1014), on(14)}},
            {1297,
             "Authorization Password",
             opf::datatype::string,
             "",
             {on(1501), on(1800), on(1600), on(1014), on(14)}},
            {1295, "All Sys Privileges", opf::datatype::boolean, "", {on(4), on(5), on(1006)}},
            {1311, "Superuser", opf::datatype::boolean, "", {on(2101)}},
            {1312, "Create DB", opf::datatype::boolean, "", {on(2101)}},
            {1313, "Create Role", opf::datatype::boolean, "", {on(2101)}},
            {1314, "Inherit", opf::datatype::boolean, "", {on(2101)}},
            {1315, "Can Login", opf::datatype::boolean, "", {on(2101)}},
            {1316, "Connection Limit", opf::datatype::long_int, "", {on(2101)}},
            {1317, "Password", opf::datatype::string, "", {on(2101), on(1014), on(1038)}},
            {1318, "Encrypted", opf::datatype::boolean, "", {on(2101), on(1014), on(1038)}},
            {1319, "Valid Until", opf::datatype::string, "", {on(2101)}},
        });
}

}  // namespace nbx::definitions
