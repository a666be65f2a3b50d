// Which column properties may carry a value, by database kind, datatype and
// the column's other flags: the column-template rule that columns, column
// templates and materialized-view columns share.

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

#include "hooks/columns/column_domain.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/property.h"

namespace {

using nbx::NBXObject;
using nbx::columns::NBXColumnDomain;
namespace type = nbx::meta_type;

constexpr std::uint32_t column_editability_test_not_null = 38;
constexpr std::uint32_t datatype_scale = 233;
constexpr std::uint32_t column_editability_test_auto_increment = 599;
constexpr std::uint32_t column_editability_test_is_computed = 685;
constexpr std::uint32_t column_editability_test_identity_seed = 687;
constexpr std::uint32_t is_persisted = 710;
constexpr std::uint32_t uses_filestream = 761;
constexpr std::uint32_t datatype_length = 874;
constexpr std::uint32_t column_editability_test_is_column_set = 1237;
constexpr std::uint32_t content = 1352;
constexpr std::uint32_t collection = 1353;
constexpr std::uint32_t increment_by_default = 1402;
constexpr std::uint32_t increment_on_null = 1403;
constexpr std::uint32_t ctree = 337;

struct ColumnOf : nbx_test::kind_model {
    ColumnOf(std::uint32_t kind, const char* datatype) : kind_model(kind) {
        EXPECT_TRUE(setType(column, datatype)) << kind << " has no " << datatype;
    }
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* column = m.create(type::column, table, "A");
};

// The datatype decides whether a column may be an identity column; Oracle
// looks at nothing else, the others also at scale, computed and column-set
// flags.
TEST(ColumnEditability, AutoIncrementFollowsTheDatatypeAndTheKind) {
    struct row {
        std::uint32_t kind;
        const char* datatype;
        std::int32_t scale;
        std::uint32_t flag_set;  // 0 for none
        bool allowed;
    };
    const row rows[] = {
        {type::oracle_11g, "integer", 0, 0, true},
        {type::oracle_11g, "NUMBER", 0, column_editability_test_is_column_set,
         true},  // Oracle ignores the column-set flag
        {type::oracle_11g, "VARCHAR2", 0, 0, false},
        {type::sql_server_2008, "decimal", 0, 0, true},
        {type::sql_server_2008, "decimal", 2, 0, false},
        {type::sql_server_2008, "int", 0, column_editability_test_is_column_set, false},
        {type::sql_server_2008, "int", 0, column_editability_test_is_computed, false},
        {ctree, "DECIMAL", 0, 0, false},  // only integral types there
        {ctree, "INTEGER", 0, 0, true},
        {type::mysql_5_0, "INT", 0, 0, true},
        {type::mysql_5_0, "VARCHAR", 0, 0, false},
    };
    for (const row& r : rows) {
        ColumnOf c(r.kind, r.datatype);
        ASSERT_TRUE(c.m.set(c.column, datatype_scale, opf::long_property(r.scale)));
        if (r.flag_set != 0) {
            ASSERT_TRUE(c.m.set(c.column, r.flag_set, opf::bool_property(true)));
        }
        EXPECT_EQ(NBXColumnDomain::allowsPropToBeSet(c.column, column_editability_test_auto_increment), r.allowed)
            << r.kind << " " << r.datatype << " scale " << r.scale << " flag " << r.flag_set;
    }
}

// A column that takes its values from another column (a foreign-key column)
// may only change an Auto Increment value it already holds itself.
TEST(ColumnEditability, AColumnFollowingAnotherColumnKeepsItsAutoIncrementAsItHoldsIt) {
    ColumnOf c(type::sql_server_2008, "int");
    opf::object* parent = c.m.create(type::column, c.table, "P");
    ASSERT_TRUE(c.setType(parent, "int"));
    opf::object* follower = c.m.create(type::column, c.table, "F");
    ASSERT_TRUE(nbx::NBXObject::setInheritsFrom(follower, parent));
    ASSERT_EQ(follower->inherits_from_at(0), parent);
    EXPECT_FALSE(NBXColumnDomain::allowsPropToBeSet(follower, column_editability_test_auto_increment));
    EXPECT_TRUE(NBXColumnDomain::allowsPropToBeSet(c.column, column_editability_test_auto_increment))
        << "a column of its own";
}

// Flags that need another flag first: NOT NULL of a computed SQL Server
// column needs it persisted, Is Persisted needs a computed column, the
// identity increments need Auto Increment.
TEST(ColumnEditability, FlagsThatWaitForAnotherFlag) {
    ColumnOf c(type::sql_server_2008, "int");
    opf::object* money = c.m.create(type::column_template, nullptr, "Money");
    EXPECT_FALSE(NBXColumnDomain::allowsPropToBeSet(c.column, is_persisted)) << "not computed";
    EXPECT_FALSE(NBXColumnDomain::allowsPropToBeSet(c.column, increment_by_default));
    ASSERT_TRUE(c.m.set(c.column, column_editability_test_is_computed, opf::bool_property(true)));
    ASSERT_TRUE(c.m.set(money, column_editability_test_is_computed, opf::bool_property(true)));
    EXPECT_FALSE(NBXColumnDomain::allowsPropToBeSet(c.column, column_editability_test_not_null))
        << "computed, not persisted";
    EXPECT_TRUE(NBXColumnDomain::allowsPropToBeSet(money, column_editability_test_not_null))
        << "a template may always carry it";
    ASSERT_TRUE(c.m.set(c.column, is_persisted, opf::bool_property(true)));
    EXPECT_TRUE(NBXColumnDomain::allowsPropToBeSet(c.column, column_editability_test_not_null));

    ColumnOf identity(type::oracle_11g, "NUMBER");
    ASSERT_TRUE(identity.m.set(identity.column, column_editability_test_auto_increment, opf::bool_property(true)));
    EXPECT_TRUE(NBXColumnDomain::allowsPropToBeSet(identity.column, increment_by_default));
    EXPECT_FALSE(NBXColumnDomain::allowsPropToBeSet(identity.column, increment_on_null));
    ASSERT_TRUE(identity.m.set(identity.column, increment_by_default, opf::bool_property(true)));
    EXPECT_TRUE(NBXColumnDomain::allowsPropToBeSet(identity.column, increment_on_null));
}

// Properties that only some kinds and datatypes know.
TEST(ColumnEditability, ProductSpecificPropertiesByKindAndDatatype) {
    struct row {
        std::uint32_t kind;
        const char* datatype;
        std::int64_t length;  // 0 leaves the length alone
        bool auto_increment_on;
        std::uint32_t property_id;
        bool allowed;
    };
    const row rows[] = {
        {type::sql_server_2008, "varbinary", -1, false, uses_filestream, true},
        {type::sql_server_2008, "varbinary", 100, false, uses_filestream, false},
        {type::sql_server_2005, "varbinary", -1, false, uses_filestream, false},
        {type::sql_server_2014, "xml", 0, false, content, true},
        {type::sql_server_2014, "xml", 0, false, collection, true},
        {type::sql_server_2016, "xml", 0, false, content, false},
        {type::sql_server_2016, "xml", 0, false, collection, false},
        {type::sql_server_2008, "int", 0, true, column_editability_test_identity_seed, true},
        {type::sql_server_2008, "int", 0, false, column_editability_test_identity_seed, false},
        {type::mysql_5_0, "INT", 0, true, column_editability_test_identity_seed, false},
        {type::postgresql_8_2, "integer", 0, true, column_editability_test_identity_seed, false},
    };
    for (const row& r : rows) {
        ColumnOf c(r.kind, r.datatype);
        if (r.length != 0) {
            ASSERT_TRUE(c.m.set(c.column, datatype_length, opf::long_long_property(r.length)));
        }
        if (r.auto_increment_on) {
            ASSERT_TRUE(c.m.set(c.column, column_editability_test_auto_increment, opf::bool_property(true)));
        }
        EXPECT_EQ(NBXColumnDomain::allowsPropToBeSet(c.column, r.property_id), r.allowed)
            << r.kind << " " << r.datatype << " length " << r.length << " property " << r.property_id;
    }
}

// Columns of models of different kinds asked in turn, every pair in both
// orders: each answer is its own kind's (a decision asks the model's kind
// which family it is in, and the answer is kept for the kind asked last).
// SQL Server alone collates a varchar column; DB2 LUW alone hides a column
// only while it is a row change timestamp.
TEST(ColumnEditability, ColumnsOfDifferentKindsAskedInTurnAnswerEachForItsKind) {
    constexpr std::uint32_t collate = 686;
    constexpr std::uint32_t implicitly_hidden = 855;
    struct kind_row {
        std::uint32_t kind;
        const char* datatype;
        bool collates;
        bool hides;
    };
    const kind_row rows[] = {
        {type::sql_server_2012, "varchar", true, true}, {type::db2_luw_9_7, "VARCHAR", false, false},
        {type::oracle_11g, "VARCHAR2", false, true},    {type::mysql_5_0, "varchar", false, true},
        {type::postgresql_13, "varchar", false, true},
    };
    std::vector<std::unique_ptr<ColumnOf>> columns;
    for (const kind_row& r : rows) columns.push_back(std::make_unique<ColumnOf>(r.kind, r.datatype));
    auto expectAnswers = [&](std::size_t i, std::size_t asked_before) {
        const opf::object* column = columns[i]->column;
        EXPECT_EQ(NBXColumnDomain::allowsPropToBeSet(column, collate), rows[i].collates)
            << rows[i].kind << " after " << rows[asked_before].kind;
        EXPECT_EQ(NBXColumnDomain::allowsPropToBeSet(column, implicitly_hidden), rows[i].hides)
            << rows[i].kind << " after " << rows[asked_before].kind;
    };
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        for (std::size_t j = 0; j < std::size(rows); ++j) {
            expectAnswers(i, j);
            expectAnswers(j, i);
        }
    }
    // Each model's kind restores the default kind it found: the last made
    // goes first.
    while (!columns.empty()) columns.pop_back();
}

// Only columns, materialized-view columns and column templates carry these
// properties; a view column or a table is refused every one of them.
TEST(ColumnEditability, ObjectsThatAreNoColumnDomainAreRefusedEverything) {
    ColumnOf c(type::sql_server_2008, "int");
    opf::object* view = c.m.create(type::view, nullptr, "V");
    opf::object* view_column = c.m.create(type::view_column, view, "VC");
    for (const opf::object* other : {view_column, c.table}) {
        for (const std::uint32_t property_id :
             {column_editability_test_not_null, column_editability_test_auto_increment, std::uint32_t{1}})
            EXPECT_FALSE(NBXColumnDomain::allowsPropToBeSet(other, property_id)) << property_id;
    }
    EXPECT_FALSE(NBXColumnDomain::allowsPropToBeSet(nullptr, column_editability_test_not_null));
}

TEST(ColumnEditability, ASelectionIsComputedOnlyWhenEveryColumnIs) {
    ColumnOf c(type::sql_server_2008, "int");
    opf::object* plain = c.m.create(type::column, c.table, "Plain");
    ASSERT_TRUE(c.m.set(c.column, column_editability_test_is_computed, opf::bool_property(true)));
    EXPECT_FALSE(NBXColumnDomain::isComputedColumn(std::vector<opf::object*>{}));
    EXPECT_FALSE(NBXColumnDomain::isComputedColumn(std::vector<opf::object*>{c.column, plain}));
    EXPECT_TRUE(NBXColumnDomain::isComputedColumn(std::vector<opf::object*>{c.column}));
}

}  // namespace
