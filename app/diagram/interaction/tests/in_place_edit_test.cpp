// Names typed on the diagram: Enter on a selected box, or a click on what is
// selected held still for half a second, opens an editor on the viewport;
// Enter commits, Escape cancels, Tab commits and goes on to the next row
// (Shift+Tab back), and losing the focus commits once. Each commit is one
// transaction, undone and redone by the model's history.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>
#include <QTest>
#include <functional>
#include <string>

#include "core/box_backgrounds.h"
#include "core/box_pictures.h"
#include "core/canvas_model.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "in_place_editor.h"
#include "interaction_fixture.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "core/object_box.h"
#include "display_tree.h"
#include "inplace_cells.h"
#include "laid_out_text.h"
#include "nbx/column_keys.h"
#include "nbx/display_definition.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "on_diagram_rows.h"
#include "row_hits.h"
#include "row_proxies.h"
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
    // Double-clicks the cell of the CUSTOMER column's row edited under the
    // id, picks the entry from the list it opens; what the list offered
    // (empty when no list opened or the entry is missing).
    QStringList pickFromCellList(opf::object* column, std::uint32_t cellId, const char* picked) {
        CnubixObjectComp* box = boxNamed("CUSTOMER");
        COnDiagramObjectProxy* proxy = COnDiagramObjectProxy::of(*box, *rowShowing(*box, column));
        if (proxy == nullptr) return {};
        proxy->prepareFor(cellId);
        EXPECT_EQ(proxy->editedPropertyId(), cellId) << "the cell is edited in place";
        const QPoint onCell = at(proxy->mapToScene(proxy->boundingRect()).boundingRect().center());
        click(onCell);
        QTest::mouseDClick(activeView()->viewport(), Qt::LeftButton, {}, onCell);
        QApplication::processEvents();
        QComboBox* marks = interaction().editor().comboBox();
        if (marks == nullptr) return {};
        QStringList offered;
        for (int i = 0; i < marks->count(); ++i) offered << marks->itemText(i);
        const int entry = marks->findText(QString::fromLatin1(picked));
        if (entry < 0) return {};
        marks->setCurrentIndex(entry);
        emit marks->activated(entry);
        QApplication::processEvents();
        settle();
        return offered;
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
    // Tab goes on through the row's cells, each in its own editor, then to
    // the next row's; the last row's last cell closes the editor.
    struct Step {
        std::uint32_t property;  // 0: the editor closed
        const char* row;
        bool line;  // typed in a line (else a list or a box)
    };
    constexpr std::uint32_t kDatatype = 236, kNotNull = 38;
    const Step steps[] = {
        {kDatatype, "CLIENT_ID", false}, {kNotNull, "CLIENT_ID", false}, {kComment, "CLIENT_ID", true},
        {1, "NAME", true},               {kDatatype, "NAME", false},     {kNotNull, "NAME", false},
        {kComment, "NAME", true},        {0, "NAME", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(&step - steps));
        ASSERT_NE(interaction().editor().widget(), nullptr);
        QTest::keyClick(interaction().editor().widget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(opf::object_name(id), "CLIENT_ID");
        EXPECT_EQ(interaction().editor().editedPropertyId(), step.property);
        EXPECT_EQ(selectedName(), step.row) << "the row edited is selected";
        EXPECT_EQ(editorShown() != nullptr, step.line);
        if (step.property == 0) {
            EXPECT_FALSE(interaction().editor().editing()) << "closed after the last cell";
        }
    }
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

// Every kind of cell is edited by the editor it calls for, opened by a double
// click on the cell: a datatype in an editable list of Types, a template
// and a reference picked from a list (a pick is written at once), a number
// typed with only its own characters, a check box flipped at once, a rich
// text in a rich-text editor. Each commit is one named change that undo and
// redo take back and forth; a refused one changes nothing and says why.
TEST_F(InPlaceEditing, EachKindOfCellIsEditedByTheEditorItCallsFor) {
    open();
    constexpr std::uint32_t kDisplayedProperty = 1115;
    constexpr std::uint32_t kSchema = 54, kNotNull = 38, kDatatype = 236, kLength = 874, kTemplate = 671,
                            kRtfNote = 651, kDatatypeOrTemplate = 1153;
    opf::model& m = *currentModel();
    opf::framework& fw = opf::framework::instance();
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* figure = boxNamed("CUSTOMER")->drawable();
    // The sample shows names, datatypes and NOT NULL; the case shows more,
    // with the box beside CUSTOMER hidden to leave it room.
    m.begin_transaction("Show more");
    constexpr std::uint32_t kNotDisplayed = 77;
    ASSERT_TRUE(boxNamed("PRODUCT")->drawable()->set_property(kNotDisplayed, opf::bool_property(true)));
    opf::object* stamped = fw.create_object(nbx::meta_type::column_template, m.as_object());
    opf::object* sales = fw.create_object(nbx::meta_type::schema, m.as_object());
    ASSERT_NE(stamped, nullptr);
    ASSERT_NE(sales, nullptr);
    ASSERT_TRUE(stamped->set_property(1, opf::string_property("STAMPED")));
    ASSERT_TRUE(sales->set_property(1, opf::string_property("SALES")));
    opf::object* boxEntry = nbx::diagrams::NBXDisplayDefinition::figureDisplayedType(figure);
    opf::object* columnsEntry = nbx::diagrams::NBXDisplayDefinition::displayedType(boxEntry, nbx::meta_type::column);
    ASSERT_NE(columnsEntry, nullptr);
    const auto display = [&](opf::object* entry, std::uint32_t property) {
        opf::object* shown = fw.create_object(nbx::meta_type::displayed_property, entry);
        return shown != nullptr && shown->set_property(kDisplayedProperty, opf::int_property(property)) ? shown : nullptr;
    };
    // A user-defined property of columns with its "Default Value Choices".
    opf::object* priority = fw.create_object(opf::meta_type::user_defined_property, m.as_object());
    ASSERT_NE(priority, nullptr);
    opf::vector_property types;
    types.push_back(new opf::uint_property(nbx::meta_type::column));
    ASSERT_TRUE(priority->set_property(opf::property_id::udp_object_types, types));
    ASSERT_TRUE(priority->set_property(opf::property_id::name, opf::string_property("Priority")));
    opf::vector_property choices;
    for (const char* choice : {"low", "high"}) choices.push_back(new opf::string_property(choice));
    ASSERT_TRUE(priority->set_property(opf::property_id::udp_default_value_choices, choices));
    const std::uint32_t kPriority = fw.udp_id(priority);
    ASSERT_NE(kPriority, 0u);
    for (std::uint32_t property : {kLength, kTemplate, kRtfNote, kPriority, kDatatypeOrTemplate})
        ASSERT_NE(display(columnsEntry, property), nullptr);
    ASSERT_NE(display(boxEntry, kSchema), nullptr);
    // A box's own property takes a row only while it has a value.
    opf::object* audit = fw.create_object(nbx::meta_type::schema, m.as_object());
    ASSERT_NE(audit, nullptr);
    ASSERT_TRUE(audit->set_property(1, opf::string_property("AUDIT")));
    ASSERT_TRUE(customer->set_property(kSchema, opf::reference_property(audit)));
    m.end_transaction();
    m.clear_history();
    // The window as large as the frame leaves it, scrolled to each cell, so that the pictures show the editors.
    if (QWidget* area = activeView()->parentWidget()->parentWidget()) activeView()->parentWidget()->resize(area->size());
    settle();
    diagramScreenshot("in-place-kinds-shown");

    using Kind = InPlaceEditorSpec::Kind;
    constexpr int kClickAway = -1;
    struct Case {
        const char* name;
        const char* column;  // null: the table's own property row
        std::uint32_t property;
        Kind kind;
        std::function<void(InPlaceEditor&)> edit;  // what the user does in the editor
        int endKey;  // 0: the edit ended by the edit itself; kClickAway: a click elsewhere
        std::function<std::string()> value;        // the model's value afterwards
        const char* expected;
        const char* undoName;  // empty: nothing written
        bool refused;
    };
    const auto text = [](opf::object* o, std::uint32_t property) {
        return [o, property] {
            std::string t;
            (void)o->get_property_as_string(property, t);
            return t;
        };
    };
    const auto pick = [](const char* entry) {
        return [entry](InPlaceEditor& editor) {
            QComboBox* list = editor.comboBox();
            ASSERT_NE(list, nullptr);
            const int at = list->findText(QString::fromLatin1(entry));
            ASSERT_GE(at, 0) << entry << " is offered";
            list->setCurrentIndex(at);
            if (!list->isEditable()) emit list->activated(at);
        };
    };
    const auto typeInto = [](const char* typed) {
        return [typed](InPlaceEditor& editor) {
            QWidget* target = editor.lineEdit() != nullptr ? static_cast<QWidget*>(editor.lineEdit())
                              : editor.comboBox() != nullptr ? static_cast<QWidget*>(editor.comboBox()->lineEdit())
                                                             : static_cast<QWidget*>(editor.richEdit());
            ASSERT_NE(target, nullptr);
            if (auto* line = qobject_cast<QLineEdit*>(target)) line->selectAll();
            if (auto* rich = qobject_cast<QTextEdit*>(target)) rich->selectAll();
            QTest::keyClicks(target, QString::fromLatin1(typed));
        };
    };
    const auto nothing = [](InPlaceEditor&) {};
    opf::object* name = columnNamed("CUSTOMER", "NAME");
    opf::object* id = columnNamed("CUSTOMER", "CUSTOMER_ID");
    const Case cases[] = {
        {"a Type picked from the datatype list", "NAME", kDatatype, Kind::editableList, pick("integer"),
         Qt::Key_Return, text(name, kDatatype), "integer", "Change Datatype", false},
        {"a datatype typed with its length", "NAME", kDatatype, Kind::editableList, typeInto("varchar(40)"),
         Qt::Key_Return, text(name, kDatatype), "varchar(40)", "Change Datatype", false},
        {"a click elsewhere commits the typed datatype once", "NAME", kDatatype, Kind::editableList,
         typeInto("text"), kClickAway, text(name, kDatatype), "text", "Change Datatype", false},
        {"a datatype no Type bears is refused", "NAME", kDatatype, Kind::editableList, typeInto("NO_SUCH_TYPE"),
         Qt::Key_Return, text(name, kDatatype), "varchar(80)", "", true},
        {"Escape discards the typed datatype", "NAME", kDatatype, Kind::editableList, typeInto("integer"),
         Qt::Key_Escape, text(name, kDatatype), "varchar(80)", "", false},
        {"a length takes digits and refuses letters", "NAME", kLength, Kind::line, typeInto("4x2"), Qt::Key_Tab,
         text(name, kLength), "42", "Change Datatype Length", false},
        {"a template picked where the datatype or template shows", "NAME", kDatatypeOrTemplate, Kind::editableList,
         pick("STAMPED"), Qt::Key_Return,
         [&] { return name->inherits_from_at(0) != nullptr ? opf::object_name(name->inherits_from_at(0)) : ""; },
         "STAMPED", "Change Datatype", false},
        {"a template typed as it reads where the datatype or template shows", "NAME", kDatatypeOrTemplate,
         Kind::editableList, typeInto("STAMPED"), Qt::Key_Return,
         [&] { return name->inherits_from_at(0) != nullptr ? opf::object_name(name->inherits_from_at(0)) : ""; },
         "STAMPED", "Change Datatype", false},
        {"a Type typed where the datatype or template shows", "NAME", kDatatypeOrTemplate, Kind::editableList,
         typeInto("date"), Qt::Key_Return, text(name, kDatatype), "date", "Change Datatype", false},
        {"a value picked from its Default Value Choices", "NAME", kPriority, Kind::list, pick("high"), 0,
         text(name, kPriority), "high", "Change Priority", false},
        {"a template picked is written at once", "NAME", kTemplate, Kind::list, pick("STAMPED"), 0,
         [&] { return name->inherits_from_at(0) != nullptr ? opf::object_name(name->inherits_from_at(0)) : ""; },
         "STAMPED", "Change Column's Template", false},
        {"the table's schema picked from its list", nullptr, kSchema, Kind::list, pick("SALES"), 0,
         [&] {
             const opf::object* s = nbx::NBXObject::referenceProp(customer, kSchema);
             return s != nullptr ? opf::object_name(s) : std::string();
         },
         "SALES", "Change Table's Schema", false},
        {"a NOT NULL box flips at once", "NAME", kNotNull, Kind::checkBox, nothing, Qt::Key_Escape,
         [&] { return std::string(nbx::NBXObject::boolProp(name, kNotNull, false) ? "on" : "off"); }, "on",
         "Change Column Not Null", false},
        {"a key column's NOT NULL stays on", "CUSTOMER_ID", kNotNull, Kind::checkBox, nothing, Qt::Key_Escape,
         [&] { return std::string(nbx::NBXObject::boolProp(id, kNotNull, false) ? "on" : "off"); }, "on", "", true},
        {"a rich note typed, Ctrl+Enter ends it", "NAME", kRtfNote, Kind::richText, typeInto("Paid first"), 0,
         text(name, 647), "Paid first", "Change Column Note", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.clear_history();
        refusals.clear();
        const std::string before = fileBytes();
        CnubixObjectComp* box = boxNamed("CUSTOMER");
        ASSERT_NE(box, nullptr);
        opf::object* o = c.column != nullptr ? columnNamed("CUSTOMER", c.column) : customer;
        rows::COnDiagramObject* row = nullptr;
        if (c.column != nullptr) {
            row = rowShowing(*box, o);
        } else {
            for (const auto& child : rowsOf(*box)->root()->children())
                if (child->isProperty() && child->row() != nullptr && !isNameRow(child->row())) row = child->row();
        }
        ASSERT_NE(row, nullptr);
        // The cell's place, as the row's stand-in covers it.
        COnDiagramObjectProxy* proxy = COnDiagramObjectProxy::of(*box, *row);
        ASSERT_NE(proxy, nullptr);
        proxy->setEditedProperty(0);
        proxy->prepareFor(c.property);
        ASSERT_EQ(proxy->editedPropertyId(), c.property) << "the cell is edited in place";
        const QRectF cellRect = proxy->mapToScene(proxy->boundingRect()).boundingRect();
        activeView()->ensureVisible(cellRect);
        QApplication::processEvents();
        const QPoint onCell = at(cellRect.center());
        click(onCell);
        QTest::mouseDClick(activeView()->viewport(), Qt::LeftButton, {}, onCell);
        QApplication::processEvents();
        InPlaceEditor& editor = interaction().editor();
        ASSERT_TRUE(editor.editing()) << "a double click opens the cell's editor";
        EXPECT_EQ(editor.editedPropertyId(), c.property);
        const bool kindShown = (c.kind == Kind::line && editor.lineEdit() != nullptr) ||
                               (c.kind == Kind::editableList && editor.comboBox() != nullptr &&
                                editor.comboBox()->isEditable()) ||
                               (c.kind == Kind::list && editor.comboBox() != nullptr && !editor.comboBox()->isEditable()) ||
                               (c.kind == Kind::checkBox && editor.checkBox() != nullptr) ||
                               (c.kind == Kind::richText && editor.richEdit() != nullptr);
        EXPECT_TRUE(kindShown) << "the editor the cell calls for";
        c.edit(editor);
        diagramScreenshot(QStringLiteral("in-place-kind-") + QString::number(&c - cases));
        if (c.kind == Kind::richText) QTest::keyClick(editor.richEdit(), Qt::Key_Return, Qt::ControlModifier);
        if (c.endKey == kClickAway) {
            click(at({720, 560}));
        } else if (c.endKey != 0 && editor.editing()) {
            QTest::keyClick(editor.widget(), static_cast<Qt::Key>(c.endKey));
        }
        QApplication::processEvents();
        if (c.endKey != Qt::Key_Tab) {
            EXPECT_FALSE(editor.editing()) << "the editor closed";
        }
        if (editor.editing()) QTest::keyClick(editor.widget(), Qt::Key_Escape);
        settle();
        EXPECT_EQ(c.value(), c.expected);
        EXPECT_EQ(!refusals.empty(), c.refused) << (refusals.empty() ? std::string() : refusals.front());
        if (std::string(c.undoName).empty()) {
            EXPECT_FALSE(m.can_undo()) << "no transaction: " << (m.can_undo() ? m.undo_name() : "");
            EXPECT_EQ(fileBytes(), before);
            continue;
        }
        const std::string after = fileBytes();
        expectUndoAndRedo(c.undoName, before, after);
        int changes = 0;
        while (m.can_undo()) {
            m.undo();
            ++changes;
        }
        EXPECT_EQ(changes, 1) << "one change";
        settle();
        EXPECT_EQ(fileBytes(), before) << "undone, the model is as before";
    }
}

// Delete in a typed text takes the character after the caret, the one
// before it when the caret is at the end, or what is selected.
TEST_F(InPlaceEditing, DeleteTakesTheCharacterAfterTheCaretOrBeforeItAtTheEnd) {
    open();
    struct Case {
        const char* name;
        int caret;
        int selected;  // characters selected from the caret
        const char* left;
    };
    const Case cases[] = {
        {"at the end", 3, 0, "AB"},
        {"before the last letter", 2, 0, "AB"},
        {"at the start", 0, 0, "BC"},
        {"the middle letter selected", 1, 1, "AC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(namePoint("CUSTOMER"));
        key(Qt::Key_Return);
        QLineEdit* editor = editorShown();
        ASSERT_NE(editor, nullptr);
        editor->setText(QStringLiteral("ABC"));
        if (c.selected > 0)
            editor->setSelection(c.caret, c.selected);
        else
            editor->setCursorPosition(c.caret);
        QTest::keyClick(editor, Qt::Key_Delete);
        EXPECT_EQ(editor->text(), c.left);
        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(currentModel()->can_undo());
    }
}

// The frame's Undo while a name is typed undoes the typing first, and the
// model's last change once nothing typed is left, the editor staying open;
// Ctrl+Z typed into the editor only ever undoes typing. F4 shows the
// property browser and leaves the edit open.
TEST_F(InPlaceEditing, UndoWhileEditingUndoesTheTypingBeforeTheModelAndF4ShowsTheBrowser) {
    open();
    {
        opf::transaction_object rename(currentModel(), "Change Table Name");
        ASSERT_TRUE(tableNamed("PRODUCT")->set_property(1, opf::string_property("ITEM")));
        ASSERT_TRUE(rename.commit());
    }
    settle();
    auto undoCommand = [this] {
        frame().commands().updateStates();
        return frame().commands().run(shell::command::editUndo);
    };
    click(namePoint("CUSTOMER"));
    key(Qt::Key_Return);
    ASSERT_NE(editorShown(), nullptr);
    struct Case {
        const char* what;
        std::function<bool()> undo;
    };
    const Case cases[] = {
        {"Ctrl+Z typed", [this] {
             QTest::keyClick(editorShown(), Qt::Key_Z, Qt::ControlModifier);
             return true;
         }},
        {"the Undo command", undoCommand},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        type("CLIENT");
        ASSERT_EQ(editorShown()->text(), "CLIENT");
        for (int i = 0; i < 10 && editorShown() != nullptr && editorShown()->text() != "CUSTOMER"; ++i) {
            ASSERT_TRUE(c.undo());
            QApplication::processEvents();
            ASSERT_NE(editorShown(), nullptr) << "the editor stays open";
            EXPECT_NE(tableNamed("ITEM"), nullptr) << "typing goes first";
        }
        EXPECT_EQ(editorShown()->text(), "CUSTOMER");
    }
    QTest::keyClick(editorShown(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_NE(tableNamed("ITEM"), nullptr) << "Ctrl+Z in the editor never undoes the model";
    ASSERT_TRUE(undoCommand());
    settle();
    EXPECT_NE(tableNamed("PRODUCT"), nullptr) << "nothing typed is left: the model's last change goes";
    ASSERT_NE(editorShown(), nullptr) << "and the editor stays open";

    frame().propertyBrowserPane()->hide();
    QTest::keyClick(editorShown(), Qt::Key_F4);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_TRUE(frame().propertyBrowserPane()->isVisible()) << "F4 shows the property browser";
    ASSERT_NE(editorShown(), nullptr) << "the edit goes on";
    QTest::keyClick(editorShown(), Qt::Key_Escape);
    settle();
    EXPECT_NE(tableNamed("CUSTOMER"), nullptr);
}

// Under "Barker Null" the NOT NULL cell shows "*" or "o" and is edited from
// a list of the two marks, "o" left out where the column must stay NOT NULL.
TEST_F(InPlaceEditing, BarkerNullMarksArePickedFromAListThatOnlyOffersWhatTheColumnMayTake) {
    open();
    constexpr std::uint32_t kDisplayedProperty = 1115, kBarkerNull = 1149, kNotNull = 38;
    opf::model& m = *currentModel();
    opf::object* boxEntry = nbx::diagrams::NBXDisplayDefinition::figureDisplayedType(boxNamed("CUSTOMER")->drawable());
    opf::object* columnsEntry = nbx::diagrams::NBXDisplayDefinition::displayedType(boxEntry, nbx::meta_type::column);
    ASSERT_NE(columnsEntry, nullptr);
    opf::object* notNullShown = nullptr;
    for (opf::object* child : columnsEntry->children())
        if (nbx::NBXObject::intProp(child, kDisplayedProperty, nullptr) == static_cast<std::int32_t>(kNotNull))
            notNullShown = child;
    ASSERT_NE(notNullShown, nullptr) << "the sample shows NOT NULL";
    m.begin_transaction("Barker");
    ASSERT_TRUE(notNullShown->set_property(kBarkerNull, opf::bool_property(true)));
    m.end_transaction();
    m.clear_history();
    settle();
    struct Case {
        const char* column;
        QStringList offered;
        const char* picked;
        bool notNullAfter;
        const char* undoName;  // empty: nothing written
    };
    // Each case starts from where the one before left the model (redone).
    const Case cases[] = {
        {"NAME", {"o", "*"}, "*", true, "Change Not Null"},
        {"NAME", {"o", "*"}, "o", false, "Change Not Null"},
        {"NAME", {"o", "*"}, "o", false, ""},
        {"CUSTOMER_ID", {"*"}, "*", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.picked);
        m.clear_history();
        const std::string before = fileBytes();
        opf::object* column = columnNamed("CUSTOMER", c.column);
        EXPECT_EQ(pickFromCellList(column, kNotNull, c.picked), c.offered);
        EXPECT_FALSE(interaction().editor().editing());
        EXPECT_EQ(nbx::NBXObject::boolProp(column, kNotNull, false), c.notNullAfter);
        if (std::string(c.undoName).empty()) {
            EXPECT_FALSE(m.can_undo());
            continue;
        }
        expectUndoAndRedo(c.undoName, before, fileBytes());
        diagramScreenshot("in-place-barker-null");
    }
}

// Barker's "#" before a primary-key column: the rows show it, and the cell
// is edited from a list of two blanks and "#" that puts the column into the
// primary key or takes it out, each in one change.
TEST_F(InPlaceEditing, BarkersKeyMarkShowsTheKeyColumnsAndPutsAColumnIntoTheKey) {
    open();
    constexpr std::uint32_t kOptionKind = 1177, kBarkerKeyMark = 3;
    opf::model& m = *currentModel();
    opf::object* boxEntry = nbx::diagrams::NBXDisplayDefinition::figureDisplayedType(boxNamed("CUSTOMER")->drawable());
    opf::object* columnsEntry = nbx::diagrams::NBXDisplayDefinition::displayedType(boxEntry, nbx::meta_type::column);
    ASSERT_NE(columnsEntry, nullptr);
    m.begin_transaction("Barker");
    opf::object* option = opf::framework::instance().create_object(nbx::meta_type::displayed_option, columnsEntry);
    ASSERT_NE(option, nullptr);
    ASSERT_TRUE(option->set_property(kOptionKind, opf::int_property(kBarkerKeyMark)));
    m.end_transaction();
    m.clear_history();
    settle();
    auto rowOf = [this](const char* column) {
        CnubixObjectComp* box = boxNamed("CUSTOMER");
        rows::COnDiagramObject* row = rowShowing(*box, columnNamed("CUSTOMER", column));
        return row != nullptr ? row->shownText() : std::string("<no row>");
    };
    EXPECT_NE(rowOf("CUSTOMER_ID").find("#"), std::string::npos) << rowOf("CUSTOMER_ID");
    EXPECT_EQ(rowOf("NAME").find("#"), std::string::npos) << rowOf("NAME");
    diagramScreenshot("in-place-barker-key-marks");
    struct Case {
        const char* column;
        QStringList offered;
        const char* picked;
        bool keyAfter;
        bool written;
    };
    // Each case starts from where the one before left the model.
    const Case cases[] = {
        {"NAME", {"  ", "#"}, "#", true, true},
        {"NAME", {"  ", "#"}, "#", true, false},
        {"NAME", {"  ", "#"}, "  ", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " '" + c.picked + "'");
        m.clear_history();
        const std::string before = fileBytes();
        opf::object* column = columnNamed("CUSTOMER", c.column);
        EXPECT_EQ(pickFromCellList(column, barkerKeyMarkCell, c.picked), c.offered);
        EXPECT_FALSE(interaction().editor().editing());
        EXPECT_EQ(nbx::NBXColumnKeys::isPK(column), c.keyAfter);
        EXPECT_EQ(rowOf(c.column).find("#") != std::string::npos, c.keyAfter) << rowOf(c.column);
        if (!c.written) {
            EXPECT_FALSE(m.can_undo()) << "the same mark writes nothing";
            continue;
        }
        if (c.keyAfter) diagramScreenshot("in-place-barker-key-mark-set");
        expectUndoAndRedo(c.keyAfter ? "Add Column to PK" : "Remove Column from PK", before, fileBytes());
    }

    // Undo with a list open commits the choice left there, then undoes it:
    // the model ends as it was and the choice can be redone.
    ASSERT_TRUE(m.can_undo()) << "Undo is offered while the model has a change to undo";
    const std::string before = fileBytes();
    opf::object* name = columnNamed("CUSTOMER", "NAME");
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    COnDiagramObjectProxy* proxy = COnDiagramObjectProxy::of(*box, *rowShowing(*box, name));
    ASSERT_NE(proxy, nullptr);
    proxy->prepareFor(barkerKeyMarkCell);
    const QPoint onCell = at(proxy->mapToScene(proxy->boundingRect()).boundingRect().center());
    click(onCell);
    QTest::mouseDClick(activeView()->viewport(), Qt::LeftButton, {}, onCell);
    QApplication::processEvents();
    QComboBox* marks = interaction().editor().comboBox();
    ASSERT_NE(marks, nullptr);
    marks->setCurrentIndex(marks->findText("#"));
    frame().commands().updateStates();
    frame().commands().run(shell::command::editUndo);
    settle();
    EXPECT_FALSE(interaction().editor().editing()) << "the list was committed and closed";
    EXPECT_FALSE(nbx::NBXColumnKeys::isPK(name)) << "and its change undone";
    EXPECT_TRUE(fileBytes() == before);
    ASSERT_TRUE(m.can_redo());
    EXPECT_EQ(m.redo_name(), "Add Column to PK");
    EXPECT_TRUE(refusals.empty());
}

// A script's output (a table's create script) is shown but never edited on
// the diagram: a double click on it opens no editor.
TEST_F(InPlaceEditing, AScriptCellOpensNoEditor) {
    open();
    constexpr std::uint32_t kDisplayedProperty = 1115, kCreateScript = 242;
    opf::model& m = *currentModel();
    opf::object* customer = tableNamed("CUSTOMER");
    opf::object* boxEntry = nbx::diagrams::NBXDisplayDefinition::figureDisplayedType(boxNamed("CUSTOMER")->drawable());
    m.begin_transaction("Show the script");
    opf::object* shown = opf::framework::instance().create_object(nbx::meta_type::displayed_property, boxEntry);
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(shown->set_property(kDisplayedProperty, opf::int_property(kCreateScript)));
    ASSERT_TRUE(customer->set_property(kCreateScript, opf::string_property("CREATE TABLE CUSTOMER;")));
    m.end_transaction();
    m.clear_history();
    settle();
    CnubixObjectComp* box = boxNamed("CUSTOMER");
    rows::COnDiagramObject* scriptRow = nullptr;
    for (const auto& child : rowsOf(*box)->root()->children())
        if (child->isProperty() && child->row() != nullptr && !isNameRow(child->row())) scriptRow = child->row();
    ASSERT_NE(scriptRow, nullptr) << "the script has its row";
    const QPoint onScript = at(rowSceneRect(*box, *scriptRow).center());
    click(onScript);
    QTest::mouseDClick(activeView()->viewport(), Qt::LeftButton, {}, onScript);
    QTest::qWait(700);
    EXPECT_FALSE(interaction().editor().editing());
    COnDiagramObjectProxy* proxy = COnDiagramObjectProxy::of(*box, *scriptRow);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->firstEditablePropertyId(), 0u) << "Tab passes over it";
    diagramScreenshot("in-place-script-row");
    EXPECT_FALSE(m.can_undo());
}

// A rename typed on the box that leaves it its size is drawn again only
// where the name stands, into the picture the box kept of itself; the
// window then shows what a fresh paint of everything shows, after Enter,
// after the focus went elsewhere, and after Edit > Undo.
TEST_F(InPlaceEditing, ARenameThatLeavesTheBoxItsSizeIsDrawnAgainWhereTheNameStands) {
    open();
    CnubixObjectComp* box = boxNamed("ORDERS");
    ASSERT_NE(box, nullptr);
    const QRectF extent = box->boundingRect();
    const auto keep = [](bool on) {
        BoxPictures::instance().setEnabled(on);
        BoxBackgrounds::instance().setEnabled(on);
        rows::LaidOutTexts::instance().setEnabled(on);
    };
    const auto viewport = [&](bool pictures) {
        keep(pictures);
        const QImage image = activeView()->viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        keep(true);
        return image;
    };
    const auto differing = [](const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return -1;
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    };
    // Away from every box: the one under the pointer is drawn with its
    // rollover highlight, not from its picture.
    const QPoint away = at({720, 560});
    QTest::mouseMove(activeView()->viewport(), away);
    settle();
    struct Case {
        const char* name;
        const char* typed;
        int endKey;  // 0: a click elsewhere takes the focus
        const char* screenshot;
    };
    const Case cases[] = {
        {"Enter commits", "ORD", Qt::Key_Return, "rename-in-part-enter"},
        {"Tab commits and goes on to the first row", "ORDR", Qt::Key_Tab, "rename-in-part-tab"},
        {"losing the focus commits", "ORDS", 0, "rename-in-part-focus-lost"},
    };
    const char* shownName = "ORDERS";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(namePoint(shownName));
        key(Qt::Key_Return);
        type(QString::fromLatin1(c.typed));
        const int repairs = BoxPictures::instance().repairs();
        if (c.endKey != 0)
            QTest::keyClick(editorShown(), static_cast<Qt::Key>(c.endKey));
        else
            click(away);
        // Tab opened the next cell's editor: Escape leaves it unwritten.
        if (QWidget* next = interaction().editor().editing() ? interaction().editor().widget() : nullptr)
            QTest::keyClick(next, Qt::Key_Escape);
        QTest::mouseMove(activeView()->viewport(), away);
        QApplication::processEvents();
        settle();
        shownName = c.typed;
        ASSERT_EQ(boxNamed(c.typed), box) << "the box shows the new name";
        EXPECT_EQ(box->boundingRect(), extent) << "and keeps its size";
        EXPECT_GT(BoxPictures::instance().repairs(), repairs) << "drawn again where the name stands";
        EXPECT_EQ(differing(viewport(true), viewport(false)), 0) << "as a fresh paint of everything";
        diagramScreenshot(QString::fromLatin1(c.screenshot));
    }
    // Edit > Undo, thrice: the box named as it was, drawn again in part each time.
    for (const char* name : {"ORDR", "ORD", "ORDERS"}) {
        SCOPED_TRACE(name);
        const int repairs = BoxPictures::instance().repairs();
        frame().commands().updateStates();
        QAction* undo = frame().commands().action(qm::shell::command::editUndo);
        ASSERT_TRUE(undo->isEnabled());
        undo->trigger();
        settle();
        ASSERT_EQ(boxNamed(name), box);
        EXPECT_GT(BoxPictures::instance().repairs(), repairs);
        EXPECT_EQ(differing(viewport(true), viewport(false)), 0);
    }
    diagramScreenshot("rename-in-part-undone");
}

}  // namespace
}  // namespace qm::diagram::interaction::testing
