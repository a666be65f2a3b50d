// Partitionable objects: which kinds each family partitions and
// subpartitions, which options a kind allows, what a change of kind does to
// partitions, key columns and subpartitions, completeness, and the step of a
// database-kind change; and the partitioning key entries.

#include <string>

#include "hooks/database_objects/oracle_partitionable_object.h"
#include "hooks/database_objects/partitioning_key_column.h"
#include "storage_fixture.h"

namespace storage_test {
namespace {

using nbx::database_objects::NBXOraclePartitionableObject;
using nbx::database_objects::NBXOraclePartitionableObjectDomain;
using nbx::database_objects::NBXPartitioningKeyColumn;

TEST(PartitionableObject, AnOracleTableWithALongColumnOrInAClusterCannotBePartitioned) {
    StorageModel s(kind::oracle_11g);
    EXPECT_TRUE(NBXOraclePartitionableObject::canBePartitioned(s.table));
    ASSERT_TRUE(s.k.setType(s.columns[0], "LONG"));
    EXPECT_FALSE(NBXOraclePartitionableObject::canBePartitioned(s.table));

    // The name is compared exactly: a Type "long" does not bar partitioning.
    StorageModel lower(kind::oracle_11g);
    opf::object* long_type = lower.m().create(type::type, nullptr, "long");
    ASSERT_TRUE(lower.setRef(lower.columns[0], p::datatype, long_type));
    EXPECT_TRUE(NBXOraclePartitionableObject::canBePartitioned(lower.table));

    StorageModel clustered_table(kind::oracle_11g);
    opf::object* cluster = clustered_table.m().create(type::cluster, nullptr, "CL");
    ASSERT_TRUE(clustered_table.setRef(clustered_table.table, p::cluster, cluster));
    EXPECT_FALSE(NBXOraclePartitionableObject::canBePartitioned(clustered_table.table));

    StorageModel mysql(kind::mysql);
    opf::object* mysql_long = mysql.m().create(type::type, nullptr, "LONG");
    ASSERT_TRUE(mysql.setRef(mysql.columns[0], p::datatype, mysql_long));
    EXPECT_TRUE(NBXOraclePartitionableObject::canBePartitioned(mysql.table));
}

struct subpartition_case {
    std::uint32_t kind;
    std::int16_t partitioning;
    std::int16_t organization;
    bool on_template;
    bool expected;
};

class CanBeSubPartitioned : public ::testing::TestWithParam<subpartition_case> {};

TEST_P(CanBeSubPartitioned, ByFamilyKindOrganizationAndType) {
    const subpartition_case c = GetParam();
    StorageModel s(c.kind);
    opf::object* o = c.on_template ? s.m().create(type::table_template, nullptr, "TT") : s.table;
    if (c.organization != 0) {
        ASSERT_TRUE(s.setShort(o, p::organization, c.organization));
    }
    ASSERT_TRUE(s.setShort(o, p::partitioning_type, c.partitioning));
    EXPECT_EQ(NBXOraclePartitionableObjectDomain::canBeSubPartitioned(o), c.expected);
    EXPECT_EQ(NBXOraclePartitionableObjectDomain::allowsPropToBeSet(o, p::subpartitioning_type), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Families, CanBeSubPartitioned,
                         ::testing::Values(subpartition_case{kind::oracle_10g, range, heap, false, true},
                                           subpartition_case{kind::oracle_10g, list, heap, false, false},
                                           subpartition_case{kind::oracle_11g, list, heap, false, true},
                                           subpartition_case{kind::oracle_11g, hash, heap, false, false},
                                           subpartition_case{kind::oracle_11g, range, index_organized, false, false},
                                           subpartition_case{kind::oracle_11g, range, heap, true, true},
                                           subpartition_case{kind::mysql, range, 0, false, true},
                                           subpartition_case{kind::mysql, list, 0, false, true},
                                           subpartition_case{kind::mysql, hash, 0, false, false},
                                           subpartition_case{kind::mysql, range, 0, true, false},
                                           subpartition_case{kind::db2_luw, range, 0, false, false}));

struct child_partitions_case {
    std::uint32_t kind;
    std::int16_t partitioning;
    bool by_quantity;
    bool expected;
};

class CanHaveChildPartitions : public ::testing::TestWithParam<child_partitions_case> {};

TEST_P(CanHaveChildPartitions, ByFamilyAndKind) {
    const child_partitions_case c = GetParam();
    StorageModel s(c.kind);
    if (c.partitioning != 0) {
        ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, c.partitioning));
    }
    if (c.by_quantity) {
        ASSERT_TRUE(s.setBool(s.table, p::partition_by_quantity, true));
    }
    EXPECT_EQ(NBXOraclePartitionableObject::canHaveChildPartitions(s.table), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Families, CanHaveChildPartitions,
                         ::testing::Values(child_partitions_case{kind::oracle_11g, 0, false, false},
                                           child_partitions_case{kind::mysql, range, false, true},
                                           child_partitions_case{kind::mysql, hash, false, false},
                                           child_partitions_case{kind::mysql, key, false, false},
                                           child_partitions_case{kind::oracle_11g, hash, false, true},
                                           child_partitions_case{kind::oracle_11g, hash, true, false},
                                           child_partitions_case{kind::db2_zos, size, false, false},
                                           child_partitions_case{kind::db2_zos, range, false, true},
                                           child_partitions_case{kind::db2_luw, hash, false, true}));

struct allows_case {
    std::uint32_t kind;
    std::int16_t partitioning;
    std::int16_t subpartitioning;
    std::uint32_t property;
    bool expected;
};

class PartitioningOptions : public ::testing::TestWithParam<allows_case> {};

TEST_P(PartitioningOptions, FollowTheKindsAndTheFamily) {
    const allows_case c = GetParam();
    StorageModel s(c.kind);
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, c.partitioning));
    if (c.subpartitioning != 0) {
        ASSERT_TRUE(s.setShort(s.table, p::subpartitioning_type, c.subpartitioning));
    }
    EXPECT_EQ(NBXOraclePartitionableObject::allowsPropToBeSet(s.table, c.property), c.expected);
}

constexpr std::uint32_t subpartitioning_key_columns = 391;
constexpr std::uint32_t subpartitioning_key_column = 392;
constexpr std::uint32_t hash_subpartition_tablespaces = 613;
constexpr std::uint32_t linear = 648;

INSTANTIATE_TEST_SUITE_P(
    Families, PartitioningOptions,
    ::testing::Values(allows_case{kind::oracle_11g, list, 0, p::partitioning_key_column, true},
                      allows_case{kind::oracle_11g, range, 0, p::partitioning_key_column, false},
                      allows_case{kind::mysql, hash, 0, p::partitioning_key_column, true},
                      allows_case{kind::mysql, key, 0, p::partitioning_key_column, false},
                      allows_case{kind::oracle_11g, hash, 0, p::partition_by_quantity, true},
                      allows_case{kind::oracle_11g, range, 0, p::partition_by_quantity, false},
                      allows_case{kind::oracle_11g, range, hash, subpartitioning_key_columns, true},
                      allows_case{kind::mysql, range, hash, subpartitioning_key_columns, false},
                      allows_case{kind::mysql, range, key, subpartitioning_key_columns, true},
                      allows_case{kind::mysql, range, hash, subpartitioning_key_column, true},
                      allows_case{kind::mysql, range, key, subpartitioning_key_column, false},
                      allows_case{kind::oracle_11g, range, hash, hash_subpartition_tablespaces, true},
                      allows_case{kind::oracle_11g, range, list, hash_subpartition_tablespaces, false},
                      allows_case{kind::oracle_11g, range, hash, p::subpartition_quantity, true},
                      allows_case{kind::oracle_11g, hash, 0, linear, true},
                      allows_case{kind::oracle_11g, list, 0, linear, false}));

TEST(PartitionableObject, TheFirstKindKeepsPartitionsAnotherKindDeletesThemAndTheUnusedKeyColumns) {
    StorageModel s(kind::oracle_11g);
    opf::object* p1 = s.m().create(type::partition, s.table, "P1");
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(s.keyColumn(s.table, s.columns[0]), nullptr);
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    EXPECT_EQ(s.children(s.table, type::partition).size(), 1U);
    s.m().create(type::partition, s.table, "P2");
    s.commitValid();

    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, hash));
    EXPECT_TRUE(s.children(s.table, type::partition).empty());
    EXPECT_EQ(s.children(s.table, type::partitioning_key_column).size(), 1U) << "HASH still uses its key columns";
    s.m().create(type::partition, s.table, "P3");
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, list));
    EXPECT_TRUE(s.children(s.table, type::partition).empty());
    EXPECT_TRUE(s.children(s.table, type::partitioning_key_column).empty());
    s.commitValid();
}

TEST(PartitionableObject, PartitionsByQuantityAndNoPartitioningLeaveNoExplicitPartition) {
    StorageModel s(kind::oracle_11g);
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, hash));
    s.m().create(type::partition, s.table, "P1");
    ASSERT_TRUE(s.setBool(s.table, p::partition_by_quantity, true));
    EXPECT_TRUE(s.children(s.table, type::partition).empty());
    ASSERT_TRUE(s.set(s.table, p::partition_quantity, opf::long_property(opf::long_int(4))));
    ASSERT_TRUE(s.setBool(s.table, p::partition_by_quantity, false));
    EXPECT_FALSE(s.table->has_local_property(p::partition_quantity)) << "the quantity goes with its switch";

    s.m().create(type::partition, s.table, "P2");
    ASSERT_TRUE(s.remove(s.table, p::partitioning_type));
    EXPECT_TRUE(s.children(s.table, type::partition).empty());
    EXPECT_FALSE(s.table->has_local_property(p::partition_by_quantity));
    s.commitValid();
}

TEST(PartitionableObject, AChangeOfSubpartitioningKindCleansTheSubpartitions) {
    StorageModel s(kind::oracle_11g);
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    ASSERT_TRUE(s.setShort(s.table, p::subpartitioning_type, list));
    opf::object* partition = s.m().create(type::partition, s.table, "P1");
    opf::object* sub = s.m().create(type::subpartition, partition, "S1");
    opf::vector_property values;
    values.push_back(new opf::string_property("'A'"));
    ASSERT_TRUE(s.set(sub, p::list_values, values));
    opf::object* other = s.m().create(type::partition, s.table, "P2");
    ASSERT_TRUE(s.set(other, p::subpartition_quantity, opf::long_property(opf::long_int(4))));

    ASSERT_TRUE(s.setShort(s.table, p::subpartitioning_type, hash));
    EXPECT_FALSE(sub->has_local_property(p::list_values));
    EXPECT_TRUE(other->has_local_property(p::subpartition_quantity)) << "HASH keeps the quantities";
    EXPECT_EQ(s.children(partition, type::subpartition).size(), 1U);

    ASSERT_TRUE(s.remove(s.table, p::subpartitioning_type));
    EXPECT_TRUE(s.children(partition, type::subpartition).empty());
    EXPECT_FALSE(other->has_local_property(p::subpartition_quantity));
    s.commitValid();
}

TEST(PartitionableObject, OracleCompletenessListsEveryMissingPartSeparatedByLineFeeds) {
    StorageModel s(kind::oracle_11g);
    EXPECT_TRUE(NBXOraclePartitionableObject::isPartitioningComplete(s.table, nullptr)) << "not partitioned";
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    std::string text;
    EXPECT_FALSE(NBXOraclePartitionableObject::isPartitioningComplete(s.table, &text));
    EXPECT_EQ(text, "Table T does not have any partitions.\nTable T does not have any partitioning key columns.");
    EXPECT_FALSE(NBXOraclePartitionableObject::isPartitioningComplete(s.table, nullptr));

    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, hash));
    ASSERT_TRUE(s.setBool(s.table, p::partition_by_quantity, true));
    ASSERT_NE(s.keyColumn(s.table, s.columns[0]), nullptr);
    text = "before";
    EXPECT_FALSE(NBXOraclePartitionableObject::isPartitioningComplete(s.table, &text));
    EXPECT_EQ(text, "before\nTable T does not have a value for the hash partition quantity.");

    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, list));
    s.m().create(type::partition, s.table, "P1");
    text.clear();
    EXPECT_FALSE(NBXOraclePartitionableObject::isPartitioningComplete(s.table, &text));
    EXPECT_EQ(text, "Table T has not been assigned a partitioning key column.");
    ASSERT_TRUE(s.setRef(s.table, p::partitioning_key_column, s.columns[1]));
    EXPECT_TRUE(NBXOraclePartitionableObject::isPartitioningComplete(s.table, nullptr));
}

TEST(PartitionableObject, MySQLCompletenessAsksForAKeyColumnOrAnExpression) {
    StorageModel s(kind::mysql);
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, hash));
    std::string text;
    EXPECT_FALSE(NBXOraclePartitionableObject::isPartitioningComplete(s.table, &text));
    EXPECT_EQ(text, "Table T has not been assigned a partitioning expression.");
    ASSERT_NE(s.m().create(type::table_partition_expression, s.table), nullptr);
    EXPECT_TRUE(NBXOraclePartitionableObject::isPartitioningComplete(s.table, nullptr));
}

TEST(PartitionableObject, FromMySQLToOracleKeyBecomesHashAndHashLosesItsKeyColumn) {
    StorageModel keyed(kind::mysql);
    ASSERT_TRUE(keyed.setShort(keyed.table, p::partitioning_type, key));
    ASSERT_TRUE(NBXOraclePartitionableObject::onDatabaseChanged(keyed.table, kind::oracle_11g, kind::mysql));
    EXPECT_EQ(NBXOraclePartitionableObjectDomain::partitionType(keyed.table), hash);

    StorageModel hashed(kind::mysql);
    ASSERT_TRUE(hashed.setShort(hashed.table, p::partitioning_type, hash));
    ASSERT_TRUE(hashed.setRef(hashed.table, p::partitioning_key_column, hashed.columns[0]));
    hashed.m().begin();
    ASSERT_TRUE(NBXOraclePartitionableObject::onDatabaseChanged(hashed.table, kind::oracle_11g, kind::mysql));
    EXPECT_FALSE(hashed.table->has_local_property(p::partitioning_key_column));

    // A MySQL RANGE key column is no Oracle RANGE option: the properties the
    // new family refuses go.
    StorageModel ranged(kind::mysql);
    ASSERT_TRUE(ranged.setShort(ranged.table, p::partitioning_type, range));
    ASSERT_TRUE(ranged.setRef(ranged.table, p::partitioning_key_column, ranged.columns[0]));
    ranged.m().begin();
    ASSERT_TRUE(NBXOraclePartitionableObject::onDatabaseChanged(ranged.table, kind::oracle_11g, kind::mysql));
    EXPECT_FALSE(ranged.table->has_local_property(p::partitioning_key_column));
    EXPECT_EQ(NBXOraclePartitionableObjectDomain::partitionType(ranged.table), range);
}

// DB2 LUW: only the indexes of a partitioned table are partitioned or placed
// in a tablespace of their own.
TEST(PartitionableObject, DB2IndexesFollowWhetherTheirTableIsPartitioned) {
    constexpr std::uint32_t index_partitioned = 875;
    StorageModel s(kind::db2_luw);
    opf::object* index = s.m().create(type::index, s.table, "I");
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    ASSERT_TRUE(s.setBool(index, index_partitioned, true));
    opf::object* tablespace = s.m().create(type::tablespace, nullptr, "TS");
    ASSERT_TRUE(s.setRef(index, p::tablespace, tablespace));
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, 0));
    EXPECT_FALSE(index->has_local_property(index_partitioned));
    EXPECT_FALSE(index->has_local_property(p::tablespace));
    EXPECT_TRUE(index->is_not_inheritable(index_partitioned));
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    EXPECT_FALSE(index->is_not_inheritable(index_partitioned));
    EXPECT_FALSE(index->is_not_inheritable(p::tablespace));
    s.commitValid();
}

TEST(PartitioningKeyColumn, TypeTestColumnAndCompleteness) {
    EXPECT_FALSE(NBXPartitioningKeyColumn::isPartitioningKeyColumn(static_cast<const opf::object*>(nullptr)));
    EXPECT_TRUE(NBXPartitioningKeyColumn::isPartitioningKeyColumn(type::partitioning_key_column));
    StorageModel s(kind::oracle_11g);
    opf::object* entry = s.keyColumn(s.table, nullptr);
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(s.set(entry, p::name, opf::string_property("K")));
    EXPECT_TRUE(NBXPartitioningKeyColumn::usesColumn(entry, nullptr));
    std::string text;
    EXPECT_FALSE(NBXPartitioningKeyColumn::isComplete(entry, &text));
    EXPECT_EQ(text, "Partitioning Key Column T.K has not been assigned a Column");
    s.m().begin();
    ASSERT_TRUE(NBXPartitioningKeyColumn::setColumn(entry, s.columns[2]));
    EXPECT_TRUE(NBXPartitioningKeyColumn::usesColumn(entry, s.columns[2]));
    EXPECT_TRUE(NBXPartitioningKeyColumn::isComplete(entry, nullptr));
    EXPECT_EQ(NBXOraclePartitionableObject::partitioningKeyColumnThatUsesColumn(s.table, s.columns[2]), entry);
    EXPECT_EQ(NBXOraclePartitionableObject::partitionKeyColumnPosition(s.table, s.columns[2]), 0);
    EXPECT_EQ(NBXOraclePartitionableObject::partitionKeyColumnPosition(s.table, s.columns[1]), -1);
}

}  // namespace
}  // namespace storage_test
