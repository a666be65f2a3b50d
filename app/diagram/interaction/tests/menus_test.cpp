// The menus of the diagram, chosen as the user chooses them: a column row's
// menu adds or deletes a column, a box that keeps a size takes its size from
// its content again, the canvas shows every hidden symbol again. Each entry
// is one transaction, undone and redone to the same model.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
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
    EXPECT_EQ(entries(interaction().contextMenuAt(namePoint("CUSTOMER"))), (std::vector<std::string>{"&Hide"}))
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
    EXPECT_EQ(entries(menu), (std::vector<std::string>{"&Hide", "Auto-Resize &Width"}));
    const std::string before = fileBytes();
    chooseMenuEntry(menu, "Auto-Resize &Width");
    settle();
    EXPECT_FALSE(figure->has_local_property(drawable_prop::width));
    EXPECT_LT(boxNamed("CUSTOMER")->boxRect().width(), 420) << "the box fits its content again";
    expectUndoAndRedo("Auto-Resize Width", before, fileBytes());
}

TEST_F(Menus, TheCanvasShowsEveryHiddenSymbolAgain) {
    open();
    EXPECT_EQ(interaction().contextMenuAt(at({720, 560})), nullptr) << "nothing hidden, no menu";
    chooseMenuEntry(interaction().contextMenuAt(namePoint("ORDERS")), "&Hide");
    settle();
    ASSERT_EQ(boxNamed("ORDERS"), nullptr);
    currentModel()->clear_history();
    QMenu* menu = interaction().contextMenuAt(at({720, 560}));
    EXPECT_EQ(entries(menu), (std::vector<std::string>{"&Display All Hidden Graphics"}));
    const std::string before = fileBytes();
    chooseMenuEntry(menu, "&Display All Hidden Graphics");
    settle();
    EXPECT_NE(boxNamed("ORDERS"), nullptr) << "the box is back";
    EXPECT_EQ(lines(), 1u) << "and its line with it";
    diagramScreenshot("interaction-hidden-shown-again");
    expectUndoAndRedo("Display Graphics", before, fileBytes());
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
