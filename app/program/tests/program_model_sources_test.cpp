// Model Sources made in the window: "&Compare with Model..." on a plain file
// with "&Save as Model Source" leaves one for the file when it finishes, and
// "New &Model Source" on the model's item in the Diagrams tree does the same
// and selects it. Saved with the model and opened again, the Model Source is
// offered on "Select Compare Model", and a compare with it brings in what
// its file gained since. While the compare sheet runs, the explorer trees
// follow none of its changes; once it is done they and the diagram show
// what it brought in, the branches the user had open still open.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <QPlainTextEdit>
#include <QAbstractScrollArea>
#include <QMdiSubWindow>
#include <functional>
#include <string>
#include <vector>

#include "compare_tree_rows.h"
#include "explorer/explorer_context_menu.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/library_explorers.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "item_menu_driving.h"
#include "model_compare_options_page.h"
#include "model_compare_sheet.h"
#include "model_source_refresh.h"
#include "model_sources/model_source_compare.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_id_maps.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "program_commands_driving.h"
#include "support/paint_counter.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

constexpr std::uint32_t kFileLocation = 1251;
constexpr std::uint32_t kSourceModelId = 1262;
constexpr std::uint32_t kIdMap = 1274;
constexpr std::uint32_t kSourceAutoRefresh = 1349;
constexpr std::uint32_t kFileKeepsHistory = 1341;

class ProgramModelSourcesTest : public WindowTest {
protected:
    static std::vector<opf::object*> modelSources(const opf::model* m) {
        std::vector<opf::object*> found;
        opf::children_by_type(const_cast<opf::model*>(m)->as_object(), found, nbx::meta_type::model_source);
        return found;
    }
    static opf::object* tableIn(const opf::model* m, const std::string& name) {
        return opf::child_by_name(const_cast<opf::model*>(m)->as_object(), name, nbx::meta_type::table);
    }
    // The top-level rows of the Diagrams tree.
    QStringList diagramsRows() const {
        QTreeView* tree = frame().modelExplorer()->diagramsTree();
        QStringList rows;
        for (int at = 0; at < tree->model()->rowCount(); ++at) rows << tree->model()->index(at, 0).data().toString();
        return rows;
    }
    // The file compared with: the sample as it is, saved beside it, whose
    // model id is its own.
    QString saveComparedFile(const QString& name) {
        const QString path = tempPath(name);
        EXPECT_TRUE(nbx::NBXModel::saveFile(currentModel(), QFile::encodeName(path).toStdString(), false, false));
        return path;
    }
    // The file changed in one transaction by another hand than the window's, and saved.
    static void changeFile(const QString& path, const std::function<void(opf::model&)>& change) {
        opf::model* m = nbx::NBXModel::readModel(QFile::encodeName(path).toStdString());
        ASSERT_NE(m, nullptr);
        m->begin_transaction("Change File");
        change(*m);
        ASSERT_NE(m->end_transaction(), nullptr);
        ASSERT_TRUE(nbx::NBXModel::saveFile(m, QFile::encodeName(path).toStdString(), false, false));
        ASSERT_TRUE(opf::framework::instance().delete_object(m->as_object()));
    }
    // The file gains a table.
    static void addTableToFile(const QString& path, const std::string& table) {
        changeFile(path, [&table](opf::model& m) {
            opf::object* added = opf::framework::instance().create_object(nbx::meta_type::table, m.as_object());
            ASSERT_NE(added, nullptr);
            ASSERT_TRUE(added->set_property(1, opf::string_property(table)));
        });
    }
    static void clickRadio(QRadioButton* radio) {
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2));
    }
    // From the options page, as they come, over "Compare Objects" as it
    // opens, to the compare; false when it does not come.
    static bool passToCompare(wizards::ModelCompareSheet& sheet) {
        if (sheet.currentPage() == sheet.optionsPage()) QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        if (sheet.currentPage() == sheet.instancesPage()) QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
        for (int waited = 0; waited < 600 && sheet.currentPage() != sheet.comparePage(); ++waited) QTest::qWait(50);
        return sheet.currentPage() == sheet.comparePage();
    }
    // From the options page over to the compare, where the target's row of
    // that name is clicked and Update Source brings it in; false (the sheet
    // cancelled) when the compare or the row does not come.
    bool updateSourceWithRow(wizards::ModelCompareSheet& sheet, const QString& name) {
        if (!passToCompare(sheet)) {
            ADD_FAILURE() << "no compare";
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
            return false;
        }
        wizards::ModelComparePage& compare = *sheet.comparePage();
        QTreeWidgetItem* row = wizards::testing::rowThroughGroups(compare.targetTree(), name);
        if (row == nullptr) {
            ADD_FAILURE() << "no row " << name.toStdString() << " on the target's side";
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
            return false;
        }
        compare.targetTree()->scrollToItem(row);
        QTest::mouseClick(compare.targetTree()->viewport(), Qt::LeftButton, {},
                          compare.targetTree()->visualItemRect(row).center());
        QTest::mouseClick(compare.findChild<QAbstractButton*>("updateSource"), Qt::LeftButton);
        return true;
    }
    void shot(QWidget& widget, const QString& name) {
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
        EXPECT_TRUE(widget.grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/" + name + ".png"));
    }
    // "Select Compare Model" on a plain file: the path typed, which enables
    // Next only once it names a file, Tab leaving the edit; "&Save as Model
    // Source" left as it comes (checked) or cleared.
    void chooseFile(wizards::ModelCompareSheet& sheet, const QString& path, bool keepModelSource) {
        wizards::SelectCompareModelPage& page = *sheet.selectPage();
        EXPECT_EQ(sheet.currentPage(), &page);
        EXPECT_TRUE(page.fileChoice()->isChecked());
        EXPECT_FALSE(page.modelSourceChoice()->isChecked());
        EXPECT_TRUE(page.saveAsModelSourceBox()->isVisible());
        EXPECT_TRUE(page.saveAsModelSourceBox()->isChecked()) << "kept unless the user says otherwise";
        EXPECT_FALSE(sheet.nextButton()->isEnabled()) << "no file chosen yet";
        page.fileEdit()->setFocus();
        QTest::keyClicks(page.fileEdit(), path.left(path.size() - 1));
        EXPECT_FALSE(sheet.nextButton()->isEnabled()) << "no such file";
        QTest::keyClicks(page.fileEdit(), path.right(1));
        QTest::keyClick(page.fileEdit(), Qt::Key_Tab);
        EXPECT_TRUE(sheet.nextButton()->isEnabled());
        if (!keepModelSource) QTest::mouseClick(page.saveAsModelSourceBox(), Qt::LeftButton, {}, QPoint(8, 8));
        shot(sheet, keepModelSource ? "select-compare-model-file" : "select-compare-model-file-unsaved");
        QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
    }
    // Answers the next compare sheet: the file chosen under "&File" with
    // "&Save as Model Source" as it comes, over the options and objects to
    // the compare, then Finish (or Cancel); `reached` tells whether the
    // compare came.
    void answerWithFile(const QString& path, bool& reached, bool finish = true) {
        answerNext([this, path, &reached, finish](QDialog& dialog) {
            auto* sheet = dynamic_cast<wizards::ModelCompareSheet*>(&dialog);
            EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
            if (sheet == nullptr) return dialog.result();
            chooseFile(*sheet, path, true);
            reached = passToCompare(*sheet);
            QTest::mouseClick(finish ? sheet->finishButton() : sheet->cancelButton(), Qt::LeftButton);
            return dialog.result();
        });
    }
};

// "&Compare with Model..." with a plain file: with "&Save as Model Source"
// cleared Finish leaves nothing; checked, Finish leaves one Model Source,
// named after the file, beside the model in the Diagrams tree. Saved and
// opened again, "Select Compare Model" offers it; chosen, the compare reads
// its file, which gained INVOICE since, and Update Source brings the table
// in, the pair recorded in the Model Source.
TEST_F(ProgramModelSourcesTest, ACompareWithAFileSavedAsModelSourceKeepsItThroughSaveAndReopenAndRefreshesFromIt) {
    const QString modelPath = examplePath("orders-postgresql.nbx");
    start({modelPath});
    const QString compared = saveComparedFile("orders-copy.nbx");
    ASSERT_TRUE(modelSources(currentModel()).empty());

    struct Case {
        const char* what;
        bool keep;
        std::size_t sourcesAfter;
    };
    for (const Case& c : {Case{"save as model source cleared", false, 0}, Case{"save as model source kept", true, 1}}) {
        SCOPED_TRACE(c.what);
        bool finished = false;
        answerNext([&](QDialog& dialog) {
            auto* sheet = dynamic_cast<wizards::ModelCompareSheet*>(&dialog);
            EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
            if (sheet == nullptr) return dialog.result();
            EXPECT_EQ(sheet->windowTitle(), "Create Model Source - Select Compare Model");
            // A model without Model Sources offers none.
            EXPECT_FALSE(sheet->selectPage()->modelSourceChoice()->isEnabled());
            chooseFile(*sheet, compared, c.keep);
            finished = passToCompare(*sheet);
            EXPECT_TRUE(finished);
            QTest::mouseClick(sheet->finishButton(), Qt::LeftButton);
            return dialog.result();
        });
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(shell::command::compareWithModel));
        ASSERT_TRUE(finished);
        EXPECT_EQ(modelSources(currentModel()).size(), c.sourcesAfter);
    }
    opf::object* link = modelSources(currentModel()).front();
    EXPECT_EQ(opf::object_name(link), "orders-copy");
    EXPECT_EQ(nbx::NBXObject::stringProp(link, kFileLocation), QFileInfo(compared).absoluteFilePath().toStdString());
    EXPECT_EQ(lastUndoName(), "Save Model Source Compare Info");
    EXPECT_TRUE(diagramsRows().contains("orders-copy")) << diagramsRows().join(", ").toStdString();
    // Undo takes the record and then the Model Source; redo brings both back.
    currentModel()->undo();
    EXPECT_EQ(lastUndoName(), "Create Model Source");
    currentModel()->undo();
    EXPECT_TRUE(modelSources(currentModel()).empty());
    EXPECT_FALSE(diagramsRows().contains("orders-copy"));
    currentModel()->redo();
    currentModel()->redo();
    ASSERT_EQ(modelSources(currentModel()).size(), 1u);
    EXPECT_TRUE(diagramsRows().contains("orders-copy"));

    ASSERT_TRUE(frame().saveModel());
    ASSERT_TRUE(frame().commands().run(shell::command::fileClose));
    ASSERT_NO_FATAL_FAILURE(addTableToFile(compared, "INVOICE"));
    opf::model* reopened = frame().openModel(modelPath);
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(modelSources(reopened).size(), 1u);
    link = modelSources(reopened).front();
    EXPECT_EQ(opf::object_name(link), "orders-copy");
    EXPECT_EQ(nbx::NBXObject::stringProp(link, kFileLocation), QFileInfo(compared).absoluteFilePath().toStdString());
    EXPECT_TRUE(link->read_property(kSourceModelId)) << "the file's model named";
    EXPECT_TRUE(diagramsRows().contains("orders-copy")) << diagramsRows().join(", ").toStdString();
    ASSERT_EQ(tableIn(reopened, "INVOICE"), nullptr);

    bool moved = false;
    answerNext([&](QDialog& dialog) {
        auto* sheet = dynamic_cast<wizards::ModelCompareSheet*>(&dialog);
        EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
        if (sheet == nullptr) return dialog.result();
        wizards::SelectCompareModelPage& page = *sheet->selectPage();
        // The page opens on "&File"; the Model Source is there to choose.
        EXPECT_TRUE(page.fileChoice()->isChecked());
        EXPECT_TRUE(page.modelSourceChoice()->isEnabled());
        EXPECT_FALSE(page.modelSourceCombo()->isEnabled());
        clickRadio(page.modelSourceChoice());
        EXPECT_TRUE(page.modelSourceCombo()->isEnabled());
        EXPECT_FALSE(page.fileEdit()->isVisible());
        EXPECT_FALSE(page.saveAsModelSourceBox()->isVisible());
        EXPECT_EQ(page.modelSourceCombo()->currentText(), "orders-copy");
        EXPECT_TRUE(sheet->nextButton()->isEnabled());
        shot(*sheet, "select-compare-model-source");
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        EXPECT_EQ(sheet->modelSource(), link);
        // The file's new table.
        if (!updateSourceWithRow(*sheet, "INVOICE")) return dialog.result();
        moved = tableIn(reopened, "INVOICE") != nullptr;
        shot(*sheet, "compare-with-saved-model-source");
        QTest::mouseClick(sheet->finishButton(), Qt::LeftButton);
        return dialog.result();
    });
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().run(shell::command::compareWithModel));
    EXPECT_TRUE(moved);
    opf::object* invoice = tableIn(reopened, "INVOICE");
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(modelSources(reopened).size(), 1u) << "the Model Source chosen makes no other";
    EXPECT_EQ(lastUndoName(), "Save Model Source Compare Info");
    std::vector<std::uint32_t> paired;
    nbx::NBXModelToModelCompare::find(shell::storedIdMap(link, kIdMap), invoice->id(), paired);
    EXPECT_EQ(paired.size(), 1u) << "the new table's pair recorded";
}

// A Model Source kept by "&Compare with Model..." for a plain file, with
// "Auto Refresh" set as its page's check box sets it: saved, and opened again
// after its file (which keeps its changes) gained INVOICE, the model is
// refreshed from the file as it opens, through the Model Source's default
// compare filter, and INVOICE stands in the model.
TEST_F(ProgramModelSourcesTest, AModelSourceKeptForAFileRefreshesTheModelWhenItOpensAfterTheFileChanged) {
    const QString modelPath = examplePath("orders-postgresql.nbx");
    start({modelPath});
    const QString compared = saveComparedFile("orders-refreshed.nbx");
    // The file keeps its changes with it, as "Save Undo Stack" of the
    // options asks: a refresh replays them.
    ASSERT_NO_FATAL_FAILURE(changeFile(compared, [](opf::model& m) {
        ASSERT_TRUE(m.as_object()->set_property(kFileKeepsHistory, opf::bool_property(true)));
    }));
    bool finished = false;
    answerWithFile(compared, finished);
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().run(shell::command::compareWithModel));
    ASSERT_TRUE(finished);
    ASSERT_EQ(modelSources(currentModel()).size(), 1u);
    opf::object* link = modelSources(currentModel()).front();
    // The filter the compare went by is the Model Source's own default.
    const opf::object* filter = nullptr;
    for (opf::object* child : link->children())
        if (filter == nullptr && child->type() == nbx::meta_type::model_compare_filter) filter = child;
    ASSERT_NE(filter, nullptr) << "the Model Source has a default compare filter";
    currentModel()->begin_transaction("Auto Refresh");
    ASSERT_TRUE(link->set_property(kSourceAutoRefresh, opf::bool_property(true)));
    ASSERT_NE(currentModel()->end_transaction(), nullptr);
    ASSERT_TRUE(frame().saveModel());
    ASSERT_TRUE(frame().commands().run(shell::command::fileClose));
    ASSERT_NO_FATAL_FAILURE(addTableToFile(compared, "INVOICE"));

    QString log;
    bool refreshed = false;
    answerNext([&](QDialog& dialog) {
        auto* refresh = dynamic_cast<wizards::RefreshModelSourceProgressPage*>(&dialog);
        EXPECT_NE(refresh, nullptr) << dialog.metaObject()->className();
        if (refresh == nullptr) return dialog.result();
        for (int waited = 0; waited < 600 && !refresh->finished(); ++waited) QTest::qWait(20);
        log = refresh->logBox()->toPlainText();
        refreshed = refresh->okButton()->isEnabled();
        shot(*refresh, "model-source-auto-refresh-of-file");
        QTest::mouseClick(refreshed ? refresh->okButton() : refresh->cancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    opf::model* reopened = frame().openModel(modelPath);
    ASSERT_NE(reopened, nullptr);
    EXPECT_TRUE(refreshed) << log.toStdString();
    EXPECT_NE(tableIn(reopened, "INVOICE"), nullptr) << log.toStdString();
}

using qm::testing::PaintCounter;

// "&Compare with Model..." whose Update Source brings the file's INVOICE
// into the model: while the sheet is open the five explorer trees hold
// still (the Table branch shows no INVOICE, the trees let go of the model
// and a still of each shows what it showed); once the
// sheet is done INVOICE stands under Table, which is still open with the
// table the user had selected, and the diagram window is drawn again.
TEST_F(ProgramModelSourcesTest, TheExplorerTreesHoldStillWhileACompareMergesAndShowItsResultAfterwards) {
    start({examplePath("orders-postgresql.nbx")});
    const QString compared = saveComparedFile("orders-gaining.nbx");
    ASSERT_NO_FATAL_FAILURE(addTableToFile(compared, "INVOICE"));
    ASSERT_NE(openSomeDiagram(frame()), nullptr);
    QMdiSubWindow* diagram = frame().activeDiagramWindow();
    ASSERT_NE(diagram, nullptr);
    QAbstractScrollArea* canvas = diagram->findChild<QAbstractScrollArea*>();
    ASSERT_NE(canvas, nullptr);
    auto* painted = new PaintCounter(canvas->viewport());

    const QStringList tablesBefore = categoryRows("Table");
    ASSERT_FALSE(tablesBefore.isEmpty());
    ASSERT_FALSE(tablesBefore.contains("INVOICE"));
    const QString selected = tablesBefore.front();
    clickObjectRow("Table", selected);
    ASSERT_EQ(selectedName(), selected.toStdString());
    QTreeView* objects = frame().modelExplorer()->objectsTree();
    const auto tablesItem = [objects] {
        for (int row = 0; row < objects->model()->rowCount(); ++row)
            if (objects->model()->index(row, 0).data().toString() == "Table") return objects->model()->index(row, 0);
        return QModelIndex();
    };
    ASSERT_TRUE(objects->isExpanded(tablesItem()));
    const std::vector<QTreeView*> trees{frame().modelExplorer()->diagramsTree(), objects,
                                        frame().templateExplorer()->templatesTree(),
                                        frame().templateExplorer()->graphicTemplatesTree(),
                                        frame().scriptExplorer()->scriptsTree()};

    bool moved = false;
    answerNext([&](QDialog& dialog) {
        auto* sheet = dynamic_cast<wizards::ModelCompareSheet*>(&dialog);
        EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
        if (sheet == nullptr) return dialog.result();
        EXPECT_TRUE(frame().treesBusy());
        chooseFile(*sheet, compared, false);
        if (!updateSourceWithRow(*sheet, "INVOICE")) return dialog.result();
        moved = tableIn(currentModel(), "INVOICE") != nullptr;
        QApplication::processEvents();
        // Held still: no tree shows the model, nothing was made for the
        // table the merge brought in, and what the user saw of each tree
        // on screen stays there.
        for (QTreeView* tree : trees) {
            EXPECT_EQ(static_cast<shell::ExplorerTreeModel*>(tree->model())->model(), nullptr)
                << tree->objectName().toStdString();
            const auto* still = tree->findChild<QLabel*>("heldTreeStill");
            if (tree->isVisible()) {
                EXPECT_TRUE(still != nullptr && still->isVisible() && !still->pixmap().isNull() &&
                            still->geometry() == tree->rect())
                    << tree->objectName().toStdString();
            }
        }
        EXPECT_FALSE(categoryRows("Table").contains("INVOICE"));
        shot(frame(), "explorer-held-during-compare-merge");
        EXPECT_EQ(selectedName(), selected.toStdString()) << "the selection is left as it was";
        painted->paints = 0;
        QTest::mouseClick(sheet->finishButton(), Qt::LeftButton);
        return dialog.result();
    });
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().run(shell::command::compareWithModel));
    ASSERT_TRUE(moved);
    EXPECT_FALSE(frame().treesBusy());
    for (QTreeView* tree : trees) {
        EXPECT_EQ(static_cast<shell::ExplorerTreeModel*>(tree->model())->model(), currentModel())
            << tree->objectName().toStdString();
        EXPECT_EQ(tree->findChild<QLabel*>("heldTreeStill"), nullptr) << tree->objectName().toStdString();
    }
    EXPECT_TRUE(objects->isExpanded(tablesItem())) << "the branch the user had open";
    EXPECT_TRUE(categoryRows("Table").contains("INVOICE")) << categoryRows("Table").join(", ").toStdString();
    EXPECT_EQ(categoryRows("Table").size(), tablesBefore.size() + 1);
    const QModelIndexList chosen = objects->selectionModel()->selectedIndexes();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.front().data().toString(), selected);
    EXPECT_GT(painted->paints, 0) << "the diagram is drawn again";
    EXPECT_GT(frame().modelExplorer()->diagramsTree()->model()->rowCount(), 0);
    shot(frame(), "explorer-after-compare-merge");
}

// "New &Model Source" on the model's item of the Diagrams tree, and "Create
// &Model Source" of the explorer's own menu, run the compare with a file;
// the Model Source it leaves is selected in the tree. Cancel makes none.
TEST_F(ProgramModelSourcesTest, NewModelSourceInTheDiagramsTreeMakesOneForTheFileAndSelectsIt) {
    start({examplePath("orders-postgresql.nbx")});
    const QString compared = saveComparedFile("orders-other.nbx");
    QTreeView* tree = frame().modelExplorer()->diagramsTree();
    const QModelIndex modelItem = tree->model()->index(0, 0);
    ASSERT_TRUE(modelItem.isValid());

    // Cancelled on the compare: nothing is made, nothing selected.
    bool finished = false;
    answerWithFile(compared, finished, false);
    explorer::testing::ItemMenu menu = explorer::testing::openItemMenu(tree, modelItem, "New &Model Source", true);
    EXPECT_EQ(menu.entries.mid(0, 2).join(", ").toStdString(), "&New Model Subset, New &Model Source");
    ASSERT_TRUE(menu.chosen);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(modelSources(currentModel()).empty());

    finished = false;
    answerWithFile(compared, finished);
    menu = explorer::testing::openItemMenu(tree, tree->model()->index(0, 0), "New &Model Source");
    ASSERT_TRUE(menu.chosen);
    ASSERT_TRUE(finished);
    ASSERT_EQ(modelSources(currentModel()).size(), 1u);
    const opf::object* link = modelSources(currentModel()).front();
    EXPECT_EQ(opf::object_name(link), "orders-other");
    EXPECT_EQ(selectedName(), "orders-other");
    for (int waited = 0; waited < 100 && tree->currentIndex().data().toString() != "orders-other"; ++waited)
        QTest::qWait(20);
    EXPECT_EQ(tree->currentIndex().data().toString(), "orders-other");
    EXPECT_TRUE(tree->selectionModel()->isSelected(tree->currentIndex()));
    shot(frame(), "new-model-source-selected");

    // The explorer's own menu of the Diagrams tree offers the same.
    std::unique_ptr<QMenu> own = frame().modelExplorer()->contextMenu()->buildMenu(tree);
    ASSERT_NE(own, nullptr);
    QAction* create = nullptr;
    for (QAction* action : own->actions())
        if (action->text() == "Create &Model Source") create = action;
    ASSERT_NE(create, nullptr);
    EXPECT_TRUE(create->isEnabled());
    finished = false;
    answerWithFile(compared, finished);
    frame().modelExplorer()->contextMenu()->run(shell::explorer_command::createModelSource);
    ASSERT_TRUE(finished);
    EXPECT_EQ(modelSources(currentModel()).size(), 2u);
    EXPECT_EQ(selectedName(), "orders-other");
    ASSERT_EQ(frame().observedSelection().size(), 1u);
    EXPECT_NE(frame().observedSelection().front(), link) << "the new one is selected";
}

}  // namespace
}  // namespace qm::program
