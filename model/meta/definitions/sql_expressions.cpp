// Type definitions of SQL expressions.

#include "meta/definitions/definitions.h"

#include "hooks/columns/computed_column_expression.h"
#include "hooks/tables/table_expression.h"
#include "hooks/tables/table_expression_user.h"
#include "hooks/views/sql_expression.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Generic SQL Expression (52).
void define_generic_sql_expression() {
    type_definer(52)
        .abstract()
        .hooks<views::NBXSQLExpression::ns_post_prop_set, views::NBXSQLExpression::ns_update,
               views::NBXSQLExpression::ns_obj_pre_delete, views::NBXSQLExpression::ns_post_prop_get>()
        .properties({
            {191, "SQL DDL", opf::datatype::string, "", {on(9), on(1006)}},
            {343, "SQL DDL Allow Parsing", opf::datatype::boolean, "", {on(5), on(4), on(1006)}},
            {268,
             "SQL DDL Evaluated with Owners",
             opf::datatype::string,
             "",
             {on(5), on(1021), on(1006), off(2300), on(1035), on(12), on(14)}},
            {588,
             "Referenced Objects",
             opf::datatype::vector,
             "",
             {on(5), on(1005), on(1021), on(1035), on(12), on(14)}},
        });
}

// Table Based Expression (40).
void define_table_based_expression() {
    type_definer(40)
        .bases({3 /* Generic Object */, 52 /* Generic SQL Expression */, 111 /* Singleton Property Holder */})
        .attributes({on(1006) /* Database Object */, on(1009) /* Object Must Be Reverse Engineered */,
                     on(1010) /* Object Must Be Forward Engineered */, on(1017) /* Does Not Have Scripts */})
        .hooks<tables::NBXTableExpression::ns_post_prop_get, tables::NBXTableExpression::ns_obj_pre_delete>()
        .overrides({{1, {on(1014)}}});
}

// Table Expression User (179).
void define_table_expression_user() {
    type_definer(179)
        .abstract()
        .children({{40 /* Table Based Expression */, {on(1014)}}})
        .hooks<tables::NBXTableExpressionUser::ns_validate>();
}

// Table Partition Expression (178).
void define_table_partition_expression() {
    type_definer(178).attributes({on(1601) /* MySQL 5.1 */}).only_in(1601).bases({40 /* Table Based Expression */});
}

// Table Subpartition Expression (180).
// Defined exactly as the partition expression (178).
void define_table_subpartition_expression() {
    type_definer(180).attributes({on(1601) /* MySQL 5.1 */}).only_in(1601).bases({40 /* Table Based Expression */});
}

// Computed Column Expression (185).
void define_computed_column_expression() {
    type_definer(185)
        .attributes({on(1802) /* SQL Server 2000 */, on(1504) /* Oracle 11g */, on(1900) /* DB2 LUW 7 */,
                     off(1700) /* ODBC */, off(1501) /* Oracle 8i */, off(1600) /* MySQL 5.0 */,
                     off(2000) /* Access 2003 */, off(1804) /* SQL Server CE35 */, off(2300) /* Logical */})
        .bases({40 /* Table Based Expression */})
        .hooks<columns::NBXComputedColumnExpression::ns_obj_pre_delete,
               columns::NBXComputedColumnExpression::ns_post_prop_set>();
}

// When Expression (223).
void define_when_expression() {
    type_definer(223)
        .bases({40 /* Table Based Expression */})
        .attributes({on(1900) /* DB2 LUW 7 */, on(2104) /* PostgreSQL 9.0 */, off(1006) /* Database Object */});
}

}  // namespace nbx::definitions
