// The rows of a box follow the model: edits of the box's table, its columns
// and keys reach the rows at the next layout, undo and redo too, for every
// notation; a change only flags the area until then.

#include <gtest/gtest.h>

#include <QFont>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display_tree.h"
#include "nbx/diagram_edits.h"
#include "nbx/display_definition.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "on_diagram_rows.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "rows_fixture.h"

namespace {

using qm::diagram::rows::RowsArea;
using qm_rows_test::joined;
using qm_rows_test::rows_model;
using Def = nbx::diagrams::NBXDisplayDefinition;
namespace type = nbx::meta_type;

const char* const header = "header: Column | Datatype | NN | Comment";

struct EditCase {
    const char* name;
    // One undoable edit of the fixture; false when the model refused it.
    std::function<bool(rows_model&)> edit;
    std::vector<std::string> after;
};

bool inTransaction(rows_model& f, const char* name, const std::function<bool()>& body) {
    f.m.model().begin_transaction(name);
    if (!body()) {
        f.m.model().rollback_transaction();
        return false;
    }
    f.m.model().end_transaction();
    return true;
}

opf::object* primaryKey(const opf::object* table) {
    std::vector<opf::object*> keys;
    opf::children_by_type(table, keys, type::key_constraint);
    return keys.empty() ? nullptr : keys.front();
}

const std::vector<std::string> initial = {"CUSTOMER", header, "key: ID | <PK> | nchar(20) | [x]",
                                          "nonkey: NAME | nchar(20) | [ ]"};

const EditCase edits[] = {
    {"RenameColumn",
     [](rows_model& f) {
         return nbx::NBXObject::changeProp(f.column(f.customer, "NAME"), 1, opf::string_property("FULL_NAME"));
     },
     {"CUSTOMER", header, "key: ID | <PK> | nchar(20) | [x]", "nonkey: FULL_NAME | nchar(20) | [ ]"}},
    {"RenameTable",
     [](rows_model& f) { return nbx::NBXObject::changeProp(f.customer, 1, opf::string_property("CLIENT")); },
     {"CLIENT", header, "key: ID | <PK> | nchar(20) | [x]", "nonkey: NAME | nchar(20) | [ ]"}},
    {"NewColumn",
     [](rows_model& f) {
         return inTransaction(f, "New Column", [&] {
             opf::object* c = opf::framework::instance().create_object(type::column, f.customer);
             return c != nullptr && c->set_property(1, opf::string_property("EMAIL"));
         });
     },
     {"CUSTOMER", header, "key: ID | <PK> | nchar(20) | [x]", "nonkey: NAME | nchar(20) | [ ]",
      "nonkey: EMAIL | nchar(20) | [ ]"}},
    {"DeletedKey",
     [](rows_model& f) {
         return inTransaction(f, "Delete Key", [&] {
             opf::object* key = primaryKey(f.customer);
             return key != nullptr && opf::framework::instance().delete_object(key);
         });
     },
     {"CUSTOMER", header, "nonkey: ID | nchar(20) | [x]", "nonkey: NAME | nchar(20) | [ ]"}},
    // The column that leaves the key goes after the other columns in the
    // table's logical order.
    {"ColumnLeavesKey",
     [](rows_model& f) { return Def::setInPrimaryKey(f.column(f.customer, "ID"), false); },
     {"CUSTOMER", header, "nonkey: NAME | nchar(20) | [ ]", "nonkey: ID | nchar(20) | [x]"}},
    {"ColumnJoinsKey",
     [](rows_model& f) { return Def::setInPrimaryKey(f.column(f.customer, "NAME"), true); },
     {"CUSTOMER", header, "key: ID | <PK> | nchar(20) | [x]", "key: NAME | <PK> | nchar(20) | [x]"}},
    {"ChangedDatatype",
     [](rows_model& f) {
         opf::object* c = f.column(f.customer, "NAME");
         return nbx::NBXObject::changeProp(c, 236, opf::reference_property(f.otherType(c)));
     },
     {"CUSTOMER", header, "key: ID | <PK> | nchar(20) | [x]", "nonkey: NAME | bigint | [ ]"}},
};

struct NotationEdit {
    std::int16_t notation;
    const EditCase* edit;
};

class ModelChangesReachRows : public ::testing::TestWithParam<NotationEdit> {};

TEST_P(ModelChangesReachRows, AtTheNextLayoutWithUndoAndRedo) {
    const NotationEdit& c = GetParam();
    rows_model f(c.notation);
    RowsArea area(f.diagram, f.customerFigure);
    ASSERT_EQ(f.shown(area), initial) << joined(f.shown(area));

    const int rebuilds = area.rebuilds();
    ASSERT_TRUE(c.edit->edit(f));
    // The change only flagged the area; the rows are made again at layout.
    EXPECT_TRUE(area.layoutInvalid());
    EXPECT_EQ(area.rebuilds(), rebuilds);
    EXPECT_EQ(f.shown(area), c.edit->after) << joined(f.shown(area));

    f.m.model().undo();
    EXPECT_TRUE(area.layoutInvalid()) << "undo reaches the rows";
    EXPECT_EQ(f.shown(area), initial) << joined(f.shown(area));
    f.m.model().redo();
    EXPECT_EQ(f.shown(area), c.edit->after) << joined(f.shown(area));
}

std::vector<NotationEdit> allNotationEdits() {
    std::vector<NotationEdit> out;
    for (std::int16_t notation : {0, 1, 2, 3})
        for (const EditCase& e : edits) out.push_back({notation, &e});
    return out;
}

std::string notationEditName(const ::testing::TestParamInfo<NotationEdit>& info) {
    static const char* const names[] = {"IDEF1X", "IE", "Barker", "UML"};
    return std::string(names[info.param.notation]) + "_" + info.param.edit->name;
}

INSTANTIATE_TEST_SUITE_P(EveryNotation, ModelChangesReachRows, ::testing::ValuesIn(allNotationEdits()),
                         notationEditName);

TEST(RowsArea, AnotherTablesChangeLeavesTheBoxAlone) {
    rows_model f(0);
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    ASSERT_TRUE(nbx::NBXObject::changeProp(f.column(f.orders, "ORDER_NO"), 1, opf::string_property("NO")));
    EXPECT_FALSE(area.layoutInvalid());
}

TEST(RowsArea, AnotherTableJoiningTheDiagramLeavesTheBoxAlone) {
    rows_model f(0);
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    opf::object* product = f.m.create(type::table, nullptr, "PRODUCT");
    ASSERT_NE(Def::addObjectDrawable(f.diagram, product), nullptr);
    f.m.commit();
    EXPECT_FALSE(area.layoutInvalid()) << "the diagram's paint order changed, nothing the rows show";
}

TEST(RowsArea, ABoxGivenAnotherWidthReadsNothingAgain) {
    rows_model f(0);
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    bool set = false;
    for (const opf::int_property& width : {opf::int_property(400), opf::int_property(500)}) {
        set = nbx::NBXObject::changeProp(f.customerFigure, 98, width) || set;  // its "Width"
    }
    ASSERT_TRUE(set);
    EXPECT_FALSE(area.layoutInvalid()) << "where and how large the box is changes none of its rows";
}

TEST(RowsArea, ADiagramOptionOfTheNameRowReachesIt) {
    rows_model f(0);
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    ASSERT_TRUE(nbx::NBXObject::changeProp(f.diagram, 1192, opf::bool_property(true)));  // Center Object Names
    EXPECT_TRUE(area.layoutInvalid());
}

TEST(RowsArea, ANewFontMeasuresTheRowsAgain) {
    rows_model f(0);
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    const int width = area.size().width();
    f.look.rowFont.setPointSize(f.look.rowFont.pointSize() * 2);
    f.look.headerFont = f.look.rowFont;
    (void)f.shown(area);
    RowsArea fresh(f.diagram, f.customerFigure);
    (void)f.shown(fresh);
    EXPECT_GT(fresh.size().width(), width);
    EXPECT_EQ(area.size(), fresh.size()) << "as wide and high as a box laid out in that font from the start";
}

// The name row alone is measured again after a rename: the box must still
// come out as a box laid out with that name from the start, wider for a
// longer name and back after the undo, its columns' cells kept as they were.
TEST(RowsArea, ARenamedBoxIsSizedAsOneMadeWithItsNewName) {
    rows_model f(0);
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    const QSize before = area.size();
    ASSERT_TRUE(nbx::NBXObject::changeProp(f.customer, 1, opf::string_property("CUSTOMER_WITH_A_MUCH_LONGER_NAME")));
    const std::vector<std::string> renamed = f.shown(area);
    RowsArea fresh(f.diagram, f.customerFigure);
    EXPECT_EQ(f.shown(fresh), renamed);
    EXPECT_GT(area.size().width(), before.width());
    EXPECT_EQ(area.size(), fresh.size());
    // A column renamed next is still measured again.
    ASSERT_TRUE(nbx::NBXObject::changeProp(f.column(f.customer, "NAME"), 1,
                                           opf::string_property("A_COLUMN_NAME_LONGER_THAN_THE_TABLES_NAME_IS")));
    RowsArea freshAgain(f.diagram, f.customerFigure);
    EXPECT_EQ(f.shown(area), f.shown(freshAgain));
    EXPECT_EQ(area.size(), freshAgain.size());
    f.m.model().undo();
    f.m.model().undo();
    EXPECT_EQ(f.shown(area), initial) << joined(f.shown(area));
    EXPECT_EQ(area.size(), before);
}

// A rename of the table lays out the rows above the columns alone, and a
// changed value of a column has its own rows read again, the other rows
// keeping what they read and measured: after every step of each sequence
// (renames and values among other edits, undone and redone) the box is as
// large, shows the same rows and paints the same pixels as a box laid out
// from the start.
struct RenameStep {
    const char* what;
    std::function<bool(rows_model&)> step;
};

bool renameTable(rows_model& f, const char* name) {
    return nbx::NBXObject::changeProp(f.customer, 1, opf::string_property(name));
}

bool renameColumn(rows_model& f, const char* from, const char* to) {
    return nbx::NBXObject::changeProp(f.column(f.customer, from), 1, opf::string_property(to));
}

// Undoes `undos` changes, then redoes `redos` of them.
bool undoThenRedo(rows_model& f, int undos, int redos = 0) {
    for (int i = 0; i < undos; ++i) f.m.model().undo();
    for (int i = 0; i < redos; ++i) f.m.model().redo();
    return true;
}

struct RenameSequence {
    const char* name;
    std::vector<RenameStep> steps;
};

const RenameSequence renameSequences[] = {
    {"WiderThenNarrowerThanTheColumns",
     {{"wider", [](rows_model& f) { return renameTable(f, "CUSTOMER_WITH_A_NAME_WIDER_THAN_EVERY_ROW"); }},
      {"narrower", [](rows_model& f) { return renameTable(f, "C"); }},
      {"undone", [](rows_model& f) { return undoThenRedo(f, 1); }},
      {"redone", [](rows_model& f) { return undoThenRedo(f, 0, 1); }}}},
    {"AfterAColumnOutgrewIt",
     {{"column", [](rows_model& f) { return renameColumn(f, "NAME", "A_COLUMN_NAME_WIDER_THAN_THE_TABLES"); }},
      {"table", [](rows_model& f) { return renameTable(f, "CLIENT"); }},
      {"column undone", [](rows_model& f) { return undoThenRedo(f, 2, 1); }},
      {"table again", [](rows_model& f) { return renameTable(f, "CUSTOMER_OF_A_LONGER_NAME"); }}}},
    {"BesideALongComment",
     {{"comment",
       [](rows_model& f) {
           return nbx::NBXObject::changeProp(f.column(f.customer, "NAME"), 39,
                                             opf::string_property("a comment of several words that wraps in its cell"));
       }},
      {"wider", [](rows_model& f) { return renameTable(f, "CUSTOMER_WITH_A_NAME_WIDER_THAN_EVERY_ROW_OF_IT"); }},
      {"narrower", [](rows_model& f) { return renameTable(f, "C"); }},
      {"comment undone", [](rows_model& f) { return undoThenRedo(f, 3); }}}},
    {"ThenAColumnRenamed",
     {{"table", [](rows_model& f) { return renameTable(f, "CLIENT"); }},
      {"column", [](rows_model& f) { return renameColumn(f, "ID", "CLIENT_ID_OF_A_LONG_NAME"); }},
      {"both undone", [](rows_model& f) { return undoThenRedo(f, 2); }}}},
    {"ColumnValuesOneByOne",
     {{"not null",
       [](rows_model& f) {
           return nbx::NBXObject::changeProp(f.column(f.customer, "NAME"), 38, opf::bool_property(true));
       }},
      {"comment",
       [](rows_model& f) {
           return nbx::NBXObject::changeProp(f.column(f.customer, "ID"), 39, opf::string_property("the key"));
       }},
      {"narrower than the header", [](rows_model& f) { return renameColumn(f, "NAME", "N"); }},
      {"renamed after the key", [](rows_model& f) { return renameColumn(f, "N", "A_NAME"); }},
      {"table between", [](rows_model& f) { return renameTable(f, "C"); }},
      {"all undone", [](rows_model& f) { return undoThenRedo(f, 5); }},
      {"all redone", [](rows_model& f) { return undoThenRedo(f, 0, 5); }}}},
    // More columns changed before one layout than the rows are walked for:
    // every row is read again.
    {"ManyColumnsInOneChange",
     {{"columns added",
       [](rows_model& f) {
           return inTransaction(f, "New Columns", [&] {
               for (int i = 0; i < 12; ++i) {
                   opf::object* c = opf::framework::instance().create_object(type::column, f.customer);
                   if (c == nullptr || !c->set_property(1, opf::string_property("C" + std::to_string(i)))) return false;
               }
               return true;
           });
       }},
      {"all renamed in one change",
       [](rows_model& f) {
           return inTransaction(f, "Rename Columns", [&] {
               for (int i = 0; i < 12; ++i)
                   if (!nbx::NBXObject::changeProp(f.column(f.customer, "C" + std::to_string(i)), 1,
                                                   opf::string_property("COLUMN_" + std::to_string(i))))
                       return false;
               return true;
           });
       }},
      {"undone", [](rows_model& f) { return undoThenRedo(f, 1); }},
      {"redone", [](rows_model& f) { return undoThenRedo(f, 0, 1); }}}},
    {"AColumnOfAnotherTable",
     {{"the other box's column",
       [](rows_model& f) {
           return nbx::NBXObject::changeProp(f.column(f.orders, "CUSTOMER_ID"), 1, opf::string_property("CLIENT_ID"));
       }},
      {"this box's column", [](rows_model& f) { return renameColumn(f, "ID", "CUSTOMER_ID_OF_A_LONG_NAME"); }},
      {"both undone", [](rows_model& f) { return undoThenRedo(f, 2); }}}},
};

// Each step made, then the area of the figure's box laid out against one
// made afresh: the same rows, size and pixels.
void expectEachStepAsLaidOutAfresh(rows_model& f, RowsArea& area, opf::object* figure,
                                   const std::vector<RenameStep>& steps) {
    for (const RenameStep& step : steps) {
        SCOPED_TRACE(step.what);
        ASSERT_TRUE(step.step(f));
        const std::vector<std::string> shown = f.shown(area);
        RowsArea fresh(f.diagram, figure);
        EXPECT_EQ(shown, f.shown(fresh)) << joined(shown);
        EXPECT_EQ(area.size(), fresh.size());
        EXPECT_EQ(f.paint(area, 1.0, false), f.paint(fresh, 1.0, false));
    }
}

class ValueChangesLayOutTheirRows : public ::testing::TestWithParam<RenameSequence> {};

TEST_P(ValueChangesLayOutTheirRows, AndTheBoxIsAsOneLaidOutFromTheStart) {
    rows_model f(0);
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    expectEachStepAsLaidOutAfresh(f, area, f.customerFigure, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(RowsArea, ValueChangesLayOutTheirRows, ::testing::ValuesIn(renameSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// The definition's Comment entry of the columns, which fits its long text
// to the box's width at every layout.
opf::object* commentEntry(const rows_model& f) {
    std::vector<opf::object*> items;
    Def::displayedItems(Def::displayedType(Def::figureDisplayedType(f.customerFigure), type::column), items);
    for (opf::object* item : items)
        if (Def::isDisplayedProp(item) && Def::displayedPropertyId(item) == 39) return item;
    return nullptr;
}

class RowsThatDrawOtherwise : public ::testing::TestWithParam<bool> {};

// After a change of what some rows show, the layout tells which rows draw
// otherwise than in a picture drawn before it: each change's own rows, and
// no others, one change after another; with the columns' comments shown and
// without (no row is then fitted to the box's width at each layout).
TEST_P(RowsThatDrawOtherwise, AreTheRowsEachChangeReached) {
    rows_model f(0);
    if (!GetParam()) {
        ASSERT_TRUE(inTransaction(f, "Hide Comments",
                                  [&] { return opf::framework::instance().delete_object(commentEntry(f)); }));
    }
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    const auto rowRect = [&](const char* column) {
        return area.root()->findRowForObject(f.column(f.customer, column))->rect();
    };
    const struct {
        const char* what;
        std::function<bool()> change;
        std::function<std::vector<QRect>()> rows;
    } changes[] = {
        // The same letters in another order: as wide, the rows stay where they are.
        {"a column renamed", [&] { return renameColumn(f, "NAME", "MANE"); },
         [&] { return std::vector{rowRect("MANE")}; }},
        {"another column renamed", [&] { return renameColumn(f, "ID", "DI"); },
         [&] { return std::vector{rowRect("DI")}; }},
        {"the table renamed", [&] { return renameTable(f, "CUSTOMRE"); },
         [&] { return std::vector{area.nameRow()->rect()}; }},
        {"both undone", [&] { return undoThenRedo(f, 2); },
         [&] {
             return std::vector{area.nameRow()->rect(), rowRect("ID")};
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        const QSize size = area.size();
        const std::uint64_t mark = area.drawnMark();
        ASSERT_TRUE(c.change());
        (void)f.paint(area, 1.0, false);
        ASSERT_EQ(area.size(), size) << "the rows keep their places";
        const std::optional<std::vector<QRect>> changed = area.changedSince(mark);
        ASSERT_TRUE(changed.has_value());
        EXPECT_EQ(*changed, c.rows());
    }
}

INSTANTIATE_TEST_SUITE_P(RowsArea, RowsThatDrawOtherwise, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WithComments" : "WithoutComments"); });

// A relation from CUSTOMER to ORDERS brings a foreign-key column into
// ORDERS, named after its parent; CUSTOMER's renames rename it, and with it
// the relation's copy of its parent's name and its column pair's name, none
// of which a column's row shows: ORDERS's box, laid out after each, is as
// one laid out from the start, its new column's row too.
TEST(RowsArea, AParentsRenameReachesTheChildsBoxAsOneLaidOutFromTheStart) {
    rows_model f(0);
    RowsArea area(f.diagram, f.ordersFigure);
    (void)f.shown(area);
    ASSERT_TRUE(inTransaction(f, "New Relation", [&] {
        return nbx::diagrams::NBXDiagramEdits::createRelation(
                   f.customer, f.orders, nbx::diagrams::NBXDiagramEdits::non_identifying) != nullptr;
    }));
    const std::vector<std::string> related = f.shown(area);
    const std::vector<RenameStep> steps = {
        {"parent renamed", [](rows_model& m) { return renameTable(m, "CLIENT"); }},
        {"parent renamed wider", [](rows_model& m) { return renameTable(m, "CLIENT_OF_A_NAME_WIDER_THAN_THE_ROWS"); }},
        {"both undone", [](rows_model& m) { return undoThenRedo(m, 2); }},
        {"redone", [](rows_model& m) { return undoThenRedo(m, 0, 1); }}};
    expectEachStepAsLaidOutAfresh(f, area, f.ordersFigure, steps);
    undoThenRedo(f, 1);
    EXPECT_EQ(f.shown(area), related) << joined(f.shown(area));
}

// A row takes its figure's font (as the box hands it down) when the figure
// changes it, and keeps it through changes of what the rows show, as a box
// laid out with that font from the start does; the undo gives the row back
// its old font.
TEST(RowsArea, AColumnsFigureFontReachesItsRowAndStaysThroughOtherChanges) {
    constexpr std::uint32_t fontName = 105;
    constexpr std::uint32_t fontSize = 106;
    rows_model f(0);
    f.look.figureFont = [&f](const opf::object* figure) {
        QFont font = f.look.rowFont;
        if (const std::int32_t size = nbx::NBXObject::intProp(figure, fontSize, nullptr); size > 0)
            font.setPointSize(size);
        return font;
    };
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    const auto nameRow = [&](RowsArea& a) { return a.root()->findRowForObject(f.column(f.customer, "NAME")); };
    ASSERT_NE(nameRow(area), nullptr);
    opf::object* figure = nameRow(area)->drawable();
    ASSERT_NE(figure, nullptr) << "the column's row has a figure";
    const int height = nameRow(area)->height();
    const int size = nameRow(area)->font().pointSize();
    ASSERT_NE(size, 20);
    const QSize before = area.size();
    f.m.model().begin_transaction("Font");
    ASSERT_TRUE(figure->set_property(fontName, opf::string_property("DejaVu Sans")));
    ASSERT_TRUE(figure->set_property(fontSize, opf::int_property(20)));
    f.m.model().end_transaction();
    (void)f.shown(area);
    EXPECT_EQ(nameRow(area)->font().pointSize(), 20);
    EXPECT_GT(nameRow(area)->height(), height);
    // A value the rows show, and the table's own name: the font stays.
    ASSERT_TRUE(nbx::NBXObject::changeProp(f.column(f.customer, "ID"), 1, opf::string_property("CUSTOMER_ID")));
    ASSERT_TRUE(nbx::NBXObject::changeProp(f.customer, 1, opf::string_property("CLIENT")));
    const std::vector<std::string> shown = f.shown(area);
    RowsArea fresh(f.diagram, f.customerFigure);
    EXPECT_EQ(f.shown(fresh), shown);
    EXPECT_EQ(nameRow(area)->font().pointSize(), 20);
    EXPECT_EQ(area.size(), fresh.size()) << "as a box laid out with the font from the start";
    for (int i = 0; i < 3; ++i) f.m.model().undo();
    EXPECT_EQ(f.shown(area), initial) << joined(f.shown(area));
    EXPECT_EQ(nameRow(area)->font().pointSize(), size);
    EXPECT_EQ(nameRow(area)->height(), height);
    EXPECT_EQ(area.size(), before);
}

TEST(RowsArea, ARepaintWithoutAChangeReadsNothingAgain) {
    rows_model f(0);
    RowsArea area(f.diagram, f.customerFigure);
    (void)f.shown(area);
    const int rebuilds = area.rebuilds();
    for (int i = 0; i < 3; ++i) (void)f.paint(area, 1.0, false);
    EXPECT_EQ(area.rebuilds(), rebuilds);
    EXPECT_FALSE(area.layoutInvalid());
}

}  // namespace
