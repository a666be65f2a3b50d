// Type definitions of partitionable objects and partitioning key columns.

#include "meta/definitions/definitions.h"

#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/database_objects/oracle_partitionable_object_domain.h"
#include "meta/type_definer.h"
#include "opf/property.h"

namespace nbx::definitions {

// Partitionable Object Template (101).
void define_partitionable_object_template() {
    type_definer(101)
        .abstract()
        .hooks<database_objects::NBXOraclePartitionableObjectDomain::ns_post_prop_set,
               database_objects::NBXOraclePartitionableObjectDomain::ns_post_prop_delete,
               database_objects::NBXOraclePartitionableObjectDomain::ns_pre_replace_inherits_from,
               database_objects::NBXOraclePartitionableObjectDomain::ns_validate>()
        .properties({
            {381, "Partitioning Type", opf::datatype::short_int, "", {on(1501), on(1601), on(2200)}},
            {383, "Subpartitioning Type", opf::datatype::short_int, "", {on(1501), on(1601)}},
            {387, "Partition By Quantity", opf::datatype::boolean, "", {on(1501), on(1601)}},
            {388, "Partition Quantity", opf::datatype::long_int, "", {on(1501), on(1601)}},
            {649, "Subpartition Quantity", opf::datatype::long_int, "", {on(1501), on(1601)}},
        });
}

// Oracle Partitionable Object (94).
void define_oracle_partitionable_object() {
    type_definer(94)
        .abstract()
        .bases({101 /* Partitionable Object Template */})
        .children({{48 /* Partition */, {off(2200)}}, {221 /* Partitioning Key Column */}})
        .hooks<database_objects::NBXOraclePartitionableObject::ns_post_prop_set,
               database_objects::NBXOraclePartitionableObject::ns_post_prop_delete,
               database_objects::NBXOraclePartitionableObject::ns_pre_replace_inherits_from,
               database_objects::NBXOraclePartitionableObject::ns_post_prop_set_not_inheritable>()
        .delete_if_empty({389, 390, 391})
        .hooks<database_objects::NBXOraclePartitionableObject::ns_validate>()
        .properties({
            {382, "Deprecated Partitioning Key Columns", opf::datatype::vector, "", {on(1501), on(1601), on(15)}},
            {385,
             "Partitioning Key Column",
             opf::datatype::object_reference,
             "Specifies the column against which a partitioned index will be partitioned.",
             {on(1501), on(1601), on(1800), off(1805), on(2109), on(6)}},
            {389, "Hash Partition Tablespaces", opf::datatype::vector, "", {on(10), on(1501)}},
            {613, "Hash Subpartition Tablespaces", opf::datatype::vector, "", {on(10), on(1501)}},
            {390, "Hash Partition Overflow Tablespaces", opf::datatype::vector, "", {on(10), on(1501)}},
            {391, "Subpartitioning Key Columns", opf::datatype::vector, "", {on(1501), on(1601)}},
            {392, "Subpartitioning Key Column", opf::datatype::object_reference, "", {on(1501), on(1601)}},
        });
}

// Partitioning Key Column (221).
void define_partitioning_key_column() {
    type_definer(221)
        .bases({58 /* Generic Physical Object */})
        .attributes({on(1501) /* Oracle 8i */, on(1601) /* MySQL 5.1 */, on(1900) /* DB2 LUW 7 */,
                     on(2200) /* DB2 zOS 7 */, on(1042) /* Does not Exist In DB2 zOS */})
        .properties({
            {882, "Column", opf::datatype::object_reference, "", {on(1006)}},
            {887, "Nulls Last", opf::datatype::boolean, "", {on(1902), on(2200)}},
            {67, "Descending", opf::datatype::boolean, "", {on(2200)}},
        });
}

}  // namespace nbx::definitions
