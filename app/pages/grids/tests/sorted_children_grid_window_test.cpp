// The column grid's rows in the order the Model Explorer's column sort asks
// for, in the real window: alphabetical, generation (child) order, as on the
// active diagram (child order while no diagram is open) and the logical
// order with the key columns first. A rename, a PK tick, a column made
// elsewhere and undo move the rows they change, and the cursor cell follows
// its column; what was saved reads back through qm-script. Insert places
// the new column next to the current one in the order the rows show.

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "documents/document_manager.h"
#include "settings/settings_store.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/column_sort.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/children_page.h"
#include "grids/column_children_grid.h"
#include "grids/grid_pages.h"
#include "column_grid_in_browser.h"
#include "item_view_warnings.h"
#include "nbx/column_keys.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object_utils.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "column_orders_read_back.h"
#include "support/window_fixture.h"

namespace qm::pages::grids {
namespace {

using shell::testing::WindowTest;

enum class At { name, templateCell, pk };

struct Step {
    const char* edit;
    QStringList rows;
    const char* cursorRow;  // the name of the column the cursor is on
    At cursorColumn;
};

struct SortCase {
    int mode;  // "SortColumns"
    QStringList initial;
    std::vector<Step> steps;
};

const QString kOrderId = "ORDER_ID";
const QString kOrderedOn = "ORDERED_ON";
const QString kCustomer = "CUSTOMER_CUSTOMER_ID";

// Each case: rename ORDERED_ON to AMOUNT (left by Tab), tick PK on
// CUSTOMER_CUSTOMER_ID (Space), a column BALANCE made elsewhere, then three
// undos.
std::vector<SortCase> sortCases() {
    const char* c = "CUSTOMER_CUSTOMER_ID";
    const QStringList childOrder{kOrderId, kOrderedOn, kCustomer};
    // A column joining the key also moves up in the stored order, which
    // follows the logical order.
    const std::vector<Step> inChildOrder = {
        {"rename", {kOrderId, "AMOUNT", kCustomer}, "AMOUNT", At::templateCell},
        {"pk", {kOrderId, kCustomer, "AMOUNT"}, c, At::pk},
        {"new elsewhere", {kOrderId, kCustomer, "AMOUNT", "BALANCE"}, c, At::pk},
        {"undo", {kOrderId, kCustomer, "AMOUNT"}, c, At::pk},
        {"undo", {kOrderId, "AMOUNT", kCustomer}, c, At::pk},
        {"undo", childOrder, c, At::pk},
    };
    return {
        {0,
         {kCustomer, kOrderId, kOrderedOn},
         {
             {"rename", {"AMOUNT", kCustomer, kOrderId}, "AMOUNT", At::templateCell},
             {"pk", {"AMOUNT", kCustomer, kOrderId}, c, At::pk},
             {"new elsewhere", {"AMOUNT", "BALANCE", kCustomer, kOrderId}, c, At::pk},
             {"undo", {"AMOUNT", kCustomer, kOrderId}, c, At::pk},
             {"undo", {"AMOUNT", kCustomer, kOrderId}, c, At::pk},
             {"undo", {kCustomer, kOrderId, kOrderedOn}, c, At::pk},
         }},
        {1, childOrder, inChildOrder},
        {2, childOrder, inChildOrder},  // no diagram open: the stored order
        {3,
         childOrder,
         {
             {"rename", {kOrderId, "AMOUNT", kCustomer}, "AMOUNT", At::templateCell},
             {"pk", {kOrderId, kCustomer, "AMOUNT"}, c, At::pk},
             {"new elsewhere", {kOrderId, kCustomer, "AMOUNT", "BALANCE"}, c, At::pk},
             {"undo", {kOrderId, kCustomer, "AMOUNT"}, c, At::pk},
             {"undo", {kOrderId, "AMOUNT", kCustomer}, c, At::pk},
             {"undo", childOrder, c, At::pk},
         }},
    };
}

class SortedChildrenGridTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        WindowTest::SetUp();
    }
    // Opens the sample with the explorer's column sort, no diagram open,
    // and shows ORDERS' columns in the grid.
    void open(int mode) {
        modelPath_ = examplePath("orders-postgresql.nbx");
        // The Model Explorer's option, as the Options dialog keeps it.
        shell::settings().writeInt("Explorer", "SortColumns", mode);
        start({modelPath_});
        frame().documents().closeAllDocuments();
        QApplication::processEvents();
        ASSERT_EQ(activeDiagram(), nullptr);
        ASSERT_EQ(explorerColumnSort(), mode);
        orders_ = tableNamed("ORDERS");
        ASSERT_NE(orders_, nullptr);
        grid_ = grid_testing::showColumnGridOf(frame(), orders_, nbx::meta_type::column);
        ASSERT_NE(grid_, nullptr);
    }
    QStringList rowNames() const { return grid_testing::gridRowNames(*grid_); }
    int rowNamed(const QString& name) const { return static_cast<int>(rowNames().indexOf(name)); }
    opf::object* column(const QString& name) const {
        const int row = rowNamed(name);
        return row >= 0 ? grid_->rowObject(row) : nullptr;
    }
    int columnOf(At at) const {
        switch (at) {
        case At::templateCell: return grid_->templateColumn();
        case At::pk: return grid_->pkColumn();
        case At::name: break;
        }
        return grid_->nameColumn();
    }
    void run(const char* edit) {
        const std::string what = edit;
        if (what == "rename") {
            const int row = rowNamed(kOrderedOn);
            ASSERT_GE(row, 0);
            grid_->selectCell(row, grid_->nameColumn());
            grid_->editItem(grid_->item(row, grid_->nameColumn()));
            QApplication::processEvents();
            auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(line, nullptr) << "the name's editor has the focus";
            line->selectAll();
            QTest::keyClicks(line, "AMOUNT");
            QTest::keyClick(line, Qt::Key_Tab);
        } else if (what == "pk") {
            const int row = rowNamed(kCustomer);
            ASSERT_GE(row, 0);
            grid_->setFocus();
            grid_->selectCell(row, grid_->pkColumn());
            QTest::keyClick(grid_, Qt::Key_Space);
        } else if (what == "new elsewhere") {
            opf::transaction_object transaction(currentModel(), "Create Column");
            opf::property_list values;
            values.emplace_back(1, std::make_unique<opf::string_property>("BALANCE"));
            ASSERT_NE(opf::framework::instance().create_object_with_properties(nbx::meta_type::column, orders_,
                                                                               std::move(values)),
                      nullptr);
            ASSERT_TRUE(transaction.commit());
        } else if (what == "undo") {
            ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
        }
        QApplication::processEvents();
    }
    // The logical order and the primary key of ORDERS as qm-script reads
    // them from the saved file.
    QStringList readBack() const {
        return columnOrdersReadBack(modelPath_, "ORDERS");
    }

    // Watches from before SetUp until after TearDown.
    ItemViewWarnings itemViewWarnings_;
    QString modelPath_;
    opf::object* orders_ = nullptr;
    CColumnChildrenGrid* grid_ = nullptr;
};

TEST_F(SortedChildrenGridTest, EachColumnSortKeepsTheRowsInItsOrderThroughEditsAndUndo) {
    for (const SortCase& c : sortCases()) {
        SCOPED_TRACE("SortColumns " + std::to_string(c.mode));
        open(c.mode);
        if (HasFatalFailure()) return;
        EXPECT_EQ(rowNames().join(", ").toStdString(), c.initial.join(", ").toStdString());
        for (const Step& step : c.steps) {
            SCOPED_TRACE(step.edit);
            run(step.edit);
            if (HasFatalFailure()) return;
            EXPECT_EQ(rowNames().join(", ").toStdString(), step.rows.join(", ").toStdString());
            EXPECT_EQ(grid_->currentRow(), rowNamed(step.cursorRow)) << "the cursor follows its column";
            EXPECT_EQ(grid_->currentColumn(), columnOf(step.cursorColumn));
            EXPECT_FALSE(currentModel()->in_transaction());
            if (c.mode == 3 && std::string(step.edit) == "new elsewhere") {
                screenshot("grids-children-logical-order");
                // Saved, the logical order and the key read back as the rows show them.
                QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
                QApplication::processEvents();
                ASSERT_FALSE(currentModel()->is_modified());
                EXPECT_EQ(readBack().join("/").toStdString(),
                          "ORDER_ID CUSTOMER_CUSTOMER_ID AMOUNT BALANCE /ORDER_ID CUSTOMER_CUSTOMER_ID AMOUNT BALANCE "
                          "/ORDER_ID CUSTOMER_CUSTOMER_ID ");
            }
        }
        WindowTest::TearDown();
        WindowTest::SetUp();
    }
}

// In the logical order Insert puts the new column before the current one
// and Ctrl+Insert after it, in the logical order; next to a key column it
// joins the key.
TEST_F(SortedChildrenGridTest, InsertInTheLogicalOrderPlacesTheColumnNextToTheCurrentOne) {
    open(3);
    if (HasFatalFailure()) return;
    const struct {
        QString current;
        Qt::KeyboardModifiers keys;
        int offset;  // from the current row
        bool key;
    } cases[] = {{kOrderedOn, Qt::NoModifier, 0, false},
                 {kOrderedOn, Qt::ControlModifier, 1, false},
                 {kOrderId, Qt::ControlModifier, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current.toStdString() + " +" + std::to_string(c.offset));
        const QStringList before = rowNames();
        const int row = rowNamed(c.current);
        ASSERT_GE(row, 0);
        grid_->setFocus();
        grid_->selectCell(row, grid_->nameColumn());
        QTest::keyClick(grid_, Qt::Key_Insert, c.keys);
        QApplication::processEvents();
        if (auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget())) QTest::keyClick(line, Qt::Key_Escape);
        ASSERT_EQ(rowNames().size(), before.size() + 1);
        opf::object* created = grid_->rowObject(row + c.offset);
        ASSERT_NE(created, nullptr);
        EXPECT_FALSE(before.contains(QString::fromStdString(opf::object_name(created))));
        EXPECT_EQ(nbx::NBXColumnKeys::isPK(created), c.key);
        EXPECT_EQ(grid_->currentObject(), created) << "the cursor is on the new column";
        EXPECT_EQ(lastUndoName(), "Create New Column");
        run("undo");
        EXPECT_EQ(rowNames().join(", ").toStdString(), before.join(", ").toStdString());
    }
}

// The model's column templates: the default one inherits from nothing, its
// Template cell is empty and takes no choice; the others' cells take one.
TEST_F(SortedChildrenGridTest, TheDefaultColumnTemplatesTemplateCellIsEmptyAndDisabled) {
    shell::settings().writeInt("Explorer", "SortColumns", 1);
    start({examplePath("orders-postgresql.nbx")});
    opf::object* root = currentModel()->as_object();
    std::vector<opf::object*> templates;
    opf::children_by_type(root, templates, nbx::meta_type::column_template);
    if (templates.size() < 2) {
        opf::transaction_object transaction(currentModel(), "Create Column Template");
        ASSERT_NE(opf::framework::instance().create_object_with_properties(nbx::meta_type::column_template, root, {}),
                  nullptr);
        ASSERT_TRUE(transaction.commit());
    }
    const std::vector<opf::object*> objects{root};
    frame().SelectObjects(shell::singleObjectRequest(objects, nbx::meta_type::column_template));
    QApplication::processEvents();
    auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
    ASSERT_NE(bar, nullptr);
    auto* page = dynamic_cast<CObjectChildrenPropsPP*>(bar->sheet()->childrenPage());
    ASSERT_NE(page, nullptr);
    auto* grid = dynamic_cast<CColumnChildrenGrid*>(page->grid());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->columnCount(), 4) << "column templates: Name, Template, Datatype";
    int defaults = 0;
    int others = 0;
    for (int row = 0; row < grid->newChildRow(); ++row) {
        const opf::object* t = grid->rowObject(row);
        SCOPED_TRACE(opf::object_name(t));
        QTableWidgetItem* cell = grid->item(row, grid->templateColumn());
        ASSERT_NE(cell, nullptr);
        if (nbx::NBXObject::builtin(t)) {
            ++defaults;
            EXPECT_TRUE(cell->text().isEmpty());
            EXPECT_EQ(cell->flags() & Qt::ItemIsEnabled, 0);
        } else {
            ++others;
            EXPECT_NE(cell->flags() & Qt::ItemIsEnabled, 0);
        }
    }
    EXPECT_EQ(defaults, 1) << "one default column template";
    EXPECT_GE(others, 1);
    screenshot("grids-children-column-templates");
}

}  // namespace
}  // namespace qm::pages::grids
