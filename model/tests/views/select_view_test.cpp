// Selects, select-froms and views: star selects and their life cycle, the
// names of select-froms, cycles between views, the core select and its
// operators, and the view columns that follow the core select.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/columns/table_or_view_column.h"
#include "hooks/views/select.h"
#include "hooks/views/select_from_relation.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/view_column.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/exception_handlers.h"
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
using nbx::views::NBXSelect;
using nbx::views::NBXSelectFromRelation;
using nbx::views::NBXSQLExpression;
using nbx::views::NBXViewColumn;
using nbx::views::NBXViewOrMView;
namespace type = nbx::meta_type;

constexpr std::uint32_t select_view_test_name_prop = 1;
constexpr std::uint32_t allow_special_chars = 43;
constexpr std::uint32_t select_view_test_parent_table = 57;
constexpr std::uint32_t can_not_be_deleted = 90;
constexpr std::uint32_t select_view_test_sql_ddl = 191;
constexpr std::uint32_t select_operator = 194;
constexpr std::uint32_t user_defined_view = 195;
constexpr std::uint32_t select_is_star = 456;
constexpr std::uint32_t user_defined_sql = 609;

std::vector<std::string> texts(const opf::object* select) {
    std::vector<opf::object*> items;
    NBXSelect::expressionColumns(select, items);
    std::vector<std::string> out;
    for (const opf::object* item : items) out.push_back(NBXSQLExpression::sqlDDL(item));
    return out;
}

std::vector<std::string> names(const std::vector<opf::object*>& objects) {
    std::vector<std::string> out;
    for (const opf::object* o : objects) out.push_back(NBXObject::stringProp(o, select_view_test_name_prop));
    return out;
}

// Table T (A, B); a view V with its core select.
class SelectsAndViews : public ::testing::Test {
protected:
    opf::object* from(opf::object* select, opf::object* table) {
        m.begin();
        opf::object* f = NBXSelect::addSelectFrom(select, table);
        m.commit();
        return f;
    }
    opf::object* item(opf::object* select, const std::string& sql) {
        opf::object* e = m.create(type::expression_column, select);
        EXPECT_TRUE(m.set(e, select_view_test_sql_ddl, opf::string_property(sql)));
        m.commit();
        return e;
    }
    bool setStar(opf::object* select, bool star) {
        const bool done = m.set(select, select_is_star, opf::bool_property(star));
        m.commit();
        return done;
    }
    std::vector<opf::object*> viewColumns(const opf::object* v) const {
        std::vector<opf::object*> out;
        opf::children_by_type(v, out, type::view_column);
        return out;
    }

    nbx_test::sql_parser_in_tests parser;
    nbx_test::object_test_model m;
    // Items and view columns here are named from texts with blanks, dots and
    // operators in them, which a physical model's naming options replace.
    bool names_keep_special_characters = m.set(m.root(), allow_special_chars, opf::bool_property(true));
    opf::object* t = m.create(type::table, nullptr, "T");
    opf::object* t_a = m.create(type::column, t, "A");
    opf::object* t_b = m.create(type::column, t, "B");
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* core = NBXViewOrMView::select(view);
};

TEST_F(SelectsAndViews, ANewViewHasOneCoreSelectAndOperatorsJoinAllButTheLast) {
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(NBXObject::boolProp(core, can_not_be_deleted, false));
    opf::object* second = m.create(type::select, view);
    opf::object* third = m.create(type::select, view);
    m.commit();
    EXPECT_EQ(NBXSelect::selectOperator(core), NBXSelect::Union);
    EXPECT_EQ(NBXSelect::selectOperator(second), NBXSelect::Union);
    EXPECT_FALSE(third->has_property(select_operator));
    EXPECT_FALSE(second->has_property(can_not_be_deleted));
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(third));
    m.commit();
    EXPECT_FALSE(second->has_property(select_operator));
    std::string report;
    EXPECT_TRUE(m.model().as_object() != nullptr);
}

TEST_F(SelectsAndViews, AStarSelectListsEveryColumnOfItsTableAndFollowsTheTable) {
    opf::object* f = from(core, t);
    EXPECT_EQ(NBXObject::stringProp(f, select_view_test_name_prop), "T");
    ASSERT_TRUE(setStar(core, true));
    EXPECT_EQ(texts(core), (std::vector<std::string>{"T.A", "T.B"}));
    EXPECT_TRUE(NBXSelect::canBeStarSelect(core));
    // The view shows no columns for the items the star made until it binds them.
    // A new column's generated name is no identifier: it is written quoted,
    // and the quotes stay when the column is named.
    ASSERT_NE(m.create(type::column, t, "C"), nullptr);
    m.commit();
    EXPECT_EQ(texts(core), (std::vector<std::string>{"T.A", "T.B", "T.\"C\""}));
    EXPECT_TRUE(NBXSelect::starSelect(core));
    // A new name of the table is the select-from's new name.
    ASSERT_TRUE(m.set(t, select_view_test_name_prop, opf::string_property("ITEMS")));
    m.commit();
    EXPECT_EQ(NBXObject::stringProp(f, select_view_test_name_prop), "ITEMS");
    EXPECT_EQ(texts(core), (std::vector<std::string>{"ITEMS.A", "ITEMS.B", "ITEMS.\"C\""}));
    // A second select-from ends the star and keeps the items.
    from(core, t);
    EXPECT_FALSE(NBXSelect::starSelect(core));
    EXPECT_EQ(texts(core).size(), 3u);
}

TEST_F(SelectsAndViews, StarRulesWithNoneOrTwoSelectFroms) {
    item(core, "1");
    ASSERT_TRUE(setStar(core, true));  // no select-from: the items go
    EXPECT_TRUE(texts(core).empty());
    ASSERT_TRUE(setStar(core, false));
    from(core, t);
    from(core, t);
    EXPECT_FALSE(setStar(core, true));
}

TEST_F(SelectsAndViews, SelectFromsOfOneTableAreNamedUniquelyAndFollowTheTablesName) {
    std::vector<opf::object*> froms;
    for (int i = 0; i < 3; ++i) froms.push_back(from(core, t));
    EXPECT_EQ(names(froms), (std::vector<std::string>{"T", "T_0", "T_1"}));
    ASSERT_TRUE(m.set(t, select_view_test_name_prop, opf::string_property("U")));
    m.commit();
    EXPECT_EQ(names(froms), (std::vector<std::string>{"U", "U_0", "U_1"}));
    // An alias someone typed stays.
    ASSERT_TRUE(m.set(froms[1], select_view_test_name_prop, opf::string_property("X")));
    ASSERT_TRUE(m.set(t, select_view_test_name_prop, opf::string_property("W")));
    m.commit();
    EXPECT_EQ(names(froms), (std::vector<std::string>{"W", "X", "W_1"}));
}

TEST_F(SelectsAndViews, DeletingATableDeletesTheSelectFromsThatReadIt) {
    opf::object* f = from(core, t);
    const std::uint32_t id = f->id();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(t));
    m.commit();
    EXPECT_EQ(m.model().find_object(id), nullptr);
}

TEST_F(SelectsAndViews, AViewReadingFromItselfIsRefusedAndTheHostIsTold) {
    opf::object* w = m.create(type::view, nullptr, "W");
    ASSERT_NE(from(NBXViewOrMView::select(w), view), nullptr);  // W reads V
    int told = 0;
    nbx::NBXException::setExceptionHandler(nbx::NBXException::RelIllegalCycle,
                                           [&](nbx::NBXException::exception_data&) { return ++told, 0; });
    EXPECT_EQ(from(core, w), nullptr);     // V reading W closes a cycle
    EXPECT_EQ(from(core, view), nullptr);  // V reading itself
    EXPECT_EQ(told, 2);
    nbx::NBXException::setExceptionHandler(nbx::NBXException::RelIllegalCycle, {});
    EXPECT_EQ(from(core, w), nullptr);  // refused without a host too
    EXPECT_NE(from(core, t), nullptr);
}

// In a model whose naming rules replace the characters a name may not hold,
// a view column still shows its item's name as the item derives it, and
// holds no name of its own: the rules shape names that are set, and the
// view column's name is only reported.
TEST(ViewColumnNames, AViewColumnShowsItsItemsNameWhateverTheNamingRulesMakeOfNames) {
    nbx_test::sql_parser_in_tests parser;
    nbx_test::object_test_model m;
    opf::object* t = m.create(type::table, nullptr, "T");
    opf::object* t_a = m.create(type::column, t, "A");
    opf::object* view = m.create(type::view, nullptr, "V");
    opf::object* core = NBXViewOrMView::select(view);
    ASSERT_NE(core, nullptr);
    ASSERT_NE(NBXSelect::addSelectFrom(core, t), nullptr);
    m.commit();
    struct item_case {
        const char* text;
        const char* shown;
    };
    std::vector<opf::object*> columns;
    for (const item_case& c : {item_case{"T.A", "A"}, item_case{"T.A + 1", "T.A + 1"}}) {
        opf::object* e = m.create(type::expression_column, core);
        ASSERT_TRUE(m.set(e, select_view_test_sql_ddl, opf::string_property(c.text)));
        m.commit();
        opf::object* column = NBXViewOrMView::viewColumnOfExpression(view, e);
        ASSERT_NE(column, nullptr) << c.text;
        EXPECT_EQ(NBXObject::stringProp(column, select_view_test_name_prop), c.shown) << c.text;
        EXPECT_FALSE(column->has_local_property(select_view_test_name_prop)) << c.text;
        columns.push_back(column);
    }
    // The column that reads A follows A's new name.
    ASSERT_TRUE(m.set(t_a, select_view_test_name_prop, opf::string_property("AA")));
    m.commit();
    EXPECT_EQ(NBXObject::stringProp(columns.front(), select_view_test_name_prop), "AA");
}

TEST_F(SelectsAndViews, ViewColumnsFollowTheCoreSelectsItemsBothWays) {
    from(core, t);
    opf::object* a = item(core, "T.A");
    opf::object* b = item(core, "b + 1");
    std::vector<opf::object*> columns = viewColumns(view);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(NBXViewColumn::selectColumn(columns[0]), a);
    EXPECT_FALSE(columns[0]->has_local_property(select_view_test_name_prop));
    EXPECT_EQ(NBXObject::stringProp(columns[0], select_view_test_name_prop),
              "A");  // a simple item shows its column's name
    EXPECT_EQ(NBXObject::stringProp(columns[1], select_view_test_name_prop), "b + 1");
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(columns[1]));  // the item goes with its column
    m.commit();
    EXPECT_EQ(texts(core), std::vector<std::string>{"T.A"});
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(a));  // and the column with its item
    m.commit();
    EXPECT_TRUE(viewColumns(view).empty());
    (void)b;
}

TEST_F(SelectsAndViews, TheStarsItemsAreBoundToTheViewsColumnsAfterwards) {
    opf::object* f = m.create(type::select_from, core);
    m.commit();
    ASSERT_TRUE(setStar(core, true));
    ASSERT_TRUE(m.set(f, select_view_test_parent_table, opf::reference_property(t)));
    m.commit();
    EXPECT_EQ(texts(core), (std::vector<std::string>{"T.A", "T.B"}));
    EXPECT_TRUE(viewColumns(view).empty());  // no columns while the star built its items
}

// A star select observes the table it reads while it is a star select,
// however it came to read it, and lets go of a table it no longer reads.
TEST_F(SelectsAndViews, AStarSelectObservesTheTableItReadsNowAndNoOther) {
    opf::object* u = m.create(type::table, nullptr, "U");
    ASSERT_NE(m.create(type::column, u, "X"), nullptr);
    opf::object* f = m.create(type::select_from, core);
    m.commit();
    ASSERT_TRUE(setStar(core, true));
    ASSERT_TRUE(m.set(f, select_view_test_parent_table, opf::reference_property(t)));
    m.commit();
    EXPECT_TRUE(t->is_attached(core));
    ASSERT_TRUE(m.set(f, select_view_test_parent_table, opf::reference_property(u)));
    m.commit();
    EXPECT_TRUE(u->is_attached(core));
    EXPECT_FALSE(t->is_attached(core));
    const std::vector<std::string> listed = texts(core);
    ASSERT_NE(m.create(type::column, t, "C"), nullptr);  // T is no longer read
    m.commit();
    EXPECT_EQ(texts(core), listed);
}

TEST_F(SelectsAndViews, AStarSelectWithoutItsSelectFromEndsAndReadsNothing) {
    opf::object* f = from(core, t);
    ASSERT_TRUE(setStar(core, true));
    ASSERT_TRUE(t->is_attached(core));
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(f));
    m.commit();
    EXPECT_FALSE(NBXSelect::starSelect(core));
    EXPECT_FALSE(t->is_attached(core));
    EXPECT_TRUE(texts(core).empty());
    ASSERT_NE(m.create(type::column, t, "C"), nullptr);
    m.commit();
    EXPECT_TRUE(texts(core).empty());
}

TEST_F(SelectsAndViews, AStarSelectGivenASelectFromThatReadsATableObservesIt) {
    ASSERT_TRUE(setStar(core, true));
    opf::object* w = m.create(type::view, nullptr, "W");
    opf::object* f = from(NBXViewOrMView::select(w), t);
    // Moved in while pasting: the star keeps and lists the table's columns.
    ASSERT_TRUE(m.set(m.root(), 1351, opf::short_property(2)));
    ASSERT_TRUE(f->set_owner(core));
    ASSERT_TRUE(m.set(m.root(), 1351, opf::short_property(0)));
    m.commit();
    EXPECT_TRUE(NBXSelect::starSelect(core));
    EXPECT_TRUE(t->is_attached(core));
    EXPECT_EQ(texts(core), (std::vector<std::string>{"T.A", "T.B"}));
}

// Two items naming a column A of two tables: when the second one's own name
// goes, its column would show the first one's name, so the item is named
// uniquely instead. (Two columns of one name are refused as they are made,
// so the second item is named before its text is written.)
TEST_F(SelectsAndViews, AnItemWhoseOwnNameGoesIsNamedUniquelyWhenItsColumnWouldRepeatAName) {
    opf::object* u = m.create(type::table, nullptr, "U");
    ASSERT_NE(m.create(type::column, u, "A"), nullptr);
    from(core, t);
    from(core, u);
    item(core, "T.A");
    const auto named_item = [&](const char* name, const char* sql) {
        opf::object* e = m.create(type::expression_column, core);
        EXPECT_TRUE(m.set(e, select_view_test_name_prop, opf::string_property(name)));
        EXPECT_TRUE(m.set(e, select_view_test_sql_ddl, opf::string_property(sql)));
        m.commit();
        return e;
    };
    opf::object* second = named_item("A2", "U.A");
    opf::object* third = named_item("B2", "T.B");
    std::vector<opf::object*> columns = viewColumns(view);
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(names(columns), (std::vector<std::string>{"A", "A2", "B2"}));
    m.begin();
    ASSERT_TRUE(second->delete_property(select_view_test_name_prop));
    ASSERT_TRUE(third->delete_property(select_view_test_name_prop));  // B is no other column's name
    m.commit();
    const std::vector<std::string> shown = names(columns);
    EXPECT_EQ(shown[0], "A");
    EXPECT_NE(shown[1], "A");
    EXPECT_EQ(shown[1].rfind("A", 0), 0u) << shown[1];
    EXPECT_TRUE(second->has_local_property(select_view_test_name_prop));
    EXPECT_EQ(shown[2], "B");
    EXPECT_FALSE(third->has_local_property(select_view_test_name_prop));
}

// An item bound to a column of an object Type makes its view column
// implement that Type: one inherited column per attribute, which follow
// the column's next Type.
TEST_F(SelectsAndViews, AViewColumnImplementsTheObjectTypeItsItemsColumnHas) {
    ASSERT_NE(m.useDatabase(62), nullptr);  // Oracle: object Types
    const auto object_type = [&](const char* name, std::vector<const char*> attributes) {
        opf::object* made = m.create(type::type, nullptr, name);
        EXPECT_TRUE(m.set(made, 227, opf::int_property(2)));
        for (const char* attribute : attributes) EXPECT_NE(m.create(type::type_attribute, made, attribute), nullptr);
        return made;
    };
    opf::object* address = object_type("ADDR", {"STREET", "CITY"});
    opf::object* point = object_type("POINT", {"X"});
    ASSERT_TRUE(m.set(t_a, 236, opf::reference_property(address)));
    m.commit();
    from(core, t);
    item(core, "T.A");
    std::vector<opf::object*> columns = viewColumns(view);
    ASSERT_EQ(columns.size(), 1u);
    std::vector<opf::object*> parts;
    opf::children_by_type(columns[0], parts, type::view_column);
    EXPECT_EQ(names(parts), (std::vector<std::string>{"STREET", "CITY"}));
    ASSERT_TRUE(m.set(t_a, 236, opf::reference_property(point)));
    m.commit();
    parts.clear();
    opf::children_by_type(columns[0], parts, type::view_column);
    EXPECT_EQ(names(parts), std::vector<std::string>{"X"});
}

// A view column whose item reads a REF column keeps a REF relation under
// the view that points at the REF's scope table, exactly while the item's
// text reads such a column; each change of the text is one undo entry.
TEST_F(SelectsAndViews, AViewColumnKeepsTheREFRelationOfTheColumnItsItemsTextReads) {
    ASSERT_NE(m.useDatabase(62), nullptr);  // Oracle: REF columns scoped to object tables
    opf::object* ref = m.create(type::type, nullptr, "REF");
    ASSERT_TRUE(m.set(ref, 227, opf::int_property(1)));
    opf::object* person = m.create(type::type, nullptr, "PERSON_T");
    ASSERT_TRUE(m.set(person, 227, opf::int_property(2)));
    opf::object* people = m.create(type::table, nullptr, "People");
    ASSERT_TRUE(m.set(people, 236, opf::reference_property(person)));
    ASSERT_TRUE(m.set(t_b, 236, opf::reference_property(ref)));
    ASSERT_TRUE(m.set(t_b, 301, opf::reference_property(person)));
    ASSERT_TRUE(m.set(t_b, 302, opf::short_property(0)));  // SCOPE IS
    ASSERT_TRUE(m.set(t_b, 303, opf::reference_property(people)));
    m.commit();
    from(core, t);
    opf::object* e = item(core, "T.A");
    const std::vector<opf::object*> columns = viewColumns(view);
    ASSERT_EQ(columns.size(), 1u);
    const auto refRelations = [&] {
        std::vector<opf::object*> out;
        opf::children_by_type(view, out, type::ref_relation);
        return out;
    };
    EXPECT_TRUE(refRelations().empty());
    const std::string before = m.bytesWithoutIdCounter();

    struct text_case {
        const char* text;
        bool reads_ref;
    };
    for (const text_case& c :
         {text_case{"T.B", true}, text_case{"T.A", false}, text_case{"B", true}, text_case{"T.A || 'x'", false}}) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(m.set(e, select_view_test_sql_ddl, opf::string_property(c.text)));
        m.commit();
        const std::vector<opf::object*> relations = refRelations();
        ASSERT_EQ(relations.size(), c.reads_ref ? 1u : 0u);
        EXPECT_EQ(nbx::columns::NBXTableOrViewColumn::refRelation(columns[0]), c.reads_ref ? relations[0] : nullptr);
        if (c.reads_ref) {
            EXPECT_EQ(opf::value_of<opf::object*>(*relations[0], select_view_test_parent_table, nullptr), people);
            EXPECT_EQ(opf::value_of<opf::object*>(*relations[0], 364, nullptr), columns[0]);
        }
    }
    for (int i = 0; i < 4; ++i) m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

TEST_F(SelectsAndViews, TurningTheUsersSQLOnKeepsTheComposedTextAndOffGivesACoreSelectBack) {
    ASSERT_TRUE(m.set(view, user_defined_view, opf::bool_property(true)));
    m.commit();
    EXPECT_EQ(NBXViewOrMView::select(view), nullptr);
    EXPECT_TRUE(view->has_local_property(user_defined_sql));
    ASSERT_TRUE(m.set(view, user_defined_sql, opf::string_property("SELECT 1")));
    std::string text;
    ASSERT_TRUE(NBXViewOrMView::viewSQL(view, text));
    EXPECT_EQ(text, "SELECT 1");
    ASSERT_TRUE(m.set(view, user_defined_view, opf::bool_property(false)));
    m.commit();
    EXPECT_FALSE(view->has_local_property(user_defined_sql));
    opf::object* again = NBXViewOrMView::select(view);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(NBXObject::boolProp(again, can_not_be_deleted, false));
}

TEST_F(SelectsAndViews, RemovingOneOfTwoSelectFromsOverATableDropsOnlyWhatReachedItByItsAlias) {
    opf::object* x = from(core, t);
    opf::object* y = from(core, t);
    ASSERT_TRUE(m.set(x, select_view_test_name_prop, opf::string_property("X")));
    ASSERT_TRUE(m.set(y, select_view_test_name_prop, opf::string_property("Y")));
    m.commit();
    opf::object* through_x = item(core, "X.a");
    opf::object* through_y = item(core, "Y.a + X.b");
    const std::uint32_t x_item = through_x->id();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(x));
    m.commit();
    EXPECT_EQ(m.model().find_object(x_item), nullptr);
    EXPECT_EQ(m.model().find_object(through_y->id()), through_y);
}

TEST_F(SelectsAndViews, ASelectWithoutItemsIsIncomplete) {
    std::string message;
    EXPECT_FALSE(NBXSelect::complete(core, &message));
    EXPECT_NE(message.find(" does not have any expression columns."), std::string::npos) << message;
    item(core, "1");
    EXPECT_TRUE(NBXSelect::complete(core, nullptr));
}

}  // namespace
