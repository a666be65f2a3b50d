// Indexes that follow their table: local partitioning, the table's
// partitions mirrored in the index, the values an index reads from its
// table, and the refusals those steps meet.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/keys/index_domain.h"
#include "keys_fixture.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/semantic.h"

namespace keys_test {
namespace {

using nbx::keys::NBXIndexDomain;

namespace p {
constexpr std::uint32_t tablespace = 131;
constexpr std::uint32_t pctfree = 145;
constexpr std::uint32_t initrans = 147;
constexpr std::uint32_t table_compress = 186;
constexpr std::uint32_t compress = 189;
constexpr std::uint32_t is_iot_index = 342;
constexpr std::uint32_t locality_based_on_iot_table = 345;
constexpr std::uint32_t partitioning_type = 381;
constexpr std::uint32_t associated_table_partition = 405;
constexpr std::uint32_t locality = 404;
constexpr std::uint32_t use_iot_table_phys_props = 819;
}  // namespace p

constexpr std::int16_t range_partitioning = 1;

// Refuses the creation of partitions while `refusing` is set, as a rule of
// the partition objects might.
class refusing_partition_create final : public opf::obj_create_semantic {
public:
    int id() const override { return 9911; }
    bool do_it(opf::object*) override { return !refusing; }
    static inline bool refusing = false;
};

class IndexPartitions : public KeysTest {
protected:
    // The refusing hook goes on the partition type before any partition of
    // these tests exists: objects keep the hook table of their type as it
    // was when they were made.
    static void SetUpTestSuite() {
        static const bool hooked = nbx_test::domain_framework()
                                       .meta_model()
                                       .meta_object(type::partition)
                                       ->add_semantic(new refusing_partition_create);
        ASSERT_TRUE(hooked);
    }

    void SetUp() override {
        KeysTest::SetUp();
        ASSERT_NE(m.useDatabase(oracle), nullptr);
        ASSERT_TRUE(m.set(table, p::partitioning_type, opf::short_property(range_partitioning)));
        for (const char* partition_name : {"P1", "P2", "P3"}) {
            partitions.push_back(m.create(type::partition, table, partition_name));
        }
        index = plainIndex({a});
        ASSERT_NE(index, nullptr);
        m.commit();
    }

    std::vector<opf::object*> indexPartitionTargets() const {
        std::vector<opf::object*> out;
        const std::size_t count = index->num_children_of_type(type::partition);
        for (std::size_t i = 0; i < count; ++i) {
            out.push_back(nbx::NBXObject::referenceProp(index->child_at(type::partition, static_cast<std::uint32_t>(i)),
                                                        p::associated_table_partition));
        }
        return out;
    }

    bool setInTransaction(opf::object* o, std::uint32_t property_id, const opf::abstract_property& value) {
        return opf::framework::instance().set_property_in_transaction(o, property_id, value);
    }

    std::vector<opf::object*> partitions;
    opf::object* index = nullptr;
};

TEST_F(IndexPartitions, ARefusedIndexPartitionRefusesTheLocality) {
    const std::string before = m.bytes();
    refusing_partition_create::refusing = true;
    const bool set = setInTransaction(index, p::locality, opf::short_property(NBXIndexDomain::Local));
    refusing_partition_create::refusing = false;
    EXPECT_FALSE(set) << "an index that cannot mirror its table's partitions does not become local";
    EXPECT_TRUE(sameModelBytes(m.bytes(), before));
    expectValid();
}

TEST_F(IndexPartitions, ALocalIndexMirrorsItsTablesPartitions) {
    const std::string before = m.bytes();
    ASSERT_TRUE(setInTransaction(index, p::locality, opf::short_property(NBXIndexDomain::Local)));
    EXPECT_EQ(indexPartitionTargets(), partitions);
    EXPECT_EQ(nbx::NBXObject::shortProp(index, p::partitioning_type, 0), range_partitioning)
        << "a local index reads its table's partitioning";
    expectValid();

    opf::object* fourth = opf::framework::instance().create_object_in_transaction(type::partition, table, {});
    ASSERT_NE(fourth, nullptr);
    partitions.push_back(fourth);
    EXPECT_EQ(indexPartitionTargets(), partitions);

    m.begin();
    ASSERT_TRUE(table->set_child_order(partitions.front(), 3));
    m.commit();
    EXPECT_EQ(indexPartitionTargets(),
              (std::vector<opf::object*>{partitions[1], partitions[2], partitions[3], partitions[0]}));
    expectValid();

    for (int i = 0; i < 3; ++i) m.model().undo();
    EXPECT_TRUE(sameModelBytes(m.bytes(), before)) << "undo takes the partitions and the observation back";
}

TEST_F(IndexPartitions, ATableThatStopsPartitioningLeavesNoLocalIndex) {
    ASSERT_TRUE(setInTransaction(index, p::locality, opf::short_property(NBXIndexDomain::Local)));
    ASSERT_TRUE(opf::framework::instance().delete_property_in_transaction(table, p::partitioning_type));
    EXPECT_EQ(NBXIndexDomain::partitionLocality(index), 0);
    EXPECT_FALSE(index->has_property(p::partitioning_type));
}

TEST_F(IndexPartitions, OnlyALocalIndexReadsTheTablesPartitioning) {
    ASSERT_TRUE(setInTransaction(index, p::locality, opf::short_property(NBXIndexDomain::Global)));
    EXPECT_EQ(nbx::NBXObject::shortProp(index, p::partitioning_type, 0), 0);
    std::string reasons;
    EXPECT_FALSE(nbx::NBXObject::isComplete(index, &reasons, false));
    EXPECT_NE(reasons.find(" has not been assigned a partitioning type."), std::string::npos) << reasons;
    EXPECT_EQ(index->num_children_of_type(type::partition), 0u);
    expectValid();
}

TEST_F(IndexPartitions, AnIndexOrganisedIndexTakesTheTablesSegmentButItsOwnInitrans) {
    opf::object* tablespace = m.create(type::tablespace, nullptr, "TS");
    ASSERT_TRUE(m.set(table, p::use_iot_table_phys_props, opf::bool_property(true)));
    ASSERT_TRUE(m.set(table, p::pctfree, opf::long_property(30)));
    ASSERT_TRUE(m.set(table, p::initrans, opf::long_property(7)));
    ASSERT_TRUE(m.set(table, p::tablespace, opf::reference_property(tablespace)));
    ASSERT_TRUE(m.set(index, p::pctfree, opf::long_property(5)));
    ASSERT_TRUE(m.set(index, p::initrans, opf::long_property(2)));
    ASSERT_TRUE(m.set(index, p::is_iot_index, opf::bool_property(true)));
    m.commit();
    EXPECT_EQ(nbx::NBXObject::intProp(index, p::pctfree), 30);
    EXPECT_EQ(nbx::NBXObject::intProp(index, p::initrans), 2);
    EXPECT_EQ(nbx::NBXObject::referenceProp(index, p::tablespace), tablespace);
    expectValid();
}

TEST_F(KeysTest, ADB2IndexCompressesWithItsTable) {
    ASSERT_NE(m.useDatabase(db2), nullptr);
    opf::object* index = plainIndex({a});
    ASSERT_TRUE(m.set(index, p::compress, opf::bool_property(false)));
    ASSERT_TRUE(m.set(table, p::table_compress, opf::bool_property(true)));
    m.commit();
    EXPECT_TRUE(nbx::NBXObject::boolProp(index, p::compress, false));
}

TEST_F(IndexPartitions, LocalityTakenFromAnIndexOrganisedTableNeedsOne) {
    ASSERT_TRUE(setInTransaction(index, p::locality_based_on_iot_table, opf::bool_property(true)));
    EXPECT_EQ(NBXIndexDomain::partitionLocality(index), NBXIndexDomain::Local);
    std::string report;
    EXPECT_FALSE(nbx_test::allValidateHooksPass(m.model(), &report));
    EXPECT_NE(report.find("index-organised table"), std::string::npos) << report;

    ASSERT_TRUE(setInTransaction(index, p::is_iot_index, opf::bool_property(true)));
    expectValid();
    ASSERT_TRUE(opf::framework::instance().delete_property_in_transaction(index, p::locality_based_on_iot_table));
    EXPECT_EQ(NBXIndexDomain::partitionLocality(index), 0) << "deleting it takes the locality away";
}

}  // namespace
}  // namespace keys_test
