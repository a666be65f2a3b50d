// SQL expressions parsed through the real SQL parser: the names they
// resolve and observe, per kind of owner, and what they show.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hooks/views/sql_expression.h"
#include "hooks/views/view_sql_object.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "sql_parser_in_tests.h"

namespace {

using nbx::views::NBXSQLExpression;
using nbx::views::NBXViewSQLObject;
namespace type = nbx::meta_type;

constexpr std::uint32_t sql_expression_test_name_prop = 1;
constexpr std::uint32_t sql_expression_test_schema_prop = 54;
constexpr std::uint32_t sql_expression_test_parent_table = 57;
constexpr std::uint32_t sql_expression_test_sql_ddl = 191;
constexpr std::uint32_t referenced_objects = 588;

// What the expression observes, in a fixed order.
std::vector<opf::object*> observedBy(const opf::object* e) {
    std::vector<opf::object*> out;
    for (opf::subject* s : e->observed_subjects())
        if (auto* o = dynamic_cast<opf::object*>(s)) out.push_back(o);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<opf::object*> sorted(std::vector<opf::object*> objects) {
    std::sort(objects.begin(), objects.end());
    return objects;
}

std::vector<opf::object*> referencedObjects(const opf::object* e) {
    std::vector<opf::object*> out;
    const auto value = e->get_property(referenced_objects);
    const auto* list = dynamic_cast<const opf::vector_property*>(value.get());
    if (list == nullptr) return out;
    for (const opf::abstract_property* element : list->elements())
        out.push_back(static_cast<const opf::reference_property*>(element)->value());
    return out;
}

// Schema S holding table T (C, AMOUNT); table U (C, QTY) without schema; a
// check constraint of T and a view whose select reads T as A and U.
class SqlExpressions : public ::testing::Test {
protected:
    opf::object* text(opf::object* e, const std::string& sql) {
        EXPECT_TRUE(m.set(e, sql_expression_test_sql_ddl, opf::string_property(sql)));
        return e;
    }
    opf::object* checkExpression(const std::string& sql) {
        // A check constraint holds one expression, which may be there already.
        opf::object* e = check->child_at(type::table_based_expression, 0);
        if (e == nullptr) e = m.create(type::table_based_expression, check);
        return text(e, sql);
    }
    opf::object* selectFrom(opf::object* table, const std::string& alias) {
        opf::object* f = m.create(type::select_from, select, alias);
        EXPECT_TRUE(m.set(f, sql_expression_test_parent_table, opf::reference_property(table)));
        return f;
    }

    nbx_test::sql_parser_in_tests parser;
    nbx_test::object_test_model m;
    opf::object* s = m.create(type::schema, nullptr, "S");
    opf::object* t = m.create(type::table, nullptr, "T");
    opf::object* t_c = m.create(type::column, t, "C");
    opf::object* t_amount = m.create(type::column, t, "AMOUNT");
    opf::object* u = m.create(type::table, nullptr, "U");
    opf::object* u_c = m.create(type::column, u, "C");
    opf::object* u_qty = m.create(type::column, u, "QTY");
    opf::object* check = m.create(type::table_check_constraint, t, "CK");
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* select = m.create(type::select, view);
    opf::object* from_t = selectFrom(t, "A");
    opf::object* from_u = selectFrom(u, "U");

    void SetUp() override { ASSERT_TRUE(m.set(t, sql_expression_test_schema_prop, opf::reference_property(s))); }
};

TEST_F(SqlExpressions, NamesInASelectResolveThroughAliasTableNameOrTheFirstTableWithTheColumn) {
    struct resolve_case {
        const char* schema;
        const char* table;
        const char* column;
        opf::object* column_found;
        opf::object* table_found;
        opf::object* select_from;
        opf::object* schema_found;
        const char* table_after;
    };
    const resolve_case cases[] = {
        {"", "a", "c", t_c, t, from_t, nullptr, "T"},                 // through the alias
        {"", "T", "amount", t_amount, t, nullptr, nullptr, "T"},      // through the table's own name
        {"s", "t", "C", t_c, t, nullptr, s, "T"},                     // schema-qualified
        {"", "", "c", t_c, t, nullptr, nullptr, "T"},                 // bare: the first table read with a C
        {"", "", "qty", u_qty, u, nullptr, nullptr, "U"},             // bare: only U has it
        {"", "u", "c", u_c, u, from_u, nullptr, "U"},                 // alias equal to the table name
        {"OTHER", "T", "C", nullptr, nullptr, nullptr, nullptr, ""},  // T is not in schema OTHER
        {"", "A", "QTY", nullptr, nullptr, nullptr, nullptr, ""},     // A reads T, which has no QTY
        {"", "", "NOTHING", nullptr, nullptr, nullptr, nullptr, ""},
    };
    for (const resolve_case& c : cases) {
        const std::string label = std::string(c.schema) + "." + c.table + "." + c.column;
        std::string table = c.table;
        NBXSQLExpression::NBXReferencedColumnInfo info;
        const bool found = NBXSQLExpression::findReferencedColumn(select, c.schema, table, c.column, info);
        ASSERT_EQ(found, c.column_found != nullptr) << label;
        if (!found) continue;
        EXPECT_EQ(info.column, c.column_found) << label;
        EXPECT_EQ(info.table, c.table_found) << label;
        EXPECT_EQ(info.selectFrom, c.select_from) << label;
        EXPECT_EQ(info.schema, c.schema_found) << label;
        EXPECT_EQ(table, c.table_after) << label;
    }
}

TEST_F(SqlExpressions, ATableBasedTextObservesEachColumnOnceWithItsTableAndItsOwner) {
    opf::object* e = checkExpression("c > 0 AND \"C\" < 10 AND T.c <> amount");
    EXPECT_EQ(observedBy(e), sorted({check, t_amount, t, t_c}));
    std::vector<opf::object*> listed = referencedObjects(e);
    EXPECT_EQ(listed.size(), 4u);
    EXPECT_EQ(sorted(listed), sorted({check, t_amount, t, t_c}));
    std::string error;
    EXPECT_FALSE(NBXSQLExpression::parseSQLText(e, "c >", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(observedBy(e), std::vector<opf::object*>{check});
}

// A check constraint that inherits from another one has its expression
// inherit from the other's expression. What the expression observes and its
// owner-qualified text are worked out for the expression itself; the values
// its template works out for its own text are no values of it.
TEST_F(SqlExpressions, ComputedValuesAreTheExpressionsOwnNotThoseOfTheExpressionItInheritsFrom) {
    opf::object* source = checkExpression("amount > 0");
    opf::object* other_check = m.create(type::table_check_constraint, u);
    ASSERT_NE(other_check, nullptr);
    ASSERT_TRUE(other_check->insert_inherits_from(check, 0));
    // The inheriting check may be given its expression with the inheritance.
    opf::object* e = other_check->child_at(type::table_based_expression, 0);
    if (e == nullptr) e = m.create(type::table_based_expression, other_check);
    m.commit();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->inherits_from_at(0), source);
    text(e, "qty > 0");
    m.commit();
    EXPECT_EQ(sorted(referencedObjects(e)), sorted({other_check, u_qty, u}));
    EXPECT_EQ(nbx::NBXObject::stringProp(e, 268), "qty > 0");  // U has no schema
    EXPECT_EQ(sorted(referencedObjects(source)), sorted({check, t_amount, t}));
    EXPECT_EQ(nbx::NBXObject::stringProp(source, 268), "S.T.amount > 0");
}

TEST_F(SqlExpressions, ASelectClauseObservesTheAliasItReadsThroughAndNothingAfterAFailedParse) {
    opf::object* where = m.create(type::where, select);
    // U is also the name of the select-from over U: it is taken as the alias.
    text(where, "A.c = U.qty AND qty > 1");
    EXPECT_EQ(observedBy(where), sorted({u_qty, from_u, u, t_c, from_t, t}));
    EXPECT_FALSE(NBXSQLExpression::parseSQLText(where, "A.c = ("));
    EXPECT_TRUE(observedBy(where).empty());
}

TEST_F(SqlExpressions, ListClausesParseAsListsAndNamesThatResolveNowhereAreSkipped) {
    opf::object* order = m.create(type::order_by, select);
    text(order, "A.c, qty + 1, missing");
    EXPECT_EQ(observedBy(order), sorted({u_qty, u, t_c, from_t, t}));
    EXPECT_FALSE(NBXSQLExpression::canSQLTextBeResolved(select, type::order_by, "A.c, missing"));
    EXPECT_TRUE(NBXSQLExpression::canSQLTextBeResolved(select, type::order_by, "A.c, qty"));
    EXPECT_TRUE(NBXSQLExpression::canSQLTextBeResolved(select, type::where, "1 = 1"));
}

TEST_F(SqlExpressions, TextsOfAModelStateOtherThanNormalMarkTheOwnerForParsingAndStillParse) {
    ASSERT_TRUE(m.set(m.root(), 1351, opf::short_property(2)));
    opf::object* e = checkExpression("amount > 0");
    EXPECT_TRUE(nbx::NBXObject::boolProp(check, 35, false));
    EXPECT_EQ(observedBy(e), sorted({check, t_amount, t}));
}

TEST_F(SqlExpressions, TextsNotAllowedToParseAreNotParsed) {
    opf::object* e = checkExpression("");
    ASSERT_TRUE(m.set(e, 343, opf::bool_property(false)));
    text(e, "amount > 0");
    EXPECT_EQ(observedBy(e), std::vector<opf::object*>{check});
}

TEST_F(SqlExpressions, TheNameIsTheTextOrNoExpression) {
    opf::object* e = checkExpression("");
    EXPECT_EQ(nbx::NBXObject::stringProp(e, sql_expression_test_name_prop), "_no_expression_");
    text(e, "amount > 0");
    EXPECT_EQ(nbx::NBXObject::stringProp(e, sql_expression_test_name_prop), "amount > 0");
}

TEST_F(SqlExpressions, CheckHasTextAppendsOneSentencePerCall) {
    opf::object* e = checkExpression("");
    EXPECT_FALSE(NBXSQLExpression::checkHasText(e, nullptr));
    std::string message;
    EXPECT_FALSE(NBXSQLExpression::checkHasText(e, &message));
    EXPECT_EQ(message.find('\n'), std::string::npos);
    EXPECT_NE(message.find(" has not been assigned an expression"), std::string::npos);
    EXPECT_FALSE(NBXSQLExpression::checkHasText(e, &message));
    EXPECT_NE(message.find('\n'), std::string::npos);
    text(e, "1 = 1");
    EXPECT_TRUE(NBXSQLExpression::checkHasText(e, nullptr));
}

TEST_F(SqlExpressions, OwningSQLObjectIsTheViewForSelectExpressionsAndTheOwnerForTableBasedOnes) {
    opf::object* where = m.create(type::where, select);
    EXPECT_EQ(NBXSQLExpression::owningSQLObject(where), view);
    EXPECT_EQ(NBXSQLExpression::owningSQLObject(checkExpression("1 = 1")), check);
}

TEST_F(SqlExpressions, OwnerQualifiedTextAddsTheSchemaToReferencesWithoutOneAndLeavesTheStoredText) {
    struct owner_case {
        const char* text;
        const char* with_owners;
    };
    const owner_case cases[] = {
        {"c > 0", "S.T.c > 0"},
        {"T.c + amount", "S.T.c + S.T.amount"},
        {"S.T.c > 0", "S.T.c > 0"},
        {"c >", "c >"},  // does not parse: as written
    };
    for (const owner_case& c : cases) {
        opf::object* e = checkExpression(c.text);
        EXPECT_EQ(nbx::NBXObject::stringProp(e, 268), c.with_owners) << c.text;
        EXPECT_EQ(NBXSQLExpression::sqlDDL(e), c.text);
    }
    // Through an alias a reference stays as it is.
    opf::object* where = m.create(type::where, select);
    text(where, "A.c = qty");
    EXPECT_EQ(NBXSQLExpression::addOwnerToColumnNamesInSQLText(where), "A.c = qty");
}

}  // namespace
