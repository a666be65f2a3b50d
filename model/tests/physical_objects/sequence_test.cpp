// Sequences show the defaults of their database family, SQL Server bounds
// follow the datatype, PostgreSQL's descending minimum follows the server
// version, and the two shapes convert into each other without overflowing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "hooks/database_objects/oracle_sequence_domain.h"
#include "hooks/database_objects/psql_rule.h"
#include "hooks/database_objects/psql_sequence_domain.h"
#include "hooks/database_objects/sequence_conversion.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/meta_filter.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

namespace type = nbx::meta_type;
using nbx::database_objects::NBXOracleSequence;
using nbx::database_objects::NBXPSQLRule;
using nbx::database_objects::NBXPSQLSequenceDomain;

constexpr std::uint32_t sequence_test_oracle_11g = 62;
constexpr std::uint32_t db2_luw_97 = 252;
constexpr std::uint32_t sequence_test_db2_zos_9 = 230;
constexpr std::uint32_t sql_server_2012 = 306;
constexpr std::uint32_t sequence_test_postgres_96 = 354;
constexpr std::uint32_t sequence_test_postgres_10 = 355;

constexpr std::int64_t int64_max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64_min = std::numeric_limits<std::int64_t>::min();

// The effective value as the text "none" or its number, so a table can hold both.
std::string realText(const opf::object* o, std::uint32_t id) {
    const opf::value_ref v = o->read_property(id);
    const double* d = v.as<double>();
    if (d == nullptr) return "none";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", *d);
    return buffer;
}

std::string wholeText(const opf::object* o, std::uint32_t id) {
    const opf::value_ref v = o->read_property(id);
    if (const std::int64_t* i = v.as<std::int64_t>()) return std::to_string(*i);
    if (const opf::long_int* l = v.as<opf::long_int>()) return std::to_string(l->v);
    return "none";
}

struct sequence_row {
    std::uint32_t kind;
    const char* label;
    double increment;        // 0: none set
    double start;            // 0: none set
    const char* min_value;   // 136
    const char* max_value;   // 137
    const char* start_with;  // 142
    const char* cache_size;  // 141
};

TEST(SequenceDefaults, FollowTheFamilyAndTheDirection) {
    const sequence_row rows[] = {
        {sequence_test_oracle_11g, "Oracle descending", -1, 0, "-1e+26", "-1", "-1", "none"},
        {sequence_test_oracle_11g, "Oracle ascending", 5, 0, "1", "1e+27", "1", "none"},
        {db2_luw_97, "DB2 descending with start", -1, -10, "-1e+26", "-10", "-10", "20"},
        {db2_luw_97, "DB2 descending", -1, 0, "-1e+26", "-1", "-1", "20"},
        {db2_luw_97, "DB2 ascending", 0, 0, "1", "9.2233720368547779e+18", "1", "20"},
        {sequence_test_db2_zos_9, "DB2 z/OS ascending", 0, 0, "1", "none", "1", "20"},
    };
    for (const sequence_row& r : rows) {
        nbx_test::kind_model k(r.kind);
        opf::object* s = k.m.create(type::sequence, nullptr, "S");
        ASSERT_NE(s, nullptr) << r.label;
        if (r.increment != 0) {
            ASSERT_TRUE(k.m.set(s, 138, opf::double_property(r.increment))) << r.label;
        }
        if (r.start != 0) {
            ASSERT_TRUE(k.m.set(s, 142, opf::double_property(r.start))) << r.label;
        }
        EXPECT_EQ(realText(s, 136), r.min_value) << r.label;
        EXPECT_EQ(realText(s, 137), r.max_value) << r.label;
        EXPECT_EQ(realText(s, 142), r.start_with) << r.label;
        EXPECT_EQ(realText(s, 141), r.cache_size) << r.label;
        EXPECT_FALSE(s->has_local_property(136)) << r.label << ": a default is shown, never stored";
    }
}

TEST(SequenceDefaults, TheDB2MaximumIsTheDoubleJustAbove2To63) {
    nbx_test::kind_model k(db2_luw_97);
    opf::object* s = k.m.create(type::sequence, nullptr, "S");
    double max = 0;
    std::uint64_t bits = 0;
    const opf::value_ref v = s->read_property(137);
    ASSERT_NE(v.as<double>(), nullptr);
    max = *v.as<double>();
    std::memcpy(&bits, &max, sizeof bits);
    EXPECT_EQ(bits, 0x43E0000000000001ULL);
}

TEST(SequenceDefaults, DB2TakesTheIntegerTypeAndSqlServerBigint) {
    for (const auto& [kind, name] : {std::pair<std::uint32_t, const char*>{db2_luw_97, "INTEGER"},
                                     {sequence_test_db2_zos_9, "INTEGER"},
                                     {sql_server_2012, "bigint"}}) {
        nbx_test::kind_model k(kind);
        opf::object* s = k.m.create(type::sequence, nullptr, "S");
        opf::object* expected = k.typeNamed(name);
        ASSERT_NE(expected, nullptr) << name;
        EXPECT_EQ(nbx::NBXObject::referenceProp(s, 236), expected) << name;
    }
    nbx_test::kind_model oracle(sequence_test_oracle_11g);
    EXPECT_EQ(nbx::NBXObject::referenceProp(oracle.m.create(type::sequence, nullptr, "S"), 236), nullptr);
}

TEST(SqlServerSequence, BoundsFollowTheDatatype) {
    struct row {
        const char* datatype;
        std::int32_t precision;  // 0: none set
        const char* minimum;
        const char* maximum;
    };
    const row rows[] = {
        {"tinyint", 0, "0", "255"},
        {"smallint", 0, "-32768", "32767"},
        {"int", 0, "-2147483648", "2147483647"},
        {"bigint", 0, "-9223372036854775808", "9223372036854775807"},
        {"numeric", 5, "-99999", "99999"},
        {"decimal", 18, "-999999999999999999", "999999999999999999"},
        {"decimal", 0, "-999999999999999999", "999999999999999999"},  // precision 18 by default
        {"numeric", 19, "-1", "1"},
        {"float", 0, "-1", "1"},
    };
    for (const row& r : rows) {
        nbx_test::kind_model k(sql_server_2012);
        opf::object* s = k.m.create(type::sequence, nullptr, "S");
        ASSERT_TRUE(k.setType(s, r.datatype)) << r.datatype;
        if (r.precision != 0) {
            ASSERT_TRUE(k.m.set(s, 232, opf::long_property(r.precision))) << r.datatype;
        }
        EXPECT_EQ(wholeText(s, 1336), r.minimum) << r.datatype;
        EXPECT_EQ(wholeText(s, 1335), r.minimum) << r.datatype;
        EXPECT_EQ(wholeText(s, 1337), r.maximum) << r.datatype;
    }
}

TEST(SqlServerSequence, OtherDefaults) {
    nbx_test::kind_model k(sql_server_2012);
    opf::object* s = k.m.create(type::sequence, nullptr, "S");
    EXPECT_EQ(wholeText(s, 1338), "1");
    EXPECT_EQ(wholeText(s, 1339), "3");
    EXPECT_TRUE(nbx::NBXObject::boolProp(s, 1355, false));
    ASSERT_TRUE(k.m.set(s, 1336, opf::long_long_property(7)));
    EXPECT_EQ(wholeText(s, 1335), "7");
}

TEST(PostgresSequence, DefaultsFollowDirectionAndServerVersion) {
    struct row {
        std::uint32_t kind;
        std::int64_t increment;  // 0: none set
        std::int64_t min_value, max_value, start_value;
    };
    const row rows[] = {
        {sequence_test_postgres_96, 0, 1, int64_max, 1},
        {sequence_test_postgres_96, -1, int64_min + 1, -1, -1},
        {sequence_test_postgres_10, -1, int64_min, -1, -1},
        {sequence_test_postgres_10, 3, 1, int64_max, 1},
    };
    for (const row& r : rows) {
        nbx_test::kind_model k(r.kind);
        opf::object* s = k.m.create(type::pgsql_sequence, nullptr, "S");
        ASSERT_NE(s, nullptr);
        if (r.increment != 0) {
            ASSERT_TRUE(k.m.set(s, 909, opf::long_long_property(r.increment)));
        }
        EXPECT_EQ(wholeText(s, 907), std::to_string(r.min_value)) << r.kind << " " << r.increment;
        EXPECT_EQ(wholeText(s, 908), std::to_string(r.max_value)) << r.kind << " " << r.increment;
        EXPECT_EQ(wholeText(s, 912), std::to_string(r.start_value)) << r.kind << " " << r.increment;
        EXPECT_EQ(wholeText(s, 911), "1");
        EXPECT_FALSE(nbx::NBXObject::boolProp(s, 910, true));
    }
}

TEST(SequenceConversion, DoublesTruncateTowardZeroAndHugeBoundsStayInRange) {
    struct row {
        double value;
        std::int64_t expected;
    };
    for (const row r : {row{2.9, 2}, row{-2.9, -2}, row{1.0E27, int64_max}, row{-1.0E26, -int64_max},
                        row{9223372036854777856.0, int64_max}, row{-9223372036854775808.0, -int64_max},
                        row{9223372036854774784.0, 9223372036854774784}}) {
        std::int64_t out = 0;
        ASSERT_TRUE(nbx::database_objects::sequence_conversion::boundAsInt64(r.value, out)) << r.value;
        EXPECT_EQ(out, r.expected) << r.value;
    }
    std::int64_t untouched = 5;
    EXPECT_FALSE(nbx::database_objects::sequence_conversion::boundAsInt64(std::nan(""), untouched));
    EXPECT_EQ(untouched, 5);
}

TEST(SequenceConversion, AnOracleSequenceBecomesAPostgresSequenceWithItsOwnValuesOnly) {
    nbx_test::kind_model k(sequence_test_oracle_11g);
    opf::object* schema = k.m.create(type::schema, nullptr, "APP");
    opf::object* s = k.m.create(type::sequence, nullptr, "ORDERS_SEQ");
    ASSERT_TRUE(k.m.set(s, 54, opf::reference_property(schema)));
    ASSERT_TRUE(k.m.set(s, 138, opf::double_property(2.9)));
    ASSERT_TRUE(k.m.set(s, 137, opf::double_property(1.0E27)));
    ASSERT_TRUE(k.m.set(s, 140, opf::bool_property(true)));
    const opf::meta_filter_ptr filter = nbx::NBXModel::shouldBeInModelFilter(sequence_test_postgres_10);
    ASSERT_TRUE(NBXOracleSequence::convertToPSQLSequence(s, *filter));
    opf::object* pg = opf::child_by_name(k.m.root(), "ORDERS_SEQ", type::pgsql_sequence);
    ASSERT_NE(pg, nullptr);
    EXPECT_EQ(nbx::NBXObject::referenceProp(pg, 54), schema);
    EXPECT_EQ(wholeText(pg, 909), "2");
    EXPECT_EQ(wholeText(pg, 908), std::to_string(int64_max));
    EXPECT_FALSE(pg->has_local_property(907)) << "a default of the source is not copied";
    EXPECT_FALSE(pg->has_local_property(912));
    EXPECT_EQ(s->state(), opf::state_normal) << "the source stays";
    EXPECT_EQ(realText(s, 138), "2.8999999999999999");
}

TEST(SequenceConversion, APostgresSequenceBecomesASequenceAndAFilterThatRefusesDoesNothing) {
    nbx_test::kind_model k(sequence_test_postgres_10);
    opf::object* s = k.m.create(type::pgsql_sequence, nullptr, "S");
    ASSERT_TRUE(k.m.set(s, 909, opf::long_long_property(-3)));
    ASSERT_TRUE(k.m.set(s, 907, opf::long_long_property(int64_min)));
    ASSERT_TRUE(NBXPSQLSequenceDomain::convertToOracleSequence(
        s, *nbx::NBXModel::shouldBeInModelFilter(sequence_test_postgres_10)));
    EXPECT_EQ(opf::child_by_name(k.m.root(), "S", type::sequence), nullptr) << "PostgreSQL holds no Sequence";
    ASSERT_TRUE(NBXPSQLSequenceDomain::convertToOracleSequence(
        s, *nbx::NBXModel::shouldBeInModelFilter(sequence_test_oracle_11g)));
    opf::object* converted = opf::child_by_name(k.m.root(), "S", type::sequence);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(realText(converted, 138), "-3");
    EXPECT_EQ(realText(converted, 136), "-9.2233720368547758e+18");
}

TEST(PostgresRule, InsteadDefaultsToFalseAndARuleWithoutEventIsIncomplete) {
    nbx_test::kind_model k(sequence_test_postgres_10);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    opf::object* rule = k.m.create(type::pgsql_rule, table, "R");
    ASSERT_NE(rule, nullptr);
    EXPECT_FALSE(nbx::NBXObject::boolProp(rule, 1017, true));
    EXPECT_TRUE(NBXPSQLRule::isPSQLRule(rule));
    EXPECT_FALSE(NBXPSQLRule::isRuleComplete(rule, nullptr));
    std::string message = "earlier";
    EXPECT_FALSE(nbx::NBXObject::isComplete(rule, &message, false));
    EXPECT_EQ(message, "earlier\nNo event has been specified for Rule  T.R.");
    ASSERT_TRUE(k.m.set(rule, 1015, opf::int_property(3)));
    EXPECT_TRUE(NBXPSQLRule::isRuleComplete(rule, nullptr));
}

}  // namespace
