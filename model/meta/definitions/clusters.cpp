// Type definitions of clusters.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/oracle_cluster.h"
#include "hooks/database_objects/oracle_cluster_column.h"
#include "hooks/database_objects/oracle_physical_attributes.h"
#include "hooks/database_objects/type_user.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Cluster Column (16). The validation hook of Type User is inherited as well; the inherited one runs.
void define_cluster_column() {
    type_definer(16)
        .bases({58 /* Generic Physical Object */, 102 /* Type User */})
        .hooks<database_objects::NBXOracleClusterColumn::ns_obj_create, database_objects::NBXTypeUser::ns_validate>()
        .attributes({on(1024), on(1501), on(1002), on(1048)})
        .properties({
            {321, "Details Script", opf::datatype::string, "", {on(1006), on(1015), on(13), off(2300)}},
        });
}

// Cluster Index (24).
void define_cluster_index() {
    type_definer(24)
        .bases({58 /* Generic Physical Object */, 112 /* Index Template Base */})
        .attributes({on(1024), on(1501), on(1002)});
}

// Cluster (39).
void define_cluster() {
    type_definer(39)
        .bases({58 /* Generic Physical Object */, 91 /* Oracle Physical Attributes User */})
        .attributes({int_value(1025, 5)})
        .hooks<database_objects::NBXOracleCluster::ns_obj_create, database_objects::NBXOracleCluster::ns_post_prop_set,
               database_objects::NBXOracleCluster::ns_post_prop_delete,
               database_objects::NBXOracleCluster::ns_post_prop_get, database_objects::NBXOracleCluster::ns_validate,
               database_objects::NBXOraclePhysicalAttributes::ns_post_prop_get>()
        .attributes({on(1024), on(1501), on(1002), on(1048)})
        .children({{16 /* Cluster Column */}, {24 /* Cluster Index */}})
        .properties({
            {54,
             "Schema",
             opf::datatype::object_reference,
             "",
             {on(1006), text_value(11002, "Database"), type_value(1044, 9 /* Schema */)}},
            {131,
             "TABLESPACE",
             opf::datatype::object_reference,
             "the tablespace in which Oracle Database creates the cluster",
             {on(10), on(1501), type_value(1044, 37 /* Tablespace */)}},
            {155, "SIZE", opf::datatype::long_int, "", {on(1501)}},
            {178, "SIZE MODIFIER", opf::datatype::string, "", {on(4), on(15)}},
            {149, "INDEX", opf::datatype::boolean, "", {on(1501)}},
            {151, "HASH IS", opf::datatype::string, "", {on(1501)}},
            {152, "HASHKEYS", opf::datatype::long_int, "", {on(1501)}},
            {153,
             "CACHE",
             opf::datatype::boolean,
             "indicates how Oracle Database should store blocks in the buffer cache",
             {on(1501)}},
            {154, "SINGLE TABLE", opf::datatype::boolean, "", {on(1501)}},
            {179,
             "ROWDEPENDENCIES",
             opf::datatype::boolean,
             "specify whether the cluster will use row-level dependency tracking",
             {on(1501)}},
            {827, "PARALLEL", opf::datatype::boolean, "lets you serialize or parallelize the operation", {on(1501)}},
            {168,
             "DEGREE",
             opf::datatype::long_int,
             "indicates the degree of parallelism, which is the number of parallel threads used in the parallel "
             "operation",
             {on(1501)}},
        });
}

}  // namespace nbx::definitions
