// Expression texts following the renames and deletions of what they name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/views/sql_expression.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "sql_parser_in_tests.h"

namespace {

using nbx::views::NBXSQLExpression;
namespace type = nbx::meta_type;

constexpr std::uint32_t sql_expression_rewrite_test_name_prop = 1;
constexpr std::uint32_t sql_expression_rewrite_test_schema_prop = 54;
constexpr std::uint32_t sql_expression_rewrite_test_parent_table = 57;
constexpr std::uint32_t sql_expression_rewrite_test_sql_ddl = 191;

// Schema S1 holding table T (C, D) with a check constraint; table U (C) with
// no schema; a view whose select reads T as A and U as U.
struct rename_model {
    rename_model() {
        EXPECT_TRUE(m.set(t, sql_expression_rewrite_test_schema_prop, opf::reference_property(s1)));
        EXPECT_TRUE(m.set(from_t, sql_expression_rewrite_test_parent_table, opf::reference_property(t)));
        EXPECT_TRUE(m.set(from_u, sql_expression_rewrite_test_parent_table, opf::reference_property(u)));
        m.commit();
    }
    opf::object* expression(std::uint32_t kind, const std::string& sql) {
        // A check constraint holds one expression, which may be there already.
        opf::object* e = kind == type::table_based_expression ? check->child_at(kind, 0) : nullptr;
        if (e == nullptr) e = m.create(kind, kind == type::table_based_expression ? check : select);
        EXPECT_TRUE(m.set(e, sql_expression_rewrite_test_sql_ddl, opf::string_property(sql)));
        m.commit();
        return e;
    }
    bool rename(opf::object* o, const std::string& new_name) {
        const bool done = m.set(o, sql_expression_rewrite_test_name_prop, opf::string_property(new_name));
        m.commit();
        return done;
    }

    nbx_test::sql_parser_in_tests parser;
    nbx_test::object_test_model m;
    opf::object* s1 = m.create(type::schema, nullptr, "S1");
    opf::object* s2 = m.create(type::schema, nullptr, "S2");
    opf::object* t = m.create(type::table, nullptr, "T");
    opf::object* t_c = m.create(type::column, t, "C");
    opf::object* t_d = m.create(type::column, t, "D");
    opf::object* u = m.create(type::table, nullptr, "U");
    opf::object* u_c = m.create(type::column, u, "C");
    opf::object* check = m.create(type::table_check_constraint, t, "CK");
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* select = m.create(type::select, view);
    opf::object* from_t = m.create(type::select_from, select, "A");
    opf::object* from_u = m.create(type::select_from, select, "U");
};

struct rewrite_case {
    std::uint32_t kind;
    const char* before;
    const char* after;
};

TEST(SqlTextRewriting, RenamingAColumnRewritesItsReferencesOnly) {
    const rewrite_case cases[] = {
        {type::table_based_expression, "C > 0", "C_NEW > 0"},
        {type::table_based_expression, "\"c\" > 0 AND t.C < d", "\"C_NEW\" > 0 AND t.C_NEW < d"},
        {type::table_based_expression, "\"T\".\"c\" + S1.T.c + s1.\"t\".\"C\"",
         "\"T\".\"C_NEW\" + S1.T.C_NEW + s1.\"t\".\"C_NEW\""},
        {type::table_based_expression, "CC + C_1 + XC + C", "CC + C_1 + XC + C_NEW"},
        {type::table_based_expression, "c||'c'||c", "C_NEW||'c'||C_NEW"},  // a literal stays
        {type::table_based_expression, "\"C\"+\"c\"", "\"C_NEW\"+\"C_NEW\""},
        // In a select over T and U both with C, a bare C is not T's alone.
        {type::where, "A.c = U.c AND c > 1", "A.C_NEW = U.c AND c > 1"},
        {type::where, "T.c = 1 OR U.C = 2", "T.C_NEW = 1 OR U.C = 2"},
        {type::where, "D > 1", "D > 1"},
    };
    for (const rewrite_case& c : cases) {
        rename_model r;
        opf::object* e = r.expression(c.kind, c.before);
        ASSERT_TRUE(r.rename(r.t_c, "C_NEW")) << c.before;
        EXPECT_EQ(NBXSQLExpression::sqlDDL(e), c.after) << c.before;
    }
}

TEST(SqlTextRewriting, ABareNameIsRewrittenInASelectWhereTheRenamedTableIsItsOnlySource) {
    rename_model r;
    opf::object* e = r.expression(type::where, "d > 1 AND A.d < 9");
    ASSERT_TRUE(r.rename(r.t_d, "D2"));
    EXPECT_EQ(NBXSQLExpression::sqlDDL(e), "D2 > 1 AND A.D2 < 9");
}

TEST(SqlTextRewriting, UndoAndRedoOfARenameRestoreTheTextWithoutRewritingAgain) {
    rename_model r;
    opf::object* e = r.expression(type::table_based_expression, "c > d");
    ASSERT_TRUE(r.rename(r.t_c, "E"));
    ASSERT_EQ(NBXSQLExpression::sqlDDL(e), "E > d");
    r.m.model().undo();
    EXPECT_EQ(NBXSQLExpression::sqlDDL(e), "c > d");
    EXPECT_EQ(nbx::NBXObject::stringProp(r.t_c, sql_expression_rewrite_test_name_prop), "C");
    r.m.model().redo();
    EXPECT_EQ(NBXSQLExpression::sqlDDL(e), "E > d");
}

TEST(SqlTextRewriting, RenamingATableOrAnAliasRewritesQualifiedReferencesButNotTheOwnTable) {
    {
        rename_model r;
        opf::object* where = r.expression(type::where, "T.c = 1 AND S1.T.d = 2 AND U.c = 3");
        opf::object* own = r.expression(type::table_based_expression, "T.c > 0");
        ASSERT_TRUE(r.rename(r.t, "T2"));
        EXPECT_EQ(NBXSQLExpression::sqlDDL(where), "T2.c = 1 AND S1.T2.d = 2 AND U.c = 3");
        EXPECT_EQ(NBXSQLExpression::sqlDDL(own), "T.c > 0");
    }
    {
        rename_model r;
        opf::object* where = r.expression(type::where, "A.c = U.c AND \"A\".\"D\" > 0");
        ASSERT_TRUE(r.rename(r.from_t, "B"));
        EXPECT_EQ(NBXSQLExpression::sqlDDL(where), "B.c = U.c AND \"B\".\"D\" > 0");
    }
}

// A FROM item named as its table, whose columns are written with the
// table's schema (as Include Schema writes them), takes an alias: the alias
// stands alone before a column, in every spelling of the schema and table,
// since schema.alias.column is no name a database knows.
TEST(SqlTextRewriting, AnAliasTakingTheTablesPlaceStandsWithoutTheSchema) {
    const rewrite_case cases[] = {
        {type::expression_column, "S1.T.c", "B.c"},
        {type::expression_column, "\"S1\".\"T\".\"D\"", "\"B\".\"D\""},
        {type::expression_column, "S1.\"T\".c", "\"B\".c"},
        {type::expression_column, "\"S1\".T.c", "B.c"},
        {type::where, "S1.T.c = U.c AND T.d > 0", "B.c = U.c AND B.d > 0"},
    };
    for (const rewrite_case& c : cases) {
        rename_model r;
        ASSERT_TRUE(r.rename(r.from_t, "T"));
        opf::object* e = r.expression(c.kind, c.before);
        ASSERT_TRUE(r.rename(r.from_t, "B"));
        EXPECT_EQ(NBXSQLExpression::sqlDDL(e), c.after) << c.before;
    }
}

TEST(SqlTextRewriting, AnotherSchemaOrASchemaRenameRewritesSchemaQualifiedReferencesOnly) {
    {
        rename_model r;
        opf::object* e = r.expression(type::table_based_expression, "S1.T.c > 0 AND T.c < 5");
        ASSERT_TRUE(r.m.set(r.t, sql_expression_rewrite_test_schema_prop, opf::reference_property(r.s2)));
        r.m.commit();
        EXPECT_EQ(NBXSQLExpression::sqlDDL(e), "S2.T.c > 0 AND T.c < 5");
    }
    {
        rename_model r;
        opf::object* e = r.expression(type::table_based_expression, "S1.T.c > 0 AND T.d < 5");
        ASSERT_TRUE(r.rename(r.s1, "SALES"));
        EXPECT_EQ(NBXSQLExpression::sqlDDL(e), "SALES.T.c > 0 AND T.d < 5");
    }
}

TEST(SqlTextRewriting, DeletingANamedColumnKeepsTheTextAndMakesTheExpressionIncomplete) {
    rename_model r;
    opf::object* e = r.expression(type::table_based_expression, "c + d > 0");
    std::string message;
    EXPECT_TRUE(NBXSQLExpression::checkReferencesResolve(e, &message));
    r.m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(r.t_d));
    r.m.commit();
    EXPECT_EQ(NBXSQLExpression::sqlDDL(e), "c + d > 0");
    EXPECT_FALSE(NBXSQLExpression::checkReferencesResolve(e, nullptr));
    EXPECT_FALSE(NBXSQLExpression::checkReferencesResolve(e, &message));
    EXPECT_NE(message.find("refers to d, which is not a column it can read."), std::string::npos) << message;
}

}  // namespace
