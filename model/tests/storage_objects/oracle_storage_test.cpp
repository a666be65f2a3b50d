// Oracle storage clauses, LOB storage, clusters and datafiles: which clause
// properties an object may carry, allowing and clearing a clause as a group,
// special texts, the LOB option rules and defaults, index and hash clusters,
// and the sizes a datafile shows with Oracle managed files.

#include <string>

#include "hooks/database_objects/common_oracle_storage.h"
#include "hooks/database_objects/oracle_cluster.h"
#include "hooks/database_objects/oracle_lob_storage_domain.h"
#include "hooks/database_objects/oracle_physical_attributes.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "hooks/database_objects/tablespace_datafile.h"
#include "nbx/exception_handlers.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "storage_fixture.h"

namespace storage_test {
namespace {

using nbx::database_objects::NBXCommonOracleStorage;
using nbx::database_objects::NBXOracleCluster;
using nbx::database_objects::NBXOracleLobStorageDomain;
using nbx::database_objects::NBXOraclePhysicalAttributes;
using nbx::database_objects::NBXOracleSegmentAttributes;
using nbx::database_objects::NBXTablespaceDatafile;

constexpr std::uint32_t maxextents = 123;
constexpr std::uint32_t pctincrease = 124;
constexpr std::uint32_t freelists = 160;
constexpr std::uint32_t freelist_groups = 161;
constexpr std::uint32_t buffer_pool = 150;
constexpr std::uint32_t optimal = 266;
constexpr std::uint32_t initial = 792;
constexpr std::uint32_t allocation_type = 129;

struct physical_case {
    std::int16_t organization;
    bool pctfree_on_table, pctused_on_table;
    bool pctfree_on_part, pctused_on_part;
};

class PhysicalAttributes : public ::testing::TestWithParam<physical_case> {};

// The organization of a table decides the physical attributes of the table
// and of its partitions and overflow segment.
TEST_P(PhysicalAttributes, FollowTheTablesOrganization) {
    const physical_case c = GetParam();
    StorageModel s(kind::oracle_11g);
    ASSERT_TRUE(s.setShort(s.table, p::organization, c.organization));
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    opf::object* partition = s.m().create(type::partition, s.table, "P1");
    opf::object* overflow = s.m().create(type::overflow_storage, s.table);
    EXPECT_EQ(NBXOracleSegmentAttributes::segmentPropAllowed(s.table, p::pctfree), c.pctfree_on_table);
    EXPECT_EQ(NBXOracleSegmentAttributes::segmentPropAllowed(s.table, p::initrans), c.pctfree_on_table);
    EXPECT_EQ(NBXOracleSegmentAttributes::segmentPropAllowed(s.table, p::pctused), c.pctused_on_table);
    EXPECT_EQ(nbx::NBXObject::allowsPropToBeSet(overflow, p::pctfree), c.pctfree_on_part);
    EXPECT_FALSE(nbx::NBXObject::allowsPropToBeSet(partition, p::pctfree)) << "a USING-clause option of indexes";
    EXPECT_EQ(nbx::NBXObject::allowsPropToBeSet(partition, p::pctused), c.pctused_on_part);
    EXPECT_EQ(nbx::NBXObject::allowsPropToBeSet(overflow, p::pctused), c.pctused_on_part);
    EXPECT_TRUE(nbx::NBXObject::allowsPropToBeSet(partition, p::maxtrans));
}

INSTANTIATE_TEST_SUITE_P(Organizations, PhysicalAttributes,
                         ::testing::Values(physical_case{heap, true, true, true, true},
                                           physical_case{index_organized, true, false, true, false},
                                           physical_case{clustered, false, false, false, false}));

// A table's PCTFREE, PCTUSED and INITRANS go when its organization no
// longer has them, and come back as allowed when it has them again.
TEST(PhysicalAttributes, ANewOrganizationClearsWhatItDoesNotHave) {
    StorageModel s(kind::oracle_11g);
    ASSERT_TRUE(s.setShort(s.table, p::organization, heap));
    for (const std::uint32_t id : {p::pctfree, p::pctused, p::initrans}) {
        ASSERT_TRUE(s.set(s.table, id, opf::long_property(opf::long_int(10))));
    }
    ASSERT_TRUE(s.setShort(s.table, p::organization, index_organized));
    EXPECT_FALSE(s.table->has_local_property(p::pctused));
    EXPECT_TRUE(s.table->has_local_property(p::pctfree));
    EXPECT_TRUE(s.table->has_local_property(p::initrans));

    ASSERT_TRUE(s.set(s.table, p::pctused, opf::long_property(opf::long_int(10))) ||
                !nbx::NBXObject::allowsPropToBeSet(s.table, p::pctused));
    ASSERT_TRUE(s.setShort(s.table, p::organization, clustered));
    for (const std::uint32_t id : {p::pctfree, p::pctused, p::initrans}) {
        EXPECT_FALSE(s.table->has_local_property(id)) << id;
    }
    ASSERT_TRUE(s.setShort(s.table, p::organization, heap));
    for (const std::uint32_t id : {p::pctfree, p::pctused, p::initrans}) {
        EXPECT_FALSE(s.table->is_not_inheritable(id)) << id;
        EXPECT_TRUE(nbx::NBXObject::allowsPropToBeSet(s.table, id)) << id;
    }
}

TEST(PhysicalAttributes, NextIsRefusedInALocallyManagedAutoallocateTablespace) {
    StorageModel s(kind::oracle_11g);
    EXPECT_TRUE(NBXOraclePhysicalAttributes::physicalPropAllowed(s.table, p::next)) << "no tablespace";
    opf::object* tablespace = s.m().create(type::tablespace, nullptr, "TS");
    ASSERT_TRUE(s.setRef(s.table, p::tablespace, tablespace));
    EXPECT_FALSE(NBXOraclePhysicalAttributes::physicalPropAllowed(s.table, p::next)) << "LOCAL, AUTOALLOCATE";
    opf::object* index = s.m().create(type::index, s.table, "I");
    EXPECT_FALSE(NBXOraclePhysicalAttributes::physicalPropAllowed(index, p::next)) << "judged by its table";
    ASSERT_TRUE(s.set(tablespace, allocation_type, opf::int_property(2)));
    EXPECT_TRUE(NBXOraclePhysicalAttributes::physicalPropAllowed(s.table, p::next)) << "UNIFORM";
}

TEST(SegmentAttributes, LoggingIsRefusedForATemporaryTableOnly) {
    StorageModel s(kind::oracle_11g);
    EXPECT_TRUE(NBXOracleSegmentAttributes::segmentPropAllowed(s.table, p::logging));
    ASSERT_TRUE(s.set(s.table, p::temporary, opf::int_property(1)));
    EXPECT_FALSE(NBXOracleSegmentAttributes::segmentPropAllowed(s.table, p::logging));
    EXPECT_TRUE(NBXOracleSegmentAttributes::segmentPropAllowed(s.table, p::tablespace));
    EXPECT_TRUE(NBXOracleSegmentAttributes::segmentPropAllowed(s.table, p::pctfree));
}

TEST(SegmentAttributes, ClusteringATableClearsAndBlocksTheWholeClause) {
    StorageModel s(kind::oracle_11g);
    ASSERT_TRUE(s.set(s.table, initial, opf::long_long_property(65536)));
    ASSERT_TRUE(s.setBool(s.table, p::logging, false));
    ASSERT_TRUE(s.setShort(s.table, p::organization, clustered));
    for (const std::uint32_t id : {initial, p::logging, p::maxtrans, buffer_pool}) {
        EXPECT_FALSE(s.table->has_local_property(id)) << id;
        EXPECT_TRUE(s.table->is_not_inheritable(id)) << id;
    }
    ASSERT_TRUE(s.setShort(s.table, p::organization, heap));
    EXPECT_FALSE(s.table->is_not_inheritable(initial));
}

TEST(CommonOracleStorage, AllowAllPropsTouchesWhatTheObjectKindCarries) {
    StorageModel s(kind::oracle_11g);
    opf::object* rollback = s.m().create(type::rollback_segment, nullptr, "RBS");
    opf::object* tablespace = s.m().create(type::tablespace, nullptr, "TS");
    s.m().begin();
    ASSERT_TRUE(NBXCommonOracleStorage::allowAllProps(rollback, false));
    EXPECT_TRUE(rollback->is_not_inheritable(optimal));
    for (const std::uint32_t id : {maxextents, pctincrease, freelists, freelist_groups, buffer_pool}) {
        EXPECT_FALSE(rollback->is_not_inheritable(id)) << id;
    }
    ASSERT_TRUE(NBXCommonOracleStorage::allowAllProps(tablespace, false));
    EXPECT_TRUE(tablespace->is_not_inheritable(maxextents));
    for (const std::uint32_t id : {freelists, freelist_groups, buffer_pool, optimal}) {
        EXPECT_FALSE(tablespace->is_not_inheritable(id)) << id;
    }
    EXPECT_TRUE(NBXCommonOracleStorage::allowAllProps(nullptr, false));
    EXPECT_TRUE(NBXOracleSegmentAttributes::allowsSegmentAttributes(nullptr, false));
}

TEST(CommonOracleStorage, UnlimitedAndNullTexts) {
    StorageModel s(kind::oracle_11g);
    ASSERT_TRUE(s.set(s.table, maxextents, opf::long_property(opf::long_int(-1))));
    std::string text;
    ASSERT_TRUE(s.table->get_property_as_string(maxextents, text));
    EXPECT_EQ(text, "UNLIMITED");
    ASSERT_TRUE(s.set(s.table, maxextents, opf::long_property(opf::long_int(20))));
    ASSERT_TRUE(s.table->get_property_as_string(maxextents, text));
    EXPECT_EQ(text, "20");
}

// LOB storage --------------------------------------------------------------------------

constexpr std::uint32_t cache = 63;
constexpr std::uint32_t chunk = 70;
constexpr std::uint32_t pctversion = 71;
constexpr std::uint32_t retention = 72;
constexpr std::uint32_t freepools = 73;
constexpr std::uint32_t compress = 186;
constexpr std::uint32_t securefile = 769;
constexpr std::uint32_t encrypt = 770;
constexpr std::uint32_t deduplicate = 772;
constexpr std::uint32_t compression_level = 773;
constexpr std::uint32_t index_name = 672;
constexpr std::uint32_t generate = 76;

struct LobStorage : ::testing::Test {
    LobStorage() : s(kind::oracle_11g) { storage = s.m().create(type::lob_storage, s.columns[0], "LS"); }
    StorageModel s;
    opf::object* storage = nullptr;
};

TEST_F(LobStorage, SecurefileSwitchesBetweenTheOptionGroups) {
    ASSERT_NE(storage, nullptr);
    ASSERT_TRUE(s.set(storage, chunk, opf::long_property(opf::long_int(8192))));
    ASSERT_TRUE(s.set(storage, freepools, opf::long_property(opf::long_int(2))));
    EXPECT_FALSE(NBXOracleLobStorageDomain::allowsPropToBeSet(storage, compress));
    ASSERT_TRUE(s.setBool(storage, securefile, true));
    EXPECT_FALSE(storage->has_local_property(chunk));
    EXPECT_FALSE(storage->has_local_property(freepools));
    for (const std::uint32_t id : {compress, encrypt, deduplicate}) {
        EXPECT_TRUE(NBXOracleLobStorageDomain::allowsPropToBeSet(storage, id)) << id;
    }
    ASSERT_TRUE(s.setBool(storage, compress, true));
    ASSERT_TRUE(s.set(storage, compression_level, opf::short_property(2)));
    ASSERT_TRUE(s.setBool(storage, securefile, false));
    EXPECT_FALSE(storage->has_local_property(compress));
    EXPECT_FALSE(storage->has_local_property(compression_level));
    s.commitValid();
}

TEST_F(LobStorage, CacheDecidesLogging) {
    ASSERT_TRUE(s.set(storage, cache, opf::string_property("CACHE READS")));
    ASSERT_TRUE(s.setBool(storage, p::logging, true));
    ASSERT_TRUE(s.set(storage, cache, opf::string_property("CACHE")));
    EXPECT_FALSE(storage->has_local_property(p::logging));
    EXPECT_FALSE(NBXOracleLobStorageDomain::allowsPropToBeSet(storage, p::logging));
    s.commitValid();
}

TEST_F(LobStorage, PctversionAndRetentionExcludeEachOtherAndDefault) {
    // The storage's own defaults: none handed on by the model's LOB storage
    // template (which, being no storage, reads PCTVERSION 10).
    if (opf::object* t = nbx::NBXModel::defaultDomain(&s.m().model(), type::lob_storage_template)) {
        ASSERT_TRUE(storage->cancel_inherits_from(t));
    }
    EXPECT_TRUE(nbx::NBXObject::boolProp(storage, retention, false));
    EXPECT_FALSE(storage->has_property(pctversion));
    ASSERT_TRUE(s.set(storage, pctversion, opf::long_property(opf::long_int(20))));
    EXPECT_FALSE(nbx::NBXObject::boolProp(storage, retention, false));
    ASSERT_TRUE(s.setBool(storage, retention, true));
    EXPECT_FALSE(storage->has_local_property(pctversion));
    opf::object* lob_template = s.m().create(type::lob_storage_template, nullptr, "LT");
    EXPECT_EQ(nbx::NBXObject::longProp(lob_template, pctversion), 10);
    EXPECT_EQ(nbx::NBXObject::stringProp(lob_template, cache), "NOCACHE");
    EXPECT_EQ(nbx::NBXObject::longProp(lob_template, freepools), 1);
}

TEST_F(LobStorage, AnIndexNameLongerThanTheModelAllowsIsRefusedWithAWarning) {
    std::string warned;
    nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, [&](nbx::NBXException::exception_data& d) {
        if (const auto* box = dynamic_cast<const nbx::NBXException::NBXMessageBoxException*>(&d)) warned = box->text();
        return 0;
    });
    s.m().commit();
    EXPECT_FALSE(opf::framework::instance().set_property_in_transaction(storage, index_name,
                                                                        opf::string_property(std::string(300, 'X'))));
    nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, {});
    EXPECT_EQ(warned, "LOB Index Name exceeds maximum index name length.");
    EXPECT_TRUE(s.set(storage, index_name, opf::string_property("LOB_IX")));
}

TEST_F(LobStorage, ASubstantiveChangeMarksItForGenerationANameDoesNot) {
    ASSERT_TRUE(s.setBool(storage, generate, false));
    ASSERT_TRUE(s.set(storage, p::name, opf::string_property("LS2")));
    EXPECT_FALSE(nbx::NBXObject::boolProp(storage, generate, true));
    opf::object* tablespace = s.m().create(type::tablespace, nullptr, "TS");
    ASSERT_TRUE(s.setRef(storage, p::tablespace, tablespace));
    EXPECT_TRUE(nbx::NBXObject::boolProp(storage, generate, false));
}

TEST(LobStorageOfAPartition, GoesWhenItsColumnNoLongerHoldsALob) {
    StorageModel s(kind::oracle_11g);
    ASSERT_TRUE(s.setShort(s.table, p::partitioning_type, range));
    opf::object* partition = s.m().create(type::partition, s.table, "P1");
    ASSERT_TRUE(s.k.setType(s.columns[0], "BLOB"));
    ASSERT_EQ(partition->num_children_of_type(type::lob_storage), 1U);
    opf::object* second = s.m().create(type::partition, s.table, "P2");
    ASSERT_EQ(second->num_children_of_type(type::lob_storage), 1U) << "a new partition gets one per LOB column";
    s.commitValid();
    ASSERT_TRUE(s.k.setType(s.columns[0], "VARCHAR2"));
    EXPECT_EQ(partition->num_children_of_type(type::lob_storage), 0U);
    EXPECT_EQ(second->num_children_of_type(type::lob_storage), 0U);
    s.commitValid();
}

// Clusters and datafiles --------------------------------------------------------------------

constexpr std::uint32_t cluster_index_flag = 149;
constexpr std::uint32_t hashkeys = 152;
constexpr std::uint32_t single_table = 154;
constexpr std::uint32_t degree = 168;
constexpr std::uint32_t parallel = 827;

TEST(Cluster, IndexAndHashClustersSwitch) {
    StorageModel s(kind::oracle_11g);
    opf::object* cluster = s.m().create(type::cluster, nullptr, "CL");
    ASSERT_NE(cluster, nullptr);
    ASSERT_TRUE(s.setBool(cluster, cluster_index_flag, true));
    EXPECT_FALSE(NBXOracleCluster::isHash(cluster));
    EXPECT_NE(NBXOracleCluster::clusterIndex(cluster), nullptr);
    s.commitValid();

    ASSERT_TRUE(s.set(cluster, hashkeys, opf::long_property(opf::long_int(100))));
    ASSERT_TRUE(s.setBool(cluster, single_table, true));
    EXPECT_TRUE(NBXOracleCluster::isHash(cluster));
    EXPECT_EQ(NBXOracleCluster::clusterIndex(cluster), nullptr);
    s.commitValid();

    ASSERT_TRUE(s.setBool(cluster, cluster_index_flag, true));
    EXPECT_FALSE(cluster->has_local_property(hashkeys));
    EXPECT_FALSE(cluster->has_local_property(single_table));
    EXPECT_NE(NBXOracleCluster::clusterIndex(cluster), nullptr);
    ASSERT_TRUE(s.set(cluster, hashkeys, opf::long_property(opf::long_int(100))));
    ASSERT_TRUE(s.remove(cluster, hashkeys));
    EXPECT_FALSE(NBXOracleCluster::isHash(cluster));
    s.commitValid();

    ASSERT_TRUE(s.setBool(cluster, parallel, true));
    ASSERT_TRUE(s.set(cluster, degree, opf::long_property(opf::long_int(4))));
    ASSERT_TRUE(s.setBool(cluster, parallel, false));
    EXPECT_FALSE(cluster->has_local_property(degree));
}

TEST(Cluster, ANewClusterIsAnIndexClusterAndCompletenessAsksForColumns) {
    StorageModel s(kind::oracle_11g);
    opf::object* cluster = s.m().create(type::cluster, nullptr, "CL");
    EXPECT_FALSE(NBXOracleCluster::isHash(cluster));
    std::string text;
    EXPECT_FALSE(NBXOracleCluster::isClusterComplete(cluster, &text));
    EXPECT_EQ(text, "Cluster CL does not have any columns.");
    ASSERT_NE(s.m().create(type::cluster_column, cluster, "K"), nullptr);
    EXPECT_TRUE(NBXOracleCluster::isClusterComplete(cluster, nullptr));
    ASSERT_TRUE(s.remove(cluster, cluster_index_flag));
    text.clear();
    EXPECT_FALSE(NBXOracleCluster::isClusterComplete(cluster, &text));
    EXPECT_EQ(text, "Cluster CL does not have a value for HASHKEYS.");
    EXPECT_TRUE(nbx::NBXObject::boolProp(cluster, p::logging, false));
    EXPECT_FALSE(nbx::NBXObject::boolProp(cluster, parallel, true));
}

constexpr std::uint32_t uses_omf = 786;
constexpr std::uint32_t autoextend = 410;
constexpr std::uint32_t datafile_size = 794;
constexpr std::uint32_t next_size = 791;
constexpr std::uint32_t max_size = 790;

TEST(Datafile, OracleManagedFilesGiveTheSizesAndAutoextendOffClearsItsLimits) {
    StorageModel s(kind::oracle_11g);
    opf::object* tablespace = s.m().create(type::tablespace, nullptr, "TS");
    opf::object* datafile = s.m().create(type::datafile, tablespace, "F1");
    EXPECT_FALSE(datafile->has_property(datafile_size));
    ASSERT_TRUE(s.setBool(s.m().root(), uses_omf, true));
    EXPECT_EQ(nbx::NBXObject::longlongProp(datafile, datafile_size), 104857600);
    EXPECT_TRUE(nbx::NBXObject::boolProp(datafile, autoextend, false));
    EXPECT_EQ(nbx::NBXObject::longlongProp(datafile, next_size), 12800);
    EXPECT_EQ(nbx::NBXObject::longlongProp(datafile, max_size), 34359721984);

    ASSERT_TRUE(s.set(datafile, next_size, opf::long_long_property(1024)));
    ASSERT_TRUE(s.set(datafile, max_size, opf::long_long_property(4096)));
    ASSERT_TRUE(s.setBool(datafile, autoextend, false));
    EXPECT_FALSE(datafile->has_local_property(next_size));
    EXPECT_FALSE(datafile->has_local_property(max_size));
}

TEST(Datafile, AMySQLDatafileNeedsAnInitialSize) {
    StorageModel s(kind::mysql);
    opf::object* tablespace = s.m().create(type::tablespace, nullptr, "TS");
    opf::object* datafile = s.m().create(type::datafile, tablespace, "F1");
    std::string text;
    EXPECT_FALSE(NBXTablespaceDatafile::isDatafileComplete(datafile, &text));
    EXPECT_EQ(text, "Datafile TS.F1 has not been assigned an initial size.");
    ASSERT_TRUE(s.set(datafile, datafile_size, opf::long_long_property(1 << 20)));
    EXPECT_TRUE(NBXTablespaceDatafile::isDatafileComplete(datafile, nullptr));
}

}  // namespace
}  // namespace storage_test
