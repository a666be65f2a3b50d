// Type definitions of PostgreSQL rules.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/psql_rule.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// PGSQL Rule (240). The PostgreSQL name is set before the base.
void define_pgsql_rule() {
    type_definer(240)
        .attributes({text_value(11007, "Rule")})
        .bases({58 /* Generic Physical Object */})
        .attributes({on(1024), on(1002), on(2101), int_value(1025, 16), on(1047)})
        .hooks<database_objects::NBXPSQLRule::ns_post_prop_get>()
        .properties({
            {1015,
             "Event",
             opf::datatype::integer,
             "The event is one of SELECT, INSERT, UPDATE, or DELETE",
             {on(2101)}},
            {1017,
             "Instead",
             opf::datatype::boolean,
             "indicates that the commands should be executed instead of the original command.  Not Instead (ALSO) "
             "indicates that the commands should be executed in addition to the original command.",
             {on(2101)}},
            {1016,
             "Where Condition",
             opf::datatype::string,
             "Any SQL conditional expression (returning boolean). The condition expression cannot refer to any tables "
             "except NEW and OLD, and cannot contain aggregate functions.",
             {on(2101)}},
            {1018,
             "Command",
             opf::datatype::string,
             "The command or commands that make up the rule action. Valid commands are SELECT, INSERT, UPDATE, DELETE, "
             "or NOTIFY.",
             {on(2101)}},
            {7, "Enabled", opf::datatype::boolean, "", {on(2101)}},
            {39, "Comment", opf::datatype::string, "", {}},
            {655, "Escaped Comment", opf::datatype::string, "", {on(1035), on(12), on(14), on(5)}},
            {915,
             "Database Object Id",
             opf::datatype::long_int,
             "",
             {on(6), on(1035), on(12), on(14), on(1038), on(4)}},
        });
}

}  // namespace nbx::definitions
