// The menus of the diagram, chosen as the user chooses them: a column row's
// menu adds or deletes a column, a box that keeps a size takes its size from
// its content again, the canvas shows every hidden symbol again. Each entry
// is one transaction, undone and redone to the same model.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/property_values.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "dialogs/options_dialog.h"
#include "display_commands.h"
#include "frame/main_frame.h"
#include "display_tree.h"
#include "nbx/display_definition.h"
#include "on_diagram_rows.h"
#include "row_hits.h"
#include "rows_area.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "opf/object_names.h"
#include "in_place_editor.h"
#include "interaction_fixture.h"
#include "link_components.h"
#include "nbx/diagram_edits.h"
#include "nbx/object.h"
#include "opf/object_utils.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction::testing {
namespace {

class Menus : public InteractionTest {
protected:
    std::vector<std::string> entries(QMenu* menu) const {
        std::vector<std::string> out;
        if (menu == nullptr) return out;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) out.push_back(action->text().toStdString());
        return out;
    }
    // The "&Go To" submenu of the menu at the point, or null.
    QMenu* menuOf(QPoint viewPoint) {
        QMenu* menu = interaction().contextMenuAt(viewPoint);
        return menu != nullptr ? submenu(menu, "&Go To") : nullptr;
    }
    // The middle of the first category header row of the table's box.
    QPoint headerPoint(const char* table) const {
        CnubixObjectComp* box = boxNamed(table);
        activeView()->canvas().layoutPendingBoxes();
        rows::RowsArea* area = rowsOf(*box);
        if (area == nullptr || area->root() == nullptr) return {};
        for (const auto& child : area->root()->children())
            if (child->isCategory())
                if (rows::COnDiagramCatHeader* header = static_cast<rows::CClientDisplayCategory&>(*child).header())
                    return at(rowSceneRect(*box, *header).center());
        ADD_FAILURE() << "no header row";
        return {};
    }
    static QMenu* submenu(QMenu* menu, const QString& title) {
        for (QMenu* child : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
            if (child->title() == title) return child;
        return nullptr;
    }
    std::size_t lines() const {
        std::size_t n = 0;
        for (QGraphicsItem* item : activeView()->canvas().components())
            n += dynamic_cast<links::LinkComponent*>(item) != nullptr;
        return n;
    }
};

TEST_F(Menus, AColumnRowsMenuAddsOrDeletesAColumn) {
    open();
    QMenu* menu = interaction().contextMenuAt(rowPoint("CUSTOMER", columnNamed("CUSTOMER", "NAME")));
    EXPECT_EQ(entries(menu), (std::vector<std::string>{"&New Column", "&Delete Column NAME", "&Displayed Contents",
                                                       "&Default Graphics", "New Diagram &Note"}));
    EXPECT_EQ(selectedName(), "NAME") << "the row under the pointer is selected";
    const std::string before = fileBytes();
    chooseMenuEntry(menu, "&Delete Column NAME");
    settle();
    EXPECT_EQ(columnNamed("CUSTOMER", "NAME"), nullptr);
    expectUndoAndRedo(currentModel()->undo_name(), before, fileBytes());
    currentModel()->undo();
    settle();

    menu = interaction().contextMenuAt(rowPoint("CUSTOMER", columnNamed("CUSTOMER", "NAME")));
    const std::string beforeNew = fileBytes();
    chooseMenuEntry(menu, "&New Column");
    settle();
    if (QLineEdit* editor = interaction().editor().lineEdit()) QTest::keyClick(editor, Qt::Key_Escape);
    expectUndoAndRedo("Create New Column", beforeNew, fileBytes());
}

TEST_F(Menus, ABoxThatKeepsASizeTakesItFromItsContentAgain) {
    open();
    EXPECT_EQ(entries(interaction().contextMenuAt(namePoint("CUSTOMER"))),
              (std::vector<std::string>{"&New", "&Go To", "&Hide", "&Displayed Contents", "&Default Graphics"}))
        << "a box sized by its content offers no auto-resize";
    opf::object* figure = activeView()->canvas().drawableForComponent(boxNamed("CUSTOMER"));
    {
        opf::transaction_object sized(currentModel(), "Size");
        ASSERT_TRUE(figure->set_property(drawable_prop::width, opf::int_property(420)));
        ASSERT_TRUE(sized.commit());
    }
    settle();
    currentModel()->clear_history();
    EXPECT_EQ(boxNamed("CUSTOMER")->boxRect().width(), 420);
    QMenu* menu = interaction().contextMenuAt(namePoint("CUSTOMER"));
    EXPECT_EQ(entries(menu), (std::vector<std::string>{"&New", "&Go To", "&Hide", "Auto-Resize &Width",
                                                       "&Displayed Contents", "&Default Graphics"}));
    const std::string before = fileBytes();
    chooseMenuEntry(menu, "Auto-Resize &Width");
    settle();
    EXPECT_FALSE(figure->has_local_property(drawable_prop::width));
    EXPECT_LT(boxNamed("CUSTOMER")->boxRect().width(), 420) << "the box fits its content again";
    expectUndoAndRedo("Auto-Resize Width", before, fileBytes());
}

TEST_F(Menus, TheCanvasShowsEveryHiddenSymbolAgain) {
    open();
    EXPECT_EQ(entries(interaction().contextMenuAt(at({720, 560}))),
              (std::vector<std::string>{"Display &Table", "Display &Column", "Display &Relation",
                                        "&Go To Table (Ctrl+G)", "&Auto Layout", "&Tooltip Options...", "&Properties"}))
        << "nothing hidden, nothing to show";
    chooseMenuEntry(interaction().contextMenuAt(namePoint("ORDERS")), "&Hide");
    settle();
    ASSERT_EQ(boxNamed("ORDERS"), nullptr);
    currentModel()->clear_history();
    QMenu* menu = interaction().contextMenuAt(at({720, 560}));
    EXPECT_EQ(entries(menu), (std::vector<std::string>{"Display &Table", "Display &Column", "Display &Relation",
                                                       "&Go To Table (Ctrl+G)", "&Auto Layout", "&Tooltip Options...",
                                                       "&Display All Hidden Graphics", "&Properties"}));
    const std::string before = fileBytes();
    chooseMenuEntry(menu, "&Display All Hidden Graphics");
    settle();
    EXPECT_NE(boxNamed("ORDERS"), nullptr) << "the box is back";
    EXPECT_EQ(lines(), 1u) << "and its line with it";
    diagramScreenshot("interaction-hidden-shown-again");
    expectUndoAndRedo("Display Graphics", before, fileBytes());
}

// The canvas's "&Auto Layout" asks for the compaction factor and lays the
// diagram out with it, in one "Auto-Layout"; cancelled, it changes nothing.
TEST_F(Menus, TheCanvasLaysTheDiagramOutWithTheFactorChosen) {
    open();
    {
        // Three related tables make one group, whose spread follows the factor.
        opf::transaction_object related(currentModel(), "Relate");
        ASSERT_NE(nbx::diagrams::NBXDiagramEdits::createRelation(tableNamed("PRODUCT"), tableNamed("ORDERS"), 1),
                  nullptr);
        ASSERT_TRUE(related.commit());
    }
    settle();
    currentModel()->clear_history();
    const QPoint canvas = at({900, 700});
    auto spread = [this] {
        QRectF all;
        for (const char* table : {"CUSTOMER", "PRODUCT", "ORDERS"}) all |= boxNamed(table)->boxRect();
        return all.width() + all.height();
    };
    auto layOut = [this, canvas](const char* factor) {
        answerNext([factor](QDialog& dialog) {
            auto* box = dialog.findChild<QLineEdit*>("compactionFactor");
            EXPECT_EQ(box->text(), "50");
            EXPECT_FALSE(dialog.findChild<QCheckBox*>("layoutSelectionOnly")->isVisible())
                << "nothing is selected on the canvas";
            if (factor == nullptr) {
                dialog.reject();
                return dialog.result();
            }
            box->setText(QString::fromLatin1(factor));
            QTest::keyClick(box, Qt::Key_Return);
            return dialog.result();
        });
        chooseMenuEntry(interaction().contextMenuAt(canvas), "&Auto Layout");
        settle();
    };
    const std::string start = fileBytes();
    layOut(nullptr);
    EXPECT_TRUE(fileBytes() == start) << "cancelled: nothing changes";
    EXPECT_FALSE(currentModel()->can_undo());

    layOut("10");
    const qreal tight = spread();
    expectUndoAndRedo("Auto-Layout", start, fileBytes());
    currentModel()->undo();
    settle();
    layOut("100");
    const qreal loose = spread();
    diagramScreenshot("interaction-auto-layout-from-the-canvas");
    EXPECT_GT(loose, tight) << "a larger factor spreads the group wider";
    expectUndoAndRedo("Auto-Layout", start, fileBytes());
    EXPECT_TRUE(refusals.empty());
}

// A right click on the bare canvas keeps what is selected: "&Auto Layout"
// then offers "&Layout Selection Only" while only boxes are selected, and
// ticked, the boxes not selected stay where they stand. A selected line
// leaves the whole diagram to lay out.
TEST_F(Menus, TheCanvasMenuLaysOutOnlyTheSelectedBoxesWhenAsked) {
    open();
    const QPoint canvas = at({900, 700});
    auto placeOf = [this](const char* table) {
        const auto p = pointProperty(activeView()->canvas().drawableForComponent(boxNamed(table)),
                                     drawable_prop::top_left_point);
        return p ? QPoint(p->x, p->y) : QPoint(-1, -1);
    };
    auto lineItem = [this]() -> QGraphicsItem* {
        for (QGraphicsItem* item : activeView()->canvas().components())
            if (auto* link = dynamic_cast<links::LinkComponent*>(item); link != nullptr && link->relation() != nullptr)
                return link;
        return nullptr;
    };
    struct Case {
        const char* what;
        bool withLine;
        bool offered;
    };
    for (const Case& c : {Case{"two boxes", false, true}, Case{"a line", true, false}}) {
        SCOPED_TRACE(c.what);
        activeView()->canvas().clearSelection();
        if (c.withLine) {
            lineItem()->setSelected(true);
        } else {
            click(namePoint("CUSTOMER"));
            click(namePoint("PRODUCT"), Qt::ShiftModifier);
        }
        const QList<QGraphicsItem*> chosen = activeView()->canvas().selectedItems();
        ASSERT_EQ(chosen.size(), c.withLine ? 1 : 2);
        QMenu* menu = interaction().contextMenuAt(canvas);
        EXPECT_EQ(activeView()->canvas().selectedItems(), chosen) << "the right click keeps the selection";
        bool offered = false;
        answerNext([&offered](QDialog& dialog) {
            auto* only = dialog.findChild<QCheckBox*>("layoutSelectionOnly");
            offered = only->isVisible();
            if (!offered) {
                dialog.reject();
                return dialog.result();
            }
            only->setChecked(true);
            QTest::keyClick(dialog.findChild<QLineEdit*>("compactionFactor"), Qt::Key_Return);
            return dialog.result();
        });
        const QPoint orders = placeOf("ORDERS");
        const QPoint customer = placeOf("CUSTOMER");
        const QPoint product = placeOf("PRODUCT");
        const std::string before = fileBytes();
        chooseMenuEntry(menu, "&Auto Layout");
        settle();
        EXPECT_EQ(offered, c.offered);
        if (!c.offered) continue;
        EXPECT_EQ(placeOf("ORDERS"), orders) << "a box not selected stays";
        EXPECT_TRUE(placeOf("CUSTOMER") != customer || placeOf("PRODUCT") != product) << "the selected ones are laid out";
        diagramScreenshot("interaction-layout-selection-only");
        expectUndoAndRedo("Auto-Layout", before, fileBytes());
        currentModel()->undo();
        settle();
    }
    EXPECT_TRUE(refusals.empty());
}

// A box's "&Go To" names the table's first parent and first child by their
// full paths; choosing one selects that object.
TEST_F(Menus, GoToNamesTheFirstParentAndChildAndShowsTheOneChosen) {
    open();
    struct Case {
        const char* table;
        std::vector<std::string> entries;
    };
    const auto path = [this](const char* table) { return opf::object_full_path_name(tableNamed(table)); };
    const Case cases[] = {
        {"CUSTOMER", {"&Child: " + path("ORDERS") + "\tCtrl+0"}},
        {"ORDERS", {"&Parent: " + path("CUSTOMER") + "\tCtrl+9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        QMenu* menu = interaction().contextMenuAt(namePoint(c.table));
        ASSERT_NE(menu, nullptr);
        QMenu* goTo = submenu(menu, "&Go To");
        ASSERT_NE(goTo, nullptr);
        EXPECT_EQ(goTo->title(), "&Go To");
        EXPECT_EQ(entries(goTo), c.entries);
    }
    EXPECT_EQ(menuOf(namePoint("PRODUCT")), nullptr) << "PRODUCT has nothing to go to";
    QMenu* goTo = menuOf(namePoint("ORDERS"));
    ASSERT_NE(goTo, nullptr);
    chooseMenuEntry(goTo, goTo->actions().front()->text());
    settle();
    EXPECT_EQ(selectedName(), "CUSTOMER") << "the parent is shown";
    EXPECT_FALSE(currentModel()->can_undo()) << "going somewhere changes nothing";
}

// Which menu offers which entries: the canvas, a box and a column's row.
TEST_F(Menus, EachMenuOffersTheEntriesOfWhatIsUnderThePointer) {
    open();
    struct Case {
        const char* what;
        std::function<QPoint()> point;
        std::vector<std::string> entries;
    };
    const Case cases[] = {
        {"the canvas", [this] { return at({720, 560}); },
         {"Display &Table", "Display &Column", "Display &Relation", "&Go To Table (Ctrl+G)", "&Auto Layout",
          "&Tooltip Options...", "&Properties"}},
        {"a table's box", [this] { return namePoint("CUSTOMER"); },
         {"&New", "&Go To", "&Hide", "&Displayed Contents", "&Default Graphics"}},
        {"a column's row", [this] { return rowPoint("CUSTOMER", columnNamed("CUSTOMER", "NAME")); },
         {"&New Column", "&Delete Column NAME", "&Displayed Contents", "&Default Graphics", "New Diagram &Note"}},
        {"the columns' header", [this] { return headerPoint("CUSTOMER"); },
         {"&New Column", "&Header Graphics", "&Displayed Contents", "&Default Graphics"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(entries(interaction().contextMenuAt(c.point())), c.entries);
    }
    QMenu* fresh = submenu(interaction().contextMenuAt(namePoint("CUSTOMER")), "&New");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(entries(fresh), (std::vector<std::string>{"Column", "Index", "Key Constraint", "Diagram &Note"}))
        << "the children a table may hold in its database, named as the model names them, then a note on the "
           "box; relations are drawn";
}

// What the entries pointing away from the diagram open: the perspective at
// the item's types, the graphics template it is drawn with, the options on
// their tooltips page.
TEST_F(Menus, TheDisplayEntriesOpenThePerspectiveAtTheItemsTypesAndItsTemplate) {
    open();
    std::vector<std::uint32_t> pathGiven;
    setOwnerTypePathSink([&pathGiven](std::vector<std::uint32_t> path) { pathGiven = std::move(path); });
    opf::object* perspective = nbx::diagrams::NBXDisplayDefinition::currentPerspective(activeView()->modelView());
    ASSERT_NE(perspective, nullptr);
    struct Case {
        const char* what;
        std::function<QPoint()> point;
        const char* entry;
        std::vector<std::uint32_t> path;  // none: no path handed over
        std::function<std::string()> selected;
    };
    const Case cases[] = {
        {"a box's contents", [this] { return namePoint("CUSTOMER"); }, "&Displayed Contents",
         {nbx::meta_type::table}, [perspective] { return opf::object_name(perspective); }},
        {"a row's contents", [this] { return rowPoint("CUSTOMER", columnNamed("CUSTOMER", "NAME")); },
         "&Displayed Contents", {nbx::meta_type::table, nbx::meta_type::column},
         [perspective] { return opf::object_name(perspective); }},
        {"a box's graphics", [this] { return namePoint("CUSTOMER"); }, "&Default Graphics", {},
         [this] {
             std::vector<opf::object*> bases;
             (void)boxNamed("CUSTOMER")->drawable()->inherits_from_list(bases);
             return bases.empty() ? std::string("<none>") : opf::object_name(bases.front());
         }},
        {"a row's graphics", [this] { return rowPoint("CUSTOMER", columnNamed("CUSTOMER", "NAME")); },
         "&Default Graphics", {},
         [this] {
             return opf::object_name(nbx::diagrams::NBXDiagramFigures::templateForObjectType(
                 currentModel()->as_object(), nbx::meta_type::column));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pathGiven.clear();
        frame().propertyBrowserPane()->hide();
        chooseMenuEntry(interaction().contextMenuAt(c.point()), c.entry);
        settle();
        EXPECT_TRUE(frame().propertyBrowserPane()->isVisible());
        EXPECT_EQ(pathGiven, c.path);
        EXPECT_EQ(selectedName(), c.selected());
        EXPECT_FALSE(currentModel()->can_undo()) << "looking changes nothing";
    }
    setOwnerTypePathSink(nullptr);

    int page = -1;
    answerNext([&page](QDialog& dialog) {
        if (auto* tabs = dialog.findChild<QTabWidget*>()) page = tabs->currentIndex();
        return int(QDialog::Rejected);
    });
    chooseMenuEntry(interaction().contextMenuAt(at({720, 560})), "&Tooltip Options...");
    settle();
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back().kind, "qm::shell::OptionsDialog");
    EXPECT_EQ(page, int(shell::OptionsDialog::TooltipsPage));

    EXPECT_TRUE(refusals.empty());
}

// "&New" on a box makes a new child of its table in one named change; a
// new column's row is named at once.
TEST_F(Menus, NewMakesAChildOfTheBoxsObjectInOneChange) {
    open();
    struct Case {
        const char* entry;
        std::uint32_t type;
        bool edited;
    };
    for (const Case& c : {Case{"Column", nbx::meta_type::column, true}, Case{"Index", nbx::meta_type::index, false}}) {
        SCOPED_TRACE(c.entry);
        currentModel()->clear_history();
        const std::string before = fileBytes();
        const std::size_t count = tableNamed("CUSTOMER")->num_children_of_type(c.type);
        QMenu* fresh = submenu(interaction().contextMenuAt(namePoint("CUSTOMER")), "&New");
        ASSERT_NE(fresh, nullptr);
        chooseMenuEntry(fresh, c.entry);
        settle();
        EXPECT_EQ(tableNamed("CUSTOMER")->num_children_of_type(c.type), count + 1);
        EXPECT_EQ(interaction().editor().lineEdit() != nullptr, c.edited);
        if (QLineEdit* editor = interaction().editor().lineEdit()) QTest::keyClick(editor, Qt::Key_Escape);
        settle();
        expectUndoAndRedo("Create New " + std::string(c.entry), before, fileBytes());
        currentModel()->undo();
        settle();
    }
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
