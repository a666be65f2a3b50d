// Table-based expressions (their parse through the installed parser and the
// parse cache, the column a name refers to, the name they show, one per
// user) and the drawables a table symbol contains.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "hooks/tables/table_drawable.h"
#include "hooks/tables/table_expression.h"
#include "hooks/tables/table_expression_user.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/sql_text_parser.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "validate_invariant.h"

namespace {

using nbx::NBXParsedReference;
using nbx::tables::NBXTableDrawable;
using nbx::tables::NBXTableExpression;
using nbx::tables::NBXTableExpressionUser;
using ColumnInfo = nbx::views::NBXSQLExpression::NBXReferencedColumnInfo;
namespace type = nbx::meta_type;

constexpr std::uint32_t table_expression_test_name = 1;
constexpr std::uint32_t table_expression_test_schema = 54;
constexpr std::uint32_t table_expression_test_sql_ddl = 191;
constexpr std::uint32_t z_order = 528;

// Answers every text that ends in ")" with one reference per word before
// the "(", and counts how often it was asked.
class counting_parser final : public nbx::NBXSQLTextParser {
public:
    bool parseExpression(std::uint32_t, std::uint32_t, std::string_view text, std::vector<NBXParsedReference>& out,
                         std::string& error) override {
        ++calls;
        if (text.empty() || text.back() != ')') {
            error = "Error! Expecting ')' here: ";
            return false;
        }
        out = {{"", "", std::string(text.substr(0, text.find('(')))}};
        return true;
    }
    int calls = 0;
};

class TableExpressions : public ::testing::Test {
protected:
    void SetUp() override { nbx::setSQLTextParser(&parser); }
    void TearDown() override { nbx::setSQLTextParser(nullptr); }

    counting_parser parser;
    nbx_test::object_test_model m;
    opf::object* table = m.create(type::table, nullptr, "T");
    opf::object* index = m.create(type::index, table, "IX");
    opf::object* expression = m.create(type::table_based_expression, index);
};

TEST_F(TableExpressions, ATextParsedTwiceAsksTheParserOnce) {
    std::vector<NBXParsedReference> first;
    std::vector<NBXParsedReference> second;
    ASSERT_TRUE(NBXTableExpression::parseExpressionText(expression, "UPPER(NAME)", first));
    ASSERT_TRUE(NBXTableExpression::parseExpressionText(expression, "UPPER(NAME)", second));
    EXPECT_EQ(parser.calls, 1);
    EXPECT_EQ(second, (std::vector<NBXParsedReference>{{"", "", "UPPER"}}));
    EXPECT_EQ(first, second);
}

TEST_F(TableExpressions, AFailedParseReachesTheCallerAndIsTriedAgain) {
    struct parse_case {
        bool parser_installed;
        const char* text;
        const char* error;
    };
    const parse_case cases[] = {
        {true, "UPPER(NAME", "Error! Expecting ')' here: "},
        {false, "LOWER(NAME)", "No SQL parser is available to read the expression."},
    };
    for (const parse_case& c : cases) {
        nbx::setSQLTextParser(c.parser_installed ? &parser : nullptr);
        const int calls_before = parser.calls;
        std::vector<NBXParsedReference> references{{"", "", "KEPT"}};
        std::string error;
        EXPECT_FALSE(NBXTableExpression::parseExpressionText(expression, c.text, references, &error)) << c.text;
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(references, (std::vector<NBXParsedReference>{{"", "", "KEPT"}})) << "the output is left alone";
        EXPECT_FALSE(NBXTableExpression::parseExpressionText(expression, c.text, references, nullptr));
        EXPECT_EQ(parser.calls - calls_before, c.parser_installed ? 2 : 0) << "a failure is not cached";
    }
}

TEST_F(TableExpressions, AnExpressionWithoutANameShowsItsText) {
    struct name_case {
        const char* own_name;
        const char* text;
        const char* shown;
    };
    const name_case cases[] = {
        {nullptr, nullptr, "_no_expression_"},
        {nullptr, "YEAR(HIRED)", "YEAR(HIRED)"},
        {"E1", "YEAR(HIRED)", "E1"},
    };
    for (const name_case& c : cases) {
        m.begin();
        ASSERT_TRUE(expression->delete_property(table_expression_test_name));
        ASSERT_TRUE(expression->delete_property(table_expression_test_sql_ddl));
        if (c.text != nullptr) {
            ASSERT_TRUE(m.set(expression, table_expression_test_sql_ddl, opf::string_property(c.text)));
        }
        if (c.own_name != nullptr) {
            ASSERT_TRUE(m.set(expression, table_expression_test_name, opf::string_property(c.own_name)));
        }
        EXPECT_EQ(nbx::NBXObject::stringProp(expression, table_expression_test_name), c.shown);
    }
}

// What an observer of an expression hears of its name before the framework
// tells it of the deletion: "gone <old>" for a name that goes, "set <new>"
// for one that is set.
class name_listener final : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        if (msg.as_obj_pre_delete() != nullptr) told_of_deletion = true;
        if (told_of_deletion || change == nullptr || change->property_id() != table_expression_test_name) return true;
        if (const auto* gone = msg.as_property_delete()) heard.push_back("gone " + text(gone->old_value_ptr()));
        if (const auto* set = msg.as_property_set()) {
            const std::shared_ptr<opf::abstract_property> now = set->new_value();
            heard.push_back(now == nullptr ? "gone " + text(set->old_value_ptr()) : "set " + text(now.get()));
        }
        return true;
    }
    std::vector<std::string> heard;
    // What the framework tells once the deletion is under way (the local
    // values going one by one) is no longer the hook's.
    bool told_of_deletion = false;

private:
    static std::string text(const opf::abstract_property* value) {
        const auto* string = dynamic_cast<const opf::string_property*>(value);
        return string != nullptr ? string->value() : std::string("(none)");
    }
};

// An expression that goes tells its observers that the name it showed goes
// with it, unless the name was its own.
TEST_F(TableExpressions, AnExpressionThatGoesTellsItsObserversItsDerivedNameGoes) {
    struct going_case {
        const char* own_name;
        const char* text;
        std::vector<std::string> heard;
    };
    const going_case cases[] = {
        {nullptr, "YEAR(HIRED)", {"gone YEAR(HIRED)"}},
        {nullptr, nullptr, {"gone _no_expression_"}},
        {"E1", "YEAR(HIRED)", {}},
    };
    for (const going_case& c : cases) {
        opf::object* going = m.create(type::table_based_expression, m.create(type::index, table, "IX2"));
        ASSERT_NE(going, nullptr);
        ASSERT_TRUE(going->delete_property(table_expression_test_name));
        if (c.text != nullptr) { ASSERT_TRUE(m.set(going, table_expression_test_sql_ddl, opf::string_property(c.text))); }
        if (c.own_name != nullptr) {
            ASSERT_TRUE(m.set(going, table_expression_test_name, opf::string_property(c.own_name)));
        }
        name_listener listener;
        ASSERT_TRUE(going->add_observer(&listener));
        opf::object* owner = going->owner();
        ASSERT_TRUE(opf::framework::instance().delete_object(owner));
        EXPECT_EQ(listener.heard, c.heard) << (c.text != nullptr ? c.text : "no text");
    }
}

TEST_F(TableExpressions, AnExpressionUserHasOneExpressionAtMost) {
    EXPECT_EQ(NBXTableExpressionUser::expression(index), expression);
    EXPECT_EQ(NBXTableExpressionUser::expression(table), nullptr);
    m.commit();
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model()));
    ASSERT_NE(m.create(type::table_based_expression, index), nullptr);
    m.commit();
    std::string report;
    EXPECT_FALSE(nbx_test::allValidateHooksPass(m.model(), &report));
    EXPECT_NE(report.find("more than one expression"), std::string::npos) << report;
}

TEST(TableExpressionTypes, OnlyTheTableBasedExpressionKinds) {
    for (const std::uint32_t t :
         {type::table_based_expression, type::table_partition_expression, type::table_subpartition_expression,
          type::computed_column_expression, type::when_expression}) {
        EXPECT_TRUE(nbx::tables::isSQLExpressionType(t)) << t;
    }
    for (const std::uint32_t t : {type::table, type::expression_column, type::select, 52u}) {
        EXPECT_FALSE(nbx::tables::isSQLExpressionType(t)) << t;
    }
    for (const std::uint32_t t :
         {type::table_graphics, type::view_graphics, type::mview_graphics, type::object_graphics}) {
        EXPECT_TRUE(NBXTableDrawable::isTableDrawable(t)) << t;
    }
    EXPECT_FALSE(NBXTableDrawable::isTableDrawable(type::diagram));
}

class ReferencedColumns : public ::testing::Test {
protected:
    opf::object* tableIn(const char* table_name, opf::object* in_schema) {
        opf::object* t = m.create(type::table, nullptr, table_name);
        if (in_schema != nullptr) {
            EXPECT_TRUE(m.set(t, table_expression_test_schema, opf::reference_property(in_schema)));
        }
        return t;
    }

    nbx_test::object_test_model m;
    opf::object* sales = m.create(type::schema, nullptr, "SALES");
    opf::object* hr = m.create(type::schema, nullptr, "HR");
    opf::object* orders = tableIn("ORDERS", sales);
    opf::object* orders_hr = tableIn("Orders", hr);
    opf::object* people = tableIn("PEOPLE", nullptr);
    opf::object* order_id = m.create(type::column, orders, "ORDER_ID");
    opf::object* order_id_hr = m.create(type::column, orders_hr, "order_id");
    opf::object* person_id = m.create(type::column, people, "PERSON_ID");
};

TEST_F(ReferencedColumns, ANameResolvesOnlyToOneTableOfTheOwnersType) {
    struct resolve_case {
        const char* schema_name;
        const char* table_name;
        const char* column_name;
        opf::object* column;
        opf::object* table;
        opf::object* schema;
    };
    const resolve_case cases[] = {
        {"", "", "person_id", person_id, people, nullptr},
        {"", "people", "PERSON_ID", person_id, people, nullptr},
        {"sales", "orders", "Order_Id", order_id, orders, sales},
        {"HR", "ORDERS", "ORDER_ID", order_id_hr, orders_hr, hr},
        // Two tables named ORDERS, and no schema to choose between them.
        {"", "ORDERS", "ORDER_ID", nullptr, nullptr, nullptr},
        {"", "PEOPLE", "NO_SUCH_COLUMN", nullptr, nullptr, nullptr},
        {"", "NO_SUCH_TABLE", "PERSON_ID", nullptr, nullptr, nullptr},
        {"HR", "PEOPLE", "PERSON_ID", nullptr, nullptr, nullptr},
    };
    for (const resolve_case& c : cases) {
        ColumnInfo info;
        info.selectFrom = people;
        const bool found =
            NBXTableExpression::findReferencedColumn(people, c.schema_name, c.table_name, c.column_name, info);
        const std::string label = std::string(c.schema_name) + "." + c.table_name + "." + c.column_name;
        EXPECT_EQ(found, c.column != nullptr) << label;
        if (!found) continue;
        EXPECT_EQ(info.column, c.column) << label;
        EXPECT_EQ(info.table, c.table) << label;
        EXPECT_EQ(info.schema, c.schema) << label;
        EXPECT_EQ(info.selectFrom, nullptr) << label;
    }
}

class ContainedDrawables : public ::testing::Test {
protected:
    opf::object* symbol(const char* symbol_name) {
        opf::object* g = m.create(type::table_graphics, diagram, symbol_name);
        EXPECT_NE(g, nullptr);
        return g;
    }
    void drawingOrder(const std::vector<opf::object*>& order) {
        opf::vector_property v;
        for (opf::object* o : order) v.push_back(new opf::reference_property(o));
        ASSERT_TRUE(m.set(diagram, z_order, v));
    }
    std::vector<std::string> drawingOrder() const {
        std::vector<std::string> names;
        const std::uint32_t size = opf::vector_prop_size(diagram, z_order);
        for (std::uint32_t i = 0; i < size; ++i)
            names.push_back(opf::object_name(opf::object_at_vector_prop_pos(diagram, z_order, i)));
        return names;
    }
    bool contain(opf::object* container, opf::object* drawable) {
        m.begin();
        return container->append_vecprop_element(NBXTableDrawable::contained_drawables,
                                                 opf::reference_property(drawable));
    }
    bool giveOffset(opf::object* drawable) {
        return m.set(drawable, NBXTableDrawable::drawable_offset, nbx::point_property(nbx::OPFPoint{4, 8}));
    }

    nbx_test::object_test_model m;
    opf::object* diagram = m.create(type::diagram, nullptr, "D");
    opf::object* t = symbol("T");
    opf::object* a = symbol("A");
    opf::object* b = symbol("B");
    opf::object* c = symbol("C");
};

TEST_F(ContainedDrawables, ADrawableBelowTheSymbolIsBroughtDirectlyAboveIt) {
    struct contain_case {
        std::vector<opf::object*> order;
        opf::object* drawable;
        std::vector<std::string> expected;
    };
    const contain_case cases[] = {
        {{a, b, t, c}, a, {"B", "T", "A", "C"}},
        {{t, a, b, c}, b, {"T", "A", "B", "C"}},
        {{a, t, b, c}, c, {"A", "T", "B", "C"}},
    };
    for (const contain_case& k : cases) {
        drawingOrder(k.order);
        ASSERT_TRUE(contain(t, k.drawable));
        EXPECT_EQ(drawingOrder(), k.expected);
        m.begin();
        ASSERT_TRUE(t->delete_property(NBXTableDrawable::contained_drawables));
    }
}

TEST_F(ContainedDrawables, WhatAContainedSymbolContainsComesAlong) {
    drawingOrder({c, a, t, b});
    // C lies below A, so it moves up to just above A.
    ASSERT_TRUE(contain(a, c));
    ASSERT_EQ(drawingOrder(), (std::vector<std::string>{"A", "C", "T", "B"}));
    ASSERT_TRUE(contain(t, a));
    EXPECT_EQ(drawingOrder(), (std::vector<std::string>{"T", "A", "C", "B"}));
    // A loop of containment ends.
    ASSERT_TRUE(contain(c, t));
}

TEST_F(ContainedDrawables, ADrawableLeavingTheSymbolLosesItsOffset) {
    ASSERT_TRUE(contain(t, a));
    ASSERT_TRUE(contain(t, b));
    ASSERT_TRUE(giveOffset(a));
    ASSERT_TRUE(giveOffset(b));
    ASSERT_TRUE(t->delete_vecprop_element(NBXTableDrawable::contained_drawables, 0));
    EXPECT_FALSE(a->has_local_property(NBXTableDrawable::drawable_offset));
    EXPECT_TRUE(b->has_local_property(NBXTableDrawable::drawable_offset));
    ASSERT_TRUE(contain(t, c));
    ASSERT_TRUE(giveOffset(c));
    ASSERT_TRUE(t->delete_property(NBXTableDrawable::contained_drawables));
    EXPECT_FALSE(b->has_local_property(NBXTableDrawable::drawable_offset));
    EXPECT_FALSE(c->has_local_property(NBXTableDrawable::drawable_offset));
    // A contained drawable that is deleted goes with its offset.
    ASSERT_TRUE(contain(t, a));
    ASSERT_TRUE(opf::framework::instance().delete_object(a));
    EXPECT_EQ(opf::vector_prop_size(t, NBXTableDrawable::contained_drawables), 0u);
}

}  // namespace
