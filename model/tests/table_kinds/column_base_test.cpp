// What columns, view columns and MView columns share: a column whose name
// changes makes the SELECTs that read its table bind their plain expression
// columns to it again; and where a column stands in a column list.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "hooks/columns/column_base.h"
#include "hooks/columns/column_references.h"
#include "nbx/meta_type_ids.h"
#include "nbx/sql_text_parser.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "validate_invariant.h"

namespace {

using nbx::NBXParsedReference;
using nbx::columns::NBXColumnBase;
using nbx::columns::NBXColumnReferences;
namespace type = nbx::meta_type;

constexpr std::uint32_t name = 1;
constexpr std::uint32_t column_base_test_comment = 39;
constexpr std::uint32_t column_base_test_parent_table = 57;
constexpr std::uint32_t column_base_test_sql_ddl = 191;
constexpr std::uint32_t column_base_test_key_columns = 312;
constexpr std::uint32_t referenced_column = 397;

// Reads "a.b.c" as [schema.][table.]column and anything with an operator
// as one reference followed by more text; "?" does not parse.
class name_parser final : public nbx::NBXSQLTextParser {
public:
    bool parseExpression(std::uint32_t, std::uint32_t, std::string_view text, std::vector<NBXParsedReference>& out,
                         std::string& error) override {
        if (text.find('?') != std::string_view::npos) {
            error = "Unexpected '?'";
            return false;
        }
        std::string word;
        for (const char c : text) {
            if (std::isspace(static_cast<unsigned char>(c)) != 0 || c == '*' || c == '+') break;
            if (c != '"') word.push_back(c);
        }
        std::vector<std::string> parts;
        std::size_t start = 0;
        for (std::size_t dot = word.find('.'); dot != std::string::npos; dot = word.find('.', start)) {
            parts.push_back(word.substr(start, dot - start));
            start = dot + 1;
        }
        parts.push_back(word.substr(start));
        NBXParsedReference reference;
        reference.column = parts.back();
        if (parts.size() > 1) reference.table = parts[parts.size() - 2];
        if (parts.size() > 2) reference.schema = parts[parts.size() - 3];
        out = {reference};
        return true;
    }
};

// A view V whose SELECT reads table T (columns PRICE and QTY); table U, not
// read, has a column too.
class ColumnRenames : public ::testing::Test {
protected:
    void SetUp() override {
        nbx::setSQLTextParser(&parser);
        ASSERT_TRUE(m.set(from_t, column_base_test_parent_table, opf::reference_property(t)));
    }
    void TearDown() override { nbx::setSQLTextParser(nullptr); }

    opf::object* expression(const std::string& text) {
        opf::object* e = m.create(type::expression_column, select);
        if (e != nullptr && !text.empty()) {
            EXPECT_TRUE(m.set(e, column_base_test_sql_ddl, opf::string_property(text)));
        }
        return e;
    }
    static opf::object* boundTo(const opf::object* e) {
        const auto value = e->get_local_property(referenced_column);
        const auto* reference = dynamic_cast<const opf::reference_property*>(value.get());
        return reference != nullptr ? reference->value() : nullptr;
    }
    bool rename(opf::object* column, const std::string& new_name) {
        return m.set(column, name, opf::string_property(new_name));
    }

    name_parser parser;
    nbx_test::object_test_model m;
    opf::object* t = m.create(type::table, nullptr, "T");
    opf::object* price = m.create(type::column, t, "PRICE");
    opf::object* qty = m.create(type::column, t, "QTY");
    opf::object* u = m.create(type::table, nullptr, "U");
    opf::object* u_column = m.create(type::column, u, "AMOUNT");
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* select = m.create(type::select, view);
    opf::object* from_t = m.create(type::select_from, select);
};

TEST_F(ColumnRenames, APlainExpressionNamingTheNewNameBindsToTheColumn) {
    struct text_case {
        const char* text;
        bool binds;
    };
    const text_case cases[] = {
        {"COST", true},       // the new name
        {"cost", true},       // unquoted names ignore letter case
        {"T.COST", true},     // qualified by the table read
        {"\"COST\"", true},   // quoted
        {"COST * 2", false},  // refers to the column but is no column
        {"U.COST", false},    // qualified by a table the SELECT does not read
        {"PRICE", true},      // the old name: bound from the start, its text follows the rename
        {"COST ?", false},    // does not parse
    };
    std::vector<opf::object*> expressions;
    for (const text_case& c : cases) expressions.push_back(expression(c.text));
    ASSERT_TRUE(rename(price, "COST"));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(boundTo(expressions[i]), cases[i].binds ? price : nullptr) << cases[i].text;
    m.commit();
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << report;
}

TEST_F(ColumnRenames, OnlyUnboundExpressionsWithTextOfTheirOwnAreEvaluated) {
    opf::object* already_bound = expression("COST");
    ASSERT_TRUE(m.set(already_bound, referenced_column, opf::reference_property(qty)));
    opf::object* without_text = expression("");
    ASSERT_TRUE(rename(price, "COST"));
    EXPECT_EQ(boundTo(already_bound), qty);
    EXPECT_EQ(boundTo(without_text), nullptr);
}

TEST_F(ColumnRenames, OtherPropertiesAndTablesNotReadChangeNothing) {
    opf::object* named_price = expression("PRICE");
    opf::object* named_amount = expression("AMOUNT");
    ASSERT_TRUE(m.set(price, column_base_test_comment, opf::string_property("net")));
    ASSERT_TRUE(rename(u_column, "AMOUNT2"));
    ASSERT_TRUE(rename(u_column, "AMOUNT"));
    EXPECT_EQ(boundTo(named_price), price);  // bound when its text was set, and left so
    EXPECT_EQ(boundTo(named_amount), nullptr);
}

TEST_F(ColumnRenames, ANameTwoSourcesShareStaysUnbound) {
    opf::object* from_u = m.create(type::select_from, select);
    ASSERT_TRUE(m.set(from_u, column_base_test_parent_table, opf::reference_property(u)));
    ASSERT_TRUE(rename(u_column, "COST"));
    opf::object* qualified = expression("T.COST");
    ASSERT_TRUE(rename(price, "COST"));
    opf::object* plain = expression("COST");
    EXPECT_EQ(boundTo(plain), nullptr);
    EXPECT_EQ(boundTo(qualified), price);
}

TEST_F(ColumnRenames, WithoutAParserTheRenameStillSucceeds) {
    nbx::setSQLTextParser(nullptr);
    opf::object* e = expression("COST");
    ASSERT_TRUE(rename(price, "COST"));
    EXPECT_EQ(boundTo(e), nullptr);
    m.commit();
}

// Whether renaming the column binds a plain expression naming its new name:
// the rename is made and undone in a transaction of its own.
class ColumnRenamesRead : public ColumnRenames {
protected:
    bool bindsOnRename(opf::object* column, const std::string& new_name) {
        m.commit();
        opf::object* e = expression(new_name);
        const bool renamed = rename(column, new_name);
        const bool bound = e != nullptr && boundTo(e) == column;
        m.commit();
        m.model().undo();
        return renamed && bound;
    }
    bool inOwnTransaction(bool done) {
        m.commit();
        return done;
    }
};

TEST_F(ColumnRenamesRead, TheTablesReadFollowTheSelectFromThroughChangesUndoAndRedo) {
    // U is the parent of a relation as well: a parent that no Select From
    // reads stays unread.
    opf::object* child = m.create(type::table, nullptr, "CHILD");
    opf::object* relation = m.create(type::relation, child);
    ASSERT_TRUE(inOwnTransaction(m.set(relation, column_base_test_parent_table, opf::reference_property(u))));
    struct step {
        const char* what;
        bool t_read;
        bool u_read;
    };
    auto expect = [&](const step& s) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(bindsOnRename(price, "PRICE_RENAMED"), s.t_read);
        EXPECT_EQ(bindsOnRename(u_column, "AMOUNT_RENAMED"), s.u_read);
    };
    expect({"the Select From reads T", true, false});
    ASSERT_TRUE(inOwnTransaction(m.set(from_t, column_base_test_parent_table, opf::reference_property(u))));
    expect({"the Select From turned to U", false, true});
    m.model().undo();
    m.model().redo();
    expect({"the turn undone and redone", false, true});
    m.model().undo();
    expect({"the turn undone", true, false});
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(from_t));
    m.commit();
    expect({"the Select From deleted", false, false});
    m.model().undo();
    expect({"the deletion undone", true, false});
    std::string report;
    EXPECT_TRUE(nbx_test::allValidateHooksPass(m.model(), &report)) << report;
}

TEST_F(ColumnRenames, OneUndoRestoresTheModelByteIdentical) {
    opf::object* e = expression("COST");
    m.commit();
    const std::string before = m.bytes();
    {
        opf::transaction_object edit(&m.model(), "Rename");
        ASSERT_TRUE(price->set_property(name, opf::string_property("COST")));
        ASSERT_TRUE(edit.commit());
    }
    ASSERT_EQ(boundTo(e), price);
    m.model().undo();
    EXPECT_EQ(boundTo(e), nullptr);
    EXPECT_EQ(m.bytes(), before);
    m.model().redo();
    EXPECT_EQ(boundTo(e), price);
}

TEST(ColumnBases, AreTheColumnsOfTablesViewsAndMaterializedViews) {
    for (const std::uint32_t t : {type::column, type::view_column, type::mview_column})
        EXPECT_TRUE(NBXColumnBase::isColumnBase(t)) << t;
    for (const std::uint32_t t : {type::table, type::expression_column, type::column_or_view_column})
        EXPECT_FALSE(NBXColumnBase::isColumnBase(t)) << t;
    EXPECT_FALSE(NBXColumnBase::isColumnBase(static_cast<const opf::object*>(nullptr)));
}

TEST(ColumnPositions, AreTheIndexInTheColumnListOrNotFound) {
    nbx_test::object_test_model m;
    opf::object* t = m.create(type::table, nullptr, "T");
    opf::object* a = m.create(type::column, t, "A");
    opf::object* b = m.create(type::column, t, "B");
    opf::object* c = m.create(type::column, t, "C");
    opf::object* listing = m.create(type::key_constraint, t, "AK");
    opf::object* empty = m.create(type::key_constraint, t, "AK2");
    ASSERT_NE(listing, nullptr);
    ASSERT_TRUE(listing->append_vecprop_element(column_base_test_key_columns, opf::reference_property(b)));
    ASSERT_TRUE(listing->append_vecprop_element(column_base_test_key_columns, opf::reference_property(a)));
    struct position_case {
        const opf::object* list_holder;
        const opf::object* column;
        std::uint32_t position;
    };
    const position_case cases[] = {
        {listing, b, 0},
        {listing, a, 1},
        {listing, c, NBXColumnReferences::not_found},
        {empty, a, NBXColumnReferences::not_found},
        {nullptr, a, NBXColumnReferences::not_found},
        {listing, nullptr, NBXColumnReferences::not_found},
    };
    for (const position_case& pc : cases)
        EXPECT_EQ(NBXColumnReferences::columnPosition(pc.list_holder, pc.column), pc.position);
}

}  // namespace
