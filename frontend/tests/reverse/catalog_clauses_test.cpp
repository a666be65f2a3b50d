// The WHERE clauses of the readers' catalog queries, byte for byte, and a
// value holding a quote that stays a value.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_reverse_engine.h"

namespace {

using reverse_test::fake_engine;
using reverse_test::fake_re_context;
using name_owner_info = dbf::base_reverse_engineer::name_owner_info;
using context_info = dbf::base_reverse_engineer::context_info;

std::string owner_name(const name_owner_info& info) {
    fake_engine engine;
    std::string query = "select * from ALL_TABLES";
    engine.add_owner_name(query, info);
    return query.substr(std::string("select * from ALL_TABLES").size());
}

TEST(OwnerNameClause, OneOwnerAndItsNames) {
    struct clause_case {
        name_owner_info info;
        const char* expected;
    };
    const clause_case cases[] = {
        {{false, "TABLE_NAME", {"EMP", "DEPT"}, "OWNER", "SALES"},
         " where OWNER='SALES' and TABLE_NAME in ('EMP', 'DEPT') "},
        {{true, "TABLE_NAME", {}, "OWNER", "SALES"}, " and OWNER='SALES'"},
        {{false, "TABLE_NAME", {}, "OWNER", "SALES"}, " where OWNER='SALES'"},
        {{true, "TABLE_NAME", {"EMP"}, "OWNER", "HR"}, " and OWNER='HR' and TABLE_NAME in ('EMP') "},
    };
    for (const clause_case& c : cases) EXPECT_EQ(owner_name(c.info), c.expected);
}

// A name typed in the wizard cannot end the literal and add SQL of its own.
TEST(OwnerNameClause, AQuoteInAValueIsDoubled) {
    EXPECT_EQ(owner_name({false, "TABLE_NAME", {"O'Brien", "x') or 1=1 --"}, "OWNER", "SALES'"}),
              " where OWNER='SALES''' and TABLE_NAME in ('O''Brien', 'x'') or 1=1 --') ");
}

class ContextClause : public ::testing::Test {
protected:
    ContextClause() { engine.set_context(&context); }

    std::string clause(const context_info& info, bool owner_may_be_null = false, bool secondary_may_be_null = false) {
        std::string query;
        engine.add_context(query, info, owner_may_be_null, secondary_may_be_null);
        return query;
    }

    static context_info names(const std::string& patterns) {
        context_info info;
        info.name_column = "TABLE_NAME";
        info.name_patterns = patterns;
        return info;
    }

    fake_re_context context;
    fake_engine engine;
};

TEST_F(ContextClause, OwnerAndSecondaryRestrictions) {
    context.use_owners = true;
    context.owners = {"SALES", "HR"};
    context.use_secondary = true;
    context.secondary = {"USERS"};
    context_info info;
    info.owner_column = "OWNER";
    info.use_owner_filter = true;
    info.secondary_column = "TABLESPACE_NAME";
    info.use_secondary_filter = true;
    EXPECT_EQ(clause(info), " where (OWNER in ('SALES', 'HR') )  and (TABLESPACE_NAME in ('USERS') ) ");
    EXPECT_EQ(clause(info, true, true),
              " where (OWNER in ('SALES', 'HR') or (OWNER is null) )  and (TABLESPACE_NAME "
              "in ('USERS') or (TABLESPACE_NAME is null) ) ");
    info.use_and = true;
    info.use_secondary_filter = false;
    EXPECT_EQ(clause(info), " and (OWNER in ('SALES', 'HR') ) ");
}

TEST_F(ContextClause, ARestrictionNeedsTheContextTheQueryAndAColumn) {
    context.owners = {"SALES"};
    context_info info;
    info.owner_column = "OWNER";
    info.use_owner_filter = true;
    EXPECT_EQ(clause(info), "");  // the context does not restrict owners
    context.use_owners = true;
    info.use_owner_filter = false;
    EXPECT_EQ(clause(info), "");  // this query takes no owner restriction
    info.use_owner_filter = true;
    info.owner_column.clear();
    EXPECT_EQ(clause(info), "");  // this catalog has no owner column
}

TEST_F(ContextClause, AnEmptyOwnerListStillWritesItsBlock) {
    context.use_owners = true;
    context_info info;
    info.owner_column = "OWNER";
    info.use_owner_filter = true;
    EXPECT_EQ(clause(info), " where (OWNER in () ) ");
}

TEST_F(ContextClause, NamePatternsInclusionsOrExclusionsAnd) {
    struct pattern_case {
        const char* patterns;
        const char* expected;
    };
    const pattern_case cases[] = {
        {"EMP%", " where ((TABLE_NAME like 'EMP%') ) "},
        {"EMP%, DEPT", " where ((TABLE_NAME like 'EMP%')  or (TABLE_NAME like 'DEPT') ) "},
        {"!TMP%", " where ((TABLE_NAME not like 'TMP%') ) "},
        {"A%,,  \t, !TMP%,\r\n!X_%",
         " where ((TABLE_NAME like 'A%') )  and ((TABLE_NAME not like 'TMP%')  and (TABLE_NAME not like 'X_%') ) "},
        {" , ,", ""},
        {"O'B%", " where ((TABLE_NAME like 'O''B%') ) "},
    };
    for (const pattern_case& c : cases) EXPECT_EQ(clause(names(c.patterns)), c.expected) << c.patterns;
}

TEST_F(ContextClause, QualifiedNames) {
    struct qualified_case {
        std::vector<std::string> names;
        const char* owner_column;
        const char* secondary_column;
        const char* expected;
    };
    const qualified_case cases[] = {
        {{"SALES.EMP"}, "OWNER", "", " where ((OWNER='SALES' and TABLE_NAME='EMP')) "},
        {{"SALES.*"}, "OWNER", "", " where ((OWNER='SALES')) "},
        {{".EMP", "EMP"}, "OWNER", "", " where ((TABLE_NAME='EMP') or (TABLE_NAME='EMP')) "},
        {{"."}, "OWNER", "", " where (()) "},
        {{"SALES.EMP"}, "", "DB_NAME", " where ((DB_NAME='SALES' and TABLE_NAME='EMP')) "},
        {{"SALES.EMP"}, "OWNER", "DB_NAME", " where ((OWNER='SALES' and TABLE_NAME='EMP')) "},
        // The owner is what stands before the last dot.
        {{"A.B.C"}, "OWNER", "", " where ((OWNER='A.B' and TABLE_NAME='C')) "},
        {{"O'X.T'Y"}, "OWNER", "", " where ((OWNER='O''X' and TABLE_NAME='T''Y')) "},
    };
    for (const qualified_case& c : cases) {
        context_info info;
        info.owner_column = c.owner_column;
        info.secondary_column = c.secondary_column;
        info.name_column = "TABLE_NAME";
        info.qualified_names = &c.names;
        EXPECT_EQ(clause(info), c.expected) << c.names[0];
    }
}

TEST_F(ContextClause, EveryBlockAfterTheFirstContinuesTheWhere) {
    context.use_owners = true;
    context.owners = {"SALES"};
    const std::vector<std::string> qualified = {"SALES.EMP"};
    context_info info = names("E%,!ET%");
    info.owner_column = "OWNER";
    info.use_owner_filter = true;
    info.qualified_names = &qualified;
    EXPECT_EQ(clause(info),
              " where (OWNER in ('SALES') )  and ((TABLE_NAME like 'E%') )  and ((TABLE_NAME not like "
              "'ET%') )  and ((OWNER='SALES' and TABLE_NAME='EMP')) ");
}

TEST(ContextClauseWithoutContext, AppendsNothing) {
    fake_engine engine;
    std::string query = "q";
    context_info info;
    info.name_column = "N";
    info.name_patterns = "A%";
    engine.add_context(query, info, false, false);
    EXPECT_EQ(query, "q");
}

}  // namespace
