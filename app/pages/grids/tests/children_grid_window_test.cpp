// The children grid in the real window, in the sheet's children mode for a
// table's columns: a name typed into the star row creates a column, Insert
// and Ctrl+Insert make one before or after the current one, Delete deletes,
// Ctrl+Up and Ctrl+Down reorder, a typed datatype changes the type, the NN
// and PK boxes set NOT NULL and the primary key, Tab and Shift+Tab wrap
// round the rows; every change one named undoable step the rows follow.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "application/nubix_singleton.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/children_page.h"
#include "grids/column_children_grid.h"
#include "grids/grid_pages.h"
#include "item_view_warnings.h"
#include "grids/name_definition_grid.h"
#include "nbx/column_keys.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "nbx/table_organization.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "page_driving.h"
#include "selection/selection_request.h"
#include "settings/settings_store.h"
#include "support/script_read_back.h"
#include "support/window_fixture.h"

namespace qm::pages::grids {
namespace {

using shell::testing::WindowTest;

constexpr std::uint32_t notNull = 38;

class ChildrenGridTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        WindowTest::SetUp();
        modelPath_ = examplePath("orders-postgresql.nbx");
        // The rows in the stored (generation) order, which these cases follow;
        // the other orders have their own cases.
        shell::settings().writeInt("Explorer", "SortColumns", 1);
        start({modelPath_});
        orders_ = tableNamed("ORDERS");
        ASSERT_NE(orders_, nullptr);
        const std::vector<opf::object*> objects{orders_};
        frame().SelectObjects(shell::singleObjectRequest(objects, nbx::meta_type::column));
        QApplication::processEvents();
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        ASSERT_NE(bar, nullptr);
        page_ = dynamic_cast<CObjectChildrenPropsPP*>(bar->sheet()->childrenPage());
        ASSERT_NE(page_, nullptr) << "children mode shows the children page";
        grid_ = dynamic_cast<CColumnChildrenGrid*>(page_->grid());
        ASSERT_NE(grid_, nullptr) << "a table's columns get the column grid";
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        grid_->setFocus();
    }
    std::vector<opf::object*> columns() const {
        std::vector<opf::object*> out;
        opf::children_by_type(orders_, out, nbx::meta_type::column);
        return out;
    }
    QStringList columnNames() const {
        QStringList out;
        for (const opf::object* c : columns()) out << QString::fromStdString(opf::object_name(c));
        return out;
    }
    QStringList rowNames() const {
        QStringList out;
        for (int row = 0; row < grid_->newChildRow(); ++row)
            out << grid_->item(row, grid_->nameColumn())->text();
        return out;
    }
    // The rows show the table's columns in child order, the star row last.
    void expectRowsFollowTheTable() {
        EXPECT_EQ(rowNames(), columnNames());
        for (int row = 0; row < grid_->newChildRow(); ++row)
            EXPECT_EQ(grid_->rowObject(row), columns()[static_cast<std::size_t>(row)]);
        ASSERT_NE(grid_->verticalHeaderItem(grid_->newChildRow()), nullptr);
        EXPECT_EQ(grid_->verticalHeaderItem(grid_->newChildRow())->text(), "*");
        EXPECT_EQ(grid_->rowObject(grid_->newChildRow()), nullptr);
    }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
    }
    void key(int keyCode, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : grid_;
        QTest::keyClick(target, static_cast<Qt::Key>(keyCode), modifiers);
        QApplication::processEvents();
    }
    // Opens the cell's editor and types the text over what it held.
    void typeInto(int row, int column, const QString& text, int endKey = Qt::Key_Return) {
        grid_->selectCell(row, column);
        grid_->editItem(grid_->item(row, column));
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        auto* edit = qobject_cast<QLineEdit*>(focus);
        if (auto* combo = qobject_cast<QComboBox*>(focus)) edit = combo->lineEdit();
        ASSERT_NE(edit, nullptr) << "the cell's editor has the focus";
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, static_cast<Qt::Key>(endKey));
        QApplication::processEvents();
    }
    void toggle(int row, int column) {
        grid_->selectCell(row, column);
        QTest::keyClick(grid_, Qt::Key_Space);
        QApplication::processEvents();
    }
    int firstNonKeyRow() const {
        for (int row = 0; row < grid_->newChildRow(); ++row)
            if (!nbx::NBXColumnKeys::isPK(grid_->rowObject(row))) return row;
        return -1;
    }

    // Types into the current cell as the user does, with no editor open
    // yet: the first key opens it, the rest go where the focus then is.
    void typeOverCell(int row, int column, const QString& text) {
        grid_->setFocus();
        grid_->selectCell(row, column);
        QApplication::processEvents();
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : grid_;
            QTest::keyClicks(target, QString(c));
        }
        QApplication::processEvents();
    }

    // Watches from before SetUp until after TearDown.
    ItemViewWarnings itemViewWarnings_;
    QString modelPath_;
    opf::object* orders_ = nullptr;
    CObjectChildrenPropsPP* page_ = nullptr;
    CColumnChildrenGrid* grid_ = nullptr;
};

TEST_F(ChildrenGridTest, ListsTheColumnsWithTheirTypesAndKeyMarks) {
    expectRowsFollowTheTable();
    ASSERT_GE(grid_->newChildRow(), 2);
    QStringList headers;
    for (int column = 0; column < grid_->columnCount(); ++column)
        headers << grid_->horizontalHeaderItem(column)->text();
    EXPECT_EQ(headers, (QStringList{"Name", "Template", "Datatype", "NN", "PK", ""}));
    for (int row = 0; row < grid_->newChildRow(); ++row) {
        const opf::object* column = grid_->rowObject(row);
        SCOPED_TRACE(opf::object_name(column));
        const bool pk = nbx::NBXColumnKeys::isPK(column);
        EXPECT_EQ(grid_->item(row, grid_->pkColumn())->checkState(), pk ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(grid_->item(row, grid_->notNullColumn())->checkState(),
                  nbx::NBXObject::boolProp(column, notNull, false) ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ((grid_->item(row, grid_->notNullColumn())->flags() & Qt::ItemIsEnabled) == 0, pk)
            << "a key column's NOT NULL cannot be changed";
        EXPECT_FALSE(grid_->item(row, grid_->datatypeColumn())->text().isEmpty());
    }
    EXPECT_GE(firstNonKeyRow(), 0) << "the sample has a column outside the key";
    // The star row takes a name only.
    for (int column = 1; column < grid_->gotoColumn(); ++column)
        EXPECT_EQ(grid_->item(grid_->newChildRow(), column)->flags() & Qt::ItemIsEnabled, 0) << column;
    screenshot("grids-children-columns");
}

TEST_F(ChildrenGridTest, ANameTypedIntoTheStarRowCreatesAColumnAndUndoTakesItBack) {
    const std::size_t before = columns().size();
    typeInto(grid_->newChildRow(), grid_->nameColumn(), "SHIPPED_ON");
    ASSERT_EQ(columns().size(), before + 1);
    EXPECT_EQ(columnNames().back(), "SHIPPED_ON");
    expectRowsFollowTheTable();
    EXPECT_EQ(grid_->currentRow(), grid_->rowOf(columns().back())) << "the cursor stays on the new column";
    EXPECT_EQ(grid_->currentColumn(), grid_->nameColumn());
    EXPECT_EQ(lastUndoName(), "Create Column");
    undo();
    EXPECT_EQ(columns().size(), before);
    expectRowsFollowTheTable();
    // An empty name creates nothing.
    typeInto(grid_->newChildRow(), grid_->nameColumn(), "");
    EXPECT_EQ(columns().size(), before);
}

// Insert before, Ctrl+Insert after the current column.
struct InsertCase {
    Qt::KeyboardModifiers keys;
    int offset;  // the new column's place from the current one
};
const InsertCase kInserts[] = {{Qt::NoModifier, 0}, {Qt::ControlModifier, 1}};

TEST_F(ChildrenGridTest, InsertPutsANewColumnBeforeTheCurrentOneAndCtrlInsertAfterIt) {
    for (const InsertCase& c : kInserts) {
        SCOPED_TRACE(c.offset);
        const std::vector<opf::object*> before = columns();
        grid_->selectCell(1, grid_->nameColumn());
        grid_->setFocus();
        key(Qt::Key_Insert, c.keys);
        const std::vector<opf::object*> after = columns();
        ASSERT_EQ(after.size(), before.size() + 1);
        opf::object* created = after[static_cast<std::size_t>(1 + c.offset)];
        EXPECT_EQ(std::find(before.begin(), before.end(), created), before.end()) << "a new column";
        EXPECT_EQ(lastUndoName(), "Create New Column");
        EXPECT_FALSE(currentModel()->in_transaction()) << "no transaction left open";
        QApplication::processEvents();
        if (QWidget* editor = QApplication::focusWidget(); qobject_cast<QLineEdit*>(editor) != nullptr)
            QTest::keyClick(editor, Qt::Key_Escape);
        expectRowsFollowTheTable();
        EXPECT_EQ(grid_->currentRow(), grid_->rowOf(created));
        undo();
        EXPECT_EQ(columns(), before);
        expectRowsFollowTheTable();
    }
}

TEST_F(ChildrenGridTest, DeleteRemovesTheCurrentColumnAndCtrlDownMovesItBothUndone) {
    const std::vector<opf::object*> before = columns();
    const int row = firstNonKeyRow();
    ASSERT_GE(row, 0);
    opf::object* moved = grid_->rowObject(row);
    grid_->selectCell(row, grid_->nameColumn());
    key(Qt::Key_Up, Qt::ControlModifier);
    if (row > 0) {
        EXPECT_EQ(grid_->rowOf(moved), row - 1);
        expectRowsFollowTheTable();
        EXPECT_EQ(grid_->currentObject(), moved) << "the cursor moves with the column";
        undo();
        EXPECT_EQ(columns(), before);
        expectRowsFollowTheTable();
    }

    grid_->selectCell(grid_->rowOf(moved), grid_->nameColumn());
    key(Qt::Key_Delete);
    EXPECT_EQ(columns().size(), before.size() - 1);
    EXPECT_EQ(grid_->rowOf(moved), -1);
    expectRowsFollowTheTable();
    undo();
    EXPECT_EQ(columns().size(), before.size());
    expectRowsFollowTheTable();
}

TEST_F(ChildrenGridTest, RenamesInTheGridAndElsewhereReachTheRow) {
    opf::object* first = grid_->rowObject(0);
    const std::string name = opf::object_name(first);
    typeInto(0, grid_->nameColumn(), QString::fromStdString(name).toLower());
    EXPECT_EQ(opf::object_name(first), QString::fromStdString(name).toLower().toStdString())
        << "a change of case alone renames";
    EXPECT_EQ(lastUndoName(), "Name Change");
    expectRowsFollowTheTable();
    undo();
    EXPECT_EQ(opf::object_name(first), name);
    expectRowsFollowTheTable();
    {
        opf::transaction_object transaction(currentModel(), "Rename Elsewhere");
        ASSERT_TRUE(first->set_property(1, opf::string_property("RENAMED_ELSEWHERE")));
        ASSERT_TRUE(transaction.commit());
    }
    QApplication::processEvents();
    EXPECT_EQ(grid_->item(grid_->rowOf(first), grid_->nameColumn())->text(), "RENAMED_ELSEWHERE");
}

TEST_F(ChildrenGridTest, ATypedDatatypeChangesTheTypeAndItsLength) {
    const int row = firstNonKeyRow();
    ASSERT_GE(row, 0);
    opf::object* column = grid_->rowObject(row);
    const QString before = grid_->item(row, grid_->datatypeColumn())->text();
    typeInto(row, grid_->datatypeColumn(), "VARCHAR(40)");
    EXPECT_EQ(lastUndoName(), "Change Type");
    EXPECT_EQ(nbx::NBXObject::longlongProp(column, 874), 40);
    EXPECT_EQ(grid_->item(grid_->rowOf(column), grid_->datatypeColumn())->text().toUpper(), "VARCHAR(40)");
    screenshot("grids-children-datatype");
    undo();
    EXPECT_EQ(grid_->item(grid_->rowOf(column), grid_->datatypeColumn())->text(), before);
    // A type named without a length: a local length goes, unless the type
    // requires one, which then takes the type's default model length.
    typeInto(grid_->rowOf(column), grid_->datatypeColumn(), "VARCHAR(40)");
    ASSERT_TRUE(column->has_local_property(874));
    typeInto(grid_->rowOf(column), grid_->datatypeColumn(), "integer");
    EXPECT_FALSE(column->has_local_property(874)) << "integer takes no length";
    undo();
    opf::object* varchar = nbx::NBXObject::referenceProp(column, 236);
    ASSERT_NE(varchar, nullptr);
    nbx::NBXMetaDatatype meta;
    ASSERT_TRUE(nbx::getPropValue(varchar, 235, meta));
    typeInto(grid_->rowOf(column), grid_->datatypeColumn(), "VARCHAR");
    if (meta.requiresLen()) {
        EXPECT_EQ(nbx::NBXObject::longlongProp(column, 874), meta.defaultModelLen());
    } else {
        EXPECT_FALSE(column->has_local_property(874));
    }
    undo();
    undo();
    // A text that names no type changes nothing, and the user is told why.
    const std::string undoBefore = lastUndoName();
    typeInto(grid_->rowOf(column), grid_->datatypeColumn(), "NO_SUCH_TYPE_X(3)");
    EXPECT_EQ(lastUndoName(), undoBefore);
    ASSERT_FALSE(messages().isEmpty()) << "a refused datatype says why";
    EXPECT_TRUE(messages().back().contains("NO_SUCH_TYPE_X(3)")) << messages().back().toStdString();
    EXPECT_EQ(grid_->item(grid_->rowOf(column), grid_->datatypeColumn())->text(), before);
}

// A key typed into a cell replaces its text as in a spreadsheet (a new
// column's default datatype too), F2 goes on from the end of the text,
// and the typed type is applied however the cell is left.
TEST_F(ChildrenGridTest, TypingIntoADatatypeCellReplacesItsTextAndEveryLeaveAppliesIt) {
    const int kinds[] = {0, 1, 2, 3, 4};  // Return, Tab, Shift+Tab, a click on another cell, Ctrl+S
    for (const int kind : kinds) {
        const testing::LeaveWay& way = testing::kLeaveWays[kind == 4 ? 6 : kind];
        SCOPED_TRACE(way.name);
        typeInto(grid_->newChildRow(), grid_->nameColumn(), QString("NEW_%1").arg(kind));
        opf::object* made = columns().back();
        const int row = grid_->rowOf(made);
        ASSERT_GE(row, 0);
        const QString held = grid_->item(row, grid_->datatypeColumn())->text();
        EXPECT_FALSE(held.isEmpty()) << "a new column has a datatype to type over";
        EXPECT_NE(held.toUpper(), "VARCHAR(120)");
        typeOverCell(row, grid_->datatypeColumn(), "varchar(120)");
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(editor, grid_) << "the key opened the cell's editor";
        if (kind == 0) screenshot("grids-children-datatype-typed-over");
        switch (way.leave) {
        case testing::Leave::returnKey: QTest::keyClick(editor, Qt::Key_Return); break;
        case testing::Leave::tab: QTest::keyClick(editor, Qt::Key_Tab); break;
        case testing::Leave::shiftTab: QTest::keyClick(editor, Qt::Key_Backtab, Qt::ShiftModifier); break;
        case testing::Leave::click:
            // Another cell: a click on the explorer would leave the children mode.
            QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {},
                              grid_->visualItemRect(grid_->item(0, grid_->nameColumn())).center());
            break;
        default: QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier); break;
        }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(nbx::NBXObject::longlongProp(made, 874), 120);
        EXPECT_EQ(grid_->item(grid_->rowOf(made), grid_->datatypeColumn())->text().toUpper(), "VARCHAR(120)");
        EXPECT_EQ(lastUndoName(), "Change Type");
        if (way.leave == testing::Leave::save) {
            const std::string name = QString("NEW_%1").arg(kind).toStdString();
            // As the outside client reads the saved file.
            const QByteArray script = QByteArray(R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
Set c = model.AsObject.ChildByName("Table", "ORDERS").ChildByName("Column", ")") +
                                      QByteArray::fromStdString(name) + R"(")
WScript.Echo c.PropertyById(874).AsString
)";
            const QStringList read = shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), script, modelPath_);
            EXPECT_EQ(read, QStringList{"120"}) << "the saved file holds the type typed";
            EXPECT_FALSE(shell::nubixSingleton::instance().hasUnsavedChanges()) << "the edit was in before the save";
        }
    }
    // F2 edits in place: the caret after the text.
    opf::object* made = columns().back();
    const int row = grid_->rowOf(made);
    grid_->setFocus();
    grid_->selectCell(row, grid_->datatypeColumn());
    QTest::keyClick(grid_, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    auto* combo = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(combo, nullptr);
    for (int i = 0; i < 4; ++i) QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, "40)");
    QTest::keyClick(editor, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(nbx::NBXObject::longlongProp(made, 874), 40);
}

TEST_F(ChildrenGridTest, NotNullAndPrimaryKeyBoxesChangeTheColumnAndFollowUndo) {
    const int row = firstNonKeyRow();
    ASSERT_GE(row, 0);
    opf::object* column = grid_->rowObject(row);
    const bool wasNotNull = nbx::NBXObject::boolProp(column, notNull, false);
    toggle(row, grid_->notNullColumn());
    EXPECT_EQ(nbx::NBXObject::boolProp(column, notNull, false), !wasNotNull);
    EXPECT_EQ(lastUndoName(), "Null Option Change");
    undo();
    EXPECT_EQ(grid_->item(grid_->rowOf(column), grid_->notNullColumn())->checkState(),
              wasNotNull ? Qt::Checked : Qt::Unchecked);

    toggle(grid_->rowOf(column), grid_->pkColumn());
    EXPECT_TRUE(nbx::NBXColumnKeys::isPK(column));
    EXPECT_EQ(lastUndoName(), "Add Column to PK");
    const int now = grid_->rowOf(column);
    EXPECT_EQ(grid_->item(now, grid_->pkColumn())->checkState(), Qt::Checked);
    EXPECT_EQ(grid_->item(now, grid_->notNullColumn())->flags() & Qt::ItemIsEnabled, 0);
    screenshot("grids-children-pk");
    undo();
    EXPECT_FALSE(nbx::NBXColumnKeys::isPK(column));
    EXPECT_EQ(grid_->item(grid_->rowOf(column), grid_->pkColumn())->checkState(), Qt::Unchecked);
}

// A model rule in the test's hands: refuses, as they are made, the changes
// the predicate picks out.
class RefuseChanges : public opf::observer {
public:
    explicit RefuseChanges(std::function<bool(const opf::message&)> picks) : picks_(std::move(picks)) {}
    bool notify(opf::subject&, const opf::message& msg) override { return !msg.flag_a() || !picks_(msg); }

private:
    std::function<bool(const opf::message&)> picks_;
};

bool changesProperty(const opf::message& msg, std::uint32_t property) {
    const opf::property_change_message* change = msg.as_property_change();
    return change != nullptr && change->property_id() == property;
}

// A value the model refuses in the Name, Template, NN or PK cell is never
// dropped without a word: the user is told why, the row shows the model's
// value again and no step is recorded.
TEST_F(ChildrenGridTest, ARefusedNameTemplateNotNullOrKeyCellSaysWhyAndShowsTheModelsValue) {
    const int row = firstNonKeyRow();
    ASSERT_GE(row, 0);
    opf::object* column = grid_->rowObject(row);
    const QString name = QString::fromStdString(opf::object_name(column));
    const opf::object* heldTemplate = nbx::NBXObject::inheritsFromFirst(column);
    const QString templateShown = grid_->item(row, grid_->templateColumn())->text();
    opf::object* keyTemplate = testing::makeNamed(*currentModel(), nbx::meta_type::column_template, "AMOUNT_T");
    ASSERT_NE(keyTemplate, nullptr);
    opf::object* pk = nbx::NBXTableOrganization::pkConstraint(orders_);
    ASSERT_NE(pk, nullptr) << "ORDERS has a primary key";
    struct Case {
        const char* cell;
        opf::object* refuser;  // what the rule is attached to
        std::function<bool(const opf::message&)> refuses;
        std::function<void()> edit;
        std::function<QString()> shown;  // the cell's text or tick once refused
        QString expectedShown;
        QStringList said;  // in the message
    };
    const auto text = [this, column](int cell) {
        return [this, column, cell] { return grid_->item(grid_->rowOf(column), cell)->text(); };
    };
    const auto tick = [this, column](int cell) {
        return [this, column, cell] {
            return QString(grid_->item(grid_->rowOf(column), cell)->checkState() == Qt::Checked ? "ticked" : "clear");
        };
    };
    const std::vector<Case> cases = {
        {"Name", column, [](const opf::message& m) { return changesProperty(m, 1); },
         [&] { typeInto(grid_->rowOf(column), grid_->nameColumn(), "REFUSED_NAME"); }, text(grid_->nameColumn()), name,
         {"REFUSED_NAME", name}},
        {"Name of a new column", orders_,
         [](const opf::message& m) { return m.kind() == opf::message_kind::child_add; },
         [&] { typeInto(grid_->newChildRow(), grid_->nameColumn(), "REFUSED_NEW"); },
         [this] { return grid_->item(grid_->newChildRow(), grid_->nameColumn())->text(); }, "", {"REFUSED_NEW"}},
        {"Template", column,
         [](const opf::message& m) {
             return m.kind() >= opf::message_kind::inherits_add && m.kind() <= opf::message_kind::inherits_replace;
         },
         [&] {
             frame().activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
             const int at = grid_->rowOf(column);
             grid_->selectCell(at, grid_->templateColumn());
             grid_->editItem(grid_->item(at, grid_->templateColumn()));
             QApplication::processEvents();
             QComboBox* list = nullptr;
             for (QComboBox* open : grid_->viewport()->findChildren<QComboBox*>())
                 if (open->isVisible()) list = open;
             ASSERT_NE(list, nullptr) << "the Template cell's list is open";
             testing::chooseItem(list, "AMOUNT_T");
             QApplication::processEvents();
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         text(grid_->templateColumn()), templateShown, {"AMOUNT_T", name}},
        {"NN", column, [](const opf::message& m) { return changesProperty(m, notNull); },
         [&] { toggle(grid_->rowOf(column), grid_->notNullColumn()); }, tick(grid_->notNullColumn()),
         nbx::NBXObject::boolProp(column, notNull, false) ? "ticked" : "clear", {"not null", name}},
        {"PK", pk, [](const opf::message&) { return true; },
         [&] { toggle(grid_->rowOf(column), grid_->pkColumn()); }, tick(grid_->pkColumn()), "clear",
         {"primary key", name}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        RefuseChanges rule(c.refuses);
        ASSERT_TRUE(c.refuser->attach(&rule));
        const std::string undoBefore = lastUndoName();
        const int steps = testing::undoSteps(*currentModel());
        const qsizetype said = messages().size();
        // The window active again after the last case's message.
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        grid_->setFocus();
        c.edit();
        // The refusal is told once the cell's edit is over.
        EXPECT_TRUE(QTest::qWaitFor([&] { return messages().size() > said; }, 10000)) << "the refusal is said";
        ASSERT_TRUE(c.refuser->detach(&rule));
        EXPECT_EQ(testing::undoSteps(*currentModel()), steps) << "no step for a refused value";
        EXPECT_EQ(lastUndoName(), undoBefore);
        ASSERT_EQ(messages().size(), said + 1) << "said once";
        for (const QString& part : c.said)
            EXPECT_TRUE(messages().back().contains(part))
                << part.toStdString() << " in " << messages().back().toStdString();
        EXPECT_EQ(c.shown(), c.expectedShown) << "the row shows the model's value";
        if (std::string(c.cell) == "Template") screenshot("grids-children-template-refused");
    }
    EXPECT_EQ(opf::object_name(column), name.toStdString());
    EXPECT_EQ(opf::child_by_name(orders_, "REFUSED_NEW", nbx::meta_type::column), nullptr);
    EXPECT_EQ(nbx::NBXObject::inheritsFromFirst(column), heldTemplate);
    EXPECT_FALSE(nbx::NBXColumnKeys::isPK(column));
}

TEST_F(ChildrenGridTest, TabAndShiftTabWrapRoundTheRows) {
    const int last = grid_->newChildRow();
    // From the go-to cell of the last row to the first row.
    grid_->selectCell(last, grid_->gotoColumn());
    key(Qt::Key_Tab);
    EXPECT_EQ(grid_->currentRow(), 0);
    EXPECT_EQ(grid_->currentColumn(), grid_->nameColumn());
    // From the name cell of the first row back to the go-to cell of the last.
    grid_->selectCell(0, grid_->nameColumn());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(grid_->currentRow(), last);
    EXPECT_EQ(grid_->currentColumn(), grid_->gotoColumn());
    // From a name cell to the next cell of its row.
    grid_->selectCell(0, grid_->nameColumn());
    key(Qt::Key_Tab);
    EXPECT_EQ(grid_->currentRow(), 0);
    EXPECT_EQ(grid_->currentColumn(), grid_->nameColumn() + 1);
}

TEST_F(ChildrenGridTest, ColumnsCreatedAndDeletedElsewhereComeAndGo) {
    opf::object* created = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Create Elsewhere");
        created = opf::framework::instance().create_object(nbx::meta_type::column, orders_);
        ASSERT_NE(created, nullptr);
        ASSERT_TRUE(created->set_property(1, opf::string_property("FROM_ELSEWHERE")));
        ASSERT_TRUE(transaction.commit());
    }
    QApplication::processEvents();
    EXPECT_GE(grid_->rowOf(created), 0);
    expectRowsFollowTheTable();
    undo();
    expectRowsFollowTheTable();
    EXPECT_EQ(rowNames().indexOf("FROM_ELSEWHERE"), -1);
}

TEST_F(ChildrenGridTest, ValidValuesGetADefinitionCellStoredAsItsOwnChange) {
    constexpr std::uint32_t validValuesList = 44;
    opf::object* list = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Create List");
        list = opf::framework::instance().create_object(validValuesList, currentModel()->as_object());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(list->set_property(1, opf::string_property("STATUS_VALUES")));
        ASSERT_TRUE(transaction.commit());
    }
    const std::vector<opf::object*> objects{list};
    frame().SelectObjects(shell::singleObjectRequest(objects, nbx::meta_type::valid_value));
    QApplication::processEvents();
    auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
    ASSERT_NE(bar, nullptr);
    auto* page = dynamic_cast<CObjectChildrenPropsPP*>(bar->sheet()->childrenPage());
    ASSERT_NE(page, nullptr);
    auto* values = dynamic_cast<CNameAndDefinitionChildrenGrid*>(page->grid());
    ASSERT_NE(values, nullptr) << "valid values get the grid with a Definition column";
    EXPECT_EQ(values->horizontalHeaderItem(values->definitionColumn())->text(), "Definition");
    grid_ = nullptr;

    const auto typeInto = [values](int row, int column, const QString& text) {
        values->selectCell(row, column);
        values->editItem(values->item(row, column));
        QApplication::processEvents();
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    };
    typeInto(values->newChildRow(), values->nameColumn(), "OPEN");
    std::vector<opf::object*> children;
    opf::children_by_type(list, children, nbx::meta_type::valid_value);
    ASSERT_EQ(children.size(), 1u);
    typeInto(values->rowOf(children.front()), values->definitionColumn(), "still to be shipped");
    EXPECT_EQ(nbx::NBXObject::stringProp(children.front(), 2), "still to be shipped");
    EXPECT_EQ(lastUndoName(), "Definition Change");
    screenshot("grids-children-valid-values");
    undo();
    EXPECT_EQ(values->item(values->rowOf(children.front()), values->definitionColumn())->text(), "");
}

}  // namespace
}  // namespace qm::pages::grids
