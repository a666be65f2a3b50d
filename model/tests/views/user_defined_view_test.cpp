// A view written as the user's own SQL turned into selects through the
// program's SQL parser, in one transaction.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/relations/relation_base.h"
#include "hooks/views/select.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/view_column.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "sql_parser_in_tests.h"

namespace {

using nbx::NBXObject;
using nbx::views::NBXSelect;
using nbx::views::NBXSQLExpression;
using nbx::views::NBXViewColumn;
using nbx::views::NBXViewOrMView;
namespace type = nbx::meta_type;

constexpr std::uint32_t user_defined_view_test_name_prop = 1;
constexpr std::uint32_t user_defined_view_test_user_defined_view = 195;
constexpr std::uint32_t system_generated_name = 344;
constexpr std::uint32_t parent_table_name = 565;
constexpr std::uint32_t user_defined_view_test_user_defined_sql = 609;

// Table T (A, B) without schema; a view V holding the user's SQL.
class UserDefinedViews : public ::testing::Test {
protected:
    void useText(const std::string& sql) {
        ASSERT_TRUE(m.set(view, user_defined_view_test_user_defined_view, opf::bool_property(true)));
        ASSERT_TRUE(m.set(view, user_defined_view_test_user_defined_sql, opf::string_property(sql)));
        m.commit();
    }
    std::vector<opf::object*> selectFroms() const {
        std::vector<opf::object*> out;
        opf::children_by_type(NBXViewOrMView::select(view), out, type::select_from);
        return out;
    }
    std::vector<opf::object*> viewColumns() const {
        std::vector<opf::object*> out;
        opf::children_by_type(view, out, type::view_column);
        return out;
    }

    nbx_test::sql_parser_in_tests parser;
    nbx_test::object_test_model m;
    opf::object* t = m.create(type::table, nullptr, "T");
    opf::object* t_a = m.create(type::column, t, "A");
    opf::object* t_b = m.create(type::column, t, "B");
    opf::object* view = m.create(type::view, nullptr, "V");
};

TEST_F(UserDefinedViews, AnEmptyTextLeavesOneEmptyCoreSelectInOneTransaction) {
    useText("");
    ASSERT_TRUE(NBXViewOrMView::parseUserDefinedViewSQL(view));
    opf::transaction_names last;
    m.model().undo_names(last, 1);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last.front().second, "Transform User Defined View");
    EXPECT_FALSE(NBXViewOrMView::isUserDefinedView(view));
    EXPECT_FALSE(view->has_local_property(user_defined_view_test_user_defined_sql));
    opf::object* core = NBXViewOrMView::select(view);
    ASSERT_NE(core, nullptr);
    EXPECT_FALSE(core->has_children());
}

TEST_F(UserDefinedViews, EveryColumnOfOneTableInItsOrderBecomesAStarSelect) {
    useText("SELECT a, T.b FROM T");
    ASSERT_TRUE(NBXViewOrMView::parseUserDefinedViewSQL(view));
    const std::vector<opf::object*> froms = selectFroms();
    ASSERT_EQ(froms.size(), 1u);
    EXPECT_EQ(nbx::relations::NBXRelationBase::parentTable(froms[0]), t);
    EXPECT_TRUE(NBXObject::boolProp(froms[0], system_generated_name, false));
    EXPECT_TRUE(NBXSelect::starSelect(NBXViewOrMView::select(view)));
    const std::vector<opf::object*> columns = viewColumns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(NBXObject::stringProp(columns[0], user_defined_view_test_name_prop), "A");
    EXPECT_EQ(NBXObject::stringProp(columns[1], user_defined_view_test_name_prop), "B");
    // The select-from named like the table follows its new name.
    ASSERT_TRUE(m.set(t, user_defined_view_test_name_prop, opf::string_property("ITEMS")));
    m.commit();
    EXPECT_EQ(NBXObject::stringProp(froms[0], user_defined_view_test_name_prop), "ITEMS");
}

TEST_F(UserDefinedViews, MoreItemsThanColumnsAddNamelessColumnsAndAnUnknownTableIsKeptAsText) {
    opf::object* existing = m.create(type::view_column, view, "FIRST");
    m.commit();
    useText("SELECT a AS code, b + 1 FROM T, MISSING M");
    ASSERT_TRUE(NBXViewOrMView::parseUserDefinedViewSQL(view));
    const std::vector<opf::object*> columns = viewColumns();
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0], existing);
    EXPECT_FALSE(columns[1]->has_local_property(user_defined_view_test_name_prop));
    std::vector<opf::object*> items;
    NBXSelect::expressionColumns(NBXViewOrMView::select(view), items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(NBXViewColumn::selectColumn(columns[1]), items[1]);
    EXPECT_EQ(NBXObject::stringProp(items[0], user_defined_view_test_name_prop), "code");
    EXPECT_FALSE(NBXSelect::starSelect(NBXViewOrMView::select(view)));
    const std::vector<opf::object*> froms = selectFroms();
    ASSERT_EQ(froms.size(), 2u);
    EXPECT_EQ(NBXObject::stringProp(froms[1], parent_table_name), ".MISSING");
}

TEST_F(UserDefinedViews, ATextThatCannotBeHeldRollsEverythingBack) {
    useText("SELECT a FROM T JOIN T U ON T.a = U.a");
    const std::string before = m.bytesWithoutIdCounter();
    EXPECT_FALSE(NBXViewOrMView::parseUserDefinedViewSQL(view));
    EXPECT_TRUE(NBXViewOrMView::isUserDefinedView(view));
    EXPECT_EQ(NBXViewOrMView::userDefinedViewSQL(view), "SELECT a FROM T JOIN T U ON T.a = U.a");
    EXPECT_EQ(NBXViewOrMView::select(view), nullptr);
    EXPECT_EQ(m.bytesWithoutIdCounter(), before);
}

}  // namespace
