// The menus of the diagram, chosen as the user chooses them: a column row's
// menu adds or deletes a column, a box that keeps a size takes its size from
// its content again, the canvas shows every hidden symbol again. Each entry
// is one transaction, undone and redone to the same model.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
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
    // The menu's "&Go To" submenu, or null.
    static QMenu* goToOf(QMenu* menu) {
        if (menu != nullptr)
            for (QMenu* submenu : menu->findChildren<QMenu*>())
                if (submenu->title() == "&Go To") return submenu;
        return nullptr;
    }
    // The "&Go To" submenu of the menu at the point, or null.
    QMenu* menuOf(QPoint viewPoint) { return goToOf(interaction().contextMenuAt(viewPoint)); }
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
    EXPECT_EQ(entries(menu), (std::vector<std::string>{"&New Column", "&Delete Column NAME"}));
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
              (std::vector<std::string>{"&New", "&Go To", "&Hide"}))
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
    EXPECT_EQ(entries(menu), (std::vector<std::string>{"&New", "&Go To", "&Hide", "Auto-Resize &Width"}));
    const std::string before = fileBytes();
    chooseMenuEntry(menu, "Auto-Resize &Width");
    settle();
    EXPECT_FALSE(figure->has_local_property(drawable_prop::width));
    EXPECT_LT(boxNamed("CUSTOMER")->boxRect().width(), 420) << "the box fits its content again";
    expectUndoAndRedo("Auto-Resize Width", before, fileBytes());
}

TEST_F(Menus, TheCanvasShowsEveryHiddenSymbolAgain) {
    open();
    EXPECT_EQ(entries(interaction().contextMenuAt(at({720, 560}))), (std::vector<std::string>{"Display &Table", "Display &Column", "Display &Relation", "&Auto Layout",
                                        "&Properties"}))
        << "nothing hidden, nothing to show";
    chooseMenuEntry(interaction().contextMenuAt(namePoint("ORDERS")), "&Hide");
    settle();
    ASSERT_EQ(boxNamed("ORDERS"), nullptr);
    currentModel()->clear_history();
    QMenu* menu = interaction().contextMenuAt(at({720, 560}));
    EXPECT_EQ(entries(menu), (std::vector<std::string>{"Display &Table", "Display &Column", "Display &Relation",
                                                       "&Auto Layout", "&Display All Hidden Graphics", "&Properties"}));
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
        QMenu* goTo = goToOf(menu);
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

}  // namespace
}  // namespace qm::diagram::interaction::testing
