// Rows from the keyboard: Insert adds a column before the selected row
// (Ctrl+Insert after it), Ctrl+Enter after it (with Shift before), and on a
// selected box at the top; the new row is selected and its name opened.
// Delete deletes the selected row and selects the one below (or above for
// the last); deleting a relation asks what becomes of its foreign keys.
// Up and Down walk the rows. Each edit is undone and redone by the model.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "in_place_editor.h"
#include "interaction_fixture.h"
#include "link_item.h"
#include "nbx/display_definition.h"
#include "nbx/meta_type_ids.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "row_hits.h"
#include "settings/settings_store.h"

namespace qm::diagram::interaction::testing {
namespace {

class RowCommands : public InteractionTest {
protected:
    // The columns of the table in the order its box shows them.
    std::vector<std::string> columnsShown(const char* table) {
        settle();
        std::vector<std::string> out;
        opf::object* t = tableNamed(table);
        std::vector<opf::object*> columns;
        nbx::diagrams::NBXDisplayDefinition::leafColumns(t, false, columns);
        for (opf::object* c : columns) out.push_back(opf::object_name(c));
        return out;
    }
    std::string editing() const {
        QLineEdit* editor = interaction().editor().lineEdit();
        return editor != nullptr && editor->isVisible() ? editor->text().toStdString() : "<none>";
    }
};

TEST_F(RowCommands, KeysAddAColumnNextToTheSelectedRow) {
    open();
    struct Case {
        const char* name;
        const char* onRow;  // null: the box itself is selected
        int key;
        Qt::KeyboardModifiers keys;
        std::vector<std::string> columns;
    };
    const std::string added = "<new>";
    const Case cases[] = {
        {"Insert: before", "NAME", Qt::Key_Insert, {}, {"CUSTOMER_ID", added, "NAME"}},
        {"Ctrl+Insert: after", "NAME", Qt::Key_Insert, Qt::ControlModifier, {"CUSTOMER_ID", "NAME", added}},
        {"Ctrl+Enter: after", "NAME", Qt::Key_Return, Qt::ControlModifier, {"CUSTOMER_ID", "NAME", added}},
        {"Ctrl+Shift+Enter: before", "NAME", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier,
         {"CUSTOMER_ID", added, "NAME"}},
        {"Ctrl+Enter on the box: at the top", nullptr, Qt::Key_Return, Qt::ControlModifier,
         {added, "CUSTOMER_ID", "NAME"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onRow != nullptr)
            click(rowPoint("CUSTOMER", columnNamed("CUSTOMER", c.onRow)));
        else
            click(namePoint("CUSTOMER"));
        const std::vector<std::string> old = columnsShown("CUSTOMER");
        const std::string before = fileBytes();
        key(c.key, c.keys);
        std::vector<std::string> now = columnsShown("CUSTOMER");
        ASSERT_EQ(now.size(), old.size() + 1);
        // The new column's name is whatever the model gave it; it is edited at once.
        std::string newName;
        for (const std::string& n : now)
            if (std::find(old.begin(), old.end(), n) == old.end()) newName = n;
        for (std::string& n : now)
            if (n == newName) n = added;
        EXPECT_EQ(now, c.columns);
        EXPECT_EQ(editing(), newName) << "the new row's name is open for typing";
        EXPECT_EQ(selectedName(), newName) << "the new row is selected";
        if (c.onRow != nullptr && c.key == Qt::Key_Insert && c.keys == Qt::NoModifier)
            diagramScreenshot("interaction-row-inserted");
        if (QLineEdit* editor = interaction().editor().lineEdit()) QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        const std::string after = fileBytes();
        expectUndoAndRedo("Create New Column", before, after);
        currentModel()->undo();
        currentModel()->clear_history();
        settle();
    }
}

TEST_F(RowCommands, DeleteDeletesTheRowAndSelectsTheNextOne) {
    open();
    struct Case {
        const char* row;
        const char* selectedAfter;
    };
    const Case cases[] = {{"CUSTOMER_ID", "NAME"}, {"NAME", "CUSTOMER_ID"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        click(rowPoint("CUSTOMER", columnNamed("CUSTOMER", c.row)));
        const std::string before = fileBytes();
        key(Qt::Key_Delete);
        settle();
        EXPECT_EQ(columnNamed("CUSTOMER", c.row), nullptr);
        EXPECT_EQ(selectedName(), c.selectedAfter);
        const std::string after = fileBytes();
        ASSERT_TRUE(currentModel()->can_undo());
        expectUndoAndRedo(currentModel()->undo_name(), before, after);
        currentModel()->undo();
        currentModel()->clear_history();
        settle();
    }
}

TEST_F(RowCommands, DeletingARelationAsksAboutItsForeignKeysOnce) {
    open();
    qm::shell::settings().writeInt("Dialogs", "DontAskAboutDeleteFKs", 0);
    QPoint onLine;
    for (QGraphicsItem* item : activeView()->canvas().components())
        if (auto* link = dynamic_cast<links::LinkItem*>(item); link != nullptr && link->route().size() >= 2)
            onLine = at(QPointF((link->route()[0].x + link->route()[1].x) / 2.0,
                                (link->route()[0].y + link->route()[1].y) / 2.0));
    click(onLine);
    ASSERT_NE(selectedName(), "<not one object>") << "the line's relation is selected";
    const std::string before = fileBytes();
    const std::size_t dialogsBefore = shown().size();
    answerNext([](QDialog& question) {
        question.accept();
        return static_cast<int>(QDialog::Accepted);
    });
    key(Qt::Key_Delete);
    settle();
    ASSERT_EQ(shown().size(), dialogsBefore + 1) << "the foreign-key question was asked";
    std::vector<opf::object*> relations;
    opf::children_by_type(tableNamed("ORDERS"), relations, nbx::meta_type::relation);
    EXPECT_TRUE(relations.empty());
    const std::string after = fileBytes();
    expectUndoAndRedo(currentModel()->undo_name(), before, after);
}

TEST_F(RowCommands, UpAndDownWalkTheRowsOfTheBox) {
    open();
    click(namePoint("CUSTOMER"));
    key(Qt::Key_Down);
    EXPECT_EQ(selectedName(), "CUSTOMER_ID") << "Down on a box selects its first row";
    key(Qt::Key_Down);
    EXPECT_EQ(selectedName(), "NAME");
    key(Qt::Key_Down);
    EXPECT_EQ(selectedName(), "NAME") << "the last row stays";
    key(Qt::Key_Up);
    key(Qt::Key_Up);
    EXPECT_EQ(selectedName(), "CUSTOMER") << "Up from the first row selects the box";
    struct Step {
        int key;
        Qt::KeyboardModifiers keys;
        const char* selected;
    };
    const Step steps[] = {
        {Qt::Key_Tab, {}, "CUSTOMER_ID"},  {Qt::Key_Right, {}, "NAME"},        {Qt::Key_Left, {}, "CUSTOMER_ID"},
        {Qt::Key_Tab, {}, "NAME"},         {Qt::Key_Tab, Qt::ShiftModifier, "CUSTOMER_ID"},
        {Qt::Key_Left, {}, "CUSTOMER"},
    };
    for (const Step& s : steps) {
        key(s.key, s.keys);
        EXPECT_EQ(selectedName(), s.selected);
    }
    EXPECT_FALSE(currentModel()->can_undo());
}

TEST_F(RowCommands, CtrlUpAndDownMoveTheRowsColumnInTheBoxsOrder) {
    open();
    opf::object* name = columnNamed("CUSTOMER", "NAME");
    click(rowPoint("CUSTOMER", name));
    const std::string before = fileBytes();
    key(Qt::Key_Up, Qt::ControlModifier);
    settle();
    const std::string after = fileBytes();
    ASSERT_TRUE(currentModel()->can_undo()) << "the column moved";
    expectUndoAndRedo(currentModel()->undo_name(), before, after);
    EXPECT_EQ(interaction().selectedRows(), std::vector<opf::object*>{name}) << "the row stays selected";
}

TEST_F(RowCommands, ARowSelectedOutOfTheWindowIsScrolledIntoIt) {
    open();
    activeView()->parentWidget()->resize(420, 260);
    activeView()->setMagnification(200);
    settle();
    QScrollBar* bar = activeView()->verticalScrollBar();
    bar->setValue(0);
    settle();
    opf::object* column = columnNamed("ORDERS", "ORDERED_ON");
    interaction().selectRow(*boxNamed("ORDERS"), column);
    settle();
    EXPECT_GT(bar->value(), 0) << "scrolled down";
    const QRectF visible = activeView()->mapToScene(activeView()->viewport()->rect()).boundingRect();
    const QRectF row = rowSceneRect(*boxNamed("ORDERS"), *rowShowing(*boxNamed("ORDERS"), column));
    EXPECT_LE(visible.top(), row.top()) << "the row is in the window";
    EXPECT_GE(visible.bottom(), row.bottom()) << "the row is in the window";
    diagramScreenshot("interaction-row-scrolled-into-view");
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
