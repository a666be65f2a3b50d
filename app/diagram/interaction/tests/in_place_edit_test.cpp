// Names typed on the diagram: Enter on a selected box, or a click on what is
// selected held still for half a second, opens an editor on the viewport;
// Enter commits, Escape cancels, Tab commits and goes on to the next row
// (Shift+Tab back), and losing the focus commits once. Each commit is one
// transaction, undone and redone by the model's history.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <string>

#include "core/canvas_model.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "in_place_editor.h"
#include "interaction_fixture.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "core/object_box.h"
#include "display_tree.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "on_diagram_rows.h"
#include "row_hits.h"
#include "rows_area.h"

namespace qm::diagram::interaction::testing {
namespace {

constexpr std::uint32_t kComment = 39;

class InPlaceEditing : public InteractionTest {
protected:
    QLineEdit* editorShown() const {
        QLineEdit* editor = interaction().editor().lineEdit();
        return editor != nullptr && editor->isVisible() ? editor : nullptr;
    }
    void type(const QString& text) {
        QLineEdit* editor = editorShown();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, text);
    }
};

TEST_F(InPlaceEditing, ATableIsRenamedOnItsBoxAndEachEndingDoesWhatItSays) {
    open();
    struct Case {
        const char* name;
        QString typed;
        int endKey;  // 0: the focus goes elsewhere
        const char* nameAfter;
        const char* undoName;  // empty: nothing was written
    };
    const Case cases[] = {
        {"Enter commits", "CLIENT", Qt::Key_Return, "CLIENT", "Change Table Name"},
        {"Escape cancels", "CLIENT", Qt::Key_Escape, "CUSTOMER", ""},
        {"the same name writes nothing", "CUSTOMER", Qt::Key_Return, "CUSTOMER", ""},
        {"an empty name writes nothing", "", Qt::Key_Return, "CUSTOMER", ""},
        {"losing the focus commits", "BUYER", 0, "BUYER", "Change Table Name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(namePoint("CUSTOMER"));
        const std::string before = fileBytes();
        key(Qt::Key_Return);
        ASSERT_NE(editorShown(), nullptr) << "Enter on a selected box opens its name";
        EXPECT_EQ(editorShown()->text(), "CUSTOMER");
        type(c.typed);
        if (c.endKey != 0)
            QTest::keyClick(editorShown(), static_cast<Qt::Key>(c.endKey));
        else
            click(at({720, 560}));
        QApplication::processEvents();
        settle();
        EXPECT_EQ(editorShown(), nullptr) << "the editor closed";
        EXPECT_EQ(opf::object_name(tableNamed(c.nameAfter)), c.nameAfter);
        EXPECT_EQ(boxNamed(c.nameAfter) != nullptr, true) << "the box shows the name";
        if (std::string(c.undoName).empty()) {
            EXPECT_FALSE(currentModel()->can_undo()) << "no transaction";
            continue;
        }
        const std::string after = fileBytes();
        expectUndoAndRedo(c.undoName, before, after);
        int changes = 0;
        while (currentModel()->can_undo()) {
            currentModel()->undo();
            ++changes;
        }
        EXPECT_EQ(changes, 1) << "the edit committed once";
        currentModel()->clear_history();
        settle();
    }
}

TEST_F(InPlaceEditing, AClickOnTheSelectedRowHeldStillOpensItAndTabGoesOn) {
    open();
    opf::object* id = columnNamed("CUSTOMER", "CUSTOMER_ID");
    click(rowPoint("CUSTOMER", id));
    click(rowPoint("CUSTOMER", id));
    EXPECT_EQ(editorShown(), nullptr) << "not before half a second";
    QTest::qWait(700);
    ASSERT_NE(editorShown(), nullptr);
    EXPECT_EQ(editorShown()->text(), "CUSTOMER_ID");
    const std::string before = fileBytes();
    type("CLIENT_ID");
    diagramScreenshot("interaction-row-editor");
    QTest::keyClick(editorShown(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(opf::object_name(id), "CLIENT_ID");
    ASSERT_NE(editorShown(), nullptr) << "Tab goes on to the row's next cell typed as text, its comment";
    EXPECT_EQ(interaction().editor().editedPropertyId(), kComment);
    EXPECT_EQ(editorShown()->text(), "");
    EXPECT_EQ(selectedName(), "CLIENT_ID") << "still the same row";
    QTest::keyClick(editorShown(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_NE(editorShown(), nullptr) << "after the row's last cell, Tab goes on to the next row";
    EXPECT_EQ(editorShown()->text(), "NAME");
    EXPECT_EQ(selectedName(), "NAME") << "the row edited next is selected";
    QTest::keyClick(editorShown(), Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_NE(editorShown(), nullptr);
    EXPECT_EQ(interaction().editor().editedPropertyId(), kComment);
    QTest::keyClick(editorShown(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(editorShown(), nullptr) << "Tab in the last row's last cell closes the editor";
    const std::string after = fileBytes();
    settle();
    expectUndoAndRedo("Change Name", before, after);

    // Shift+Tab from the first row goes back to the box's name.
    click(rowPoint("CUSTOMER", id));
    key(Qt::Key_Return);
    ASSERT_NE(editorShown(), nullptr);
    QTest::keyClick(editorShown(), Qt::Key_Tab, Qt::ShiftModifier);
    QApplication::processEvents();
    ASSERT_NE(editorShown(), nullptr);
    EXPECT_EQ(editorShown()->text(), "CUSTOMER");
    QTest::keyClick(editorShown(), Qt::Key_Escape);
}

TEST_F(InPlaceEditing, AClickHeldOnAPropertyRowOfTheBoxEditsThatProperty) {
    open();
    opf::object* customer = tableNamed("CUSTOMER");
    // A table's comment takes a row of its own under the name.
    currentModel()->begin_transaction("Comment");
    ASSERT_TRUE(customer->set_property(kComment, opf::string_property("Who buys")));
    currentModel()->end_transaction();
    settle();
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    rows::RowsArea* area = rowsOf(*box);
    rows::COnDiagramObject* commentRow = nullptr;
    for (const auto& child : area->root()->children())
        if (child->isProperty() && child->row() != nullptr && !isNameRow(child->row())) commentRow = child->row();
    ASSERT_NE(commentRow, nullptr) << "the comment has its row";
    const QPoint onComment = at(rowSceneRect(*box, *commentRow).center());
    click(onComment);
    click(onComment);
    QTest::qWait(700);
    ASSERT_NE(editorShown(), nullptr) << "a click held on the selected row opens its editor";
    EXPECT_EQ(interaction().editor().editedPropertyId(), kComment) << "the row's property, not the name";
    EXPECT_EQ(editorShown()->text(), "Who buys");
    const std::string before = fileBytes();
    type("Who pays");
    QTest::keyClick(editorShown(), Qt::Key_Return);
    QApplication::processEvents();
    settle();
    EXPECT_EQ(nbx::NBXObject::stringProp(customer, kComment), "Who pays");
    EXPECT_EQ(opf::object_name(customer), "CUSTOMER") << "the name stays";
    const std::vector<std::string> shown = shownRows(*box);
    EXPECT_NE(std::find(shown.begin(), shown.end(), "prop: Who pays"), shown.end());
    diagramScreenshot("interaction-property-row-edited");
    expectUndoAndRedo("Change Comment", before, fileBytes());
}

TEST_F(InPlaceEditing, ADragWithinHalfASecondOpensNoEditor) {
    open();
    click(namePoint("CUSTOMER"));
    drag(namePoint("CUSTOMER"), namePoint("CUSTOMER") + QPoint(30, 30));
    QTest::qWait(700);
    EXPECT_EQ(editorShown(), nullptr);
    EXPECT_EQ(currentModel()->undo_name(), "Move Graphics");
}

// An edit whose row goes while the editor is open (its column deleted, its
// box hidden or deleted, the change that made the row undone) ends at once
// and writes nothing of what was typed, then or when the focus moves on.
TEST_F(InPlaceEditing, AnEditWhoseRowGoesEndsWithoutWriting) {
    open();
    constexpr std::uint32_t kNotDisplayed = 77;
    opf::model& m = *currentModel();
    opf::object* customer = tableNamed("CUSTOMER");
    struct Case {
        const char* name;
        bool newColumn;  // the row edited is a column made by the last change
        std::function<bool(opf::object* column, opf::object* figure)> takeAway;  // null: undo
    };
    const Case cases[] = {
        {"the column deleted", false,
         [](opf::object* column, opf::object*) { return opf::framework::instance().delete_object(column); }},
        {"the box hidden", false,
         [](opf::object*, opf::object* figure) { return figure->set_property(kNotDisplayed, opf::bool_property(true)); }},
        {"the box deleted", false,
         [](opf::object*, opf::object* figure) { return opf::framework::instance().delete_object(figure); }},
        {"the column's making undone", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.clear_history();
        const std::string before = fileBytes();
        opf::object* column = columnNamed("CUSTOMER", "NAME");
        if (c.newColumn) {
            m.begin_transaction("New Column");
            column = opf::framework::instance().create_object(nbx::meta_type::column, customer);
            ASSERT_NE(column, nullptr);
            ASSERT_TRUE(column->set_property(1, opf::string_property("NOTE")));
            m.end_transaction();
            settle();
        }
        ASSERT_NE(column, nullptr);
        click(rowPoint("CUSTOMER", column));
        key(Qt::Key_Return);
        ASSERT_NE(editorShown(), nullptr);
        type("TYPED");
        opf::object* figure = boxNamed("CUSTOMER")->drawable();
        if (c.takeAway) {
            m.begin_transaction("Elsewhere");
            ASSERT_TRUE(c.takeAway(column, figure));
            m.end_transaction();
        } else {
            m.undo();
        }
        QApplication::processEvents();
        settle();
        EXPECT_EQ(editorShown(), nullptr) << "the editor ended with its row";
        EXPECT_EQ(interaction().editor().editedPropertyId(), 0u);
        click(at({720, 560}));
        QApplication::processEvents();
        EXPECT_TRUE(refusals.empty());
        if (c.takeAway) {
            EXPECT_EQ(m.undo_name(), "Elsewhere") << "no transaction after the change";
            m.undo();
        } else {
            EXPECT_FALSE(m.can_undo()) << "nothing written after the undo";
        }
        settle();
        EXPECT_EQ(fileBytes(), before) << "nothing typed reached the model";
        ASSERT_NE(boxNamed("CUSTOMER"), nullptr);
        diagramScreenshot(QStringLiteral("in-place-row-gone-") + QString::number(&c - cases));
    }
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
