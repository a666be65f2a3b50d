// Transactions Summary lists what the recorded history changed: the tables
// deleted, created and modified, with a modified value before and after.

#include <QTreeWidget>

#include "dialogs/transactions_summary_dialog.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class TransactionsSummaryTest : public WindowTest {
protected:
    static QStringList texts(const QTreeWidgetItem* item) {
        QStringList out;
        for (int i = 0; i < item->childCount(); ++i) out << item->child(i)->text(0);
        return out;
    }
    static const QTreeWidgetItem* childNamed(const QTreeWidgetItem* item, const QString& text) {
        for (int i = 0; i < item->childCount(); ++i)
            if (item->child(i)->text(0) == text) return item->child(i);
        return nullptr;
    }
    // The tree after ORDERS was renamed PURCHASES, INVOICE made and PRODUCT deleted.
    static void checkSummaryTree(const QTreeWidget& tree) {
        ASSERT_EQ(tree.topLevelItemCount(), 3);
        const QTreeWidgetItem* deleted = tree.topLevelItem(0);
        const QTreeWidgetItem* created = tree.topLevelItem(1);
        const QTreeWidgetItem* modified = tree.topLevelItem(2);
        EXPECT_EQ(deleted->text(0), "DELETED ITEMS");
        EXPECT_EQ(created->text(0), "CREATED ITEMS");
        EXPECT_EQ(modified->text(0), "MODIFIED ITEMS");
        // The tables, beside the symbols that went and came with them.
        EXPECT_TRUE(texts(deleted).contains("Table : PRODUCT")) << texts(deleted).join('\n').toStdString();
        EXPECT_TRUE(created->isExpanded());
        // A created table lists its values, its name among them.
        const QTreeWidgetItem* invoice = childNamed(created, "Table : INVOICE");
        ASSERT_NE(invoice, nullptr) << texts(created).join('\n').toStdString();
        const QTreeWidgetItem* properties = childNamed(invoice, "PROPERTIES");
        ASSERT_NE(properties, nullptr);
        EXPECT_TRUE(texts(properties).contains("Name : INVOICE")) << texts(properties).join('\n').toStdString();
        // The renamed table: its name before and after.
        const QTreeWidgetItem* purchases = childNamed(modified, "Table : PURCHASES");
        ASSERT_NE(purchases, nullptr) << texts(modified).join('\n').toStdString();
        const QTreeWidgetItem* changed = childNamed(purchases, "PROPERTIES");
        ASSERT_NE(changed, nullptr);
        EXPECT_TRUE(texts(changed).contains("Name : (ORDERS | PURCHASES)")) << texts(changed).join('\n').toStdString();
    }
};

TEST_F(TransactionsSummaryTest, TheTreeListsDeletedCreatedAndModifiedObjects) {
    start({examplePath("orders-postgresql.nbx")});
    EXPECT_FALSE(frame().commands().isEnabled(command::transactionsSummary)) << "nothing to undo yet";
    opf::model* m = currentModel();
    opf::framework& fw = opf::framework::instance();

    m->begin_transaction("Rename Table");
    ASSERT_TRUE(tableNamed("ORDERS")->set_property(1, opf::string_property("PURCHASES")));
    ASSERT_NE(m->end_transaction(), nullptr);
    m->begin_transaction("Create Table");
    opf::object* made = fw.create_object(nbx::meta_type::table, m->as_object());
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->set_property(1, opf::string_property("INVOICE")));
    ASSERT_NE(m->end_transaction(), nullptr);
    m->begin_transaction("Delete Table");
    ASSERT_TRUE(fw.delete_object(tableNamed("PRODUCT")));
    ASSERT_NE(m->end_transaction(), nullptr);
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().isEnabled(command::transactionsSummary));

    answerNext([](QDialog& shown) {
        auto& dialog = dynamic_cast<TransactionsSummaryDialog&>(shown);
        EXPECT_EQ(dialog.windowTitle(), "Model Transactions Summary");
        checkSummaryTree(*dialog.tree());
        dialog.resize(640, 520);
        const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
        EXPECT_TRUE(dialog.grab().save(folder + "/transactions-summary.png"));
        return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(frame().commands().run(command::transactionsSummary));
    EXPECT_TRUE(m->can_undo()) << "the summary changes nothing";
    EXPECT_EQ(tableNamed("PRODUCT"), nullptr);
}

TEST_F(TransactionsSummaryTest, WithoutHistoryOnlyTheGroupsShowAndWithoutModelNothing) {
    start({examplePath("orders-postgresql.nbx")});
    const TransactionsSummaryDialog empty(currentModel());
    ASSERT_EQ(empty.tree()->topLevelItemCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(empty.tree()->topLevelItem(i)->childCount(), 0);
        EXPECT_FALSE(empty.tree()->topLevelItem(i)->isExpanded());
    }
    const TransactionsSummaryDialog none(nullptr);
    EXPECT_EQ(none.tree()->topLevelItemCount(), 0);
}

}  // namespace
}  // namespace qm::shell::testing
