// The rows of the column grid in the real window beyond its edits: a column
// made in the grid (its star row, Insert, Ctrl+Insert, the editor bar) gets
// the datatype a column made elsewhere gets, a view's column the default
// template's, read back from the saved file; each row's Datatype list is
// the one its column may take; only the displayed children are rows; the
// columns fit across the grid; and with a diagram open the "as on the diagram" column sort follows the diagram's
// column order through a rename, a PK tick and undo.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "documents/document_manager.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/column_sort.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/children_page.h"
#include "grids/column_children_grid.h"
#include "grids/grid_pages.h"
#include "diagram_column_options.h"
#include "column_grid_in_browser.h"
#include "item_view_warnings.h"
#include "nbx/column_keys.h"
#include "nbx/database.h"
#include "nbx/display_definition.h"
#include "nbx/datatype_choices.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "settings/settings_store.h"
#include "support/script_read_back.h"
#include "support/window_fixture.h"

namespace qm::pages::grids {
namespace {

using shell::testing::WindowTest;

constexpr std::uint32_t datatypeProperty = 236;

class ColumnRowsTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        WindowTest::SetUp();
    }
    // Opens the sample with the explorer's column sort and shows the
    // table's columns in the grid.
    void open(const QString& sample, const std::string& table, int sortColumns) {
        modelPath_ = examplePath(sample);
        shell::settings().writeInt("Explorer", "SortColumns", sortColumns);
        start({modelPath_});
        table_ = tableNamed(table);
        ASSERT_NE(table_, nullptr);
        showColumnsOf(table_);
    }
    void showColumnsOf(opf::object* owner, std::uint32_t columnType = nbx::meta_type::column) {
        grid_ = grid_testing::showColumnGridOf(frame(), owner, columnType);
        ASSERT_NE(grid_, nullptr);
    }
    QStringList rowNames() const { return grid_testing::gridRowNames(*grid_); }
    int rowNamed(const QString& name) const { return static_cast<int>(rowNames().indexOf(name)); }
    std::vector<opf::object*> columns() const {
        std::vector<opf::object*> out;
        opf::children_by_type(table_, out, nbx::meta_type::column);
        return out;
    }
    // What the Datatype cell shows for the column's datatype.
    static QString shownType(const opf::object* column) {
        return QString::fromStdString(nbx::NBXDatabase::datatypeDisplayName(
            nbx::NBXObject::databaseType(column), column, nbx::NBXObject::referenceProp(column, datatypeProperty),
            false));
    }
    // The choices of the row's Datatype cell, as its opened editor lists them.
    QStringList openedTypeChoices(int row) {
        grid_->selectCell(row, grid_->datatypeColumn());
        grid_->editItem(grid_->item(row, grid_->datatypeColumn()));
        QApplication::processEvents();
        auto* combo = qobject_cast<QComboBox*>(grid_->indexWidget(grid_->model()->index(row, grid_->datatypeColumn())));
        QStringList out;
        if (combo == nullptr) return out;
        for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        return out;
    }
    void save() {
        QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_FALSE(currentModel()->is_modified());
    }
    // "name datatype" of each column of the table, read from the saved file.
    static QStringList savedColumnTypes(const std::string& table, const QString& path) {
        const QByteArray script = QByteArray(R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
For Each t In model.AsObject.Children("Table")
  If t.Name = ")") + QByteArray::fromStdString(table) +
                                  R"(" Then
    For Each c In t.Children("Column")
      WScript.Echo c.Name & " " & c.Property("Datatype").AsString
    Next
  End If
Next
)";
        return shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), script, path);
    }

    ItemViewWarnings itemViewWarnings_;  // watches from before SetUp until after TearDown
    QString modelPath_;
    opf::object* table_ = nullptr;
    CColumnChildrenGrid* grid_ = nullptr;
};

// The ways the grid makes a column, each left as a user leaves it.
enum class MadeBy { starRowTab, starRowReturn, insert, ctrlInsert };

struct MadeCase {
    MadeBy how;
    const char* name;
};
const MadeCase kMadeCases[] = {{MadeBy::starRowTab, "BY_TAB"},
                               {MadeBy::starRowReturn, "BY_RETURN"},
                               {MadeBy::insert, "BY_INSERT"},
                               {MadeBy::ctrlInsert, "BY_CTRL_INSERT"}};

// Makes a column in the grid as the case says, named `name`; its row, -1
// when none came.
int ColumnRowsTestMake(CColumnChildrenGrid* grid, MadeBy how, const QString& name) {
    grid->setFocus();
    if (how == MadeBy::insert || how == MadeBy::ctrlInsert) {
        grid->selectCell(0, grid->nameColumn());
        QTest::keyClick(grid, Qt::Key_Insert, how == MadeBy::ctrlInsert ? Qt::ControlModifier : Qt::NoModifier);
    } else {
        grid->selectCell(grid->newChildRow(), grid->nameColumn());
        QTest::keyClick(grid, Qt::Key_F2);
    }
    QApplication::processEvents();
    auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(line, nullptr) << "the name's editor is open";
    if (line == nullptr) return -1;
    line->selectAll();
    QTest::keyClicks(line, name);
    QTest::keyClick(line, how == MadeBy::starRowReturn ? Qt::Key_Return : Qt::Key_Tab);
    QApplication::processEvents();
    for (int row = 0; row < grid->newChildRow(); ++row)
        if (grid->item(row, grid->nameColumn())->text() == name) return row;
    return -1;
}

// A table's column made in the grid, in every column sort and on each
// database with a sample, takes its type from the default column template
// as one made by the Model Explorer does.
TEST_F(ColumnRowsTest, ATableColumnMadeInTheGridGetsTheDatatypeAColumnMadeElsewhereGets) {
    for (const char* sample : {"orders-postgresql.nbx", "orders-mysql.nbx", "orders-oracle.nbx"}) {
        for (const int mode : {0, 3}) {
            SCOPED_TRACE(std::string(sample) + " SortColumns " + std::to_string(mode));
            open(sample, "ORDERS", mode);
            if (HasFatalFailure()) return;
            const QString suffix = QString::number(mode);
            opf::object* elsewhere = nullptr;
            {
                opf::transaction_object transaction(currentModel(), "Create New Column");
                elsewhere = opf::framework::instance().create_object(nbx::meta_type::column, table_);
                ASSERT_NE(elsewhere, nullptr);
                ASSERT_TRUE(elsewhere->set_property(1, opf::string_property("ELSEWHERE" + suffix.toStdString())));
                ASSERT_TRUE(transaction.commit());
            }
            QApplication::processEvents();
            const opf::object* expectedType = nbx::NBXObject::referenceProp(elsewhere, datatypeProperty);
            ASSERT_NE(expectedType, nullptr);
            const QString expected = shownType(elsewhere);
            EXPECT_NE(expected, "UNKNOWN_DATATYPE");
            for (const MadeCase& c : kMadeCases) {
                SCOPED_TRACE(c.name);
                const int row = ColumnRowsTestMake(grid_, c.how, c.name + suffix);
                ASSERT_GE(row, 0) << rowNames().join(", ").toStdString();
                EXPECT_EQ(nbx::NBXObject::referenceProp(grid_->rowObject(row), datatypeProperty), expectedType);
                EXPECT_EQ(grid_->item(row, grid_->datatypeColumn())->text(), expected);
                EXPECT_FALSE(currentModel()->in_transaction());
            }
            save();
            if (HasFatalFailure()) return;
            // Read back from the file: each made column's type as the other's.
            const QStringList saved = savedColumnTypes("ORDERS", modelPath_);
            const QString elsewhereLine = saved.filter(QRegularExpression("^ELSEWHERE" + suffix + " ")).value(0);
            ASSERT_FALSE(elsewhereLine.isEmpty()) << saved.join(" | ").toStdString();
            const QString savedType = elsewhereLine.section(' ', 1);
            for (const MadeCase& c : kMadeCases)
                EXPECT_TRUE(saved.contains(QString(c.name) + suffix + " " + savedType))
                    << c.name << ": " << saved.join(" | ").toStdString();
            WindowTest::TearDown();
            WindowTest::SetUp();
        }
    }
}

// A view's column has no template to take a type from: made in the grid it
// gets the type (and size) a table's new column gets, never none.
TEST_F(ColumnRowsTest, AViewColumnMadeInTheGridGetsTheModelsDefaultDatatype) {
    open("orders-postgresql.nbx", "ORDERS", 1);
    if (HasFatalFailure()) return;
    opf::object* view = nullptr;
    {
        opf::transaction_object transaction(currentModel(), "Create New View");
        view = opf::framework::instance().create_object(nbx::meta_type::view, currentModel()->as_object());
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->set_property(1, opf::string_property("OPEN_ORDERS")));
        ASSERT_TRUE(transaction.commit());
    }
    showColumnsOf(view, nbx::meta_type::view_column);
    if (HasFatalFailure()) return;
    const opf::object* defaultTemplate = nbx::NBXModel::defaultDomain(currentModel(), nbx::meta_type::column);
    const opf::object* expectedType = nbx::NBXObject::referenceProp(defaultTemplate, datatypeProperty);
    ASSERT_NE(expectedType, nullptr);
    for (const MadeCase& c : kMadeCases) {
        SCOPED_TRACE(c.name);
        const int row = ColumnRowsTestMake(grid_, c.how, c.name);
        ASSERT_GE(row, 0) << rowNames().join(", ").toStdString();
        const opf::object* made = grid_->rowObject(row);
        EXPECT_EQ(made->type(), nbx::meta_type::view_column);
        EXPECT_EQ(nbx::NBXObject::referenceProp(made, datatypeProperty), expectedType);
        EXPECT_EQ(grid_->item(row, grid_->datatypeColumn())->text(), "varchar(20)");
        EXPECT_FALSE(currentModel()->in_transaction());
    }
    // The editor bar's Create New Object ("Insert Item After") makes one too.
    {
        grid_->setFocus();
        grid_->selectCell(0, grid_->nameColumn());
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        ASSERT_NE(bar, nullptr);
        QAction* action = frame().commands().action(shell::command::createNewObject);
        ASSERT_NE(action, nullptr);
        frame().commands().updateStates();
        ASSERT_TRUE(action->isEnabled());
        const std::size_t count = view->num_children_of_type(nbx::meta_type::view_column);
        QTest::mouseClick(bar->toolBar()->widgetForAction(action), Qt::LeftButton);
        QApplication::processEvents();
        if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget())) QTest::keyClick(line, Qt::Key_Escape);
        ASSERT_EQ(view->num_children_of_type(nbx::meta_type::view_column), count + 1);
        EXPECT_EQ(lastUndoName(), "Insert Item After");
        const opf::object* made = grid_->currentObject();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(nbx::NBXObject::referenceProp(made, datatypeProperty), expectedType);
        EXPECT_EQ(grid_->item(grid_->currentRow(), grid_->datatypeColumn())->text(), "varchar(20)");
        currentModel()->undo();
        QApplication::processEvents();
        ASSERT_EQ(view->num_children_of_type(nbx::meta_type::view_column), count);
    }
    screenshot("grids-children-new-view-columns");
    // Undone, the name goes, then the column with its type in one step.
    const std::size_t before = view->num_children_of_type(nbx::meta_type::view_column);
    EXPECT_EQ(lastUndoName(), "Name Change");
    currentModel()->undo();
    EXPECT_EQ(lastUndoName().rfind("Create New ", 0), 0u) << lastUndoName();
    currentModel()->undo();
    QApplication::processEvents();
    EXPECT_EQ(view->num_children_of_type(nbx::meta_type::view_column), before - 1);
    save();
    if (HasFatalFailure()) return;
    const QByteArray script = R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
For Each v In model.AsObject.Children("View")
  For Each c In v.Children("Column")
    WScript.Echo c.Name & " " & c.PropertyById(236).AsString
  Next
Next
)";
    QStringList saved = shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), script, modelPath_);
    saved.sort();
    EXPECT_EQ(saved.join(" | ").toStdString(), "BY_INSERT varchar(20) | BY_RETURN varchar(20) | BY_TAB varchar(20)");
}

// At the Property Browser's opening width the grid's columns fit across,
// its go-to column in view: no scroll bar across (the narrow columns keep
// the widths the grid gives them).
TEST_F(ColumnRowsTest, TheColumnsFitAcrossTheGridAtTheOpeningWidth) {
    open("orders-postgresql.nbx", "ORDERS", 1);
    if (HasFatalFailure()) return;
    for (const char* table : {"ORDERS", "CUSTOMER", "PRODUCT"}) {
        SCOPED_TRACE(table);
        showColumnsOf(tableNamed(table));
        if (HasFatalFailure()) return;
        QApplication::processEvents();
        int across = 0;
        for (int column = 0; column < grid_->columnCount(); ++column) across += grid_->columnWidth(column);
        EXPECT_LE(across, grid_->viewport()->width());
        EXPECT_EQ(grid_->columnWidth(grid_->pkColumn()), 26) << "a check column keeps its width";
        EXPECT_FALSE(grid_->horizontalScrollBar()->isVisible()) << "the columns fit across";
        // The texts of a dozen characters or fewer (every name, template and
        // datatype of the sample) show whole: none is cut to an ellipsis.
        const QFontMetrics metrics(grid_->font());
        const int margins = 2 * (grid_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid_) + 1);
        for (int row = 0; row < grid_->newChildRow(); ++row)
            for (const int column : {grid_->nameColumn(), grid_->templateColumn(), grid_->datatypeColumn()}) {
                const QTableWidgetItem* cell = grid_->item(row, column);
                if (cell == nullptr || cell->text().size() > 12) continue;
                EXPECT_LE(metrics.horizontalAdvance(cell->text()) + margins, grid_->columnWidth(column))
                    << cell->text().toStdString() << " is cut";
            }
    }
    // The diagram keeps the middle of the window.
    EXPECT_LE(frame().propertyBrowser()->width(), frame().screen()->availableGeometry().width() / 4);
    screenshot("grids-children-opening-width");
}

TEST_F(ColumnRowsTest, EachRowOffersTheDatatypesItsColumnMayTake) {
    open("orders-oracle.nbx", "ORDERS", 1);
    if (HasFatalFailure()) return;
    {
        opf::transaction_object transaction(currentModel(), "Make Heir");
        table_ = opf::framework::instance().create_object(nbx::meta_type::table, currentModel()->as_object());
        ASSERT_NE(table_, nullptr);
        ASSERT_TRUE(table_->set_property(1, opf::string_property("HEIR")));
        opf::object* own = opf::framework::instance().create_object(nbx::meta_type::column, table_);
        ASSERT_NE(own, nullptr);
        ASSERT_TRUE(own->set_property(1, opf::string_property("OWN")));
        ASSERT_TRUE(table_->add_inherits_from(tableNamed("CUSTOMER")));
        ASSERT_TRUE(transaction.commit());
    }
    showColumnsOf(table_);
    if (HasFatalFailure()) return;
    const auto names = [](const std::vector<opf::object*>& types) {
        QStringList out;
        for (const opf::object* t : types) out << QString::fromStdString(opf::object_name(t));
        return out;
    };
    const QStringList shared = names(nbx::NBXDatatypeChoices::datatypesForAny(currentModel()));
    EXPECT_TRUE(shared.contains("NUMBER") && shared.contains("VARCHAR2"));
    int dependentRows = 0;
    for (int row = 0; row < grid_->newChildRow(); ++row) {
        const opf::object* column = grid_->rowObject(row);
        SCOPED_TRACE(opf::object_name(column));
        const QStringList expected = names(nbx::NBXDatatypeChoices::datatypesFor(column));
        EXPECT_EQ(grid_->typeChoices(row), expected);
        const bool dependent = nbx::NBXObject::isExistenceDependent(column);
        EXPECT_EQ(nbx::NBXDatatypeChoices::needsOwnChoices(column), dependent);
        if (!dependent) {
            EXPECT_EQ(expected, shared) << "the rows' shared list";
        }
        dependentRows += dependent ? 1 : 0;
        // What the user opens: the dependent row's cell takes no edit.
        if (!dependent) {
            EXPECT_EQ(openedTypeChoices(row), expected);
        } else {
            EXPECT_EQ(grid_->item(row, grid_->datatypeColumn())->flags() & Qt::ItemIsEnabled, 0);
        }
    }
    EXPECT_EQ(dependentRows, 2) << "CUSTOMER's two columns";
    screenshot("grids-children-row-types");
}

// Only the displayed children are rows: a column hidden from display is
// left out of the grid, and shown again it is a row again.
TEST_F(ColumnRowsTest, OnlyTheDisplayedColumnsAreRows) {
    open("orders-postgresql.nbx", "ORDERS", 1);
    if (HasFatalFailure()) return;
    const QStringList all = rowNames();
    ASSERT_TRUE(all.contains("ORDERED_ON"));
    opf::object* orderedOn = grid_->rowObject(rowNamed("ORDERED_ON"));
    constexpr std::uint32_t notDisplayed = 77;
    const auto setHidden = [&](bool hidden) {
        opf::transaction_object transaction(currentModel(), "Change Not Displayed");
        ASSERT_TRUE(orderedOn->set_property(notDisplayed, opf::bool_property(hidden)));
        ASSERT_TRUE(transaction.commit());
        // The grid shows the table's children anew, as a new selection does.
        showColumnsOf(tableNamed("CUSTOMER"));
        showColumnsOf(table_);
    };
    setHidden(true);
    if (HasFatalFailure()) return;
    QStringList without = all;
    without.removeAll("ORDERED_ON");
    EXPECT_EQ(rowNames(), without);
    EXPECT_EQ(grid_->rowOf(orderedOn), -1);
    setHidden(false);
    if (HasFatalFailure()) return;
    EXPECT_EQ(rowNames(), all);
}

// "SortColumns" 2 with the diagram open: the rows go as the diagram lists
// columns (its logical order, its child order, or alphabetically), through
// a rename left by Tab, a PK tick and two undos; the cursor follows.
TEST_F(ColumnRowsTest, AsOnTheDiagramFollowsTheDiagramsColumnOrderThroughEditsAndUndo) {
    const QString orderId = "ORDER_ID", orderedOn = "ORDERED_ON", customer = "CUSTOMER_CUSTOMER_ID";
    struct Step {
        const char* edit;
        QStringList rows;
        QString cursorRow;
        bool onPk;  // else on the Template cell, where Tab left the rename
    };
    struct DiagramCase {
        const char* what;
        std::int16_t columnOrder;
        bool alphabetical;
        QStringList initial;
        std::vector<Step> steps;
    };
    const std::vector<Step> keyFirst = {
        {"rename", {orderId, "AMOUNT", customer}, "AMOUNT", false},
        {"pk", {orderId, customer, "AMOUNT"}, customer, true},
        {"undo", {orderId, "AMOUNT", customer}, customer, true},
        {"undo", {orderId, orderedOn, customer}, customer, true},
    };
    const DiagramCase cases[] = {
        {"logical order", 0, false, {orderId, orderedOn, customer}, keyFirst},
        // The stored order follows the logical one when a column joins the key.
        {"child order", 1, false, {orderId, orderedOn, customer}, keyFirst},
        {"alphabetical",
         0,
         true,
         {customer, orderId, orderedOn},
         {
             {"rename", {"AMOUNT", customer, orderId}, "AMOUNT", false},
             {"pk", {"AMOUNT", customer, orderId}, customer, true},
             {"undo", {"AMOUNT", customer, orderId}, customer, true},
             {"undo", {customer, orderId, orderedOn}, customer, true},
         }},
    };
    for (const DiagramCase& c : cases) {
        SCOPED_TRACE(c.what);
        modelPath_ = examplePath("orders-postgresql.nbx");
        shell::settings().writeInt("Explorer", "SortColumns", 2);
        start({modelPath_});
        ASSERT_NE(activeDiagram(), nullptr) << "the sample opens its diagram";
        {
            using nbx::diagrams::NBXDisplayDefinition;
            opf::object* columns = diagramColumnOptions(activeDiagram());
            ASSERT_NE(columns, nullptr);
            opf::transaction_object transaction(currentModel(), "Change Column Order");
            ASSERT_TRUE(columns->set_property(NBXDisplayDefinition::column_order, opf::short_property(c.columnOrder)));
            ASSERT_TRUE(columns->set_property(NBXDisplayDefinition::alphabetically, opf::bool_property(c.alphabetical)));
            ASSERT_TRUE(transaction.commit());
        }
        table_ = tableNamed("ORDERS");
        showColumnsOf(table_);
        if (HasFatalFailure()) return;
        EXPECT_EQ(rowNames().join(", ").toStdString(), c.initial.join(", ").toStdString());
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.edit);
            const std::string edit = step.edit;
            if (edit == "rename") {
                const int row = rowNamed(orderedOn);
                ASSERT_GE(row, 0);
                grid_->setFocus();
                grid_->selectCell(row, grid_->nameColumn());
                QTest::keyClick(grid_, Qt::Key_F2);
                auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_NE(line, nullptr);
                line->selectAll();
                QTest::keyClicks(line, "AMOUNT");
                QTest::keyClick(line, Qt::Key_Tab);
            } else if (edit == "pk") {
                grid_->setFocus();
                grid_->selectCell(rowNamed(customer), grid_->pkColumn());
                QTest::keyClick(grid_, Qt::Key_Space);
            } else {
                ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
            }
            QApplication::processEvents();
            EXPECT_EQ(rowNames().join(", ").toStdString(), step.rows.join(", ").toStdString());
            EXPECT_EQ(grid_->currentRow(), rowNamed(step.cursorRow)) << "the cursor follows its column";
            EXPECT_EQ(grid_->currentColumn(), step.onPk ? grid_->pkColumn() : grid_->templateColumn());
            EXPECT_FALSE(currentModel()->in_transaction());
        }
        screenshot(QString("grids-children-as-on-diagram-%1").arg(c.columnOrder + (c.alphabetical ? 10 : 0)));
        WindowTest::TearDown();
        WindowTest::SetUp();
    }
}

}  // namespace
}  // namespace qm::pages::grids
