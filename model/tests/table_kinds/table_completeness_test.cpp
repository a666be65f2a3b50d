// What a table needs to be complete, per database kind, and the columns
// found by the built-in type of their datatype.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/tables/table.h"
#include "hooks/tables/table_or_mview.h"
#include "hooks/tables/table_or_view_domain.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::NBXObject;
using nbx::tables::NBXTable;
using nbx::tables::NBXTableOrMView;
namespace type = nbx::meta_type;

constexpr std::uint32_t comment = 39;
constexpr std::uint32_t schema = 54;
constexpr std::uint32_t table_completeness_test_type_kind = 227;
constexpr std::uint32_t table_completeness_test_datatype = 236;
constexpr std::uint32_t cluster = 144;
constexpr std::uint32_t organization = 371;
constexpr std::uint32_t cluster_columns = 431;
constexpr std::uint32_t oid_column_name = 867;
constexpr std::uint32_t datatype_length = 874;
constexpr std::uint32_t distribute_by = 895;
constexpr std::uint32_t distribution_key_columns = 896;
constexpr std::uint32_t table_type = 304;

constexpr std::uint32_t sql_server_2008 = 306;
constexpr std::uint32_t oracle = 62;
constexpr std::uint32_t db2_luw = 210;

opf::object* builtin(nbx_test::object_test_model& m, const std::string& name) {
    return opf::child_by_name(m.root(), name, type::type, true);
}

opf::object* typedColumn(nbx_test::object_test_model& m, opf::object* table, const std::string& name,
                         opf::object* of_type) {
    opf::object* column = m.create(type::column, table, name);
    if (column != nullptr && of_type != nullptr) {
        EXPECT_TRUE(m.set(column, table_completeness_test_datatype, opf::reference_property(of_type)));
    }
    return column;
}

// The complete text and the answer without a text, which must agree.
std::string reasons(opf::object* table) {
    std::string text;
    const bool complete = NBXTable::isComplete(table, &text);
    EXPECT_EQ(complete, text.empty()) << text;
    EXPECT_EQ(NBXTable::isComplete(table, nullptr), complete);
    return text;
}

TEST(TableCompleteness, SqlServerRefusesASecondTimestampAndACommentWithoutSchema) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(sql_server_2008), nullptr);
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* timestamp = builtin(m, "timestamp");
    ASSERT_NE(timestamp, nullptr);
    typedColumn(m, table, "V1", timestamp);
    m.commit();
    EXPECT_EQ(reasons(table), "") << "one timestamp column is fine";

    typedColumn(m, table, "V2", timestamp);
    typedColumn(m, table, "V3", timestamp);
    ASSERT_TRUE(m.set(table, comment, opf::string_property("about T")));
    m.commit();
    EXPECT_EQ(reasons(table),
              "Table T has more than one timestamp column.\n"
              "To generate a Comment for Table T, it needs to be assigned a Schema.");

    opf::object* owner = m.create(type::schema, nullptr, "dbo");
    ASSERT_NE(owner, nullptr);
    ASSERT_TRUE(m.set(table, schema, opf::reference_property(owner)));
    m.commit();
    EXPECT_EQ(reasons(table), "Table T has more than one timestamp column.") << "the schema answers the comment";
}

TEST(TableCompleteness, ATableWithoutColumnsIsIncompleteThroughTheDispatch) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    m.commit();
    std::string text;
    EXPECT_FALSE(NBXObject::isComplete(table, &text, false));
    EXPECT_EQ(text, "Table T does not have any Columns.");
    ASSERT_NE(m.create(type::column, table, "ID"), nullptr);
    m.commit();
    EXPECT_TRUE(NBXObject::isComplete(table, nullptr, false));
}

TEST(TableCompleteness, OracleOrganisationNeedsItsClusterOrItsKey) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(oracle), nullptr);
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* id = m.create(type::column, table, "ID");
    ASSERT_TRUE(m.set(table, organization, opf::short_property(4)));
    m.commit();
    EXPECT_EQ(reasons(table),
              "Clustered Table T has not been assigned a cluster.\n"
              "Clustered Table T has not been assigned any cluster columns.");

    opf::object* c = m.create(type::cluster, nullptr, "CL");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(m.set(table, cluster, opf::reference_property(c)));
    opf::vector_property columns;
    columns.push_back(new opf::reference_property(id));
    ASSERT_TRUE(m.set(table, cluster_columns, columns));
    m.commit();
    EXPECT_EQ(reasons(table), "");

    // Index organisation brings its primary key; without it (as a file may
    // hold) the table is incomplete.
    ASSERT_TRUE(m.set(table, organization, opf::short_property(2)));
    m.commit();
    opf::object* key = nbx::tables::NBXTableOrViewDomain::pkConstraint(table);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(reasons(table), "");
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(key));
    m.commit();
    const std::string text = reasons(table);
    EXPECT_NE(text.find("Index organized Table T does not have a primary key."), std::string::npos) << text;
}

TEST(TableCompleteness, Db2NamesWhatItsOrganisationAndDistributionMiss) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(db2_luw), nullptr);
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* id = m.create(type::column, table, "ID");
    ASSERT_TRUE(m.set(table, distribute_by, opf::short_property(2)));
    m.commit();
    EXPECT_EQ(reasons(table), "") << "distribution by replication needs no key";

    ASSERT_TRUE(m.set(table, distribute_by, opf::short_property(1)));
    ASSERT_TRUE(m.set(table, organization, opf::short_property(5)));
    m.commit();
    EXPECT_EQ(reasons(table),
              "Table T is distributed by HASH, but does not have a distribution key defined.\n"
              "Table  T is organized by Dimension, but does not have any Dimensions defined");

    opf::vector_property key;
    key.push_back(new opf::reference_property(id));
    ASSERT_TRUE(m.set(table, distribution_key_columns, key));
    ASSERT_TRUE(m.set(table, organization, opf::short_property(6)));
    m.commit();
    EXPECT_EQ(reasons(table), "Table  T is organized by Key Sequence, but does not have any Key Sequences defined");
    ASSERT_NE(m.create(type::key_sequence, table), nullptr);
    m.commit();
    EXPECT_EQ(reasons(table), "");
}

TEST(TableCompleteness, ATypedDb2TableNeedsItsTypeAndItsObjectIdentifierColumnName) {
    nbx_test::object_test_model m;
    ASSERT_NE(m.useDatabase(db2_luw), nullptr);
    opf::object* table = m.create(type::table, nullptr, "T");
    // Becoming typed takes a table's own columns away: the column comes after.
    ASSERT_TRUE(m.set(table, table_type, opf::short_property(1)));
    ASSERT_NE(m.create(type::column, table, "ID"), nullptr);
    m.commit();
    EXPECT_EQ(reasons(table),
              "Table T is an Object type, but has not been assigned a datatype.\n"
              "Table T has not been given an OID Column Name");
    ASSERT_TRUE(m.set(table, oid_column_name, opf::string_property("OID")));
    opf::object* object_type = m.create(type::type, nullptr, "PERSON_T");
    ASSERT_TRUE(m.set(object_type, table_completeness_test_type_kind, opf::int_property(2)));
    // Typed by it, the table's columns are the Type's attributes.
    ASSERT_NE(m.create(type::type_attribute, object_type, "ID"), nullptr);
    ASSERT_TRUE(m.set(table, table_completeness_test_datatype, opf::reference_property(object_type)));
    m.commit();
    EXPECT_EQ(reasons(table), "");
}

TEST(TableBuiltinColumns, LargeValueColumnsAreFoundThroughAliasesAndMaxLengths) {
    struct large_value_case {
        const char* builtin;
        std::int64_t length;  // 0: none
        bool through_alias;
        bool large;
    };
    const large_value_case cases[] = {
        {"text", 0, false, true},       {"ntext", 0, false, true},     {"image", 0, false, true},
        {"xml", 0, false, true},        {"varchar", -1, false, true},  {"nvarchar", -1, true, true},
        {"varbinary", -1, false, true}, {"varchar", 50, false, false}, {"char", -1, false, false},
        {"int", 0, true, false},        {"nchar", -1, false, false},   {"nvarchar", 4000, true, false},
        {"VARBINARY", -1, false, true},
    };
    for (const large_value_case& c : cases) {
        nbx_test::object_test_model m;
        opf::object* table = m.create(type::table, nullptr, "T");
        m.create(type::column, table, "PLAIN");
        opf::object* base = builtin(m, c.builtin);
        ASSERT_NE(base, nullptr) << c.builtin;
        if (c.through_alias) {
            opf::object* alias = m.create(type::type, nullptr, "ALIAS_T");
            ASSERT_TRUE(m.set(alias, table_completeness_test_type_kind, opf::int_property(5)));
            ASSERT_TRUE(m.set(alias, table_completeness_test_datatype, opf::reference_property(base)));
            base = alias;
        }
        opf::object* column = typedColumn(m, table, "C", base);
        // A column of an alias Type reads the alias's length.
        if (c.length != 0) {
            ASSERT_TRUE(m.set(c.through_alias ? base : column, datatype_length, opf::long_long_property(c.length)));
        }
        m.commit();
        EXPECT_EQ(NBXTable::hasLargeValueColumns(table), c.large) << c.builtin << " " << c.length;
    }
}

TEST(TableBuiltinColumns, AnExternalTypeHoldsLargeValues) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* external = m.create(type::type, nullptr, "CLR_T");
    ASSERT_TRUE(m.set(external, table_completeness_test_type_kind, opf::int_property(7)));
    typedColumn(m, table, "C", external);
    m.commit();
    EXPECT_TRUE(NBXTable::hasLargeValueColumns(table));
}

TEST(TableBuiltinColumns, TheFirstColumnOfABuiltinTypeIsFoundIgnoringCase) {
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* int_type = builtin(m, "int");
    opf::object* alias = m.create(type::type, nullptr, "MONEY_T");
    ASSERT_TRUE(m.set(alias, table_completeness_test_type_kind, opf::int_property(5)));
    ASSERT_TRUE(m.set(alias, table_completeness_test_datatype, opf::reference_property(builtin(m, "decimal"))));
    typedColumn(m, table, "A", int_type);
    opf::object* amount = typedColumn(m, table, "AMOUNT", alias);
    typedColumn(m, table, "B", int_type);
    m.commit();
    EXPECT_EQ(NBXTable::columnOfBuiltinType("DECIMAL", table), amount);
    EXPECT_EQ(opf::object_name(NBXTable::columnOfBuiltinType("Int", table)), "A");
    EXPECT_EQ(NBXTable::columnOfBuiltinType("MONEY_T", table), nullptr) << "an alias is no built-in type";
    EXPECT_EQ(NBXTable::columnOfBuiltinType("xml", table), nullptr);
}

}  // namespace
