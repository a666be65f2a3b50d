// The global-namespace procedures that write SQL Server extended-property
// statements: one clause per property and action, the clauses of a
// column's generated user-defined properties (or of its sub-columns), and
// those of a table with its columns; run as templates on a real model.

#include <gtest/gtest.h>

#include <string>

#include "evaluation_support.h"
#include "nbx/meta_type_ids.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/property.h"
#include "script_test_model.h"
#include "tpx/client_context.h"
#include "tpx/script_evaluator.h"

namespace tpx {
namespace {

using tpx_test::object_test_model;

constexpr std::uint32_t kGenerate = 76;

// The property of that name of the type in the model's own meta model
// (user-defined properties included); 0 when none.
std::uint32_t extendedPropertyId(opf::model& m, std::uint32_t type, const char* name) {
    const opf::meta_object* meta = m.meta_model().meta_object(type);
    const opf::meta_property* property = meta != nullptr ? meta->property_by_name(name) : nullptr;
    return property != nullptr ? property->id() : 0;
}

class ExtendedProperties : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(m.useDatabase(nbx::meta_type::sql_server_2005), nullptr);
        table = m.create(nbx::meta_type::table, nullptr, "Orders");
        column = m.create(nbx::meta_type::column, table, "Note");
        options = m.create(nbx::meta_type::schema_gen_option_set, nullptr, "Options");
        set(options, nbx::meta_type::schema_gen_option_set, "Delim", opf::string_property("\\nGO"));
        m.commit();
    }

    void set(opf::object* o, std::uint32_t type, const char* property, const opf::abstract_property& value) {
        const std::uint32_t id = extendedPropertyId(m.model(), type, property);
        ASSERT_NE(id, 0u) << property;
        ASSERT_TRUE(m.set(o, id, value)) << property;
    }

    // A user-defined property of tables and columns, generated or not.
    void userProperty(const char* name, bool generated) {
        opf::object* udp = m.create(opf::meta_type::user_defined_property, nullptr, name);
        ASSERT_NE(udp, nullptr);
        opf::vector_property types;
        types.push_back(new opf::uint_property(nbx::meta_type::table));
        types.push_back(new opf::uint_property(nbx::meta_type::column));
        ASSERT_TRUE(m.set(udp, opf::property_id::udp_object_types, types));
        ASSERT_TRUE(m.set(udp, kGenerate, opf::bool_property(generated)));
        m.commit();
    }

    // What the template writes, evaluated for `object`.
    std::string evaluate(opf::object* object, std::string text) {
        m.commit();
        TPXScriptEvaluator evaluator;
        TPXClientContext context(object, options);
        std::string output = evaluator.Evaluate(text, context, true, true);
        EXPECT_TRUE(sink.errors.messages.empty()) << sink.errors.messages.front();
        return output;
    }

    tpx_test::SinkScope sink;
    object_test_model m;
    opf::object* table = nullptr;
    opf::object* column = nullptr;
    opf::object* options = nullptr;
};

TEST_F(ExtendedProperties, AClauseNamesThePropertyItsValueAndTheObjectsLevels) {
    set(table, nbx::meta_type::table, "Comment", opf::string_property("Orders of the day"));
    const std::string levels =
        "@level0type = 'Schema', @level0name = '',\r\n\t@level1type = 'Table', @level1name = 'Orders';\r\nGO\r\n";
    struct Case {
        const char* action;
        std::string clause;
    };
    const Case cases[] = {
        {"Add", "EXEC sp_addextendedproperty @name = 'MS_Description', @value = 'Orders of the day',\r\n\t" + levels},
        {"Update",
         "EXEC sp_updateextendedproperty @name = 'MS_Description', @value = 'Orders of the day',\r\n\t" + levels},
        {"Drop", "EXEC sp_dropextendedproperty @name = 'MS_Description',\r\n\t" + levels},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(evaluate(table, std::string("<%=ExtendedPropClause(CurrentObject, Options, \"Comment\", \"") +
                                      c.action + "\")%>"),
                  c.clause)
            << c.action;
    }
}

TEST_F(ExtendedProperties, AnEmptyValueIsOnlyDropped) {
    set(table, nbx::meta_type::table, "Comment", opf::string_property("  "));
    EXPECT_EQ(evaluate(table, "[<%=ExtendedPropClause(CurrentObject, Options, \"Comment\", \"Add\")%>]"), "[]");
    EXPECT_NE(evaluate(table, "<%=ExtendedPropClause(CurrentObject, Options, \"Comment\", \"Drop\")%>"), "");
    EXPECT_EQ(evaluate(table, "[<%=ExtendedPropClause(CurrentObject, Options, \"No Such Property\", \"Drop\")%>]"),
              "[]");
}

TEST_F(ExtendedProperties, AColumnsClauseNamesItsTableAndItselfAndTheCommentIsEscaped) {
    set(column, nbx::meta_type::column, "Comment", opf::string_property("Don't"));
    EXPECT_EQ(evaluate(column, "<%=ExtendedPropClause(CurrentObject, Options, \"Comment\", \"Add\")%>"),
              "EXEC sp_addextendedproperty @name = 'MS_Description', @value = 'Don''t',\r\n\t"
              "@level0type = 'Schema', @level0name = '',\r\n\t@level1type = 'Table', @level1name = 'Orders',\r\n\t"
              "@level2type = 'Column', @level2name = 'Note';\r\nGO\r\n");
}

TEST_F(ExtendedProperties, TheOldestProductNamesTheUserInsteadOfTheSchema) {
    ASSERT_NE(m.useDatabase(nbx::meta_type::sql_server_2000), nullptr);
    set(table, nbx::meta_type::table, "Comment", opf::string_property("c"));
    EXPECT_NE(evaluate(table, "<%=ExtendedPropClause(CurrentObject, Options, \"Comment\", \"Add\")%>")
                  .find("@level0type = 'User'"),
              std::string::npos);
}

TEST_F(ExtendedProperties, AColumnHasTheClausesOfItsGeneratedUserProperties) {
    userProperty("Owner Note", true);
    userProperty("Private Note", false);
    set(column, nbx::meta_type::column, "Owner Note", opf::string_property("kept"));
    set(column, nbx::meta_type::column, "Private Note", opf::string_property("hidden"));
    const std::string clauses = evaluate(column, "<%=ColumnExtendedPropsClause(CurrentObject, Options, \"Add\")%>");
    EXPECT_EQ(clauses,
              "EXEC sp_addextendedproperty @name = 'Owner Note', @value = 'kept',\r\n\t"
              "@level0type = 'Schema', @level0name = '',\r\n\t@level1type = 'Table', @level1name = 'Orders',\r\n\t"
              "@level2type = 'Column', @level2name = 'Note';\r\nGO\r\n");

    set(column, nbx::meta_type::column, "Generate", opf::bool_property(false));
    EXPECT_EQ(evaluate(column, "[<%=ColumnExtendedPropsClause(CurrentObject, Options, \"Add\")%>]"), "[]");
}

// A user's property name and value are written as literals with their quotes
// doubled: a value cannot end the statement and run a text of its own.
TEST_F(ExtendedProperties, AUserPropertysNameAndValueStayOneLiteral) {
    userProperty("Owner's Note", true);
    set(column, nbx::meta_type::column, "Owner's Note", opf::string_property("x'; DROP TABLE Orders; --"));
    EXPECT_EQ(evaluate(column, "<%=ColumnExtendedPropsClause(CurrentObject, Options, \"Add\")%>"),
              "EXEC sp_addextendedproperty @name = 'Owner''s Note', @value = 'x''; DROP TABLE Orders; --',\r\n\t"
              "@level0type = 'Schema', @level0name = '',\r\n\t@level1type = 'Table', @level1name = 'Orders',\r\n\t"
              "@level2type = 'Column', @level2name = 'Note';\r\nGO\r\n");
}

TEST_F(ExtendedProperties, AColumnWithTwoSubColumnsHasTheClausesOfBoth) {
    userProperty("Owner Note", true);
    opf::object* first = m.create(nbx::meta_type::column, column, "First");
    opf::object* second = m.create(nbx::meta_type::column, column, "Second");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    set(column, nbx::meta_type::column, "Owner Note", opf::string_property("of the column"));
    set(first, nbx::meta_type::column, "Owner Note", opf::string_property("one"));
    set(second, nbx::meta_type::column, "Owner Note", opf::string_property("two"));
    const std::string clauses = evaluate(column, "<%=ColumnExtendedPropsClause(CurrentObject, Options, \"Add\")%>");
    const std::size_t one = clauses.find("@value = 'one'");
    const std::size_t two = clauses.find("@value = 'two'");
    EXPECT_NE(one, std::string::npos) << clauses;
    EXPECT_NE(two, std::string::npos) << clauses;
    EXPECT_LT(one, two) << "in the sub-columns' order";
    EXPECT_EQ(clauses.find("of the column"), std::string::npos) << "the column's own value gives way to its parts";
    EXPECT_NE(clauses.find("@level2name = 'First'"), std::string::npos) << clauses;
}

TEST_F(ExtendedProperties, ATableHasItsOwnClausesThenEachColumnsAfterALineEnd) {
    userProperty("Owner Note", true);
    opf::object* bare = m.create(nbx::meta_type::column, table, "Bare");
    ASSERT_NE(bare, nullptr);
    set(table, nbx::meta_type::table, "Owner Note", opf::string_property("table"));
    set(column, nbx::meta_type::column, "Owner Note", opf::string_property("column"));
    const std::string tableClause =
        evaluate(table, "<%=ExtendedPropClause(CurrentObject, Options, \"Owner Note\", \"Add\")%>");
    const std::string columnClause =
        evaluate(column, "<%=ColumnExtendedPropsClause(CurrentObject, Options, \"Add\")%>");
    ASSERT_NE(tableClause, "");
    ASSERT_NE(columnClause, "");
    EXPECT_EQ(evaluate(table, "<%=TableExtendedPropsClause(CurrentObject, Options)%>"),
              tableClause + "\r\n" + columnClause)
        << "a column without clauses adds nothing";
}

}  // namespace
}  // namespace tpx
