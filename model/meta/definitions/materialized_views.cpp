// Type definitions of materialized views and their logs.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/mview.h"
#include "hooks/database_objects/mview_domain.h"
#include "hooks/database_objects/mview_log.h"
#include "hooks/database_objects/mview_log_domain.h"
#include "hooks/objects/object.h"
#include "hooks/tables/table_domain.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Materialized View Template (117).
// Base 97 attaches NBXTableDomain::ns_validate too: the merged list keeps the inherited one, so a
// materialized view template runs it once, in the place it has on 97.
void define_materialized_view_template() {
    type_definer(117)
        .bases({97 /* Table Template */})
        .kinds({117 /* Materialized View Template */})
        .attributes({off(1006) /* Database Object */, on(1502) /* Oracle 9i */, on(1900) /* DB2 LUW 7 */,
                     on(2200) /* DB2 zOS 7 */, off(2104) /* PostgreSQL 9.0 */, on(2105) /* PostgreSQL 9.3 */,
                     on(1014) /* Does not Exist In Database */, on(1020) /* Template Explorer Object */,
                     text_value(11005, "Materialized Query Template"), text_value(11009, "Materialized Query Template"),
                     off(2300) /* Logical */, off(2400) /* c-treeACE 10 */})
        .hooks<database_objects::NBXMViewDomain::ns_post_prop_get, database_objects::NBXMViewDomain::ns_post_prop_set,
               database_objects::NBXMViewDomain::ns_post_prop_delete,
               database_objects::NBXMViewDomain::ns_pre_replace_inherits_from,
               database_objects::NBXMViewDomain::ns_post_prop_set_not_inheritable,
               tables::NBXTableDomain::ns_validate>()
        .properties({
            {195, "User Defined View", opf::datatype::boolean, "", {on(1006)}},
            {609, "User Defined View SQL", opf::datatype::string, "", {on(1006)}},
            {377, "ON PREBUILT TABLE", opf::datatype::boolean, "", {on(1502)}},
            {378, "WITH REDUCED PRECISION", opf::datatype::boolean, "", {on(1502)}},
            {439, "FOR UPDATE", opf::datatype::boolean, "", {on(1502)}},
            {440, "ENABLE QUERY REWRITE", opf::datatype::boolean, "", {on(1502)}},
            {444, "USING INDEX", opf::datatype::boolean, "", {on(1502)}},
            {446, "REFRESH", opf::datatype::boolean, "", {on(1502)}},
            {447, "REFRESH METHOD", opf::datatype::short_int, "", {on(1502)}},
            {448, "REFRESH ON COMMIT", opf::datatype::boolean, "", {on(1502)}},
            {449, "REFRESH START WITH", opf::datatype::string, "", {on(1502)}},
            {450, "REFRESH NEXT", opf::datatype::string, "", {on(1502)}},
            {451, "REFRESH WITH ROWID", opf::datatype::boolean, "", {on(1502)}},
            {452, "REFRESH USING TRUSTED CONSTRAINTS", opf::datatype::boolean, "", {on(1502)}},
            {453, "REFRESH USING ROLLBACK SEGMENT", opf::datatype::object_reference, "", {on(1502)}},
            {454, "REFRESH USING DEFAULT ROLLBACK SEGMENT", opf::datatype::boolean, "", {on(1502)}},
            {455, "REFRESH USING MASTER SITE", opf::datatype::boolean, "", {on(1502)}},
            {903, "Refresh Immediate", opf::datatype::boolean, "", {on(1900)}},
            {904, "Maintained By", opf::datatype::short_int, "", {on(1900), on(2200)}},
            {852, "Enable Query Optimization", opf::datatype::boolean, "", {on(1900), on(2200)}},
            {968,
             "Fill Factor",
             opf::datatype::short_int,
             "The fillfactor for a table is a percentage between<br>10 and 100.  100 (complete packing) is the "
             "default.",
             {on(2101)}},
        });
}

// Materialized View (75).
void define_materialized_view() {
    type_definer(75)
        .bases({120 /* View Or MView */, 118 /* Table Or MView */, 117 /* Materialized View Template */})
        .attributes({on(1024) /* Apply Database Naming Option */, int_value(1025, 2) /* Sort Priority */,
                     on(1002) /* Model Explorer Object */, off(1001) /* Modeling Concept */, off(1700) /* ODBC */,
                     off(1600) /* MySQL 5.0 */, off(1802) /* SQL Server 2000 */, off(2104) /* PostgreSQL 9.0 */,
                     on(2105) /* PostgreSQL 9.3 */, off(2000) /* Access 2003 */,
                     text_value(11005, "Materialized Query"), text_value(11009, "Materialized Query"),
                     on(1046) /* Model Explorer Main Object */, off(2300) /* Logical */, off(2400) /* c-treeACE 10 */})
        .hooks<database_objects::NBXMView::ns_post_prop_set, database_objects::NBXMView::ns_post_prop_delete,
               database_objects::NBXMView::ns_pre_replace_inherits_from,
               database_objects::NBXMView::ns_post_prop_set_not_inheritable, database_objects::NBXMView::ns_validate,
               objects::NBXObject::ns_physorder_pre_prop_set, objects::NBXObject::ns_physorder_post_prop_set>()
        .hook<objects::NBXObject::ns_physorder_post_prop_get>(119u /* MView Column */)
        .children({{119 /* MView Column */}, {46 /* Table Check Constraint */}})
        .properties({
            {445, "INDEX", opf::datatype::object_reference, ""},
        });
}

// Materialized View Log Template (122).
void define_materialized_view_log_template() {
    type_definer(122)
        .bases({106 /* Template */, 58 /* Generic Physical Object */, 101 /* Partitionable Object Template */,
                92 /* Oracle Segment Attributes User */})
        .kinds({122 /* Materialized View Log Template */})
        .attributes({off(1001) /* Modeling Concept */, on(1020) /* Template Explorer Object */,
                     off(1006) /* Database Object */, on(1502) /* Oracle 9i */,
                     on(1014) /* Does not Exist In Database */})
        .hooks<database_objects::NBXMViewLogDomain::ns_post_prop_get>()
        .properties({
            {460, "INCLUDING NEW VALUES", opf::datatype::boolean, "", {on(1501)}},
            {461, "WITH OBJECT ID", opf::datatype::boolean, "", {on(1501)}},
            {462, "WITH PRIMARY KEY", opf::datatype::boolean, "", {on(1501)}},
            {463, "WITH ROWID", opf::datatype::boolean, "", {on(1501)}},
            {464, "WITH SEQUENCE", opf::datatype::boolean, "", {on(1501)}},
            {827, "PARALLEL", opf::datatype::boolean, "lets you serialize or parallelize the operation", {on(1501)}},
            {168,
             "DEGREE",
             opf::datatype::long_int,
             "indicates the degree of parallelism, which is the number of parallel threads used in the parallel "
             "operation",
             {on(1501)}},
            {153,
             "CACHE",
             opf::datatype::boolean,
             "indicates how Oracle Database should store blocks in the buffer cache",
             {on(1501)}},
        });
}

// Materialized View Log (123).
// The delete-if-empty hook takes over the list of the hook 94 gives (389, 390, 391) and runs in its place.
void define_materialized_view_log() {
    type_definer(123)
        .bases({122 /* Materialized View Log Template */, 94 /* Oracle Partitionable Object */})
        .attributes({on(1024) /* Apply Database Naming Option */, on(1002) /* Model Explorer Object */,
                     on(1502) /* Oracle 9i */})
        .delete_if_empty({465})
        .hooks<database_objects::NBXMViewLog::ns_obj_create, database_objects::NBXMViewLog::ns_update,
               database_objects::NBXMViewLog::ns_post_prop_set>()
        .properties({
            {465, "WITH COLUMNS", opf::datatype::vector, ""},
        });
}

}  // namespace nbx::definitions
