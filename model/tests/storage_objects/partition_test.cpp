// Partitions: range values that follow the key columns, overflow segments,
// the properties each family allows, index partitions that follow their
// table partition, defaults and completeness.

#include <string>
#include <vector>

#include "hooks/database_objects/oracle_partition.h"
#include "nbx/object.h"
#include "storage_fixture.h"

namespace storage_test {
namespace {

using nbx::database_objects::NBXOraclePartition;
using strings = std::vector<std::string>;

// A RANGE table with two key columns (A, B) and two partitions.
struct RangeTable {
    explicit RangeTable(std::uint32_t kind) : s(kind) {
        EXPECT_TRUE(s.setShort(s.table, p::partitioning_type, range));
        keys.push_back(s.keyColumn(s.table, s.columns[0]));
        keys.push_back(s.keyColumn(s.table, s.columns[1]));
        partitions.push_back(s.m().create(type::partition, s.table, "P1"));
        partitions.push_back(s.m().create(type::partition, s.table, "P2"));
        s.m().commit();
    }
    StorageModel s;
    std::vector<opf::object*> keys;
    std::vector<opf::object*> partitions;
};

TEST(Partition, ANewRangePartitionHasOneEmptyBoundPerKeyColumn) {
    RangeTable t(kind::oracle_11g);
    for (opf::object* partition : t.partitions)
        EXPECT_EQ(StorageModel::strings(partition, p::range_values), strings(2));
    EXPECT_EQ(opf::vector_prop_size(t.partitions[0], p::range_end_values), 0U) << "end values are DB2 LUW's";
    t.s.commitValid();
}

TEST(Partition, RangeValuesFollowTheKeyColumnsAddedRemovedAndMoved) {
    for (const std::uint32_t kind : {kind::oracle_11g, kind::db2_luw}) {
        RangeTable t(kind);
        const bool db2 = kind == kind::db2_luw;
        ASSERT_TRUE(t.s.set(t.partitions[0], p::range_values, [] {
            opf::vector_property v;
            v.push_back(new opf::string_property("10"));
            v.push_back(new opf::string_property("20"));
            return v;
        }()));
        opf::object* third = t.s.keyColumn(t.s.table, t.s.columns[2]);
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(StorageModel::strings(t.partitions[0], p::range_values), (strings{"10", "20", ""}));
        EXPECT_EQ(opf::vector_prop_size(t.partitions[1], p::range_end_values), db2 ? 3U : 0U);

        t.s.m().begin();
        ASSERT_TRUE(t.s.table->set_child_order(third, 0));
        EXPECT_EQ(StorageModel::strings(t.partitions[0], p::range_values), (strings{"", "10", "20"}));

        ASSERT_TRUE(t.s.destroy(t.keys[0]));
        EXPECT_EQ(StorageModel::strings(t.partitions[0], p::range_values), (strings{"", "20"}));
        EXPECT_EQ(opf::vector_prop_size(t.partitions[1], p::range_end_values), db2 ? 2U : 0U);
        t.s.commitValid();
    }
}

TEST(Partition, DeprecatedKeyColumnsKeepRangeValuesAsTheyAre) {
    RangeTable t(kind::oracle_11g);
    opf::vector_property old_keys;
    old_keys.push_back(new opf::reference_property(t.s.columns[0]));
    ASSERT_TRUE(t.s.set(t.s.table, p::deprecated_key_columns, old_keys));
    ASSERT_NE(t.s.keyColumn(t.s.table, t.s.columns[2]), nullptr);
    EXPECT_EQ(opf::vector_prop_size(t.partitions[0], p::range_values), 2U);
}

TEST(Partition, AnIndexOrganizedPartitionKeepsAnOverflowSegmentThatFollowsTheTables) {
    StorageModel s(kind::oracle_11g);
    ASSERT_TRUE(s.setShort(s.table, p::organization, index_organized));
    ASSERT_TRUE(s.setBool(s.table, p::overflow, true));
    opf::object* table_storage = s.table->child_at(type::overflow_storage, 0);
    ASSERT_NE(table_storage, nullptr);
    EXPECT_EQ(nbx::NBXObject::stringProp(table_storage, p::name), "Overflow Storage");
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    opf::object* partition = s.m().create(type::partition, s.table, "P1");
    EXPECT_TRUE(NBXOraclePartition::allowsPropToBeSet(partition, p::overflow));
    EXPECT_TRUE(NBXOraclePartition::allowsPropToBeSet(partition, p::key_compression));
    ASSERT_TRUE(s.setBool(partition, p::overflow, true));
    opf::object* own = NBXOraclePartition::overflowStorage(partition);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->inherits_from_at(0), table_storage);
    s.commitValid();

    ASSERT_TRUE(s.setBool(partition, p::overflow, false));
    EXPECT_EQ(NBXOraclePartition::overflowStorage(partition), nullptr);

    // Back to a heap table: the partition may no longer have OVERFLOW.
    ASSERT_TRUE(s.setBool(partition, p::overflow, true));
    ASSERT_TRUE(s.setShort(s.table, p::organization, heap));
    EXPECT_FALSE(partition->has_local_property(p::overflow));
    EXPECT_EQ(NBXOraclePartition::overflowStorage(partition), nullptr);
    EXPECT_FALSE(NBXOraclePartition::allowsPropToBeSet(partition, p::overflow));
    EXPECT_FALSE(NBXOraclePartition::allowsPropToBeSet(partition, p::key_compression));
    s.commitValid();
}

struct engine_case {
    std::int32_t engine;
    bool tablespace_and_node_group;
    bool directories;
};

class MySQLPartitionEngine : public ::testing::TestWithParam<engine_case> {};

TEST_P(MySQLPartitionEngine, DecidesTablespaceNodeGroupAndDirectories) {
    const engine_case c = GetParam();
    StorageModel s(kind::mysql);
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    opf::object* partition = s.m().create(type::partition, s.table, "P1");
    ASSERT_TRUE(s.set(partition, p::engine, opf::int_property(c.engine)));
    EXPECT_EQ(NBXOraclePartition::allowsPropToBeSet(partition, p::tablespace), c.tablespace_and_node_group);
    EXPECT_EQ(NBXOraclePartition::allowsPropToBeSet(partition, p::node_group), c.tablespace_and_node_group);
    EXPECT_EQ(NBXOraclePartition::allowsPropToBeSet(partition, p::data_directory), c.directories);
    EXPECT_EQ(NBXOraclePartition::allowsPropToBeSet(partition, p::index_directory), c.directories);
}

INSTANTIATE_TEST_SUITE_P(Engines, MySQLPartitionEngine,
                         ::testing::Values(engine_case{0, false, true}, engine_case{2, false, false},
                                           engine_case{9, true, false}, engine_case{10, true, false}));

TEST(Partition, ChangingTheEngineRemovesWhatItNoLongerAllows) {
    StorageModel s(kind::mysql);
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    opf::object* partition = s.m().create(type::partition, s.table, "P1");
    ASSERT_TRUE(s.set(partition, p::engine, opf::int_property(0)));
    ASSERT_TRUE(s.set(partition, p::data_directory, opf::string_property("/data")));
    ASSERT_TRUE(s.set(partition, p::engine, opf::int_property(9)));
    EXPECT_FALSE(partition->has_local_property(p::data_directory));
    ASSERT_TRUE(s.set(partition, p::node_group, opf::string_property("G")));
    ASSERT_TRUE(s.set(partition, p::engine, opf::int_property(0)));
    EXPECT_FALSE(partition->has_local_property(p::node_group));
}

TEST(Partition, DB2EveryNeedsOneNumericOrDateKeyColumnAndNoTablespace) {
    StorageModel s(kind::db2_luw);
    ASSERT_TRUE(s.k.setType(s.columns[0], "INTEGER"));
    ASSERT_TRUE(s.k.setType(s.columns[1], "VARCHAR"));
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    opf::object* key = s.keyColumn(s.table, s.columns[0]);
    opf::object* partition = s.m().create(type::partition, s.table, "P1");
    EXPECT_TRUE(NBXOraclePartition::allowsPropToBeSet(partition, p::every));
    EXPECT_FALSE(NBXOraclePartition::allowsPropToBeSet(partition, p::duration));
    ASSERT_TRUE(s.set(partition, p::every, opf::string_property("1")));
    EXPECT_TRUE(NBXOraclePartition::allowsPropToBeSet(partition, p::duration));
    EXPECT_FALSE(NBXOraclePartition::allowsPropToBeSet(partition, p::tablespace));
    EXPECT_FALSE(NBXOraclePartition::allowsPropToBeSet(partition, p::generate_name));
    ASSERT_TRUE(s.remove(partition, p::every));

    ASSERT_TRUE(s.setRef(key, p::key_column, s.columns[1]));
    EXPECT_FALSE(NBXOraclePartition::allowsPropToBeSet(partition, p::every)) << "a character key column";
    ASSERT_TRUE(s.setRef(key, p::key_column, s.columns[0]));
    ASSERT_NE(s.keyColumn(s.table, s.columns[2]), nullptr);
    EXPECT_FALSE(NBXOraclePartition::allowsPropToBeSet(partition, p::every)) << "two key columns";
}

TEST(Partition, DeletingATablePartitionDeletesTheIndexPartitionOfIt) {
    StorageModel s(kind::oracle_11g);
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    opf::object* table_partition = s.m().create(type::partition, s.table, "P1");
    opf::object* index = s.m().create(type::index, s.table, "I");
    opf::object* index_partition = s.m().create(type::partition, index, "IP1");
    ASSERT_TRUE(s.setRef(index_partition, p::associated_table_partition, table_partition));
    s.m().commit();
    ASSERT_TRUE(s.destroy(table_partition));
    EXPECT_EQ(index->num_children_of_type(type::partition), 0U);
    s.commitValid();
}

TEST(Partition, OracleCompletenessNamesEachEmptyBoundAndAMissingListValue) {
    RangeTable t(kind::oracle_11g);
    std::string text;
    EXPECT_FALSE(NBXOraclePartition::isPartitionComplete(t.partitions[0], &text));
    EXPECT_EQ(text,
              "Partition T.P1 has a column that has not been assigned a range value.\n"
              "Partition T.P1 has a column that has not been assigned a range value.");
    std::string through_dispatch;
    EXPECT_FALSE(nbx::NBXObject::isComplete(t.partitions[1], &through_dispatch, false));
    EXPECT_NE(through_dispatch.find("Partition T.P2 has a column"), std::string::npos);

    StorageModel listed(kind::oracle_11g);
    ASSERT_TRUE(listed.setShort(listed.table, p::partitioning_type, list));
    opf::object* partition = listed.m().create(type::partition, listed.table, "P1");
    text.clear();
    EXPECT_FALSE(NBXOraclePartition::isPartitionComplete(partition, &text));
    EXPECT_EQ(text, "Partition T.P1 has not been assigned a list value.");

    StorageModel mysql(kind::mysql);
    ASSERT_TRUE(mysql.setShort(mysql.table, p::partitioning_type, list));
    EXPECT_TRUE(NBXOraclePartition::isPartitionComplete(mysql.m().create(type::partition, mysql.table, "P"), nullptr));
}

TEST(Partition, AnExplicitSubpartitionReplacesTheSubpartitionQuantity) {
    StorageModel s(kind::oracle_11g);
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    ASSERT_TRUE(s.setShort(s.table, p::subpartitioning_type, hash));
    opf::object* partition = s.m().create(type::partition, s.table, "P1");
    s.m().create(type::subpartition, partition, "S1");
    ASSERT_TRUE(s.set(partition, p::subpartition_quantity, opf::long_property(opf::long_int(4))));
    EXPECT_EQ(partition->num_children_of_type(type::subpartition), 0U);
    s.m().create(type::subpartition, partition, "S2");
    EXPECT_FALSE(partition->has_local_property(p::subpartition_quantity));
    s.commitValid();
}

TEST(Partition, DefaultsOfTheInclusiveFlags) {
    RangeTable t(kind::db2_luw);
    EXPECT_TRUE(nbx::NBXObject::boolProp(t.partitions[0], 889, false));
    EXPECT_TRUE(nbx::NBXObject::boolProp(t.partitions[0], 890, false));
    ASSERT_TRUE(t.s.setBool(t.partitions[0], 890, false));
    EXPECT_FALSE(nbx::NBXObject::boolProp(t.partitions[0], 890, true));
}

}  // namespace
}  // namespace storage_test
