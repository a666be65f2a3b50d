// The per-database rules of indexes and index templates: which options may
// be set, what they read when nothing is stored, the dependency rules that
// clear options a change makes illegal, and the single clustered index.

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/keys/index_domain.h"
#include "keys_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"

namespace keys_test {
namespace {

using nbx::keys::NBXIndexDomain;

constexpr std::uint32_t sql_server_2016 = 349;
constexpr std::uint32_t db2_zos = 230;
constexpr std::uint32_t postgresql = 216;
constexpr std::uint32_t model_state = 1351;

namespace index_rule_prop {
constexpr std::uint32_t pctfree = 145;
constexpr std::uint32_t nosort = 180;
constexpr std::uint32_t reverse = 182;
constexpr std::uint32_t pctthreshold = 185;
constexpr std::uint32_t prefix_length = 187;
constexpr std::uint32_t compress = 189;
constexpr std::uint32_t is_iot_index = 342;
constexpr std::uint32_t bitmap = 435;
constexpr std::uint32_t engine = 597;
constexpr std::uint32_t storage_type = 604;
constexpr std::uint32_t included_columns = 688;
constexpr std::uint32_t pad_index = 690;
constexpr std::uint32_t fillfactor = 691;
constexpr std::uint32_t sort_in_tempdb = 692;
constexpr std::uint32_t ignore_dup_key = 693;
constexpr std::uint32_t statistics_norecompute = 694;
constexpr std::uint32_t online = 695;
constexpr std::uint32_t allow_row_locks = 696;
constexpr std::uint32_t allow_page_locks = 697;
constexpr std::uint32_t maxdop = 698;
constexpr std::uint32_t drop_existing = 699;
constexpr std::uint32_t unusable = 798;
constexpr std::uint32_t level2_pctfree = 878;
constexpr std::uint32_t disallow_reverse_scan = 879;
constexpr std::uint32_t page_split = 880;
constexpr std::uint32_t collect_statistics = 881;
constexpr std::uint32_t minpctused = 941;
constexpr std::uint32_t define = 989;
constexpr std::uint32_t pad_indexes = 987;
constexpr std::uint32_t padded = 988;
constexpr std::uint32_t where_not_null = 1002;
constexpr std::uint32_t data_compression = 1350;
constexpr std::uint32_t columnstore = 1376;
constexpr std::uint32_t spatial = 1394;
constexpr std::uint32_t tesselation_scheme = 1395;
constexpr std::uint32_t bounding_box = 1396;
constexpr std::uint32_t grids = 1397;
constexpr std::uint32_t cells_per_object = 1398;
}  // namespace index_rule_prop

// A value to store before asking.
struct stored {
    std::uint32_t property;
    bool flag;
    const char* text = nullptr;
};

TEST_F(KeysTest, IndexOptionsAreSettableAsTheirDatabaseAndOtherOptionsAllow) {
    struct editability_case {
        const char* what;
        std::uint32_t database;
        bool on_template;
        bool on_key_index;
        std::vector<stored> values;
        std::uint32_t property;
        bool allowed;
    };
    const std::vector<editability_case> cases = {
        {"columnstore refuses Unique",
         sql_server_2016,
         false,
         false,
         {{index_rule_prop::columnstore, true}},
         unique,
         false},
        {"columnstore refuses CLUSTERED",
         sql_server_2016,
         false,
         false,
         {{index_rule_prop::columnstore, true}},
         clustered,
         false},
        {"columnstore refuses FILLFACTOR",
         sql_server_2016,
         false,
         false,
         {{index_rule_prop::columnstore, true}},
         index_rule_prop::fillfactor,
         false},
        {"columnstore refuses IGNORE_DUP_KEY",
         sql_server_2016,
         false,
         false,
         {{index_rule_prop::columnstore, true}},
         index_rule_prop::ignore_dup_key,
         false},
        {"columnstore refuses Data Compression",
         sql_server_2016,
         false,
         false,
         {{index_rule_prop::columnstore, true}},
         index_rule_prop::data_compression,
         false},
        {"columnstore keeps MAXDOP",
         sql_server_2016,
         false,
         false,
         {{index_rule_prop::columnstore, true}},
         index_rule_prop::maxdop,
         true},
        {"columnstore refuses Spatial",
         sql_server_2016,
         false,
         false,
         {{index_rule_prop::columnstore, true}},
         index_rule_prop::spatial,
         false},
        {"a template follows the same rule",
         sql_server_2016,
         true,
         false,
         {{index_rule_prop::columnstore, true}},
         unique,
         false},
        {"auto grid refuses Bounding Box",
         sql_server_2016,
         false,
         false,
         {{index_rule_prop::spatial, true}, {index_rule_prop::tesselation_scheme, false, "geography_auto_grid"}},
         index_rule_prop::bounding_box,
         false},
        {"auto grid refuses Grids",
         sql_server_2016,
         false,
         false,
         {{index_rule_prop::spatial, true}, {index_rule_prop::tesselation_scheme, false, "GEOGRAPHY_AUTO_GRID"}},
         index_rule_prop::grids,
         false},
        {"a geometry grid takes a Bounding Box",
         sql_server_2016,
         false,
         false,
         {{index_rule_prop::spatial, true}, {index_rule_prop::tesselation_scheme, false, "GEOMETRY_GRID"}},
         index_rule_prop::bounding_box,
         true},
        {"no Tesselation Scheme without Spatial",
         sql_server_2016,
         false,
         false,
         {},
         index_rule_prop::tesselation_scheme,
         false},
        {"bitmap refuses REVERSE",
         oracle,
         false,
         false,
         {{index_rule_prop::bitmap, true}},
         index_rule_prop::reverse,
         false},
        {"bitmap refuses NOSORT",
         oracle,
         false,
         false,
         {{index_rule_prop::bitmap, true}},
         index_rule_prop::nosort,
         false},
        {"bitmap refuses COMPRESS",
         oracle,
         false,
         false,
         {{index_rule_prop::bitmap, true}},
         index_rule_prop::compress,
         false},
        {"no PREFIX LENGTH without COMPRESS", oracle, false, false, {}, index_rule_prop::prefix_length, false},
        {"PREFIX LENGTH with COMPRESS",
         oracle,
         false,
         false,
         {{index_rule_prop::compress, true}},
         index_rule_prop::prefix_length,
         true},
        {"PAD_INDEX with the default FILLFACTOR", sql_server, false, false, {}, index_rule_prop::pad_index, true},
        {"IGNORE_DUP_KEY needs Unique", sql_server, false, false, {}, index_rule_prop::ignore_dup_key, false},
        {"Where Not Null with Unique",
         sql_server,
         false,
         false,
         {{unique, true}},
         index_rule_prop::where_not_null,
         true},
        {"a clustered index includes no columns",
         sql_server,
         false,
         false,
         {{clustered, true}},
         index_rule_prop::included_columns,
         false},
        {"a non-unique DB2 index includes no columns", db2, false, false, {}, index_rule_prop::included_columns, false},
        {"a key's index is not sorted in tempdb", sql_server, false, true, {}, index_rule_prop::sort_in_tempdb, false},
        {"a plain index may be sorted in tempdb", sql_server, false, false, {}, index_rule_prop::sort_in_tempdb, true},
        {"PCTTHRESHOLD needs an IOT index", oracle, false, false, {}, index_rule_prop::pctthreshold, false},
        {"PCTTHRESHOLD on an IOT index",
         oracle,
         false,
         false,
         {{index_rule_prop::is_iot_index, true}},
         index_rule_prop::pctthreshold,
         true},
    };
    for (const editability_case& each : cases) {
        SCOPED_TRACE(each.what);
        nbx_test::object_test_model model;
        ASSERT_NE(model.useDatabase(each.database), nullptr);
        opf::object* t = model.create(type::table, nullptr, "T");
        opf::object* x = model.create(type::column, t, "X");
        opf::object* o = nullptr;
        if (each.on_template) {
            o = model.create(type::index_template, nullptr, "IT");
        } else if (each.on_key_index) {
            opf::object* k = model.create(type::key_constraint, t);
            ASSERT_TRUE(NBXKeyConstraint::addColumn(k, x));
            o = NBXKeyConstraint::index(k);
        } else {
            o = model.create(type::index, t);
        }
        ASSERT_NE(o, nullptr);
        for (const stored& value : each.values) {
            if (value.text != nullptr) {
                ASSERT_TRUE(model.set(o, value.property, opf::string_property(value.text)));
            } else {
                ASSERT_TRUE(model.set(o, value.property, opf::bool_property(value.flag)));
            }
        }
        model.commit();
        EXPECT_EQ(nbx::NBXObject::allowsPropToBeSet(o, each.property), each.allowed);
    }
}

TEST_F(KeysTest, SettingAnOptionClearsTheOptionsItMakesIllegal) {
    ASSERT_NE(m.useDatabase(sql_server_2016), nullptr);
    opf::object* index = plainIndex({a});
    ASSERT_TRUE(m.set(index, index_rule_prop::fillfactor, opf::short_property(80)));
    ASSERT_TRUE(m.set(index, index_rule_prop::data_compression, opf::short_property(2)));
    ASSERT_TRUE(m.set(index, index_rule_prop::maxdop, opf::short_property(4)));
    m.commit();
    const std::string before = m.bytes();
    ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(index, index_rule_prop::columnstore,
                                                                       opf::bool_property(true)));
    EXPECT_FALSE(index->has_local_property(index_rule_prop::fillfactor));
    EXPECT_FALSE(index->has_local_property(index_rule_prop::data_compression));
    EXPECT_TRUE(index->has_local_property(index_rule_prop::maxdop)) << "MAXDOP stays settable";
    m.model().undo();
    EXPECT_TRUE(sameModelBytes(m.bytes(), before)) << "one undo restores the model";

    nbx_test::object_test_model model;
    ASSERT_NE(model.useDatabase(oracle), nullptr);
    opf::object* t = model.create(type::table, nullptr, "T");
    opf::object* bitmap_index = model.create(type::index, t);
    ASSERT_TRUE(model.set(bitmap_index, unique, opf::bool_property(true)));
    ASSERT_TRUE(model.set(bitmap_index, index_rule_prop::reverse, opf::bool_property(true)));
    model.commit();
    ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(bitmap_index, index_rule_prop::bitmap,
                                                                       opf::bool_property(true)));
    EXPECT_FALSE(NBXIndexDomain::isUnique(bitmap_index)) << "Bitmap clears Unique";
    EXPECT_FALSE(bitmap_index->has_local_property(index_rule_prop::reverse));
}

TEST_F(KeysTest, UnstoredIndexOptionsReadTheirDatabasesDefault) {
    struct default_case {
        const char* what;
        std::uint32_t database;
        std::int32_t engine;  // of the table; -1 for none
        std::uint32_t property;
        std::string value;  // "" for no value
    };
    for (const default_case& each : {
             default_case{"DB2 PCTFREE", db2, -1, index_rule_prop::pctfree, "10"},
             default_case{"DB2 for z/OS PCTFREE", db2_zos, -1, index_rule_prop::pctfree, "0"},
             default_case{"Oracle PCTFREE", oracle, -1, index_rule_prop::pctfree, ""},
             default_case{"MySQL storage on engine 2", mysql, 2, index_rule_prop::storage_type, "1"},
             default_case{"MySQL storage on engine 9", mysql, 9, index_rule_prop::storage_type, "2"},
             // No default of its own on this engine: the index reads what its
             // default template reads (the model's engine, none: BTREE).
             default_case{"MySQL storage on engine 5", mysql, 5, index_rule_prop::storage_type, "1"},
             default_case{"PostgreSQL storage", postgresql, -1, index_rule_prop::storage_type, "1"},
             default_case{"SQL Server storage", sql_server, -1, index_rule_prop::storage_type, ""},
             default_case{"FILLFACTOR", sql_server, -1, index_rule_prop::fillfactor, "100"},
             default_case{"ALLOW_ROW_LOCKS", sql_server, -1, index_rule_prop::allow_row_locks, "True"},
             default_case{"Unique", sql_server, -1, unique, "False"},
             default_case{"PCTTHRESHOLD", oracle, -1, index_rule_prop::pctthreshold, "50"},
             default_case{"PAD_INDEX", sql_server, -1, index_rule_prop::pad_index, "False"},
             default_case{"SORT_IN_TEMPDB", sql_server, -1, index_rule_prop::sort_in_tempdb, "False"},
             default_case{"IGNORE_DUP_KEY", sql_server, -1, index_rule_prop::ignore_dup_key, "False"},
             default_case{"STATISTICS_NORECOMPUTE", sql_server, -1, index_rule_prop::statistics_norecompute, "False"},
             default_case{"ONLINE", sql_server, -1, index_rule_prop::online, "False"},
             default_case{"ALLOW_PAGE_LOCKS", sql_server, -1, index_rule_prop::allow_page_locks, "True"},
             default_case{"MAXDOP", sql_server, -1, index_rule_prop::maxdop, "0"},
             default_case{"DROP_EXISTING", sql_server, -1, index_rule_prop::drop_existing, "False"},
             default_case{"DATA_COMPRESSION", sql_server, -1, index_rule_prop::data_compression, "0"},
             default_case{"SQL Server COMPRESS", sql_server, -1, index_rule_prop::compress, "False"},
             default_case{"Oracle COMPRESS", oracle, -1, index_rule_prop::compress, "False"},
             default_case{"UNUSABLE", oracle, -1, index_rule_prop::unusable, "False"},
             default_case{"Oracle Define", oracle, -1, index_rule_prop::define, "True"},
             default_case{"DB2 Define", db2, -1, index_rule_prop::define, "True"},
             default_case{"DB2 LEVEL2 PCTFREE", db2, -1, index_rule_prop::level2_pctfree, "10"},
             default_case{"DB2 DISALLOW REVERSE SCANS", db2, -1, index_rule_prop::disallow_reverse_scan, "False"},
             default_case{"DB2 PAGE SPLIT", db2, -1, index_rule_prop::page_split, "0"},
             default_case{"DB2 COLLECT STATISTICS", db2, -1, index_rule_prop::collect_statistics, "0"},
             default_case{"DB2 MINPCTUSED", db2, -1, index_rule_prop::minpctused, "0"},
             default_case{"DB2 for z/OS Define", db2_zos, -1, index_rule_prop::define, "True"},
             default_case{"PostgreSQL FILLFACTOR", postgresql, -1, index_rule_prop::fillfactor, "100"},
         }) {
        SCOPED_TRACE(each.what);
        nbx_test::object_test_model model;
        ASSERT_NE(model.useDatabase(each.database), nullptr);
        opf::object* t = model.create(type::table, nullptr, "T");
        if (each.engine >= 0) {
            ASSERT_TRUE(model.set(t, index_rule_prop::engine, opf::int_property(each.engine)));
        }
        opf::object* index = model.create(type::index, t);
        model.commit();
        std::string read;
        const opf::value_ref value = index->read_property(each.property);
        if (value) value->to_string(read);
        EXPECT_EQ(read, each.value);
    }
}

TEST_F(KeysTest, PaddedAndSpatialGridsReadWhatTheyDependOn) {
    opf::object* index = plainIndex({a});
    ASSERT_TRUE(m.set(index, index_rule_prop::spatial, opf::bool_property(true)));
    ASSERT_TRUE(m.set(index, index_rule_prop::tesselation_scheme, opf::string_property("GEOGRAPHY_AUTO_GRID")));
    m.commit();
    EXPECT_EQ(nbx::NBXObject::intProp(index, index_rule_prop::cells_per_object), 12);
    EXPECT_FALSE(nbx::NBXObject::boolProp(index, index_rule_prop::padded, true));
    ASSERT_TRUE(m.set(m.root(), index_rule_prop::pad_indexes, opf::bool_property(true)));
    m.commit();
    EXPECT_TRUE(nbx::NBXObject::boolProp(index, index_rule_prop::padded, false)) << "the model pads its indexes";
}

TEST_F(KeysTest, ATableHasOneClusteredIndex) {
    opf::object* pk = key(NBXKeyConstraint::Primary, {a});
    opf::object* other = plainIndex({b});
    ASSERT_NE(other, nullptr);
    opf::object* pk_index = NBXKeyConstraint::index(pk);
    m.commit();
    ASSERT_TRUE(NBXIndexDomain::isClustered(pk_index)) << "a SQL Server primary-key index is clustered by default";
    const std::string before = m.bytes();
    ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(other, clustered, opf::bool_property(true)));
    EXPECT_FALSE(NBXIndexDomain::isClustered(pk_index));
    EXPECT_TRUE(pk_index->has_local_property(clustered)) << "it holds false, so it stays unclustered";
    EXPECT_EQ(table->child_at(type::index, 0), other) << "the clustered index stands first";
    EXPECT_EQ(nbx::NBXObject::stringProp(other, designator), "C,I1");
    expectValid();
    m.model().undo();
    EXPECT_TRUE(sameModelBytes(m.bytes(), before)) << "one undo restores the model";
}

TEST_F(KeysTest, AClusteredIndexOnASQLServerViewIsUniqueInTheNormalState) {
    for (const std::int16_t state : {std::int16_t{0}, std::int16_t{1}}) {
        SCOPED_TRACE("model state " + std::to_string(state));
        nbx_test::object_test_model model;
        opf::object* view = model.create(type::view, nullptr, "V");
        opf::object* index = model.create(type::index, view);
        ASSERT_TRUE(model.set(model.root(), model_state, opf::short_property(state)));
        model.commit();
        ASSERT_TRUE(opf::framework::instance().set_property_in_transaction(index, clustered, opf::bool_property(true)));
        EXPECT_EQ(NBXIndexDomain::isUnique(index), state == 0);
    }
}

TEST_F(KeysTest, AnIndexKeepsItsOwnMemberOrderOnlyWhereTheDatabaseAllows) {
    for (const std::uint32_t database : {sql_server, mysql, oracle}) {
        SCOPED_TRACE(database);
        nbx_test::object_test_model model;
        ASSERT_NE(model.useDatabase(database), nullptr);
        opf::object* t = model.create(type::table, nullptr, "T");
        opf::object* x = model.create(type::column, t, "X");
        opf::object* k = model.create(type::key_constraint, t);
        ASSERT_TRUE(NBXKeyConstraint::addColumn(k, x));
        model.commit();
        const bool allowed = database == oracle;
        EXPECT_EQ(opf::framework::instance().set_property_in_transaction(
                      NBXKeyConstraint::index(k), dont_sync_key_member_order, opf::bool_property(true)),
                  allowed);
        EXPECT_EQ(NBXIndex::syncMemberOrderWithKeyConstraint(NBXKeyConstraint::index(k)), !allowed);
    }
}

}  // namespace
}  // namespace keys_test
