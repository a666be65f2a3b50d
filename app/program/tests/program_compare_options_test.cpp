// "&Compare with Model..." with every part the program installs: the compare
// options page's type tree decides what the compare looks at. With every
// type the model subset's changed lists show as a difference; limited to
// tables and their columns only the tables' differences are left.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <string>

#include "compare_rows.h"
#include "compare_tree_rows.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "model_compare_options_page.h"
#include "model_compare_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "support/window_fixture.h"
#include "types_tree.h"
#include "wizard_answers.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;
using wizards::CompareItemKind;
using wizards::ModelCompareSheet;

opf::object* createNamed(std::uint32_t type, opf::object* owner, const std::string& name) {
    opf::object* made = opf::framework::instance().create_object(type, owner);
    EXPECT_NE(made, nullptr);
    if (made != nullptr) {
        EXPECT_TRUE(made->set_property(1, opf::string_property(name)));
    }
    return made;
}

// The compare page's top-level type groups and the rows they hold as "kind source|target", sorted.
QStringList differenceRows(const ModelCompareSheet& sheet) {
    const wizards::ModelComparePage& page = *sheet.comparePage();
    QStringList rows;
    for (int at = 0; at < page.sourceTree()->topLevelItemCount(); ++at) {
        QTreeWidgetItem* group = page.sourceTree()->topLevelItem(at);
        const bool typeGroup =
            page.items()[wizards::CompareTree::rowOf(group)].kind == wizards::CompareItemKind::TypeGroup;
        rows << QString(typeGroup ? "group " : "other ") + group->text(0) + '|' +
                    page.targetTree()->topLevelItem(at)->text(0);
    }
    for (QTreeWidgetItem* item : wizards::testing::rowsThroughGroups(page.sourceTree())) {
        const int row = wizards::CompareTree::rowOf(item);
        const char* kinds[] = {"pair", "source", "target", "property"};
        const auto kind = static_cast<std::size_t>(page.items()[row].kind);
        QTreeWidgetItem* facing = wizards::testing::facingRow(item, page.targetTree());
        rows << QString(kind < std::size(kinds) ? kinds[kind] : "other") + ' ' + item->text(0) + '|' +
                    (facing != nullptr ? facing->text(0) : "(none)");
    }
    rows.sort();
    return rows;
}

class ProgramCompareOptionsTest : public WindowTest {};

TEST_F(ProgramCompareOptionsTest, ACompareLimitedToTablesAndColumnsShowsOnlyTheirDifferences) {
    start({examplePath("orders-postgresql.nbx")});
    opf::model* m = currentModel();
    m->begin_transaction("Add Tables");
    createNamed(nbx::meta_type::column, createNamed(nbx::meta_type::table, m->as_object(), "KEPT"), "ID");
    createNamed(nbx::meta_type::column, createNamed(nbx::meta_type::table, m->as_object(), "GONE"), "ID");
    ASSERT_NE(m->end_transaction(), nullptr);
    const QString compared = tempPath("before-edits.nbx");
    ASSERT_TRUE(nbx::NBXModel::saveFile(m, QFile::encodeName(compared).toStdString(), false, false));
    m->begin_transaction("Edit Tables");
    createNamed(nbx::meta_type::column, createNamed(nbx::meta_type::table, m->as_object(), "NEWT"), "ID");
    ASSERT_TRUE(opf::framework::instance().delete_object(tableNamed("GONE")));
    createNamed(nbx::meta_type::column, tableNamed("KEPT"), "EXTRA");
    ASSERT_NE(m->end_transaction(), nullptr);

    // The open model (the source, left) holds NEWT alone, the compared file (the target) GONE.
    const QStringList tableRows = {"group Table|Table", "pair KEPT|KEPT", "source NEWT|- - - -", "target - - - -|GONE"};
    struct Case {
        const char* what;
        bool limit;
        QStringList rows;
    };
    QStringList everything = tableRows;
    everything << "group Model Subset|Model Subset"
               << "pair Model Subset 1|Model Subset 1";
    everything.sort();
    const std::vector<Case> cases = {
        {"every type", false, everything},
        {"tables and columns", true, tableRows},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool reached = false;
        answerNext([&](QDialog& dialog) {
            auto* sheet = dynamic_cast<ModelCompareSheet*>(&dialog);
            EXPECT_NE(sheet, nullptr);
            if (sheet == nullptr) return dialog.result();
            QTest::keyClicks(sheet->selectPage()->fileEdit(), compared);
            QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            EXPECT_EQ(sheet->currentPage(), sheet->optionsPage());
            wizards::CnubixDBTypesTree* tree = sheet->optionsPage()->typesTree();
            QTreeWidgetItem* root = tree->topLevelItem(0);
            if (c.limit) {
                // Nothing, then the tables' columns (which checks the tables).
                shell::testing::toggleTreeItem(tree, root);
                shell::testing::toggleTreeItem(tree, tree->itemAt({root->text(0), "Table", "Column"}));
                EXPECT_TRUE(tree->isChecked(tree->itemAt({root->text(0), "Table"})));
                QApplication::processEvents();
                EXPECT_TRUE(
                    sheet->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/program-compare-options-tables.png"));
            } else {
                // The stored choice of the case before: everything again.
                if (tree->isChecked(root)) shell::testing::toggleTreeItem(tree, root);
                shell::testing::toggleTreeItem(tree, root);
            }
            QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            // "Compare Objects" as it opens: every object of the chosen types.
            EXPECT_EQ(sheet->currentPage(), sheet->instancesPage());
            if (sheet->currentPage() == sheet->instancesPage()) QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            for (int waited = 0; waited < 600 && sheet->currentPage() != sheet->comparePage(); ++waited)
                QTest::qWait(50);
            EXPECT_EQ(sheet->currentPage(), sheet->comparePage());
            if (sheet->currentPage() == sheet->comparePage()) {
                reached = true;
                EXPECT_EQ(differenceRows(*sheet), c.rows);
                QApplication::processEvents();
                EXPECT_TRUE(sheet->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/program-compare-" +
                                               QString(c.limit ? "tables" : "everything") + ".png"));
            }
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            return dialog.result();
        });
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(shell::command::compareWithModel));
        EXPECT_TRUE(reached);
    }
}

}  // namespace
}  // namespace qm::program
