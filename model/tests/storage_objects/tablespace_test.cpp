// Tablespaces: the allow and default tables per family, the rules that
// re-decide dependent properties, the page size check, bigfile datafiles,
// completeness, and the DB2 for z/OS partitioned tablespace that follows its
// table.

#include <string>
#include <vector>

#include "hooks/database_objects/tablespace.h"
#include "hooks/database_objects/tablespace_domain.h"
#include "nbx/exception_handlers.h"
#include "nbx/model.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "storage_fixture.h"

namespace storage_test {
namespace {

using nbx::NBXObject;
using nbx::database_objects::NBXTablespace;
using nbx::database_objects::NBXTablespaceDomain;

namespace tp {
constexpr std::uint32_t blocksize = 119;
constexpr std::uint32_t minimum_extent = 125;
constexpr std::uint32_t type = 126;
constexpr std::uint32_t extent_management = 128;
constexpr std::uint32_t allocation_type = 129;
constexpr std::uint32_t segment_space_management = 130;
constexpr std::uint32_t compress = 186;
constexpr std::uint32_t offline = 415;
constexpr std::uint32_t force_logging = 419;
constexpr std::uint32_t file_size = 420;
constexpr std::uint32_t flashback = 423;
constexpr std::uint32_t status = 424;
constexpr std::uint32_t group = 748;
constexpr std::uint32_t initial = 792;
constexpr std::uint32_t uses_omf = 786;
constexpr std::uint32_t page_size = 947;
constexpr std::uint32_t managed_by = 948;
constexpr std::uint32_t auto_resize = 956;
constexpr std::uint32_t max_size = 959;
constexpr std::uint32_t db2_type = 964;
constexpr std::uint32_t allows_automatic_storage = 965;
constexpr std::uint32_t using_kind = 990;
constexpr std::uint32_t max_partitions = 1008;
constexpr std::uint32_t num_partitions = 1009;
constexpr std::uint32_t member_cluster = 1010;
constexpr std::uint32_t lock_max = 1011;
constexpr std::uint32_t max_rows = 1013;
constexpr std::uint32_t segment_size = 1014;
constexpr std::uint32_t table = 1039;
constexpr std::uint32_t last_assigned_table = 1040;
}  // namespace tp

constexpr std::int32_t temporary = 1;
constexpr std::int32_t undo = 2;
constexpr std::int32_t bigfile = 1;
constexpr std::int32_t smallfile = 2;
constexpr std::int32_t dictionary = 1;
constexpr std::int32_t local = 2;

bool setInt(StorageModel& s, opf::object* o, std::uint32_t id, std::int32_t value) {
    return s.set(o, id, opf::int_property(value));
}
bool setLong(StorageModel& s, opf::object* o, std::uint32_t id, std::int32_t value) {
    return s.set(o, id, opf::long_property(opf::long_int(value)));
}

TEST(OracleTablespace, BecomingTemporaryClearsWhatOnlyPermanentTablespacesHave) {
    StorageModel s(kind::oracle_11g);
    opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
    EXPECT_FALSE(NBXTablespaceDomain::allowsPropToBeSet(ts, tp::compress)) << "LOCAL by default";
    ASSERT_TRUE(setInt(s, ts, tp::extent_management, dictionary));
    const std::vector<std::uint32_t> permanent_only{p::logging,    tp::force_logging,  tp::blocksize, tp::offline,
                                                    tp::flashback, tp::minimum_extent, tp::compress};
    ASSERT_TRUE(s.setBool(ts, p::logging, true));
    ASSERT_TRUE(s.setBool(ts, tp::force_logging, true));
    ASSERT_TRUE(setLong(s, ts, tp::blocksize, 8192));
    ASSERT_TRUE(s.setBool(ts, tp::offline, true));
    ASSERT_TRUE(s.setBool(ts, tp::flashback, true));
    ASSERT_TRUE(setLong(s, ts, tp::minimum_extent, 64));
    ASSERT_TRUE(s.setBool(ts, tp::compress, true));
    ASSERT_TRUE(s.set(ts, tp::initial, opf::long_long_property(65536)));
    EXPECT_FALSE(NBXTablespaceDomain::allowsPropToBeSet(ts, tp::group));
    s.commitValid();

    ASSERT_TRUE(setInt(s, ts, tp::type, temporary));
    for (const std::uint32_t id : permanent_only) {
        EXPECT_FALSE(ts->has_local_property(id)) << id;
        EXPECT_TRUE(ts->is_not_inheritable(id)) << id;
    }
    EXPECT_FALSE(ts->has_local_property(tp::initial));
    EXPECT_TRUE(ts->is_not_inheritable(tp::initial)) << "the STORAGE clause goes as a whole";
    EXPECT_TRUE(NBXTablespaceDomain::allowsPropToBeSet(ts, tp::group));
    s.commitValid();
}

TEST(OracleTablespace, OnlyATablespaceNamedExactlySystemHasNoSegmentSpaceManagement) {
    StorageModel upper_model(kind::oracle_11g);
    opf::object* upper = upper_model.m().create(type::tablespace, nullptr, "SYSTEM");
    ASSERT_NE(upper, nullptr);
    EXPECT_FALSE(NBXTablespaceDomain::allowsPropToBeSet(upper, tp::segment_space_management));

    StorageModel s(kind::oracle_11g);
    opf::object* lower = s.m().create(type::tablespace, nullptr, "system");
    ASSERT_NE(lower, nullptr);
    EXPECT_TRUE(NBXTablespaceDomain::allowsPropToBeSet(lower, tp::segment_space_management));
    ASSERT_TRUE(s.setBool(lower, tp::segment_space_management, true));
    ASSERT_TRUE(s.set(lower, p::name, opf::string_property("SYSTEM")));
    EXPECT_FALSE(lower->has_local_property(tp::segment_space_management));
}

TEST(OracleTablespace, BigfileAndDictionaryNeverHoldTogether) {
    StorageModel s(kind::oracle_11g);
    opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
    ASSERT_TRUE(setInt(s, ts, tp::extent_management, dictionary));
    ASSERT_TRUE(setInt(s, ts, tp::file_size, bigfile));
    EXPECT_FALSE(ts->has_local_property(tp::extent_management));
    EXPECT_EQ(NBXTablespaceDomain::extentManagement(ts), NBXTablespaceDomain::Local);
    ASSERT_TRUE(setInt(s, ts, tp::extent_management, dictionary));
    EXPECT_FALSE(ts->has_local_property(tp::file_size));
    EXPECT_TRUE(ts->is_not_inheritable(tp::file_size));

    // A template that still says DICTIONARY is no longer listened to.
    opf::object* tmpl = s.m().create(type::tablespace_template, nullptr, "TT");
    ASSERT_TRUE(setInt(s, tmpl, tp::extent_management, dictionary));
    opf::object* inheriting = s.m().create(type::tablespace, nullptr, "TS2");
    s.m().begin();
    ASSERT_TRUE(NBXObject::setInheritsFrom(inheriting, tmpl));
    EXPECT_EQ(NBXTablespaceDomain::extentManagement(inheriting), NBXTablespaceDomain::Dictionary);
    ASSERT_TRUE(setInt(s, inheriting, tp::file_size, bigfile));
    EXPECT_TRUE(inheriting->is_not_inheritable(tp::extent_management));
    EXPECT_EQ(NBXTablespaceDomain::extentManagement(inheriting), NBXTablespaceDomain::Local);
    s.commitValid();
}

struct default_case {
    std::uint32_t kind;
    std::uint32_t property;
    std::int64_t expected;  // -2: no value
};

class TablespaceDefaults : public ::testing::TestWithParam<default_case> {};

TEST_P(TablespaceDefaults, ShowTheComputedValue) {
    const default_case c = GetParam();
    StorageModel s(c.kind);
    opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
    const std::shared_ptr<opf::abstract_property> value = ts->get_property(c.property);
    if (c.expected == -2) {
        EXPECT_FALSE(value) << c.property;
        return;
    }
    ASSERT_TRUE(value) << c.property;
    std::int64_t shown = 0;
    if (const auto* b = dynamic_cast<const opf::bool_property*>(value.get())) shown = b->value();
    if (const auto* sh = dynamic_cast<const opf::short_property*>(value.get())) shown = sh->value();
    if (const auto* i = dynamic_cast<const opf::int_property*>(value.get())) shown = i->value();
    if (const auto* l = dynamic_cast<const opf::long_property*>(value.get())) shown = l->value();
    EXPECT_EQ(shown, c.expected) << c.property;
}

INSTANTIATE_TEST_SUITE_P(
    Families, TablespaceDefaults,
    ::testing::Values(default_case{kind::oracle_11g, tp::extent_management, local},
                      default_case{kind::oracle_11g, tp::allocation_type, 1},
                      default_case{kind::oracle_11g, tp::status, 1}, default_case{kind::oracle_11g, tp::compress, 0},
                      default_case{kind::db2_luw, tp::managed_by, 1}, default_case{kind::db2_luw, tp::db2_type, 1},
                      default_case{kind::db2_luw, 953, 0}, default_case{kind::db2_luw, 955, 1},
                      default_case{kind::db2_zos, tp::db2_type, 1}, default_case{kind::db2_zos, tp::using_kind, 2},
                      default_case{kind::db2_zos, tp::lock_max, -1}, default_case{kind::db2_zos, tp::max_rows, 255},
                      default_case{kind::db2_zos, tp::segment_size, 4}, default_case{kind::db2_zos, 1007, -2},
                      default_case{kind::mysql, tp::db2_type, -2}, default_case{kind::mysql, p::pctfree, 5}));

// The allow table of Oracle tablespaces, one row per state: which of the
// properties below may be set ("1") or not ("0"), in their order.
TEST(OracleTablespace, TheAllowTablePerTypeAndExtentManagement) {
    const std::uint32_t asked[] = {tp::blocksize,
                                   tp::offline,
                                   tp::minimum_extent,
                                   p::logging,
                                   tp::force_logging,
                                   tp::allocation_type,
                                   tp::segment_space_management,
                                   tp::compress,
                                   tp::flashback,
                                   425,
                                   438,
                                   tp::group,
                                   tp::initial,
                                   p::pctfree};
    struct allow_case {
        const char* what;
        const char* name;
        std::int32_t type;        // -1: left at its default (PERMANENT)
        std::int32_t extent;      // -1: left at its default
        std::int32_t allocation;  // -1: left at its default
        const char* allowed;
    };
    const allow_case cases[] = {
        {"permanent, local, automatic extents", "TS", -1, -1, -1, "11011110100001"},
        {"permanent, local, named SYSTEM", "SYSTEM", -1, -1, -1, "11011100100001"},
        {"permanent, dictionary", "TS", -1, dictionary, -1, "11111001100011"},
        {"temporary, local, uniform extents", "TS", temporary, local, 2, "00000100001101"},
        {"undo without extent management", "TS", undo, -1, -1, "11000000010001"},
    };
    for (const allow_case& c : cases) {
        SCOPED_TRACE(c.what);
        StorageModel s(kind::oracle_11g);
        opf::object* ts = s.m().create(type::tablespace, nullptr, c.name);
        // The rows are the tablespace's own states: nothing comes from the
        // model's tablespace template (whose defaults are a permanent one's).
        if (opf::object* t = nbx::NBXModel::defaultDomain(&s.m().model(), type::tablespace_template)) {
            ASSERT_TRUE(ts->cancel_inherits_from(t));
        }
        if (c.type >= 0) {
            ASSERT_TRUE(setInt(s, ts, tp::type, c.type));
        }
        if (c.extent >= 0) {
            ASSERT_TRUE(setInt(s, ts, tp::extent_management, c.extent));
        }
        if (c.allocation >= 0) {
            ASSERT_TRUE(setInt(s, ts, tp::allocation_type, c.allocation));
        }
        ASSERT_EQ(static_cast<std::int32_t>(NBXTablespaceDomain::type(ts)), c.type >= 0 ? c.type : 0);
        std::string allowed;
        for (const std::uint32_t id : asked) allowed += NBXTablespaceDomain::allowsPropToBeSet(ts, id) ? '1' : '0';
        EXPECT_EQ(allowed, c.allowed);
        s.commitValid();
    }
}

// DB2 LUW: Dropped Table Recovery only for REGULAR tablespaces, automatic
// resizing unless system-managed or an automatic-storage temporary one.
TEST(DB2Tablespace, TheAllowTableOfRecoveryAndResizing) {
    struct resize_case {
        std::int16_t managed_by;
        std::int16_t db2_type;  // 0: left as the rules make it
        bool recovery;
        bool resize;
    };
    const resize_case cases[] = {
        {2, 0, true, false},   // SYSTEM makes it REGULAR
        {3, 1, false, true},   // DATABASE, LARGE
        {1, 4, false, false},  // AUTOMATIC STORAGE, USER TEMPORARY
        {1, 2, true, true},    // AUTOMATIC STORAGE, REGULAR
    };
    for (const resize_case& c : cases) {
        SCOPED_TRACE(testing::Message() << "managed by " << c.managed_by << ", type " << c.db2_type);
        StorageModel s(kind::db2_luw);
        opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
        if (c.db2_type != 0) {
            ASSERT_TRUE(s.setShort(ts, tp::db2_type, c.db2_type));
        }
        ASSERT_TRUE(s.setShort(ts, tp::managed_by, c.managed_by));
        if (c.db2_type != 0) {
            ASSERT_EQ(NBXObject::shortProp(ts, tp::db2_type, 0), c.db2_type);
        }
        ASSERT_EQ(NBXObject::shortProp(ts, tp::managed_by, 0), c.managed_by);
        EXPECT_EQ(NBXTablespaceDomain::allowsPropToBeSet(ts, 955), c.recovery);
        for (const std::uint32_t id : {tp::auto_resize, 957U, 958U, tp::max_size})
            EXPECT_EQ(NBXTablespaceDomain::allowsPropToBeSet(ts, id), c.resize) << id;
        s.commitValid();
    }
}

TEST(DB2Tablespace, ReferencesFromTheCatalogObjectsFoundByName) {
    StorageModel luw(kind::db2_luw);
    opf::object* ts = luw.m().create(type::tablespace, nullptr, "TS");
    const opf::object* bufferpool = NBXObject::referenceProp(ts, 951);
    ASSERT_NE(bufferpool, nullptr);
    EXPECT_EQ(NBXObject::stringProp(bufferpool, p::name), "IBMDEFAULTBP");
    const opf::object* group = NBXObject::referenceProp(ts, 946);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(NBXObject::stringProp(group, p::name), "IBMDEFAULTGROUP");

    StorageModel zos(kind::db2_zos);
    opf::object* zts = zos.m().create(type::tablespace, nullptr, "TS");
    const opf::object* database = NBXObject::referenceProp(zts, 979);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(NBXObject::stringProp(database, p::name), "DSNDB04");
}

TEST(DB2Tablespace, WithoutAutomaticStorageNoManagedByAndNoType) {
    StorageModel s(kind::db2_luw);
    ASSERT_TRUE(s.setBool(s.m().root(), tp::allows_automatic_storage, false));
    opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
    EXPECT_FALSE(ts->has_property(tp::managed_by));
    EXPECT_FALSE(ts->has_property(tp::db2_type));
}

TEST(DB2Tablespace, SystemManagedIsRegularAndLargeIsDatabaseManaged) {
    StorageModel s(kind::db2_luw);
    opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
    ASSERT_TRUE(s.setBool(ts, tp::auto_resize, true));
    ASSERT_TRUE(s.set(ts, tp::max_size, opf::long_long_property(1 << 20)));
    ASSERT_TRUE(s.setShort(ts, tp::managed_by, 2));
    EXPECT_EQ(NBXObject::shortProp(ts, tp::db2_type, 0), 2);
    for (const std::uint32_t id : {tp::auto_resize, 957U, 958U, tp::max_size}) {
        EXPECT_FALSE(NBXTablespaceDomain::allowsPropToBeSet(ts, id)) << id;
        EXPECT_FALSE(ts->has_local_property(id)) << id;
    }
    ASSERT_TRUE(s.setShort(ts, tp::db2_type, 1));
    EXPECT_EQ(NBXObject::shortProp(ts, tp::managed_by, 0), 3);
    EXPECT_TRUE(NBXTablespaceDomain::allowsPropToBeSet(ts, tp::auto_resize));
    s.commitValid();
}

TEST(DB2Tablespace, AnIllegalPageSizeIsRefusedAndTheUserTold) {
    StorageModel s(kind::db2_luw);
    opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
    ASSERT_TRUE(setLong(s, ts, tp::page_size, 8192));
    s.m().commit();
    std::string told;
    nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, [&](nbx::NBXException::exception_data& d) {
        if (const auto* box = dynamic_cast<const nbx::NBXException::NBXMessageBoxException*>(&d)) told = box->text();
        return 0;
    });
    EXPECT_FALSE(opf::framework::instance().set_property_in_transaction(ts, tp::page_size,
                                                                        opf::long_property(opf::long_int(4000))));
    nbx::NBXException::setExceptionHandler(nbx::NBXException::MessageBox, {});
    EXPECT_EQ(told, "Page Size must be one of 4K, 8K, 16K or 32K");
    EXPECT_EQ(NBXObject::longProp(ts, tp::page_size), 8192);
    EXPECT_TRUE(opf::framework::instance().set_property_in_transaction(ts, tp::page_size,
                                                                       opf::long_property(opf::long_int(16384))));
}

TEST(DB2zOSTablespace, PartitionCountsAndSegmentOptionsExcludeEachOther) {
    StorageModel s(kind::db2_zos);
    opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
    ASSERT_TRUE(s.setShort(ts, tp::max_partitions, 10));
    EXPECT_FALSE(NBXTablespaceDomain::allowsPropToBeSet(ts, tp::num_partitions));
    ASSERT_TRUE(s.remove(ts, tp::max_partitions));
    ASSERT_TRUE(s.setShort(ts, tp::num_partitions, 2));
    EXPECT_TRUE(ts->is_not_inheritable(tp::max_partitions));
    EXPECT_FALSE(NBXTablespaceDomain::allowsPropToBeSet(ts, tp::max_partitions));

    opf::object* other = s.m().create(type::tablespace, nullptr, "TS2");
    ASSERT_TRUE(s.setShort(other, tp::segment_size, 8));
    EXPECT_TRUE(other->is_not_inheritable(tp::member_cluster));
    EXPECT_FALSE(NBXTablespaceDomain::allowsPropToBeSet(other, tp::member_cluster));
    s.commitValid();
}

// Datafiles and completeness ---------------------------------------------------------------------

TEST(Tablespace, ABigfileTablespaceKeepsItsFirstDatafileOnly) {
    StorageModel s(kind::oracle_11g);
    opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
    opf::object* first = s.m().create(type::datafile, ts, "F1");
    s.m().create(type::datafile, ts, "F2");
    s.m().create(type::datafile, ts, "F3");
    ASSERT_TRUE(setInt(s, ts, tp::file_size, smallfile));
    EXPECT_EQ(ts->num_children_of_type(type::datafile), 3U);
    ASSERT_TRUE(setInt(s, ts, tp::file_size, bigfile));
    ASSERT_EQ(ts->num_children_of_type(type::datafile), 1U);
    EXPECT_EQ(ts->child_at(type::datafile, 0), first);
    s.commitValid();
}

TEST(Tablespace, OracleCompletenessWantsADatafileUnlessOMFOrNotPermanent) {
    StorageModel s(kind::oracle_11g);
    opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
    std::string text;
    EXPECT_FALSE(NBXTablespace::isComplete(ts, &text));
    EXPECT_EQ(text, "Tablespace TS does not have any datafiles and OMF not being used.");
    ASSERT_TRUE(setInt(s, ts, tp::type, undo));
    EXPECT_TRUE(NBXTablespace::isComplete(ts, nullptr));
    ASSERT_TRUE(setInt(s, ts, tp::type, 0));
    ASSERT_TRUE(s.setBool(s.m().root(), tp::uses_omf, true));
    EXPECT_TRUE(NBXTablespace::isComplete(ts, nullptr));
}

TEST(Tablespace, MySQLCompletenessListsAllThreeInOrder) {
    StorageModel s(kind::mysql);
    opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
    std::string text;
    EXPECT_FALSE(nbx::NBXObject::isComplete(ts, &text, false));
    EXPECT_EQ(text,
              "Tablespace TS does not have any datafiles.\n"
              "Tablespace TS has not been assigned a LOGFILE GROUP.\n"
              "Tablespace TS has not been assigned an engine.");
    EXPECT_FALSE(NBXTablespace::isComplete(ts, nullptr));
}

// The NDB engine a tablespace shows is no engine it holds: only one it holds
// itself or takes from its template completes it.
TEST(Tablespace, MySQLShownEngineDoesNotCompleteButAHeldOneDoes) {
    StorageModel s(kind::mysql);
    opf::object* tmpl = s.m().create(type::tablespace_template, nullptr, "TT");
    opf::object* ts = s.m().create(type::tablespace, nullptr, "TS");
    s.m().create(type::datafile, ts, "F");
    opf::object* group = s.m().create(type::logfile_group, nullptr, "G");
    ASSERT_TRUE(s.setRef(ts, 637, group));
    EXPECT_EQ(NBXObject::intProp(ts, p::engine), 9) << "NDB shown";
    std::string text;
    EXPECT_FALSE(nbx::NBXObject::isComplete(ts, &text, false));
    EXPECT_EQ(text, "Tablespace TS has not been assigned an engine.");
    ASSERT_TRUE(setInt(s, tmpl, p::engine, 9));
    s.m().begin();
    ASSERT_TRUE(ts->add_inherits_from(tmpl));
    EXPECT_TRUE(NBXTablespace::isComplete(ts, nullptr)) << "an engine from the template";
    ASSERT_TRUE(ts->cancel_inherits_from(tmpl));
    ASSERT_TRUE(setInt(s, ts, p::engine, 10));
    EXPECT_TRUE(NBXTablespace::isComplete(ts, nullptr));
}

// DB2 for z/OS partitioned tablespaces -----------------------------------------------------------

// A partition creation refused while `refusing` is set, as a hook of the
// partition type might refuse one.
class refusing_partition_create final : public opf::obj_create_semantic {
public:
    int id() const override { return 9921; }
    bool do_it(opf::object*) override { return !refusing; }
    static inline bool refusing = false;
};

class PartitionedTablespace : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static const bool hooked = nbx_test::domain_framework()
                                       .meta_model()
                                       .meta_object(type::partition)
                                       ->add_semantic(new refusing_partition_create);
        ASSERT_TRUE(hooked);
    }

    PartitionedTablespace() : s(kind::db2_zos) {
        ts = s.m().create(type::tablespace, nullptr, "TS");
        s.m().commit();
    }

    std::vector<opf::object*> partitions() const { return s.children(ts, type::partition); }

    std::vector<std::string> partitionNames() const {
        std::vector<std::string> names;
        for (const opf::object* partition : partitions()) names.push_back(NBXObject::stringProp(partition, p::name));
        return names;
    }

    StorageModel s;
    opf::object* ts = nullptr;
};

TEST_F(PartitionedTablespace, TheNumberOfPartitionsMakesAndTakesPartitions) {
    s.m().create(type::partition, ts);
    s.m().create(type::partition, ts);
    ASSERT_TRUE(s.setShort(ts, tp::num_partitions, 4));
    EXPECT_EQ(NBXObject::shortProp(ts, p::partitioning_type, 0), range);
    EXPECT_EQ(partitionNames(), (std::vector<std::string>{"1", "2", "3", "4"}));
    const opf::object* first = partitions().front();
    ASSERT_TRUE(s.setShort(ts, tp::num_partitions, 1));
    ASSERT_EQ(partitions().size(), 1U);
    EXPECT_EQ(partitions().front(), first);
    ASSERT_TRUE(s.setShort(ts, tp::num_partitions, 1));
    EXPECT_FALSE(ts->has_local_property(p::partitioning_type)) << "as many as it has: not ranged";
    s.commitValid();
}

TEST_F(PartitionedTablespace, PartitionsAreNamedByTheirPlace) {
    opf::object* a = s.m().create(type::partition, ts, "A");
    s.m().create(type::partition, ts, "B");
    EXPECT_EQ(partitionNames(), (std::vector<std::string>{"1", "2"}));
    s.m().begin();
    ASSERT_TRUE(ts->set_child_order(a, 1));
    EXPECT_EQ(NBXObject::stringProp(a, p::name), "2");
}

// A refused partition fails the change of the number of partitions, which
// leaves the tablespace as it was.
TEST_F(PartitionedTablespace, ARefusedPartitionFailsTheNumberOfPartitions) {
    const std::string before = s.m().bytesWithoutIdCounter();
    refusing_partition_create::refusing = true;
    const bool set =
        opf::framework::instance().set_property_in_transaction(ts, tp::num_partitions, opf::short_property(3));
    refusing_partition_create::refusing = false;
    EXPECT_FALSE(set);
    EXPECT_TRUE(partitions().empty());
    EXPECT_FALSE(ts->has_local_property(tp::num_partitions));
    EXPECT_EQ(s.m().bytesWithoutIdCounter(), before);
}

TEST_F(PartitionedTablespace, PartitionsFollowTheTableAndItsKeyColumns) {
    opf::object* t = s.table;
    std::vector<opf::object*> keys;
    for (opf::object* column : s.columns) keys.push_back(s.keyColumn(t, column));
    ASSERT_TRUE(s.setShort(ts, tp::num_partitions, 2));
    for (opf::object* partition : partitions()) {
        opf::vector_property five;
        for (int i = 0; i < 5; ++i) five.push_back(new opf::string_property(std::to_string(i)));
        ASSERT_TRUE(s.set(partition, p::range_values, five));
    }
    ASSERT_TRUE(NBXTablespace::allowsPropToBeSet(ts, tp::table));
    ASSERT_TRUE(s.setRef(ts, tp::table, t));
    for (opf::object* partition : partitions()) {
        EXPECT_EQ(StorageModel::strings(partition, p::range_values), (std::vector<std::string>{"0", "1", "2"}));
    }
    s.commitValid();

    s.m().begin();
    ASSERT_TRUE(t->set_child_order(keys[2], 0));
    EXPECT_EQ(StorageModel::strings(partitions()[0], p::range_values), (std::vector<std::string>{"2", "0", "1"}));
    ASSERT_TRUE(s.destroy(keys[0]));
    EXPECT_EQ(StorageModel::strings(partitions()[1], p::range_values), (std::vector<std::string>{"2", "1"}));
    ASSERT_NE(s.keyColumn(t, s.columns[0]), nullptr);
    EXPECT_EQ(StorageModel::strings(partitions()[1], p::range_values), (std::vector<std::string>{"2", "1", ""}));
    s.commitValid();

    ASSERT_TRUE(s.remove(ts, tp::table));
    EXPECT_TRUE(partitions().empty());
    s.commitValid();
}

TEST_F(PartitionedTablespace, ATableThatGoesLeavesTheTablespaceAndComesBackWithItsCount) {
    ASSERT_TRUE(s.setShort(ts, tp::num_partitions, 2));
    ASSERT_TRUE(s.setRef(ts, tp::table, s.table));
    ASSERT_TRUE(s.set(ts, tp::last_assigned_table,
                      opf::long_property(opf::long_int(static_cast<std::int32_t>(s.table->id())))));
    ASSERT_TRUE(s.remove(ts, tp::num_partitions));
    EXPECT_FALSE(ts->has_property(tp::table)) << "no count, no table";
    ASSERT_TRUE(s.setShort(ts, tp::num_partitions, 2));
    EXPECT_EQ(NBXObject::referenceProp(ts, tp::table), s.table) << "the table last given it";
    s.commitValid();

    opf::object* other = s.m().create(type::table, nullptr, "U");
    ASSERT_TRUE(s.setRef(ts, tp::table, other));
    ASSERT_TRUE(s.destroy(other));
    EXPECT_FALSE(ts->has_property(tp::table));
    s.commitValid();
}

}  // namespace
}  // namespace storage_test
