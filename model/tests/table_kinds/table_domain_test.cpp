// The physical options of tables and table templates: which the model's
// database lets them carry, the options that follow when an option they
// hang on changes, their defaults, the validation of the organization and
// the period columns of system-versioned tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hooks/tables/table_domain.h"
#include "hooks/tables/table_domain_rules.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "validate_invariant.h"

namespace {

using nbx::NBXObject;
using nbx::tables::NBXTableDomain;
namespace type = nbx::meta_type;

namespace option {
constexpr std::uint32_t not_null = 38;
constexpr std::uint32_t logging = 127;
constexpr std::uint32_t tablespace = 131;
constexpr std::uint32_t cluster = 144;
constexpr std::uint32_t pctfree = 145;
constexpr std::uint32_t cache = 153;
constexpr std::uint32_t degree = 168;
constexpr std::uint32_t compress = 186;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t organization = 371;
constexpr std::uint32_t partitioning_type = 381;
constexpr std::uint32_t mapping_table = 432;
constexpr std::uint32_t overflow = 434;
constexpr std::uint32_t temporary = 530;
constexpr std::uint32_t engine = 597;
constexpr std::uint32_t row_format = 622;
constexpr std::uint32_t auto_increment_value = 623;
constexpr std::uint32_t average_row_length = 624;
constexpr std::uint32_t check_sum = 625;
constexpr std::uint32_t data_directory = 638;
constexpr std::uint32_t index_directory = 639;
constexpr std::uint32_t insert_method = 640;
constexpr std::uint32_t connection = 641;
constexpr std::uint32_t delay_key_write = 642;
constexpr std::uint32_t pack_keys = 643;
constexpr std::uint32_t use_iot_table_phys_props = 819;
constexpr std::uint32_t parallel = 827;
constexpr std::uint32_t hierarchy_name = 865;
constexpr std::uint32_t under_table = 866;
constexpr std::uint32_t allow_overflow = 885;
constexpr std::uint32_t in_table_spaces = 893;
constexpr std::uint32_t cycle = 894;
constexpr std::uint32_t distribute_by = 895;
constexpr std::uint32_t fill_factor = 968;
constexpr std::uint32_t audit = 982;
constexpr std::uint32_t system_versioned = 1385;
constexpr std::uint32_t history_table_name = 1386;
constexpr std::uint32_t history_table_schema = 1387;
constexpr std::uint32_t row_start_column = 1388;
constexpr std::uint32_t row_end_column = 1389;
constexpr std::uint32_t generated_always_as_row = 1390;
constexpr std::uint32_t model_state = 1351;
}  // namespace option

constexpr std::int16_t heap = 1, index_organized = 2, clustered = 4, key_sequence = 6;
constexpr std::int32_t myisam = 0, memory = 1, innodb = 2, merge = 3, federated = 8, ndb = 9;

// One value set before the question is asked.
struct setting {
    std::uint32_t property;
    char kind;  // 'b' Boolean, 's' Short, 'i' Integer, 't' text
    std::int32_t number = 0;
    const char* text = "";
};

std::unique_ptr<opf::abstract_property> valueOf(const setting& s) {
    switch (s.kind) {
    case 'b': return std::make_unique<opf::bool_property>(s.number != 0);
    case 's': return std::make_unique<opf::short_property>(static_cast<std::int16_t>(s.number));
    case 'i': return std::make_unique<opf::int_property>(s.number);
    default: return std::make_unique<opf::string_property>(s.text);
    }
}

class TableOptions : public ::testing::Test {
protected:
    opf::object* tableIn(std::uint32_t kind, std::uint32_t object_type = type::table) {
        if (kind != 0 && m.useDatabase(kind) == nullptr) return nullptr;
        return m.create(object_type, nullptr, "T");
    }
    bool apply(opf::object* o, const std::vector<setting>& settings) {
        for (const setting& s : settings) {
            if (!m.set(o, s.property, *valueOf(s))) return false;
        }
        return true;
    }
    bool set(opf::object* o, std::uint32_t property, const opf::abstract_property& value) {
        return m.set(o, property, value);
    }
    void expectValid() {
        m.commit();
        std::string report;
        EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << report;
    }

    nbx_test::object_test_model m;
};

TEST(TableOptionEditability, EachOptionFollowsTheDatabaseAndTheOptionsItHangsOn) {
    struct editability_case {
        const char* label;
        std::uint32_t kind;
        std::uint32_t object_type;
        std::vector<setting> settings;
        std::uint32_t property;
        bool allowed;
    };
    const std::uint32_t sqs = type::sql_server_2012, ora = type::oracle_11g, my = type::mysql_5_5,
                        db2 = type::db2_luw_9_7;
    const editability_case cases[] = {
        {"tablespace, MySQL NDB", my, type::table, {{option::engine, 'i', ndb}}, option::tablespace, true},
        {"tablespace, MySQL InnoDB", my, type::table, {{option::engine, 'i', innodb}}, option::tablespace, false},
        {"tablespace, Oracle temporary", ora, type::table, {{option::temporary, 'i', 1}}, option::tablespace, false},
        {"tablespace, Oracle", ora, type::table, {}, option::tablespace, true},
        {"tablespace, SQL Server", sqs, type::table, {}, option::tablespace, true},
        {"cluster, clustered", ora, type::table, {{option::organization, 's', clustered}}, option::cluster, true},
        {"cluster, heap", ora, type::table, {{option::organization, 's', heap}}, option::cluster, false},
        {"PCTFREE, DB2 key sequence",
         db2,
         type::table,
         {{option::organization, 's', key_sequence}},
         option::pctfree,
         true},
        {"PCTFREE, DB2 heap", db2, type::table, {{option::organization, 's', heap}}, option::pctfree, false},
        {"PCTFREE, SQL Server", sqs, type::table, {}, option::pctfree, true},
        {"PCTFREE, Oracle clustered",
         ora,
         type::table,
         {{option::organization, 's', clustered}},
         option::pctfree,
         false},
        {"LOGGING, Oracle temporary", ora, type::table, {{option::temporary, 'i', 2}}, option::logging, false},
        {"allow overflow, key sequence",
         sqs,
         type::table,
         {{option::organization, 's', key_sequence}},
         option::allow_overflow,
         true},
        {"allow overflow, heap", db2, type::table, {{option::organization, 's', heap}}, option::allow_overflow, false},
        {"degree, parallel", ora, type::table, {{option::parallel, 'b', 1}}, option::degree, true},
        {"degree, not parallel", ora, type::table, {}, option::degree, false},
        {"compress, index-organized",
         ora,
         type::table,
         {{option::organization, 's', index_organized}},
         option::compress,
         false},
        {"compress, heap", ora, type::table, {{option::organization, 's', heap}}, option::compress, true},
        {"mapping table, index-organized",
         ora,
         type::table,
         {{option::organization, 's', index_organized}},
         option::mapping_table,
         true},
        {"overflow, heap", ora, type::table, {}, option::overflow, false},
        {"IOT physical properties, index-organized",
         ora,
         type::table_template,
         {{option::organization, 's', index_organized}},
         option::use_iot_table_phys_props,
         true},
        {"row format, MyISAM", my, type::table, {{option::engine, 'i', myisam}}, option::row_format, true},
        {"check sum, InnoDB", my, type::table, {{option::engine, 'i', innodb}}, option::check_sum, false},
        {"auto increment, InnoDB",
         my,
         type::table,
         {{option::engine, 'i', innodb}},
         option::auto_increment_value,
         true},
        {"auto increment, Merge", my, type::table, {{option::engine, 'i', merge}}, option::auto_increment_value, false},
        {"insert method, Merge", my, type::table, {{option::engine, 'i', merge}}, option::insert_method, true},
        {"connection, Federated", my, type::table, {{option::engine, 'i', federated}}, option::connection, true},
        {"connection, Memory", my, type::table, {{option::engine, 'i', memory}}, option::connection, false},
        {"hierarchy name, relational table", db2, type::table, {}, option::hierarchy_name, false},
        // A supertable needs a typed table whose type extends another too.
        {"under table, hierarchy named, relational table",
         db2,
         type::table,
         {{option::hierarchy_name, 't', 0, "H"}},
         option::under_table,
         false},
        {"in table spaces, not partitioned", db2, type::table, {}, option::in_table_spaces, false},
        {"in table spaces, partitioned",
         db2,
         type::table,
         {{option::partitioning_type, 's', 1}},
         option::in_table_spaces,
         true},
        {"cycle, no table spaces", db2, type::table, {}, option::cycle, false},
        {"distribute by, table", db2, type::table, {}, option::distribute_by, true},
        {"distribute by, template", db2, type::table_template, {}, option::distribute_by, false},
        {"system versioned, SQL Server 2016", type::sql_server_2016, type::table, {}, option::system_versioned, true},
        {"system versioned, Azure", type::sql_server_azure, type::table, {}, option::system_versioned, true},
        {"system versioned, SQL Server 2012", sqs, type::table, {}, option::system_versioned, false},
        {"history table, versioned",
         type::sql_server_2019,
         type::table,
         {{option::system_versioned, 'b', 1}},
         option::history_table_name,
         true},
        {"history schema, not versioned", type::sql_server_2019, type::table, {}, option::history_table_schema, false},
        {"an option without a rule", sqs, type::table, {}, option::cache, true},
    };
    for (const editability_case& c : cases) {
        nbx_test::object_test_model m;
        ASSERT_NE(m.useDatabase(c.kind), nullptr) << c.label;
        opf::object* o = m.create(c.object_type, nullptr, "T");
        for (const setting& s : c.settings) ASSERT_TRUE(m.set(o, s.property, *valueOf(s))) << c.label;
        EXPECT_EQ(NBXTableDomain::allowsPropToBeSet(o, c.property), c.allowed) << c.label;
    }
}

TEST(TableOptionEditability, TheCentralRuleAsksTemplatesAndTypeTables) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(type::db2_luw_9_7), nullptr);
    for (const std::uint32_t t : {type::table_template, type::type_table}) {
        opf::object* o = m.create(t, nullptr, "T");
        EXPECT_FALSE(NBXObject::allowsPropToBeSet(o, option::cycle)) << t;
        EXPECT_EQ(NBXObject::allowsPropToBeSet(o, option::distribute_by), t == type::type_table) << t;
    }
}

TEST_F(TableOptions, LeavingClusterOrganizationReleasesTheSegmentAndDropsTheCluster) {
    opf::object* t = tableIn(type::oracle_11g);
    opf::object* cluster = m.create(type::cluster, nullptr, "CL");
    ASSERT_TRUE(set(t, option::tablespace, opf::string_property("USERS")));
    ASSERT_TRUE(set(t, option::organization, opf::short_property(clustered)));
    EXPECT_FALSE(t->has_local_property(option::tablespace)) << "a clustered table lives in its cluster's segment";
    EXPECT_TRUE(t->is_not_inheritable(option::tablespace));
    EXPECT_TRUE(t->is_not_inheritable(option::pctfree));
    ASSERT_TRUE(set(t, option::cluster, opf::reference_property(cluster)));

    ASSERT_TRUE(set(t, option::organization, opf::short_property(heap)));
    EXPECT_FALSE(t->has_local_property(option::cluster));
    EXPECT_TRUE(t->is_not_inheritable(option::cluster));
    for (const std::uint32_t segment : {option::tablespace, option::logging, option::pctfree}) {
        EXPECT_FALSE(t->is_not_inheritable(segment)) << segment;
    }
    expectValid();
}

TEST_F(TableOptions, IndexOrganizationDropsCompressAndOpensTheIndexOptions) {
    opf::object* t = tableIn(type::oracle_11g);
    ASSERT_TRUE(set(t, option::organization, opf::short_property(heap)));
    ASSERT_TRUE(set(t, option::compress, opf::bool_property(true)));
    EXPECT_TRUE(t->is_not_inheritable(option::mapping_table));
    ASSERT_TRUE(set(t, option::organization, opf::short_property(index_organized)));
    EXPECT_FALSE(t->has_local_property(option::compress));
    for (const std::uint32_t opened : {option::mapping_table, option::overflow}) {
        EXPECT_FALSE(t->is_not_inheritable(opened)) << opened;
        EXPECT_TRUE(NBXTableDomain::allowsPropToBeSet(t, opened)) << opened;
    }
    expectValid();
}

TEST_F(TableOptions, TheInnoDBEngineDropsTheMyISAMOptionsButKeepsAutoIncrement) {
    opf::object* t = tableIn(type::mysql_5_5);
    ASSERT_TRUE(set(t, option::engine, opf::int_property(myisam)));
    const std::uint32_t myisam_only[] = {option::row_format,     option::average_row_length, option::check_sum,
                                         option::data_directory, option::index_directory,    option::delay_key_write,
                                         option::pack_keys};
    for (const std::uint32_t p : myisam_only) ASSERT_TRUE(set(t, p, opf::int_property(1))) << p;
    ASSERT_TRUE(set(t, option::auto_increment_value, opf::int_property(100)));
    ASSERT_TRUE(set(t, option::engine, opf::int_property(innodb)));
    for (const std::uint32_t p : myisam_only) {
        EXPECT_FALSE(t->has_local_property(p)) << p;
        EXPECT_TRUE(t->is_not_inheritable(p)) << p;
    }
    EXPECT_TRUE(t->has_local_property(option::auto_increment_value));
    // Back to MyISAM, the options may be inherited again.
    ASSERT_TRUE(set(t, option::engine, opf::int_property(myisam)));
    for (const std::uint32_t p : myisam_only) EXPECT_FALSE(t->is_not_inheritable(p)) << p;
    expectValid();
}

TEST_F(TableOptions, ATablespaceAndTableSpacesExcludeEachOther) {
    opf::object* t = tableIn(type::db2_luw_9_7);
    opf::object* ts = m.create(type::tablespace, nullptr, "TS");
    auto spaces = [&] {
        opf::vector_property v;
        v.push_back(new opf::reference_property(ts));
        return v;
    };
    ASSERT_TRUE(set(t, option::tablespace, opf::reference_property(ts)));
    ASSERT_TRUE(set(t, option::in_table_spaces, spaces()));
    EXPECT_FALSE(t->has_local_property(option::tablespace));
    EXPECT_TRUE(t->is_not_inheritable(option::tablespace));
    ASSERT_TRUE(t->delete_property(option::in_table_spaces));
    EXPECT_FALSE(t->is_not_inheritable(option::tablespace));
    ASSERT_TRUE(set(t, option::tablespace, opf::reference_property(ts)));
    ASSERT_TRUE(set(t, option::in_table_spaces, spaces()));
    ASSERT_TRUE(set(t, option::tablespace, opf::reference_property(ts)));
    EXPECT_FALSE(t->has_local_property(option::in_table_spaces));
    expectValid();
}

TEST_F(TableOptions, AnOverflowSegmentExistsExactlyWhileOverflowIsOn) {
    opf::object* t = tableIn(type::oracle_11g);
    ASSERT_TRUE(set(t, option::organization, opf::short_property(index_organized)));
    ASSERT_TRUE(set(t, option::overflow, opf::bool_property(true)));
    EXPECT_EQ(t->num_children_of_type(type::overflow_storage), 1u);
    ASSERT_TRUE(set(t, option::overflow, opf::bool_property(true)));
    EXPECT_EQ(t->num_children_of_type(type::overflow_storage), 1u);
    // Leaving index organization takes OVERFLOW and its segment away.
    ASSERT_TRUE(set(t, option::organization, opf::short_property(heap)));
    EXPECT_FALSE(t->has_local_property(option::overflow));
    EXPECT_EQ(t->num_children_of_type(type::overflow_storage), 0u);
    expectValid();
}

TEST_F(TableOptions, TurningParallelOffDropsTheDegree) {
    opf::object* t = tableIn(type::oracle_11g);
    ASSERT_TRUE(set(t, option::parallel, opf::bool_property(true)));
    ASSERT_TRUE(set(t, option::degree, opf::long_property(4)));
    ASSERT_TRUE(t->delete_property(option::parallel));
    EXPECT_FALSE(t->has_local_property(option::degree));
    expectValid();
}

TEST_F(TableOptions, UnsetOptionsReadTheirDefaults) {
    struct default_case {
        std::uint32_t kind;
        std::uint32_t property;
        std::shared_ptr<opf::abstract_property> expected;  // null: no value
        std::int16_t organization = 0;                     // 0: the default template's
    };
    const default_case cases[] = {
        // A DB2 table has PCTFREE and Allow Overflow only when organized by key
        // sequence; the default table template makes new tables heaps.
        {type::db2_luw_9_7, option::pctfree, nullptr},
        {type::db2_luw_9_7, option::pctfree, std::make_shared<opf::long_property>(0), 6},
        // An Oracle table shows the effective PCTFREE of its segment.
        {type::oracle_11g, option::pctfree, std::make_shared<opf::long_property>(10)},
        {type::oracle_11g, option::cache, std::make_shared<opf::bool_property>(false)},
        {type::sql_server_2016, option::system_versioned, std::make_shared<opf::bool_property>(false)},
        {type::db2_luw_9_7, option::allow_overflow, nullptr},
        {type::db2_luw_9_7, option::allow_overflow, std::make_shared<opf::bool_property>(true), 6},
        {type::db2_luw_9_7, option::cycle, std::make_shared<opf::bool_property>(true)},
        {type::mysql_5_5, option::row_format, std::make_shared<opf::int_property>(5)},
        {type::sql_server_2012, option::fill_factor, std::make_shared<opf::short_property>(100)},
        {type::sql_server_2012, option::audit, std::make_shared<opf::short_property>(0)},
    };
    for (const default_case& c : cases) {
        nbx_test::object_test_model model;
        ASSERT_NE(model.useDatabase(c.kind), nullptr);
        opf::object* t = model.create(type::table, nullptr, "T");
        if (c.organization != 0) {
            ASSERT_TRUE(model.set(t, option::organization, opf::short_property(c.organization)));
        }
        const std::shared_ptr<opf::abstract_property> read = t->get_property(c.property);
        if (c.expected == nullptr) {
            EXPECT_EQ(read, nullptr) << c.property;
            continue;
        }
        ASSERT_NE(read, nullptr) << c.property;
        EXPECT_TRUE(read->equals(c.expected.get())) << c.property;
        // A property marked not inheritable has no default either.
        ASSERT_TRUE(t->set_not_inheritable(c.property, true));
        EXPECT_EQ(t->get_property(c.property), nullptr) << c.property;
    }
}

TEST_F(TableOptions, AClusterOrCompressThatTheOrganizationRefusesIsInvalid) {
    struct validation_case {
        std::int16_t organization;
        std::uint32_t property;
        bool valid;
    };
    const validation_case cases[] = {
        {heap, option::cluster, false},
        {clustered, option::cluster, true},
        {index_organized, option::compress, false},
        {heap, option::compress, true},
    };
    for (const validation_case& c : cases) {
        nbx_test::object_test_model model;
        opf::object* templ = model.create(type::table_template, nullptr, "TT");
        opf::object* cluster = model.create(type::cluster, nullptr, "CL");
        ASSERT_TRUE(model.set(templ, option::organization, opf::short_property(c.organization)));
        // Set after the organization: nothing re-decides it.
        if (c.property == option::cluster) {
            ASSERT_TRUE(model.set(templ, option::cluster, opf::reference_property(cluster)));
        } else {
            ASSERT_TRUE(model.set(templ, option::compress, opf::bool_property(true)));
        }
        model.commit();
        std::string report;
        EXPECT_EQ(nbx_test::allValidateHooksPass(model.model(), &report), c.valid) << report;
    }
}

TEST_F(TableOptions, TwoOverflowSegmentsAreInvalid) {
    opf::object* t = tableIn(type::oracle_11g);
    ASSERT_NE(m.create(type::overflow_storage, t), nullptr);
    expectValid();
    ASSERT_NE(m.create(type::overflow_storage, t), nullptr);
    m.commit();
    EXPECT_FALSE(nbx_test::allValidateHooksPass(m.model()));
}

TEST_F(TableOptions, ATableAskingForOverflowGetsItsSegmentWhenTheModelBecomesOracle) {
    struct conversion_case {
        std::uint32_t old_kind;
        std::uint32_t new_kind;
        bool overflow;
        std::size_t segments;
    };
    const conversion_case cases[] = {
        {type::sql_server_2012, type::oracle_11g, true, 1},
        {type::sql_server_2012, type::oracle_11g, false, 0},
        {type::oracle_8i, type::oracle_11g, true, 0},
        {type::oracle_11g, type::sql_server_2012, true, 0},
    };
    for (const conversion_case& c : cases) {
        nbx_test::object_test_model model;
        opf::object* t = model.create(type::table, nullptr, "T");
        model.begin();
        if (c.overflow) {
            ASSERT_TRUE(t->set_property(option::overflow, opf::bool_property(true)));
        }
        // A table from a database without overflow segments has none.
        if (opf::object* segment = t->child_at(type::overflow_storage, 0)) {
            ASSERT_TRUE(opf::framework::instance().delete_object(segment));
        }
        ASSERT_TRUE(NBXTableDomain::onDatabaseChanged(t, c.new_kind, c.old_kind));
        EXPECT_EQ(t->num_children_of_type(type::overflow_storage), c.segments) << c.old_kind << " to " << c.new_kind;
    }
}

class SystemVersioning : public TableOptions {
protected:
    opf::object* periodColumn(std::uint32_t end) const { return NBXObject::referenceProp(table, end); }
    std::vector<std::string> columnNames() const {
        std::vector<opf::object*> columns;
        opf::children_by_type(table, columns, type::column);
        std::vector<std::string> names;
        for (const opf::object* c : columns) names.push_back(opf::object_name(c));
        return names;
    }

    opf::object* table = tableIn(type::sql_server_2016);
};

TEST_F(SystemVersioning, TurningItOnCreatesThePeriodColumns) {
    ASSERT_TRUE(set(table, option::system_versioned, opf::bool_property(true)));
    EXPECT_EQ(columnNames(), (std::vector<std::string>{"SysStartTime", "SysEndTime"}));
    struct end_case {
        std::uint32_t end;
        std::int16_t marker;
    };
    for (const end_case& e : {end_case{option::row_start_column, 1}, end_case{option::row_end_column, 2}}) {
        const opf::object* column = periodColumn(e.end);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(NBXObject::shortProp(column, option::generated_always_as_row, 0), e.marker);
        EXPECT_TRUE(NBXObject::boolProp(column, option::not_null, false));
        const opf::object* datatype = NBXObject::referenceProp(column, option::datatype);
        ASSERT_NE(datatype, nullptr);
        EXPECT_EQ(opf::object_name(datatype), "datetime2");
    }
    expectValid();
}

TEST_F(SystemVersioning, ExistingColumnsOfThoseNamesAreReusedInAnyCase) {
    opf::object* start = m.create(type::column, table, "sysstarttime");
    opf::object* end = m.create(type::column, table, "SYSENDTIME");
    ASSERT_TRUE(set(table, option::system_versioned, opf::bool_property(true)));
    EXPECT_EQ(periodColumn(option::row_start_column), start);
    EXPECT_EQ(periodColumn(option::row_end_column), end);
    EXPECT_EQ(columnNames(), (std::vector<std::string>{"sysstarttime", "SYSENDTIME"}));
    expectValid();
}

TEST_F(SystemVersioning, TurningItOffReleasesTheColumnsButKeepsThem) {
    ASSERT_TRUE(set(table, option::system_versioned, opf::bool_property(true)));
    ASSERT_TRUE(set(table, option::history_table_name, opf::string_property("T_History")));
    opf::object* start = periodColumn(option::row_start_column);
    for (const bool delete_flag : {false, true}) {
        if (delete_flag) {
            ASSERT_TRUE(set(table, option::system_versioned, opf::bool_property(true)));
            ASSERT_TRUE(table->delete_property(option::system_versioned));
        } else {
            ASSERT_TRUE(set(table, option::system_versioned, opf::bool_property(false)));
        }
        EXPECT_EQ(periodColumn(option::row_start_column), nullptr) << delete_flag;
        EXPECT_EQ(periodColumn(option::row_end_column), nullptr) << delete_flag;
        EXPECT_FALSE(start->has_local_property(option::generated_always_as_row)) << delete_flag;
        EXPECT_FALSE(table->has_local_property(option::history_table_name)) << delete_flag;
        EXPECT_EQ(columnNames().size(), 2u) << delete_flag;
    }
    expectValid();
}

TEST_F(SystemVersioning, OnlyNormalEditingCreatesColumns) {
    ASSERT_TRUE(set(m.root(), option::model_state, opf::short_property(nbx::NBXModel::Merging)));
    ASSERT_TRUE(set(table, option::system_versioned, opf::bool_property(true)));
    EXPECT_TRUE(columnNames().empty());
    EXPECT_EQ(periodColumn(option::row_start_column), nullptr);
}

TEST_F(SystemVersioning, OneUndoRestoresTheModelByteIdentical) {
    m.commit();
    const std::string before = m.bytes();
    {
        opf::transaction_object edit(&m.model(), "Set System Versioned");
        ASSERT_TRUE(table->set_property(option::system_versioned, opf::bool_property(true)));
        ASSERT_TRUE(edit.commit());
    }
    ASSERT_EQ(columnNames().size(), 2u);
    m.model().undo();
    const std::string after = m.bytes();
    // The id counter (bytes 16 to 19) keeps counting; all else is as before.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 16), before.substr(0, 16));
    EXPECT_EQ(after.substr(20), before.substr(20));
}

TEST(TableOptionRules, TheRuleTableRunsItsRulesInOrder) {
    using nbx::NBXPropertyDependency::mutually_exclusive_dependency_rule;
    using nbx::NBXPropertyDependency::rule;
    using nbx::NBXPropertyDependency::simple_dependency_rule;
    auto describe = [](const rule* r) -> std::string {
        if (const auto* s = dynamic_cast<const simple_dependency_rule*>(r)) return std::to_string(s->dependent());
        if (const auto* e = dynamic_cast<const mutually_exclusive_dependency_rule*>(r))
            return "not " + std::to_string(e->dependent());
        if (dynamic_cast<const nbx::tables::physical_prop_dependency_rule*>(r) != nullptr) return "physical";
        if (dynamic_cast<const nbx::tables::table_storage_dependency_rule*>(r) != nullptr) return "storage";
        if (dynamic_cast<const nbx::tables::overflow_dependency_rule*>(r) != nullptr) return "overflow";
        if (dynamic_cast<const nbx::tables::sqs_system_versioned_columns_dependency_rule*>(r) != nullptr)
            return "period columns";
        return "?";
    };
    struct trigger_rules {
        std::uint32_t trigger;
        std::vector<std::string> rules;
    };
    const trigger_rules expected[] = {
        {131, {"not 893"}},
        {236, {"865"}},
        {371, {"144", "434", "432", "186", "physical", "storage", "885", "145"}},
        {434, {"overflow"}},
        {530, {"131"}},
        {597, {"623", "624", "625", "641", "638", "639", "642", "640", "643", "622"}},
        {827, {"168"}},
        {865, {"866"}},
        {866, {"865"}},
        {893, {"not 131"}},
        {1385, {"1386", "1387", "period columns"}},
    };
    const auto& table = nbx::tables::tableDomainRules();
    std::vector<std::uint32_t> triggers;
    for (const trigger_rules& e : expected) {
        triggers.push_back(e.trigger);
        std::vector<std::string> listed;
        for (const rule* r : table.rules_of(e.trigger)) listed.push_back(describe(r));
        EXPECT_EQ(listed, e.rules) << e.trigger;
    }
    EXPECT_EQ(table.triggers(), triggers);
}

}  // namespace
