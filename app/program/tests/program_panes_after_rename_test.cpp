// The panes that follow a table's rename in the program's window, its undo
// and its redo: the Transactions pane lists the change with the same lines
// each time it shows it, the Property Browser's Table page shows the new
// name in its field and its path while its storage lists stay as they
// were (its caption left as it was and shown as a fresh paint shows it), and the Script Explorer's tree, left as it is by a change to no
// script, lists the scripts made, renamed and taken back while it was
// hidden once it shows again.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QImage>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPersistentModelIndex>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include "diagram_view.h"
#include "documents/child_frame.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "explorer/explorer_path_button.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/library_explorers.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/pane_dock.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "page_driving.h"
#include "relational/table_page.h"
#include "support/paint_counter.h"
#include "support/window_fixture.h"
#include "transaction_history_pane.h"

namespace qm::program {
namespace {

using pages::testing::itemsOf;
using pages::testing::pageOf;

constexpr std::uint32_t kName = 1;

class PanesAfterRenameTest : public shell::testing::WindowTest {
protected:
    explorer::TransactionHistoryPane* transactions() const {
        QDockWidget* dock = frame().transactionsPane();
        return dock != nullptr ? qobject_cast<explorer::TransactionHistoryPane*>(dock->widget()) : nullptr;
    }
    pages::CnubixPropEditControlBar* bar() const {
        return dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
    }
    // Edit > Undo or Edit > Redo, as the menu runs it.
    void step(int command) {
        ASSERT_TRUE(frame().commands().run(command));
        QApplication::processEvents();
    }
    // The table's name typed into the Table page's Name field, left by Tab.
    void renameOnItsPage(const QString& name) {
        auto* page = pageOf<pages::CPPTable>(frame(), "Table");
        ASSERT_NE(page, nullptr);
        auto* field = qobject_cast<QLineEdit*>(page->control(pages::control::name));
        ASSERT_NE(field, nullptr);
        pages::testing::typeAndLeave(frame(), field, name, pages::testing::Leave::tab, nullptr);
        QApplication::processEvents();
    }
    // The pane's text with every entry opened, as Save Output writes it.
    QString openedText() const {
        transactions()->tree()->expandAll();
        QApplication::processEvents();
        return transactions()->outputText();
    }
    // The caption of the pane on the screen, read back from the server, is
    // what a fresh paint of the window draws there.
    void expectCaptionAsFreshPaint(QDockWidget& pane, const char* after) {
        ASSERT_NE(pane.widget(), nullptr);
        const QRect caption(pane.mapTo(&frame(), QPoint(0, 0)), QSize(pane.width(), pane.widget()->geometry().top()));
        ASSERT_GT(caption.height(), 4) << after;
        QImage screen;
        QImage fresh;
        const bool same = QTest::qWaitFor(
            [&] {
                screen = frame().screen()->grabWindow(frame().winId(), caption.x(), caption.y(), caption.width(),
                                                      caption.height()).toImage().convertToFormat(QImage::Format_RGB32);
                fresh = frame().grab(caption).toImage().convertToFormat(QImage::Format_RGB32);
                return screen == fresh;
            },
            3000);
        EXPECT_TRUE(same) << after << ": the pane's caption on the screen is what a fresh paint draws";
    }
    bool undoCommandEnabled() const {
        auto* toolbar = transactions()->findChild<QToolBar*>("transactionHistoryBar");
        for (QAction* action : toolbar != nullptr ? toolbar->actions() : QList<QAction*>{})
            if (action->text() == "Undo Selected Transaction") return action->isEnabled();
        ADD_FAILURE() << "no Undo Selected Transaction";
        return false;
    }
};

TEST_F(PanesAfterRenameTest, TheTransactionsPaneShowsTheRenameWithTheSameLinesAfterItsUndoAndRedo) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(transactions(), nullptr);
    frame().transactionsPane()->show();
    clickObjectPath({"Table", "ORDERS"});
    QApplication::processEvents();
    renameOnItsPage("PURCHASES");
    ASSERT_EQ(opf::object_name(tableNamed("PURCHASES")), "PURCHASES");
    ASSERT_TRUE(QTest::qWaitFor([&] { return (transactions()->entryNames().size()) == (1); }));
    // The newest entry is selected, closed, and can be undone from the pane.
    QTreeWidget* tree = transactions()->tree();
    ASSERT_EQ(tree->selectedItems().size(), 1);
    EXPECT_EQ(tree->selectedItems().front(), tree->topLevelItem(0));
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(undoCommandEnabled());
    const QString renamed = openedText();
    EXPECT_TRUE(renamed.contains("PURCHASES")) << renamed.toStdString();
    EXPECT_TRUE(renamed.contains("ORDERS")) << renamed.toStdString();
    screenshot("panes-after-rename-transactions");

    step(shell::command::editUndo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transactions()->entryNames().isEmpty(); }));
    EXPECT_FALSE(undoCommandEnabled());
    step(shell::command::editRedo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (transactions()->entryNames().size()) == (1); }));
    EXPECT_FALSE(tree->topLevelItem(0)->isExpanded()) << "a redone entry comes back closed";
    EXPECT_TRUE(undoCommandEnabled());
    EXPECT_EQ(openedText(), renamed) << "the redo lists the same changes";
    screenshot("panes-after-redo-transactions");

    // Undone and then replaced by another change, the rename is not shown again.
    step(shell::command::editUndo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return transactions()->entryNames().isEmpty(); }));
    renameOnItsPage("SALES");
    ASSERT_TRUE(QTest::qWaitFor([&] { return (transactions()->entryNames().size()) == (1); }));
    const QString other = openedText();
    EXPECT_TRUE(other.contains("SALES")) << other.toStdString();
    EXPECT_FALSE(other.contains("PURCHASES")) << other.toStdString();
    // A change made while an entry is open closes every entry.
    ASSERT_TRUE(tree->topLevelItem(0)->isExpanded());
    renameOnItsPage("ORDERS");
    ASSERT_TRUE(QTest::qWaitFor([&] { return (transactions()->entryNames().size()) == (2); }));
    for (int at = 0; at < tree->topLevelItemCount(); ++at) EXPECT_FALSE(tree->topLevelItem(at)->isExpanded()) << at;
}

TEST_F(PanesAfterRenameTest, TheDiagramPaintsTheRenameBeforeTheTransactionsPaneListsIt) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(transactions(), nullptr);
    frame().transactionsPane()->show();
    const shell::CnubixDoc* document = frame().documents().activeDocument();
    QMdiSubWindow* window = document != nullptr ? document->frame() : nullptr;
    auto* view = window != nullptr ? qobject_cast<diagram::CnubixView*>(window->widget()) : nullptr;
    ASSERT_NE(view, nullptr) << "the model opens on its diagram, which shows ORDERS";
    clickObjectPath({"Table", "ORDERS"});
    QApplication::processEvents();
    const qm::testing::PaintCounter diagram(view->viewport());
    int diagramPaintsAtEntry = -1;
    QObject listening;
    QObject::connect(transactions()->tree()->model(), &QAbstractItemModel::rowsInserted, &listening, [&] {
        if (diagramPaintsAtEntry < 0) diagramPaintsAtEntry = diagram.paints;
    });
    struct Case {
        const char* name;
        pages::testing::Leave leave;
    };
    const Case cases[] = {{"PURCHASES", pages::testing::Leave::tab},
                          {"SALES", pages::testing::Leave::returnKey},
                          {"ORDERS", pages::testing::Leave::click}};
    int entries = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* page = pageOf<pages::CPPTable>(frame(), "Table");
        ASSERT_NE(page, nullptr);
        diagramPaintsAtEntry = -1;
        const int paintsBefore = diagram.paints;
        // A click lands on the explorer's current row, the table's.
        pages::testing::typeAndLeave(frame(), page->control(pages::control::name), c.name, c.leave, objectsTree());
        ASSERT_TRUE(QTest::qWaitFor([&] { return (transactions()->entryNames().size()) == (++entries); }));
        EXPECT_GT(diagramPaintsAtEntry, paintsBefore)
            << "the pane takes its entry once the diagram has painted the rename";
        EXPECT_TRUE(frame().commands().isEnabled(shell::command::editUndo));
    }
}

TEST_F(PanesAfterRenameTest, ThePropertyBrowserShowsTheNameInItsFieldAndPathWhileItsStorageListsStay) {
    start({examplePath("orders-sqlserver.nbx")});
    clickObjectPath({"Table", "ORDERS"});
    QApplication::processEvents();
    auto* page = pageOf<pages::CPPTable>(frame(), "Table");
    ASSERT_NE(page, nullptr);
    auto* field = qobject_cast<QLineEdit*>(page->control(pages::control::name));
    auto* dataspace = qobject_cast<QComboBox*>(page->control(pages::CPPTable::dataspaceCombo));
    auto* column = qobject_cast<QComboBox*>(page->control(pages::CPPTable::partitionColumnCombo));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(dataspace, nullptr) << "a SQL Server table's page lists its dataspaces";
    ASSERT_NE(column, nullptr);
    ASSERT_NE(bar(), nullptr);
    // The pane draws its caption only when a paint reaches it.
    QDockWidget* pane = frame().propertyBrowserPane();
    ASSERT_NE(qobject_cast<shell::PaneDock*>(pane), nullptr);
    ASSERT_FALSE(bar()->pathButtons().empty());
    auto* button = qobject_cast<shell::CExplorerButton*>(bar()->pathButtons().back());
    ASSERT_NE(button, nullptr);
    const QStringList spaces = itemsOf(dataspace);
    const QString space = dataspace->currentText();
    const QStringList columns = itemsOf(column);
    ASSERT_FALSE(spaces.isEmpty());
    ASSERT_FALSE(columns.isEmpty());
    struct Shown {
        const char* after;
        QString name;
    };
    auto expectShows = [&](const Shown& shown) {
        EXPECT_EQ(field->text(), shown.name) << shown.after;
        EXPECT_EQ(button->text(), shown.name) << shown.after;
        EXPECT_EQ(itemsOf(dataspace), spaces) << shown.after;
        EXPECT_EQ(dataspace->currentText(), space) << shown.after;
        EXPECT_EQ(itemsOf(column), columns) << shown.after;
        expectCaptionAsFreshPaint(*pane, shown.after);
    };
    renameOnItsPage("PURCHASES");
    ASSERT_EQ(opf::object_name(tableNamed("PURCHASES")), "PURCHASES");
    expectShows({"the rename", "PURCHASES"});
    screenshot("panes-after-rename-property-browser");
    step(shell::command::editUndo);
    expectShows({"its undo", "ORDERS"});
    step(shell::command::editRedo);
    expectShows({"its redo", "PURCHASES"});

    // Shown afresh, as when the table is selected again, the page lists the same.
    const QStringList tables = categoryRows("Table");
    QString other;
    for (const QString& row : tables)
        if (row != "PURCHASES") other = row;
    ASSERT_FALSE(other.isEmpty()) << tables.join(',').toStdString();
    clickObjectRow("Table", other);
    clickObjectRow("Table", "PURCHASES");
    QApplication::processEvents();
    page = pageOf<pages::CPPTable>(frame(), "Table");
    ASSERT_NE(page, nullptr);
    dataspace = qobject_cast<QComboBox*>(page->control(pages::CPPTable::dataspaceCombo));
    column = qobject_cast<QComboBox*>(page->control(pages::CPPTable::partitionColumnCombo));
    ASSERT_NE(dataspace, nullptr);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(itemsOf(dataspace), spaces);
    EXPECT_EQ(dataspace->currentText(), space);
    EXPECT_EQ(itemsOf(column), columns);
    screenshot("panes-after-redo-property-browser");
}

class ScriptTreeAfterChangesTest : public PanesAfterRenameTest {
protected:
    void SetUp() override {
        PanesAfterRenameTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        user_ = nbx::NBXModel::userDefinedScriptsCategory(currentModel());
        ASSERT_NE(user_, nullptr);
        ASSERT_NE(frame().scriptExplorerPane(), nullptr);
        frame().scriptExplorerPane()->show();
        frame().scriptExplorerPane()->raise();
        QApplication::processEvents();
    }
    QTreeView* view() const { return frame().scriptExplorer()->scriptsTree(); }
    // The top-level item of the object, or an invalid index.
    QModelIndex topItemOf(const opf::object* object) const {
        auto* items = static_cast<shell::ExplorerTreeModel*>(view()->model());
        for (int row = 0; row < items->rowCount(); ++row)
            if (items->objectAt(items->index(row, 0)) == object) return items->index(row, 0);
        return {};
    }
    // The texts below the user's category, in their order.
    QStringList userRows() const {
        const QModelIndex category = topItemOf(user_);
        QStringList out;
        for (int row = 0; category.isValid() && row < view()->model()->rowCount(category); ++row)
            out << view()->model()->index(row, 0, category).data().toString();
        return out;
    }
    opf::object* makeScript(const std::string& name) {
        opf::transaction_object change(currentModel(), "New Script");
        opf::object* made = opf::framework::instance().create_object(nbx::meta_type::script, user_);
        EXPECT_NE(made, nullptr);
        if (made != nullptr) {
            EXPECT_TRUE(made->set_property(kName, opf::string_property(name)));
        }
        EXPECT_TRUE(change.commit());
        QApplication::processEvents();
        return made;
    }
    void rename(opf::object* o, const std::string& name) {
        opf::transaction_object change(currentModel(), "Rename");
        EXPECT_TRUE(o->set_property(kName, opf::string_property(name)));
        EXPECT_TRUE(change.commit());
        QApplication::processEvents();
    }

    opf::object* user_ = nullptr;
};

TEST_F(ScriptTreeAfterChangesTest, AChangeToNoScriptLeavesTheTreeAndAChangeToOneShowsAtOnce) {
    opf::object* first = makeScript("ALPHA");
    ASSERT_NE(first, nullptr);
    const QModelIndex category = topItemOf(user_);
    ASSERT_TRUE(category.isValid());
    view()->expand(category);
    QApplication::processEvents();
    EXPECT_TRUE(userRows().contains("ALPHA")) << userRows().join(',').toStdString();
    // A table's rename, its undo and redo: the items stay the same items.
    const QPersistentModelIndex kept(view()->model()->index(0, 0, category));
    ASSERT_TRUE(kept.isValid());
    const QStringList before = userRows();
    clickObjectPath({"Table", "ORDERS"});
    renameOnItsPage("PURCHASES");
    ASSERT_NE(tableNamed("PURCHASES"), nullptr);
    step(shell::command::editUndo);
    step(shell::command::editRedo);
    EXPECT_TRUE(kept.isValid()) << "a change to no script does not make the tree again";
    EXPECT_EQ(userRows(), before);
    EXPECT_TRUE(view()->isExpanded(topItemOf(user_)));
    // A script's rename shows at once, sorted.
    rename(first, "ZETA");
    QStringList renamed = before;
    renamed.removeAll("ALPHA");
    renamed << "ZETA";
    renamed.sort(Qt::CaseInsensitive);
    EXPECT_EQ(userRows(), renamed);
    EXPECT_TRUE(view()->isExpanded(topItemOf(user_))) << "the user's open category stays open";
    screenshot("panes-scripts-after-script-rename");
    step(shell::command::editUndo);
    EXPECT_EQ(userRows(), before);
}

TEST_F(ScriptTreeAfterChangesTest, ShownAgainItListsWhatChangedWhileItWasHidden) {
    opf::object* first = makeScript("ALPHA");
    ASSERT_NE(first, nullptr);
    view()->expand(topItemOf(user_));
    QApplication::processEvents();
    const QStringList before = userRows();
    ASSERT_TRUE(before.contains("ALPHA"));
    frame().scriptExplorerPane()->hide();
    QApplication::processEvents();
    ASSERT_FALSE(view()->isVisible());
    // Made, renamed, a change undone and redone, a table renamed: all while hidden.
    opf::object* second = makeScript("BETA");
    ASSERT_NE(second, nullptr);
    rename(first, "OMEGA");
    makeScript("GAMMA");
    step(shell::command::editUndo);
    step(shell::command::editUndo);
    step(shell::command::editRedo);
    clickObjectPath({"Table", "ORDERS"});
    renameOnItsPage("PURCHASES");
    frame().scriptExplorerPane()->show();
    frame().scriptExplorerPane()->raise();
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view()->isVisible(); }));
    QStringList expected = before;
    expected.removeAll("ALPHA");
    expected << "BETA" << "OMEGA";
    expected.sort(Qt::CaseInsensitive);
    EXPECT_EQ(userRows(), expected);
    EXPECT_TRUE(view()->isExpanded(topItemOf(user_))) << "the branch the user had open is open again";
    screenshot("panes-scripts-shown-after-hidden-changes");
}

}  // namespace
}  // namespace qm::program
