// How figures follow the model: their derived names, the template their
// object names, the children their entry describes, "Not Displayed", their
// going with their object, notes below a figure in the paint order, and
// undo of all of it.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "hooks/diagrams/displayed_type_owner.h"
#include "hooks/diagrams/drawable.h"
#include "hooks/diagrams/model_subset.h"
#include "hooks/diagrams/model_view.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::diagrams::NBXDisplayedTypeOwner;
using nbx::diagrams::NBXDrawable;
using nbx::diagrams::NBXModelSubset;
using nbx::diagrams::NBXModelView;
namespace type = nbx::meta_type;

std::string nameOf(const opf::object* o) { return opf::value_of<std::string>(*o, 1); }

// A case's description as a test name.
std::string caseName(const char* what) {
    std::string name;
    for (const char* p = what; *p != '\0'; ++p) name += (std::isalnum(static_cast<unsigned char>(*p)) != 0) ? *p : '_';
    return name;
}

struct DrawableChanges : ::testing::Test {
    void SetUp() override {
        subset = m.create(type::model_subset, nullptr, "S");
        diagram = subset->child_at(type::diagram, 0);
        table = m.create(type::table, nullptr, "A");
        ASSERT_TRUE(NBXModelSubset::addObject(subset, table));
        figure = NBXDrawable::findObjectDrawable(diagram, table);
        ASSERT_NE(figure, nullptr);
        m.commit();
    }

    nbx_test::object_test_model m;
    opf::object* subset = nullptr;
    opf::object* diagram = nullptr;
    opf::object* table = nullptr;
    opf::object* figure = nullptr;
};

TEST_F(DrawableChanges, DerivedNamesFollowTheObjectAndOwnNamesStand) {
    EXPECT_EQ(nameOf(figure), "A");
    ASSERT_TRUE(m.set(table, 1, opf::string_property("B")));
    EXPECT_EQ(nameOf(figure), "B");
    opf::object* parent = m.create(type::table, nullptr, "P");
    opf::object* relation = m.create(type::relation, table, "FK_X");
    ASSERT_TRUE(m.set(relation, 57, opf::reference_property(parent)));
    ASSERT_TRUE(NBXModelSubset::addObject(subset, parent));
    const opf::object* line = NBXDrawable::findObjectDrawable(diagram, relation);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(nameOf(line), "B.FK_X") << "a line reads its relation's owner and name";
    opf::object* box = m.create(type::rectangle, diagram);
    ASSERT_TRUE(box->delete_property(1));
    EXPECT_EQ(nameOf(box), nbx::NBXObject::metaName(box)) << "a shape reads its type's name";
    ASSERT_TRUE(m.set(figure, 1, opf::string_property("Mine")));
    ASSERT_TRUE(m.set(table, 1, opf::string_property("C")));
    EXPECT_EQ(nameOf(figure), "Mine");
}

TEST_F(DrawableChanges, AFigureCopiesNotDisplayedAndGoesWithItsObject) {
    ASSERT_TRUE(m.set(table, 77, opf::bool_property(true)));
    EXPECT_TRUE(opf::value_of<bool>(*figure, 77, false));
    ASSERT_TRUE(m.set(table, 77, opf::bool_property(false)));
    EXPECT_FALSE(opf::value_of<bool>(*figure, 77, true));
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(table));
    m.commit();
    std::vector<opf::object*> figures;
    NBXModelView::modelObjectDrawables(diagram, figures);
    EXPECT_TRUE(figures.empty());
    EXPECT_FALSE(diagram->has_property(NBXModelView::z_order));
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before) << "undo brings the figure back, and it stays";
    m.model().redo();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

TEST_F(DrawableChanges, AnEntryThatShowsColumnsGivesTheFigureItsRowsAndNewColumnsTheirs) {
    opf::object* first = m.create(type::column, table, "C1");
    opf::object* tables = NBXDrawable::displayedType(figure);
    ASSERT_NE(tables, nullptr);
    // The entry the default perspective gives tables shows their columns: taken away first.
    if (opf::object* shown_columns = NBXDisplayedTypeOwner::displayedType(tables, type::column)) {
        ASSERT_TRUE(opf::framework::instance().delete_object(shown_columns));
    }
    EXPECT_EQ(NBXDrawable::findObjectDrawable(figure, first, false), nullptr) << "the entry shows no columns yet";
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    ASSERT_TRUE(NBXDisplayedTypeOwner::ensureDisplayedType(tables, type::column));
    ASSERT_TRUE(m.set(figure, NBXDrawable::displayed_type, opf::reference_property(nullptr)));
    ASSERT_TRUE(m.set(figure, NBXDrawable::displayed_type, opf::reference_property(tables)));
    EXPECT_NE(NBXDrawable::findObjectDrawable(figure, first, false), nullptr) << "the entry is applied";
    opf::object* second = m.create(type::column, table, "C2");
    const opf::object* row = NBXDrawable::findObjectDrawable(figure, second, false);
    ASSERT_NE(row, nullptr) << "a new column gets its row";
    EXPECT_EQ(nameOf(row), "C2");
    m.commit();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

// The rows of a table's figure, in the figure's order: what each shows, the
// name it reads, its "Not Displayed" and its entry.
struct row_seen {
    const opf::object* column;
    std::string name;
    bool hidden;
    const opf::object* entry;
    bool operator==(const row_seen&) const = default;
};

std::vector<row_seen> rowsOf(const opf::object* figure) {
    std::vector<row_seen> rows;
    for (const opf::object* child : figure->children())
        if (child->type() == type::column_graphics)
            rows.push_back({NBXDrawable::modelObject(child), nameOf(child), opf::value_of<bool>(*child, 77, false),
                            NBXDrawable::displayedType(child)});
    return rows;
}

// A figure follows the entry it shows and the table: an entry for columns
// added below its entry gives it a row per column in the table's order,
// and the rows then follow the columns as they come, go and are renamed.
// Each step changes the model and names the columns whose rows must stand
// there, in order, each reading its column's name and showing the entry
// for columns.
TEST_F(DrawableChanges, AnEntryForColumnsAddedLaterGivesRowsThatFollowTheTable) {
    opf::object* tables = NBXDrawable::displayedType(figure);
    ASSERT_NE(tables, nullptr);
    if (opf::object* shown_columns = NBXDisplayedTypeOwner::displayedType(tables, type::column)) {
        ASSERT_TRUE(opf::framework::instance().delete_object(shown_columns));
    }
    std::vector<opf::object*> columns{m.create(type::column, table, "C1"), m.create(type::column, table, "C2"),
                                      m.create(type::column, table, "C3")};
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    ASSERT_TRUE(rowsOf(figure).empty()) << "the entry shows no columns yet";
    struct step {
        const char* what;
        bool (*change)(nbx_test::object_test_model&, opf::object* table, opf::object* tables,
                       std::vector<opf::object*>& columns);
        std::vector<std::pair<std::size_t, std::string>> rows;  // column by place made, and name
    };
    const step steps[] = {
        {"the entry for columns is added below the figure's entry",
         [](nbx_test::object_test_model& m, opf::object*, opf::object* tables, std::vector<opf::object*>&) {
             m.begin();
             return NBXDisplayedTypeOwner::ensureDisplayedType(tables, type::column);
         },
         {{0, "C1"}, {1, "C2"}, {2, "C3"}}},
        {"a column is added",
         [](nbx_test::object_test_model& m, opf::object* table, opf::object*, std::vector<opf::object*>& columns) {
             columns.push_back(m.create(type::column, table, "C4"));
             return columns.back() != nullptr;
         },
         {{0, "C1"}, {1, "C2"}, {2, "C3"}, {3, "C4"}}},
        {"a column goes",
         [](nbx_test::object_test_model& m, opf::object*, opf::object*, std::vector<opf::object*>& columns) {
             m.begin();
             return opf::framework::instance().delete_object(columns[1]);
         },
         {{0, "C1"}, {2, "C3"}, {3, "C4"}}},
        {"a column is renamed",
         [](nbx_test::object_test_model& m, opf::object*, opf::object*, std::vector<opf::object*>& columns) {
             return m.set(columns[2], 1, opf::string_property("Renamed"));
         },
         {{0, "C1"}, {2, "Renamed"}, {3, "C4"}}},
        {"two more columns are added",
         [](nbx_test::object_test_model& m, opf::object* table, opf::object*, std::vector<opf::object*>& columns) {
             columns.push_back(m.create(type::column, table, "C5"));
             columns.push_back(m.create(type::column, table, "C6"));
             return columns[4] != nullptr && columns[5] != nullptr;
         },
         {{0, "C1"}, {2, "Renamed"}, {3, "C4"}, {4, "C5"}, {5, "C6"}}},
    };
    for (const step& s : steps) {
        ASSERT_TRUE(s.change(m, table, tables, columns)) << s.what;
        const opf::object* entry = NBXDisplayedTypeOwner::displayedType(tables, type::column);
        ASSERT_NE(entry, nullptr) << s.what;
        std::vector<row_seen> expected;
        for (const auto& [at, name] : s.rows) expected.push_back({columns[at], name, false, entry});
        EXPECT_TRUE(rowsOf(figure) == expected) << s.what;
    }
    m.commit();
    const std::string built = m.bytesWithoutIdCounter();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
    m.model().redo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == built);
}

// A table drawn on two diagrams: each change of the table's columns reaches
// the rows of both figures, and undo and redo of each change take both back
// and forth; each row's entry is the column entry of its own figure's entry.
TEST_F(DrawableChanges, RowsOfATableOnTwoDiagramsFollowEachChangeAndItsUndo) {
    opf::object* other_subset = m.create(type::model_subset, nullptr, "S2");
    ASSERT_NE(other_subset, nullptr);
    opf::object* other_diagram = other_subset->child_at(type::diagram, 0);
    ASSERT_TRUE(NBXModelSubset::addObject(other_subset, table));
    m.commit();
    opf::object* other_figure = NBXDrawable::findObjectDrawable(other_diagram, table);
    ASSERT_NE(other_figure, nullptr);
    ASSERT_NE(other_figure, figure);
    std::vector<opf::object*> columns;
    using change = bool (*)(nbx_test::object_test_model&, opf::object * table, std::vector<opf::object*> & columns);
    struct step {
        const char* what;
        change make;
        // Column by place made, the name its rows read and whether they are hidden.
        std::vector<std::tuple<std::size_t, std::string, bool>> rows;
    };
    const step steps[] = {
        {"two columns are added",
         [](nbx_test::object_test_model& m, opf::object* table, std::vector<opf::object*>& columns) {
             columns.push_back(m.create(type::column, table, "C1"));
             columns.push_back(m.create(type::column, table, "C2"));
             return columns[0] != nullptr && columns[1] != nullptr;
         },
         {{0, "C1", false}, {1, "C2", false}}},
        {"a column is renamed",
         [](nbx_test::object_test_model& m, opf::object*, std::vector<opf::object*>& columns) {
             return m.set(columns[0], 1, opf::string_property("First"));
         },
         {{0, "First", false}, {1, "C2", false}}},
        {"a column is not displayed",
         [](nbx_test::object_test_model& m, opf::object*, std::vector<opf::object*>& columns) {
             return m.set(columns[1], 77, opf::bool_property(true));
         },
         {{0, "First", false}, {1, "C2", true}}},
        {"a third column is added",
         [](nbx_test::object_test_model& m, opf::object* table, std::vector<opf::object*>& columns) {
             columns.push_back(m.create(type::column, table, "C3"));
             return columns[2] != nullptr;
         },
         {{0, "First", false}, {1, "C2", true}, {2, "C3", false}}},
        {"a column goes",
         [](nbx_test::object_test_model& m, opf::object*, std::vector<opf::object*>& columns) {
             m.begin();
             return opf::framework::instance().delete_object(columns[0]);
         },
         {{1, "C2", true}, {2, "C3", false}}},
        {"the last column is renamed twice",
         [](nbx_test::object_test_model& m, opf::object*, std::vector<opf::object*>& columns) {
             return m.set(columns[2], 1, opf::string_property("Tmp")) &&
                    m.set(columns[2], 1, opf::string_property("Last"));
         },
         {{1, "C2", true}, {2, "Last", false}}},
    };
    const auto expectedRows = [&](const opf::object* shown_by, const step* at) {
        std::vector<row_seen> rows;
        if (at == nullptr) return rows;
        const opf::object* entry =
            NBXDisplayedTypeOwner::displayedType(NBXDrawable::displayedType(shown_by), type::column);
        for (const auto& [made, name, hidden] : at->rows) rows.push_back({columns[made], name, hidden, entry});
        return rows;
    };
    const auto expectBoth = [&](const step* at, const std::string& when) {
        for (const opf::object* shown_by : {figure, other_figure}) {
            const std::vector<row_seen> expected = expectedRows(shown_by, at);
            EXPECT_TRUE(rowsOf(shown_by) == expected)
                << when << (shown_by == figure ? ", first diagram" : ", second diagram");
            for (const row_seen& row : expected) EXPECT_NE(row.entry, nullptr) << when;
        }
    };
    const step* previous = nullptr;
    for (const step& s : steps) {
        ASSERT_TRUE(s.make(m, table, columns)) << s.what;
        m.commit();
        expectBoth(&s, std::string(s.what));
        m.model().undo();
        expectBoth(previous, std::string("undone: ") + s.what);
        m.model().redo();
        expectBoth(&s, std::string("redone: ") + s.what);
        previous = &s;
    }
}

// The notices of a figure's name that a change records: the name it reads
// now and the one it read before ("-" for none), as the diagram windows
// hear of them and undo takes them back.
struct name_notice {
    std::string now;
    std::string before;
    bool operator==(const name_notice&) const = default;
};

void PrintTo(const name_notice& notice, std::ostream* out) { *out << notice.now << " <- " << notice.before; }

std::string textOf(const opf::property_ptr_shared& value) {
    if (value == nullptr) return "-";
    std::string text;
    value->to_string(text);
    return text;
}

std::vector<name_notice> nameNotices(const opf::model& model, std::uint32_t from, const opf::object* figure) {
    std::vector<name_notice> notices;
    for (std::uint32_t i = from; i < model.history_size(); ++i) {
        const opf::message* msg = model.history_message(i);
        const auto* change = msg->as_property_change();
        if (change == nullptr || msg->object() != figure || change->property_id() != 1) continue;
        if (const auto* set = msg->as_property_set())
            notices.push_back({textOf(set->new_value()), textOf(set->old_value())});
        else if (const auto* deleted = msg->as_property_delete())
            notices.push_back({"-", textOf(deleted->old_value())});
    }
    return notices;
}

// A row's name follows its column: each change of the column's name, or of
// what the row shows, records the name the row reads now and the one it
// read; a change that leaves the read name as it was, or a row with a name
// of its own, records none. Undo gives back the model as it was.
struct row_name_case {
    const char* what;
    // Changes the model made by the fixture with columns C1 and C2 (C1's
    // row given) and returns the figure whose notices count.
    opf::object* (*change)(nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object* c2);
    std::vector<name_notice> notices;
};

const row_name_case row_name_cases[] = {
    {"the column is renamed",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object*) {
         return m.set(c1, 1, opf::string_property("Renamed")) ? row : nullptr;
     },
     {{"Renamed", "C1"}}},
    {"the column is renamed twice",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object*) {
         return m.set(c1, 1, opf::string_property("Tmp")) && m.set(c1, 1, opf::string_property("Last")) ? row : nullptr;
     },
     {{"Tmp", "C1"}, {"Last", "Tmp"}}},
    {"the column is given the name it has",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object*) {
         return m.set(c1, 1, opf::string_property("C1")) ? row : nullptr;
     },
     {}},
    {"the column is given an empty name",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object*) {
         return m.set(c1, 1, opf::string_property("")) ? row : nullptr;
     },
     {{"Default Column Graphics", "C1"}}},  // no name is derived: it reads its template's
    {"the column's empty name is replaced",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object*) {
         return m.set(c1, 1, opf::string_property("")) && m.set(c1, 1, opf::string_property("New")) ? row : nullptr;
     },
     // the row read its template's name, derived from no name: it notices
     // no name it read before the second
     {{"Default Column Graphics", "C1"}}},
    {"a row with a name of its own sees its column renamed",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object*) {
         if (!m.set(row, 1, opf::string_property("Mine"))) return static_cast<opf::object*>(nullptr);
         return m.set(c1, 1, opf::string_property("Renamed")) ? row : nullptr;
     },
     {{"Mine", "C1"}}},  // its own name given; the rename leaves it
    {"the row is pointed at the other column",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object*, opf::object* c2) {
         return m.set(row, NBXDrawable::model_object, opf::reference_property(c2)) ? row : nullptr;
     },
     {{"C2", "C1"}}},
    {"the other column is renamed",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object*, opf::object* c2) {
         return m.set(c2, 1, opf::string_property("Other")) ? row : nullptr;
     },
     {}},
    {"the column's datatype changes",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object*) {
         opf::object* chosen = m.root()->child_at(type::type, 1);
         return chosen != nullptr && m.set(c1, 236, opf::reference_property(chosen)) ? row : nullptr;
     },
     {}},
};

class RowNames : public DrawableChanges, public ::testing::WithParamInterface<row_name_case> {};

TEST_P(RowNames, ARowsNameNoticesFollowItsColumn) {
    opf::object* c1 = m.create(type::column, table, "C1");
    opf::object* c2 = m.create(type::column, table, "C2");
    ASSERT_NE(c1, nullptr);
    ASSERT_NE(c2, nullptr);
    opf::object* row = NBXDrawable::findObjectDrawable(figure, c1, false);
    ASSERT_NE(row, nullptr);
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    const std::uint32_t first = m.model().history_size();
    const opf::object* heard = GetParam().change(m, row, c1, c2);
    ASSERT_NE(heard, nullptr);
    const std::vector<name_notice> notices = nameNotices(m.model(), first, heard);
    EXPECT_EQ(notices, GetParam().notices);
    m.commit();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

INSTANTIATE_TEST_SUITE_P(Rows, RowNames, ::testing::ValuesIn(row_name_cases),
                         [](const ::testing::TestParamInfo<row_name_case>& info) { return caseName(info.param.what); });

// A new column's row reads the name the column is made with, then the one
// it is given; a line reads its relation's owner and name, and follows a
// rename of the relation.
TEST_F(DrawableChanges, NewRowsAndLinesRecordTheNamesTheyRead) {
    m.commit();
    std::uint32_t first = m.model().history_size();
    opf::object* column = m.create(type::column, table, "C1");
    const opf::object* row = NBXDrawable::findObjectDrawable(figure, column, false);
    ASSERT_NE(row, nullptr);
    const std::vector<name_notice> row_notices = nameNotices(m.model(), first, row);
    ASSERT_EQ(row_notices.size(), 2U);
    EXPECT_EQ(row_notices[0].before, "-");
    EXPECT_NE(row_notices[0].now, "C1") << "the name the column is made with";
    EXPECT_TRUE(row_notices[1] == (name_notice{"C1", row_notices[0].now}));
    m.commit();

    const std::uint32_t made = m.model().history_size();
    opf::object* parent = m.create(type::table, nullptr, "P");
    opf::object* relation = m.create(type::relation, table, "FK_X");
    ASSERT_TRUE(m.set(relation, 57, opf::reference_property(parent)));
    ASSERT_TRUE(NBXModelSubset::addObject(subset, parent));
    m.commit();
    const opf::object* line = NBXDrawable::findObjectDrawable(diagram, relation);
    ASSERT_NE(line, nullptr);
    const std::vector<name_notice> line_notices = nameNotices(m.model(), made, line);
    ASSERT_FALSE(line_notices.empty());
    EXPECT_TRUE(line_notices.front() == (name_notice{"A.FK_X", "-"})) << line_notices.front().now;
    first = m.model().history_size();
    ASSERT_TRUE(m.set(relation, 1, opf::string_property("FK_Y")));
    EXPECT_EQ(nameNotices(m.model(), first, line), (std::vector<name_notice>{{"A.FK_Y", "A.FK_X"}}));
    m.commit();
}

// A figure outside any diagram frames the name of what it shows, and
// notices a rename in that form; undo gives back the model as it was.
TEST_F(DrawableChanges, AFigureOutsideADiagramNoticesARenameInItsForm) {
    opf::object* column = m.create(type::column, table, "C1");
    ASSERT_NE(column, nullptr);
    const std::uint32_t made = m.model().history_size();
    opf::object* stray = NBXDrawable::addTableChildDrawable(subset, column);
    ASSERT_NE(stray, nullptr);
    EXPECT_EQ(nameNotices(m.model(), made, stray), (std::vector<name_notice>{{"Default C1 Graphics", "-"}}));
    EXPECT_EQ(nameOf(stray), "Default C1 Graphics");
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    const std::uint32_t first = m.model().history_size();
    ASSERT_TRUE(m.set(column, 1, opf::string_property("Renamed")));
    EXPECT_EQ(nameNotices(m.model(), first, stray),
              (std::vector<name_notice>{{"Default Renamed Graphics", "Default C1 Graphics"}}));
    EXPECT_EQ(nameOf(stray), "Default Renamed Graphics");
    m.commit();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
    EXPECT_EQ(nameOf(stray), "Default C1 Graphics");
}

// A row made for a column without a name derives none: its first notice is
// the name it reads through its template.
TEST_F(DrawableChanges, ARowOfAColumnWithoutANameNoticesItsTemplatesName) {
    opf::object* bare = m.create(type::table, nullptr, "Bare");
    opf::object* column = m.create(type::column, bare, "C1");
    ASSERT_NE(column, nullptr);
    ASSERT_TRUE(m.set(column, 1, opf::string_property("")));
    opf::object* box = NBXDrawable::createObjectDrawable(diagram, bare, nullptr);
    ASSERT_NE(box, nullptr);
    const std::uint32_t made = m.model().history_size();
    const opf::object* row = NBXDrawable::createObjectDrawable(box, column, nullptr);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(nameNotices(m.model(), made, row), (std::vector<name_notice>{{"Default Column Graphics", "-"}}));
}

// A figure acts on the few values of what it shows that concern it ("Not
// Displayed", the name, a category's discriminator going) and leaves every
// other change of its object without a change of its own. Undo gives back
// the model as it was.
struct followed_value_case {
    const char* what;
    // Changes column C1 (shown by `row`) or category K (shown by `symbol`)
    // and returns the figure whose answer counts.
    opf::object* (*change)(nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object* symbol,
                           opf::object* category);
    bool figure_changes;
    // The figure's answer afterwards, empty when it is as it must be.
    std::string (*fault)(const opf::object* figure);
};

constexpr std::uint32_t not_displayed = 77;
constexpr std::uint32_t discriminator = 1265;
constexpr std::uint32_t name_offset = 548;

const followed_value_case followed_value_cases[] = {
    {"the column is hidden",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object*, opf::object*) {
         return m.set(c1, not_displayed, opf::bool_property(true)) ? row : nullptr;
     },
     true,
     [](const opf::object* figure) {
         return opf::value_of<bool>(*figure, not_displayed, false) ? std::string() : "the row is not hidden";
     }},
    {"the column is hidden and shown again",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object*, opf::object*) {
         return m.set(c1, not_displayed, opf::bool_property(true)) &&
                        m.set(c1, not_displayed, opf::bool_property(false))
                    ? row
                    : nullptr;
     },
     true,
     [](const opf::object* figure) {
         return opf::value_of<bool>(*figure, not_displayed, true) ? "the row stays hidden" : std::string();
     }},
    {"the column's datatype and comment change",
     [](nbx_test::object_test_model& m, opf::object* row, opf::object* c1, opf::object*, opf::object*) {
         opf::object* chosen = m.root()->child_at(type::type, 1);
         return chosen != nullptr && m.set(c1, 236, opf::reference_property(chosen)) &&
                        m.set(c1, 2, opf::string_property("a comment"))
                    ? row
                    : nullptr;
     },
     false, [](const opf::object*) { return std::string(); }},
    {"the category's discriminator is given",
     [](nbx_test::object_test_model& m, opf::object*, opf::object* c1, opf::object* symbol, opf::object* category) {
         return m.set(category, discriminator, opf::reference_property(c1)) ? symbol : nullptr;
     },
     false,
     [](const opf::object* figure) {
         return figure->has_local_property(name_offset) ? std::string() : "the symbol lost its name's place";
     }},
    {"the category's discriminator goes",
     [](nbx_test::object_test_model& m, opf::object*, opf::object* c1, opf::object* symbol, opf::object* category) {
         if (!m.set(category, discriminator, opf::reference_property(c1))) return static_cast<opf::object*>(nullptr);
         return category->delete_property(discriminator) ? symbol : nullptr;
     },
     true,
     [](const opf::object* figure) {
         return figure->has_local_property(name_offset) ? "the symbol keeps its name's place" : std::string();
     }},
};

class FollowedValues : public DrawableChanges, public ::testing::WithParamInterface<followed_value_case> {};

TEST_P(FollowedValues, AFigureActsOnlyOnTheValuesItFollows) {
    opf::object* c1 = m.create(type::column, table, "C1");
    ASSERT_NE(c1, nullptr);
    opf::object* row = NBXDrawable::findObjectDrawable(figure, c1, false);
    ASSERT_NE(row, nullptr);
    opf::object* category = m.create(type::category, table, "K");
    ASSERT_NE(category, nullptr);
    opf::object* symbol = NBXDrawable::createObjectDrawable(diagram, category, nullptr);
    ASSERT_NE(symbol, nullptr);
    ASSERT_TRUE(m.set(symbol, name_offset, nbx::point_property(nbx::OPFPoint{5, 7})));
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    const std::uint32_t first = m.model().history_size();
    const opf::object* heard = GetParam().change(m, row, c1, symbol, category);
    ASSERT_NE(heard, nullptr);
    bool figure_changed = false;
    for (std::uint32_t i = first; i < m.model().history_size(); ++i)
        figure_changed = figure_changed || m.model().history_message(i)->object() == heard;
    EXPECT_EQ(figure_changed, GetParam().figure_changes);
    EXPECT_EQ(GetParam().fault(heard), "");
    m.commit();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

INSTANTIATE_TEST_SUITE_P(Values, FollowedValues, ::testing::ValuesIn(followed_value_cases),
                         [](const ::testing::TestParamInfo<followed_value_case>& info) {
                             return caseName(info.param.what);
                         });

// A figure given a name of its own before it shows anything keeps reading
// that name once it is pointed at an object: the notice it records names
// its own name, not the object's. Undo gives back the model as it was.
TEST_F(DrawableChanges, AFigureWithANameOfItsOwnReadsItWhenItFirstShowsAnObject) {
    opf::object* shown = m.create(type::table, nullptr, "U");
    m.begin();
    opf::object* box = opf::framework::instance().create_object(type::table_graphics, diagram);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(m.set(box, 1, opf::string_property("Mine")));
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    const std::uint32_t first = m.model().history_size();
    ASSERT_TRUE(m.set(box, NBXDrawable::model_object, opf::reference_property(shown)));
    EXPECT_EQ(nameNotices(m.model(), first, box), (std::vector<name_notice>{{"Mine", "-"}}));
    EXPECT_EQ(nameOf(box), "Mine");
    m.commit();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
}

// A figure watches the entry it shows and no other: a new row its column
// entry, a figure given another entry that one only, a figure given none
// none. The rows of a table's figure follow its entry: one that shows no
// columns takes them away, the table entry gives them back. Undo gives
// back the watches with the model.
TEST_F(DrawableChanges, AFigureWatchesTheEntryItShowsAndNoOther) {
    opf::object* column = m.create(type::column, table, "C1");
    opf::object* row = NBXDrawable::findObjectDrawable(figure, column, false);
    ASSERT_NE(row, nullptr);
    opf::object* tables = NBXDrawable::displayedType(figure);
    opf::object* columns = NBXDrawable::displayedType(row);
    ASSERT_NE(tables, nullptr);
    ASSERT_NE(columns, nullptr);
    EXPECT_TRUE(columns->is_attached(row)) << "a new row watches its entry";
    EXPECT_TRUE(tables->is_attached(figure));
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();
    m.begin();
    ASSERT_TRUE(NBXDisplayedTypeOwner::ensureDisplayedType(tables, type::index));
    opf::object* other = NBXDisplayedTypeOwner::displayedType(tables, type::index);
    ASSERT_NE(other, nullptr);

    ASSERT_TRUE(m.set(row, NBXDrawable::displayed_type, opf::reference_property(other)));
    EXPECT_FALSE(columns->is_attached(row)) << "the row leaves its entry";
    EXPECT_TRUE(other->is_attached(row));
    ASSERT_TRUE(m.set(row, NBXDrawable::displayed_type, opf::reference_property(nullptr)));
    EXPECT_FALSE(other->is_attached(row)) << "a row given no entry watches none";
    ASSERT_TRUE(m.set(row, NBXDrawable::displayed_type, opf::reference_property(columns)));
    EXPECT_TRUE(columns->is_attached(row));

    ASSERT_TRUE(m.set(figure, NBXDrawable::displayed_type, opf::reference_property(other)));
    EXPECT_FALSE(tables->is_attached(figure));
    EXPECT_TRUE(other->is_attached(figure));
    EXPECT_EQ(NBXDrawable::findObjectDrawable(figure, column, false), nullptr) << "an entry without columns";
    ASSERT_TRUE(m.set(figure, NBXDrawable::displayed_type, opf::reference_property(tables)));
    EXPECT_FALSE(other->is_attached(figure));
    EXPECT_TRUE(tables->is_attached(figure));
    const opf::object* again = NBXDrawable::findObjectDrawable(figure, column, false);
    ASSERT_NE(again, nullptr) << "the table entry gives the row back";
    EXPECT_EQ(NBXDrawable::displayedType(again), columns);
    m.commit();
    m.model().undo();
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
    EXPECT_TRUE(columns->is_attached(row));
    EXPECT_TRUE(tables->is_attached(figure));
}

TEST_F(DrawableChanges, ANoteBelowAFigureJoinsThePaintOrder) {
    opf::object* note = m.create(type::diagram_note, figure);
    ASSERT_NE(note, nullptr);
    EXPECT_NE(NBXModelView::drawablePosition(diagram, note), static_cast<std::uint32_t>(-1));
    EXPECT_LT(NBXModelView::drawablePosition(diagram, note), NBXModelView::drawablePosition(diagram, figure))
        << "notes stand behind the tables";
}

TEST_F(DrawableChanges, AnObjectsOwnTemplateIsTheFiguresTemplate) {
    opf::object* chosen = m.create(type::table_graphics_template, nullptr, "Chosen");
    opf::object* other = m.create(type::table, nullptr, "T2");
    ASSERT_TRUE(m.set(other, 1347, opf::reference_property(chosen)));
    ASSERT_TRUE(NBXModelSubset::addObject(subset, other));
    EXPECT_EQ(NBXDrawable::findObjectDrawable(diagram, other)->inherits_from_at(0), chosen);
}

// Figures of model objects read their names from what they show, so they
// are made without a name of their own: the creation records no name for
// the figure (every other new object takes a unique default name), and
// undo and redo give back the same figure, values and all.
struct figure_case {
    const char* what;
    // Makes the figure in the fixture's model; returns it and the name it
    // should read.
    std::pair<opf::object*, std::string> (*make)(nbx_test::object_test_model& m, opf::object* subset,
                                                 opf::object* figure);
};

const figure_case figure_cases[] = {
    {"a column added to a table on the diagram",
     [](nbx_test::object_test_model& m, opf::object*, opf::object* figure) -> std::pair<opf::object*, std::string> {
         opf::object* column = m.create(type::column, NBXDrawable::modelObject(figure), "C1");
         return {NBXDrawable::findObjectDrawable(figure, column, false), "C1"};
     }},
    {"a column's row made straight",
     [](nbx_test::object_test_model& m, opf::object*, opf::object* figure) -> std::pair<opf::object*, std::string> {
         // Under a figure whose entry shows no columns: nothing makes the row but the call.
         opf::object* table = m.create(type::table, nullptr, "Bare");
         opf::object* column = m.create(type::column, table, "C2");
         opf::object* box = NBXDrawable::createObjectDrawable(figure->owner(), table, nullptr);
         return {box != nullptr ? NBXDrawable::createObjectDrawable(box, column, nullptr) : nullptr, "C2"};
     }},
    {"a table added to the subset",
     [](nbx_test::object_test_model& m, opf::object* subset,
        opf::object* figure) -> std::pair<opf::object*, std::string> {
         opf::object* table = m.create(type::table, nullptr, "B");
         if (!NBXModelSubset::addObject(subset, table)) return {nullptr, ""};
         return {NBXDrawable::findObjectDrawable(figure->owner(), table), "B"};
     }},
    {"a relation between two tables on the diagram",
     [](nbx_test::object_test_model& m, opf::object* subset,
        opf::object* figure) -> std::pair<opf::object*, std::string> {
         opf::object* parent = m.create(type::table, nullptr, "P");
         opf::object* relation = m.create(type::relation, NBXDrawable::modelObject(figure), "FK_P");
         if (!m.set(relation, 57, opf::reference_property(parent)) || !NBXModelSubset::addObject(subset, parent))
             return {nullptr, ""};
         return {NBXDrawable::findObjectDrawable(figure->owner(), relation), "A.FK_P"};
     }},
};

class FigureNames : public DrawableChanges, public ::testing::WithParamInterface<figure_case> {};

TEST_P(FigureNames, AFigureIsMadeWithoutANameOfItsOwn) {
    const std::string before = m.bytesWithoutIdCounter();
    const std::uint32_t first = m.model().history_size();
    const auto [made, name] = GetParam().make(m, subset, figure);
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->has_local_property(1));
    EXPECT_EQ(nameOf(made), name);
    // The notices of the derived name the figure reads are all the history
    // holds of its name: no name of its own was given and taken away.
    for (std::uint32_t i = first; i < m.model().history_size(); ++i) {
        const opf::message* msg = m.model().history_message(i);
        const auto* change = dynamic_cast<const opf::property_change_message*>(msg);
        EXPECT_FALSE(change != nullptr && change->object() == made && change->property_id() == 1 &&
                     msg->kind() == opf::message_kind::property_delete)
            << "message " << i << " deletes a name of the figure";
    }
    m.commit();
    const std::string built = m.bytesWithoutIdCounter();
    const std::uint32_t id = made->id();
    m.model().undo();
    EXPECT_EQ(m.model().find_object(id), nullptr);
    EXPECT_TRUE(m.bytesWithoutIdCounter() == before);
    m.model().redo();
    opf::object* again = m.model().find_object(id);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(nameOf(again), name);
    EXPECT_TRUE(m.bytesWithoutIdCounter() == built);
}

INSTANTIATE_TEST_SUITE_P(Figures, FigureNames, ::testing::ValuesIn(figure_cases),
                         [](const ::testing::TestParamInfo<figure_case>& info) { return caseName(info.param.what); });

}  // namespace
