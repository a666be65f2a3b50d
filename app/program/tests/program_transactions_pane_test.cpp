// The Transactions pane in the program's whole window lists every change the
// user made, also two that end in one go: a column's default typed on its
// page and left by a click on NOT NULL, which makes a change of its own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "page_driving.h"
#include "support/window_fixture.h"
#include "transaction_history_pane.h"

namespace qm::program {
namespace {

class ProgramTransactionsPaneTest : public shell::testing::WindowTest {
protected:
    explorer::TransactionHistoryPane* transactions() const {
        QDockWidget* dock = frame().transactionsPane();
        return dock != nullptr ? qobject_cast<explorer::TransactionHistoryPane*>(dock->widget()) : nullptr;
    }
    pages::CnubixPropPage* page(const QString& caption) const {
        auto* bar = dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
        if (bar == nullptr) return nullptr;
        for (int i = 0; i < bar->sheet()->count(); ++i)
            if (bar->sheet()->tabText(i) == caption) {
                bar->sheet()->setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<pages::CnubixPropPage*>(bar->sheet()->widget(i));
            }
        return nullptr;
    }
    // The names of the changes Undo would undo, newest first.
    QStringList undoNames(int n) const {
        opf::transaction_names names;
        currentModel()->undo_names(names, n);
        QStringList out;
        for (const auto& [id, name] : names) out << QString::fromStdString(name);
        return out;
    }
};

TEST_F(ProgramTransactionsPaneTest, ADefaultTypedAndThenNotNullClickedShowsBothChanges) {
    start({examplePath("orders-postgresql.nbx")});
    ASSERT_NE(transactions(), nullptr);
    frame().transactionsPane()->show();
    // A change before: the model has unsaved changes already.
    clickObjectPath({"Table", "ORDERS", "Columns", "ORDER_ID"});
    QApplication::processEvents();
    ASSERT_NE(page("Column"), nullptr);
    pages::testing::typeText(frame(), qobject_cast<QComboBox*>(page("Column")->control(1878))->lineEdit(), "0");
    ASSERT_TRUE(QTest::qWaitFor([&] { return (transactions()->entryNames().size()) == (1); }));
    clickObjectPath({"Table", "ORDERS", "Columns", "ORDERED_ON"});
    QApplication::processEvents();
    pages::CnubixPropPage* column = page("Column");
    ASSERT_NE(column, nullptr);
    auto* defaultBox = qobject_cast<QComboBox*>(column->control(1878));
    auto* notNull = qobject_cast<QCheckBox*>(column->control(1193));
    ASSERT_NE(defaultBox, nullptr);
    ASSERT_NE(notNull, nullptr);
    ASSERT_FALSE(notNull->isChecked());
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    // Typed, not left: the click on NOT NULL leaves it.
    QTest::mouseClick(defaultBox->lineEdit(), Qt::LeftButton);
    defaultBox->lineEdit()->setFocus();
    QTest::keyClicks(defaultBox->lineEdit(), "CURRENT_DATE");
    QTest::mouseClick(notNull, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(notNull->isChecked());
    // Every change the model can undo, newest first: NOT NULL, the default, the change before.
    const QStringList changes = undoNames(-1);
    ASSERT_EQ(changes.size(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return (transactions()->entryNames()) == (changes); }));
    screenshot("transactions-default-and-not-null");

    // The first Undo takes NOT NULL back, and its entry goes; the default stays listed.
    ASSERT_TRUE(frame().commands().run(shell::command::editUndo));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (transactions()->entryNames()) == (changes.mid(1)); }));
    EXPECT_FALSE(notNull->isChecked());
    ASSERT_TRUE(frame().commands().run(shell::command::editRedo));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (transactions()->entryNames()) == (changes); }));
}

}  // namespace
}  // namespace qm::program
