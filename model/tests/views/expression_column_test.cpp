// Select-list items that are one column reference: recognised, written,
// bound to their column and kept in step with it.

#include <gtest/gtest.h>

#include <string>

#include "hooks/views/expression_column.h"
#include "hooks/views/sql_expression.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "sql_parser_in_tests.h"

namespace {

using nbx::NBXObject;
using nbx::views::NBXExpressionColumn;
using nbx::views::NBXSQLExpression;
namespace type = nbx::meta_type;

constexpr std::uint32_t name_prop = 1;
constexpr std::uint32_t schema_prop = 54;
constexpr std::uint32_t parent_table = 57;
constexpr std::uint32_t sql_ddl = 191;
constexpr std::uint32_t datatype_length = 874;

// Schema S holding table T (C, AMOUNT), read by a select as A.
class ExpressionColumns : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m.set(t, schema_prop, opf::reference_property(s)));
        ASSERT_TRUE(m.set(from_t, parent_table, opf::reference_property(t)));
        m.commit();
    }
    opf::object* item(const std::string& sql) {
        opf::object* e = m.create(type::expression_column, select);
        EXPECT_TRUE(m.set(e, sql_ddl, opf::string_property(sql)));
        m.commit();
        return e;
    }

    nbx_test::sql_parser_in_tests parser;
    nbx_test::object_test_model m;
    opf::object* s = m.create(type::schema, nullptr, "S");
    opf::object* other_schema = m.create(type::schema, nullptr, "OTHER");
    opf::object* t = m.create(type::table, nullptr, "T");
    opf::object* t_c = m.create(type::column, t, "C");
    opf::object* t_amount = m.create(type::column, t, "AMOUNT");
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* select = m.create(type::select, view);
    opf::object* from_t = m.create(type::select_from, select, "A");
};

TEST_F(ExpressionColumns, OneColumnReferenceInAnySpellingIsSimpleAnythingMoreIsNot) {
    struct simple_case {
        const char* text;
        opf::object* column;
    };
    const simple_case cases[] = {
        {"c", t_c},
        {"T.c", t_c},
        {"a.C", t_c},
        {"\"A\".\"C\"", t_c},
        {"\"t\".c", t_c},
        {"S.T.c", t_c},
        {"s.\"T\".amount", t_amount},
        {"c + 1", nullptr},
        {"c + amount", nullptr},
        {" c", nullptr},
        {"OTHER.T.c", nullptr},
        {"missing", nullptr},
        {"c +", nullptr},
    };
    for (const simple_case& c : cases) {
        EXPECT_EQ(NBXExpressionColumn::findSimpleExpressionColumn(select, c.text), c.column) << c.text;
        EXPECT_EQ(NBXExpressionColumn::isSimpleExpressionColumn(select, c.text), c.column != nullptr) << c.text;
    }
    EXPECT_EQ(NBXExpressionColumn::findSimpleExpressionColumnInTable(t, "S.T.c"), t_c);
    EXPECT_EQ(NBXExpressionColumn::findSimpleExpressionColumnInTable(t, "T.\"AMOUNT\""), t_amount);
    EXPECT_EQ(NBXExpressionColumn::findSimpleExpressionColumnInTable(t, "OTHER.T.c"), nullptr);
    EXPECT_EQ(NBXExpressionColumn::findSimpleExpressionColumnInTable(t, "U.c"), nullptr);
}

TEST_F(ExpressionColumns, SimpleColumnTextQualifiesWithTheAliasAloneOrTheTableAndThenSchema) {
    struct text_case {
        bool generated_alias;
        bool qualify;
        bool with_owner;
        const char* text;
    };
    const text_case cases[] = {
        {false, false, false, "C"}, {false, true, false, "A.C"}, {false, true, true, "A.C"},
        {true, true, false, "T.C"}, {true, true, true, "S.T.C"},
    };
    for (const text_case& c : cases) {
        ASSERT_TRUE(m.set(from_t, 344, opf::bool_property(c.generated_alias)));
        EXPECT_EQ(NBXExpressionColumn::simpleColumnText(t_c, from_t, c.qualify, c.with_owner), c.text);
    }
    EXPECT_EQ(NBXExpressionColumn::simpleColumnText(t_c, nullptr, true, true), "S.T.C");
}

TEST_F(ExpressionColumns, ASimpleItemIsBoundShowsTheColumnsNameAndFollowsItsRename) {
    opf::object* e = item("a.c");
    EXPECT_EQ(NBXExpressionColumn::simpleExpressionReferencedColumn(e), t_c);
    EXPECT_TRUE(NBXExpressionColumn::isSimpleExpressionColumn(e));
    EXPECT_EQ(NBXObject::stringProp(e, name_prop), "C");
    ASSERT_TRUE(m.set(t_c, name_prop, opf::string_property("CODE")));
    m.commit();
    EXPECT_EQ(NBXSQLExpression::sqlDDL(e), "a.CODE");
    EXPECT_EQ(NBXObject::stringProp(e, name_prop), "CODE");
    ASSERT_TRUE(m.set(e, 343, opf::bool_property(false)));
    EXPECT_EQ(NBXObject::stringProp(e, name_prop), "a.CODE");
}

TEST_F(ExpressionColumns, AnItemThatIsNoSingleReferenceIsNotBoundAndShowsItsText) {
    opf::object* e = item("c * 2");
    EXPECT_EQ(NBXExpressionColumn::simpleExpressionReferencedColumn(e), nullptr);
    EXPECT_EQ(NBXObject::stringProp(e, name_prop), "c * 2");
}

TEST_F(ExpressionColumns, WithoutTextTheNameIsNoExpressionInTheModelsNameCase) {
    // A new item's generated name goes once a text is set, even an empty
    // one; while merging, no new default name takes its place.
    ASSERT_TRUE(m.set(m.root(), 1351, opf::short_property(1)));
    opf::object* e = item("");
    ASSERT_FALSE(e->has_local_property(name_prop));
    EXPECT_EQ(NBXObject::stringProp(e, name_prop), "_no_expression_");
    ASSERT_TRUE(m.set(m.root(), 44, opf::int_property(2)));
    EXPECT_EQ(NBXObject::stringProp(e, name_prop), "_NO_EXPRESSION_");
}

TEST_F(ExpressionColumns, ASimpleItemShowsTheColumnsDatatypeValuesUnlessItHasItsOwnWhichANewTextRemoves) {
    ASSERT_TRUE(m.set(t_c, datatype_length, opf::long_long_property(30)));
    opf::object* e = item("c");
    EXPECT_EQ(NBXObject::longlongProp(e, datatype_length), 30);
    ASSERT_TRUE(m.set(e, datatype_length, opf::long_long_property(8)));
    EXPECT_EQ(NBXObject::longlongProp(e, datatype_length), 8);
    ASSERT_TRUE(m.set(e, sql_ddl, opf::string_property("A.c")));
    m.commit();
    EXPECT_FALSE(e->has_local_property(datatype_length));
    EXPECT_EQ(NBXObject::longlongProp(e, datatype_length), 30);
}

TEST_F(ExpressionColumns, ASimpleItemGoesWithItsColumnAndANewTextThatIsNoReferenceEndsAStarSelect) {
    opf::object* e = item("c");
    const std::uint32_t id = e->id();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(t_c));
    m.commit();
    EXPECT_EQ(m.model().find_object(id), nullptr);

    opf::object* other = item("amount");
    ASSERT_TRUE(m.set(select, 456, opf::bool_property(true)));
    ASSERT_TRUE(m.set(other, sql_ddl, opf::string_property("amount + 1")));
    EXPECT_FALSE(select->has_local_property(456));
}

TEST_F(ExpressionColumns, CreatingASimpleItemWritesAndBindsIt) {
    opf::object* e = NBXExpressionColumn::createSimpleExpressionColumn(select, t_amount, from_t, true, false);
    ASSERT_NE(e, nullptr);
    m.commit();
    EXPECT_EQ(NBXSQLExpression::sqlDDL(e), "A.AMOUNT");
    EXPECT_EQ(NBXExpressionColumn::simpleExpressionReferencedColumn(e), t_amount);
    m.begin();
    ASSERT_TRUE(NBXExpressionColumn::reEvaluateSimpleExpressionColumn(e, nullptr, true, true));
    m.commit();
    EXPECT_EQ(NBXSQLExpression::sqlDDL(e), "S.T.AMOUNT");
}

// In an Oracle model a simple item, and a view column that shows it, have
// the character semantics of the column the item names: its datatype shows
// CHAR or BYTE as that column's does.
TEST(ExpressionColumnCharSemantics, ASimpleItemAndItsViewColumnShowTheNamedColumnsSemantics) {
    constexpr std::uint32_t char_semantics = 781;
    constexpr std::uint32_t datatype = 236;
    constexpr std::uint32_t select_column = 192;
    struct semantics_case {
        bool characters;
        const char* shown;
    };
    const semantics_case cases[] = {{true, "VARCHAR2(20 CHAR)"}, {false, "VARCHAR2(20 BYTE)"}};
    for (const semantics_case& c : cases) {
        nbx_test::sql_parser_in_tests parser;
        nbx_test::kind_model k(type::oracle_11g);
        nbx_test::object_test_model& m = k.m;
        opf::object* t = m.create(type::table, nullptr, "T");
        opf::object* column = m.create(type::column, t, "C");
        ASSERT_TRUE(k.setType(column, "VARCHAR2"));
        ASSERT_TRUE(m.set(column, datatype_length, opf::long_long_property(20)));
        ASSERT_TRUE(m.set(column, char_semantics, opf::bool_property(c.characters)));
        opf::object* view = m.create(type::view, nullptr, "V");
        opf::object* select = m.create(type::select, view);
        opf::object* from = m.create(type::select_from, select, "A");
        ASSERT_TRUE(m.set(from, parent_table, opf::reference_property(t)));
        opf::object* e = m.create(type::expression_column, select);
        ASSERT_TRUE(m.set(e, sql_ddl, opf::string_property("A.C")));
        m.commit();
        ASSERT_EQ(NBXExpressionColumn::simpleExpressionReferencedColumn(e), column);
        std::string text;
        ASSERT_TRUE(e->get_property_as_string(datatype, text));
        EXPECT_EQ(text, c.shown);
        // A view column of the item shows it too.
        opf::object* shown = nullptr;
        for (opf::object* vc : view->children())
            if (vc->type() == type::view_column && opf::value_of<opf::object*>(*vc, select_column, nullptr) == e)
                shown = vc;
        if (shown == nullptr) {
            shown = m.create(type::view_column, view, "C");
            ASSERT_TRUE(m.set(shown, select_column, opf::reference_property(e)));
            ASSERT_TRUE(k.setType(shown, "VARCHAR2"));
            m.commit();
        }
        text.clear();
        ASSERT_TRUE(shown->get_property_as_string(datatype, text));
        EXPECT_EQ(text, c.shown) << "the view column";
    }
}

}  // namespace
