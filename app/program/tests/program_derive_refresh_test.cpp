// Derive and refresh with every part the program installs: "&Derive New
// Model..." makes a MySQL model of the PostgreSQL sample, the sample gains a
// table, and the derived model, opened with "Auto Refresh" on its Model
// Source, shows that table on its diagram. Single tables picked on "Compare
// Objects" are all that a compare with a model shows and all that a
// derive takes.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "application/model_files.h"
#include "application/nubix_singleton.h"
#include "compare_tree_rows.h"
#include "core/canvas_model.h"
#include "diagram_view.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "instances_tree.h"
#include "model_compare_options_page.h"
#include "model_compare_sheet.h"
#include "model_source_refresh.h"
#include "model_sources/model_source_compare.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_compare_filter.h"
#include "nbx/model_id_maps.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "support/window_fixture.h"
#include "wizard_answers.h"

namespace qm::program {
namespace {

using shell::testing::WindowTest;

constexpr std::uint32_t kSaveUndoStack = 1341;
constexpr std::uint32_t kAutoRefresh = 1349;

class ProgramDeriveRefreshTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        shell::useInstanceStarter({[this](const QString&, const QStringList& arguments) {
                                       started.push_back(arguments);
                                       return true;
                                   },
                                   [](int) {}});
    }
    void TearDown() override {
        shell::useInstanceStarter({});
        WindowTest::TearDown();
    }
    // The tables the active diagram window shows as boxes, by name.
    QStringList boxesShown() const {
        QMdiSubWindow* window = frame().mdiArea()->activeSubWindow();
        if (window == nullptr) window = frame().mdiArea()->currentSubWindow();
        auto* view = window != nullptr ? qobject_cast<diagram::CnubixView*>(window->widget()) : nullptr;
        QStringList names;
        if (view == nullptr) return names;
        view->viewport()->repaint();
        for (QGraphicsItem* item : view->canvas().components())
            if (const opf::object* o =
                    nbx::diagrams::NBXDiagramFigures::modelObject(view->canvas().drawableForComponent(item));
                o != nullptr && o->type() == nbx::meta_type::table)
                names << QString::fromStdString(opf::object_name(o));
        return names;
    }

    // New tables, each with a column "ID", in one change of the current model.
    void addTables(const std::vector<std::string>& names) {
        opf::model* m = currentModel();
        m->begin_transaction("Add Tables");
        for (const std::string& name : names) {
            opf::object* t = opf::framework::instance().create_object(nbx::meta_type::table, m->as_object());
            ASSERT_NE(t, nullptr);
            ASSERT_TRUE(t->set_property(1, opf::string_property(name)));
            opf::object* c = opf::framework::instance().create_object(nbx::meta_type::column, t);
            ASSERT_NE(c, nullptr);
            ASSERT_TRUE(c->set_property(1, opf::string_property("ID")));
        }
        ASSERT_NE(m->end_transaction(), nullptr);
    }
    // Derives a MySQL model of the PostgreSQL sample, which keeps its
    // history, into `derivedPath`; the sample stays the current model.
    void deriveMySqlModel(const QString& derivedPath) {
        opf::model* source = currentModel();
        source->begin_transaction("Keep History");
        ASSERT_TRUE(source->as_object()->set_property(kSaveUndoStack, opf::bool_property(true)));
        ASSERT_NE(source->end_transaction(), nullptr);
        ASSERT_TRUE(frame().saveModel());
        answerNext(shell::testing::deriveFor("MySQL"));
        answerNext(shell::testing::chooseFile(derivedPath));
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(shell::command::deriveNewModel));
        ASSERT_EQ(started.size(), 1u);
    }
    // The table "INVOICE" added to the current model, which is saved.
    void addInvoiceAndSave() {
        opf::model* m = currentModel();
        m->begin_transaction("Add Table");
        opf::object* added = opf::framework::instance().create_object(nbx::meta_type::table, m->as_object());
        ASSERT_NE(added, nullptr);
        ASSERT_TRUE(added->set_property(1, opf::string_property("INVOICE")));
        ASSERT_NE(m->end_transaction(), nullptr);
        ASSERT_TRUE(frame().saveModel());
    }
    // Answers the next refresh dialog: waits for it to end and closes it,
    // noting whether it ended well.
    void answerRefresh(bool& refreshed) {
        answerNext([&refreshed](QDialog& dialog) {
            auto* refresh = dynamic_cast<wizards::RefreshModelSourceProgressPage*>(&dialog);
            EXPECT_NE(refresh, nullptr) << dialog.metaObject()->className();
            if (refresh == nullptr) return dialog.result();
            for (int waited = 0; waited < 600 && !refresh->finished(); ++waited) QTest::qWait(20);
            refreshed = refresh->okButton()->isEnabled();
            QTest::mouseClick(refresh->okButton(), Qt::LeftButton);
            return dialog.result();
        });
    }
    // On "Compare Objects": nothing but the named tables.
    static void pickTablesOnly(wizards::CnubixModelInstanceFiltersPage& page, const QStringList& names) {
        QTest::mouseClick(page.clearAllButton(), Qt::LeftButton);
        wizards::CnubixDatabaseInstancesTree& tree = *page.tree();
        QTreeWidgetItem* tables = tree.typeItem(nbx::meta_type::table);
        ASSERT_NE(tables, nullptr);
        tree.expandItem(tables);
        for (const QString& name : names) shell::testing::clickCheckBox(tree, shell::testing::childRow(tables, name));
        EXPECT_EQ(tables->checkState(0), Qt::PartiallyChecked);
    }
    // The sample derived into a MySQL model, the sample then given the table
    // INVOICE and saved, the derived model opened with its Model Source's
    // page showing.
    struct DerivedSource {
        opf::model* model = nullptr;
        opf::object* link = nullptr;
        pages::CnubixPropPage* page = nullptr;
    };
    void openDerivedModelSourcePage(DerivedSource& out) {
        const QString derivedPath = tempPath("orders-mysql.nbx");
        ASSERT_NO_FATAL_FAILURE(deriveMySqlModel(derivedPath));
        ASSERT_NO_FATAL_FAILURE(addInvoiceAndSave());
        out.model = frame().openModel(derivedPath);
        ASSERT_NE(out.model, nullptr);
        out.link = onlyModelSource(out.model);
        ASSERT_NE(out.link, nullptr);
        out.page = showModelSourcePage(out.link);
        ASSERT_NE(out.page, nullptr);
    }
    // The Model Source clicked in the Diagrams tree, its page in the
    // property browser; null when it does not come up.
    pages::CnubixPropPage* showModelSourcePage(const opf::object* link) {
        QTreeView* tree = frame().modelExplorer()->diagramsTree();
        QModelIndex row;
        for (int at = 0; at < tree->model()->rowCount() && !row.isValid(); ++at)
            if (tree->model()->index(at, 0).data().toString() == QString::fromStdString(opf::object_name(link)))
                row = tree->model()->index(at, 0);
        EXPECT_TRUE(row.isValid()) << "the Model Source beside the model's item";
        if (!row.isValid()) return nullptr;
        tree->scrollTo(row);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
        QApplication::processEvents();
        auto* bar = dynamic_cast<pages::CnubixPropEditControlBar*>(frame().propertyBrowser());
        EXPECT_NE(bar, nullptr);
        if (bar == nullptr || !bar->sheet()->activatePage(1792)) return nullptr;
        QApplication::processEvents();
        pages::CnubixPropPage* page = bar->sheet()->activePage();
        EXPECT_TRUE(page != nullptr && page->containsObject(link));
        return page;
    }
    static std::set<std::string> tableNames(const opf::model* m) {
        std::vector<opf::object*> tables;
        opf::children_by_type(const_cast<opf::model*>(m)->as_object(), tables, nbx::meta_type::table);
        std::set<std::string> names;
        for (const opf::object* t : tables) names.insert(opf::object_name(t));
        return names;
    }
    static opf::object* onlyModelSource(const opf::model* m) {
        std::vector<opf::object*> links;
        opf::children_by_type(const_cast<opf::model*>(m)->as_object(), links, nbx::meta_type::model_source);
        EXPECT_EQ(links.size(), 1u);
        return links.empty() ? nullptr : links.front();
    }
    static opf::object* tableIn(const opf::model* m, const std::string& name) {
        return opf::child_by_name(const_cast<opf::model*>(m)->as_object(), name, nbx::meta_type::table);
    }

    std::vector<QStringList> started;
};

TEST_F(ProgramDeriveRefreshTest, ACompareWithTwoTablesPickedShowsTheirDifferencesAlone) {
    start({examplePath("orders-postgresql.nbx")});
    const std::vector<std::string> names{"S1", "S2", "S3", "S4", "S5", "S6"};
    addTables(names);
    const QString version = tempPath("saved-version.nbx");
    ASSERT_TRUE(nbx::NBXModel::saveFile(currentModel(), QFile::encodeName(version).toStdString(), false, false));
    // Every one of them differs from the saved version.
    opf::model* m = currentModel();
    m->begin_transaction("Extend Tables");
    for (const std::string& name : names) {
        opf::object* c = opf::framework::instance().create_object(nbx::meta_type::column, tableNamed(name));
        ASSERT_NE(c, nullptr);
        ASSERT_TRUE(c->set_property(1, opf::string_property("EXTRA")));
    }
    ASSERT_NE(m->end_transaction(), nullptr);

    QStringList sourceRows;
    QStringList targetRows;
    answerNext([&](QDialog& dialog) {
        auto* sheet = dynamic_cast<wizards::ModelCompareSheet*>(&dialog);
        EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
        if (sheet == nullptr) return dialog.result();
        QTest::keyClicks(sheet->selectPage()->fileEdit(), version);
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        // The compare options as they come: every type.
        EXPECT_EQ(sheet->currentPage(), sheet->optionsPage());
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        EXPECT_EQ(sheet->currentPage(), sheet->instancesPage());
        if (sheet->currentPage() == sheet->instancesPage()) pickTablesOnly(*sheet->instancesPage(), {"S2", "S5"});
        QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
        for (int waited = 0; waited < 600 && sheet->currentPage() != sheet->comparePage(); ++waited) QTest::qWait(50);
        EXPECT_EQ(sheet->currentPage(), sheet->comparePage());
        const wizards::ModelComparePage& page = *sheet->comparePage();
        for (QTreeWidgetItem* row : wizards::testing::rowsThroughGroups(page.sourceTree())) {
            sourceRows << row->text(0);
            targetRows << wizards::testing::facingRow(row, page.targetTree())->text(0);
        }
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
        EXPECT_TRUE(sheet->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/program-compare-two-tables.png"));
        QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        return dialog.result();
    });
    frame().commands().updateStates();
    ASSERT_TRUE(frame().commands().run(shell::command::compareWithModel));
    sourceRows.sort();
    targetRows.sort();
    EXPECT_EQ(sourceRows, QStringList({"S2", "S5"}));
    EXPECT_EQ(targetRows, QStringList({"S2", "S5"}));
}

// Each derive takes the two tables picked and no other object of the
// sample; its Model Source pairs the picked tables of the two models and
// its compare filter remembers the choice.
TEST_F(ProgramDeriveRefreshTest, ADeriveOfTwoPickedTablesTakesThoseAloneAndPairsThem) {
    struct Case {
        const char* what;
        const char* database;  // a physical kind by its name's start; null: Logical
        bool linkInOpenModel;  // towards the abstract level
    };
    const Case cases[] = {
        {"PostgreSQL to MySQL", "MySQL", false},
        {"PostgreSQL to PostgreSQL", "PostgreSQL", false},
        {"physical to logical", nullptr, true},
    };
    start({examplePath("orders-postgresql.nbx")});
    addTables({"KEEP_A", "KEEP_B", "DROP_C"});
    ASSERT_TRUE(frame().saveModel());
    opf::model* open = currentModel();
    const std::set<std::string> openTables = tableNames(open);
    int run = 0;
    // The derive towards the abstract level comes last: it leaves its Model Source in the open model.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t modelsBefore = opf::framework::instance().models().size();
        const QString derivedPath = tempPath(QString("derived-%1.nbx").arg(++run));
        started.clear();
        answerNext([&](QDialog& dialog) {
            auto* sheet = dynamic_cast<wizards::DeriveModelSheet*>(&dialog);
            EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
            if (sheet == nullptr) return dialog.result();
            if (c.database != nullptr) {
                QComboBox* databases = sheet->typePage()->databaseCombo();
                databases->setCurrentIndex(databases->findText(c.database, Qt::MatchStartsWith));
            } else {
                sheet->typePage()->logicalButton()->click();
            }
            QTest::mouseClick(sheet->nextButton(), Qt::LeftButton);
            EXPECT_EQ(sheet->currentPage(), sheet->instancesPage()) << messages().join(" | ").toStdString();
            if (sheet->currentPage() != sheet->instancesPage()) return dialog.result();
            pickTablesOnly(*sheet->instancesPage(), {"KEEP_A", "KEEP_B"});
            QTest::mouseClick(sheet->finishButton(), Qt::LeftButton);
            return dialog.result();
        });
        answerNext(shell::testing::chooseFile(derivedPath));
        frame().commands().updateStates();
        ASSERT_TRUE(frame().commands().run(shell::command::deriveNewModel));
        ASSERT_EQ(started.size(), 1u) << messages().join(" | ").toStdString();
        EXPECT_TRUE(started.front().contains(derivedPath));
        // The derived model lives in its file; a Model Source in the open model keeps both models' snapshots.
        EXPECT_EQ(opf::framework::instance().models().size(), modelsBefore + (c.linkInOpenModel ? 2 : 0));
        EXPECT_EQ(tableNames(open), openTables) << "the open model keeps all";

        opf::model* derived = nbx::NBXModel::readModel(QFile::encodeName(derivedPath).toStdString());
        ASSERT_NE(derived, nullptr);
        EXPECT_EQ(tableNames(derived), std::set<std::string>({"KEEP_A", "KEEP_B"}));
        const opf::model* home = c.linkInOpenModel ? open : derived;
        const opf::model* described = c.linkInOpenModel ? derived : open;
        if (c.linkInOpenModel) {
            std::vector<opf::object*> none;
            opf::children_by_type(derived->as_object(), none, nbx::meta_type::model_source);
            EXPECT_TRUE(none.empty());
        }
        const opf::object* link = onlyModelSource(home);
        ASSERT_NE(link, nullptr);
        // Keyed by the ids of the model the Model Source lives in.
        const shell::ModelSourceIdMap pairs = shell::storedIdMap(link, 1274);
        const shell::ModelSourceIdMap back = shell::storedIdMap(link, 1275);
        for (const std::string name : {"KEEP_A", "KEEP_B"}) {
            const opf::object* own = tableIn(home, name);
            const opf::object* other = tableIn(described, name);
            ASSERT_TRUE(own != nullptr && other != nullptr) << name;
            EXPECT_TRUE(nbx::NBXModelToModelCompare::is_pair(pairs, own->id(), other->id())) << name;
            EXPECT_TRUE(nbx::NBXModelToModelCompare::is_pair(back, other->id(), own->id())) << name;
        }
        if (c.linkInOpenModel) {
            std::string location;
            EXPECT_TRUE(link->get_property_as_string(1251, location));
            EXPECT_EQ(QString::fromStdString(location), derivedPath);
        }
        std::vector<opf::object*> filters;
        opf::children_by_type(link, filters, nbx::meta_type::model_compare_filter);
        ASSERT_EQ(filters.size(), 1u);
        const auto kept = nbx::NBXModelCompareFilter::idMap(filters.front());
        ASSERT_EQ(kept.count(nbx::meta_type::table), 1u);
        std::set<std::string> keptNames;
        for (const std::uint32_t id : kept.at(nbx::meta_type::table))
            keptNames.insert(opf::object_name(open->find_object(id)));
        EXPECT_EQ(keptNames, std::set<std::string>({"KEEP_A", "KEEP_B"}));
        ASSERT_TRUE(opf::framework::instance().delete_object(derived->as_object()));
    }
}

TEST_F(ProgramDeriveRefreshTest, ATableAddedToTheSourceReachesTheDerivedModelsDiagram) {
    start({examplePath("orders-postgresql.nbx")});
    const QString derivedPath = tempPath("orders-mysql.nbx");
    deriveMySqlModel(derivedPath);
    addInvoiceAndSave();
    ASSERT_TRUE(boxesShown().contains("INVOICE")) << boxesShown().join(", ").toStdString();

    // The Model Source's "Auto Refresh", as its page's check box sets it.
    opf::model* derived = nbx::NBXModel::readModel(QFile::encodeName(derivedPath).toStdString());
    ASSERT_NE(derived, nullptr);
    std::vector<opf::object*> links;
    opf::children_by_type(derived->as_object(), links, nbx::meta_type::model_source);
    ASSERT_EQ(links.size(), 1u);
    derived->begin_transaction("Auto Refresh");
    ASSERT_TRUE(links.front()->set_property(kAutoRefresh, opf::bool_property(true)));
    ASSERT_NE(derived->end_transaction(), nullptr);
    ASSERT_TRUE(nbx::NBXModel::saveFile(derived, QFile::encodeName(derivedPath).toStdString(), false, true));
    ASSERT_TRUE(opf::framework::instance().delete_object(derived->as_object()));

    bool refreshed = false;
    answerRefresh(refreshed);
    ASSERT_NE(frame().openModel(derivedPath), nullptr);
    EXPECT_TRUE(refreshed);
    QTest::qWait(100);
    EXPECT_TRUE(boxesShown().contains("INVOICE")) << boxesShown().join(", ").toStdString();
    screenshot("program-refreshed-derived-model");
}

// The derived model's Model Source picked in the Diagrams tree shows its
// page with the file it was derived from; Refresh there brings the table
// the source gained since.
TEST_F(ProgramDeriveRefreshTest, RefreshOnTheModelSourcesPageBringsTheSourcesNewTable) {
    start({examplePath("orders-postgresql.nbx")});
    const QString sourcePath = shell::nubixSingleton::instance().currentPath();
    DerivedSource derived;
    ASSERT_NO_FATAL_FAILURE(openDerivedModelSourcePage(derived));
    EXPECT_FALSE(boxesShown().contains("INVOICE")) << "not refreshed by itself";
    pages::CnubixPropPage* page = derived.page;
    auto* file = qobject_cast<QLabel*>(page->control(2213));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(QFileInfo(file->text()), QFileInfo(sourcePath)) << file->text().toStdString();
    screenshot("program-model-source-page");

    auto* refreshButton = qobject_cast<QPushButton*>(page->control(2479));
    ASSERT_NE(refreshButton, nullptr);
    ASSERT_TRUE(refreshButton->isVisible() && refreshButton->isEnabled());
    bool refreshed = false;
    answerRefresh(refreshed);
    QTest::mouseClick(refreshButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(refreshed);
    EXPECT_NE(tableIn(derived.model, "INVOICE"), nullptr);
    QTest::qWait(100);
    EXPECT_TRUE(boxesShown().contains("INVOICE")) << boxesShown().join(", ").toStdString();
    screenshot("program-model-source-page-refreshed");
}

}  // namespace
}  // namespace qm::program

namespace qm::program {
namespace {

// "&Sync..." on the derived model's Model Source page opens "Compare with
// Model Source" at once on the compare page: the derived model is the
// source (left), the Model Source's file the target (right), and the table
// that file gained since the derive stands on the target side alone; moving
// it into the derived model (Update Source) is one change, Finish asks
// nothing of the unchanged file and records the pair in the Model Source,
// and one undo each takes the record and the table back.
TEST_F(ProgramDeriveRefreshTest, SyncOnTheModelSourcesPageComparesAndMovesTheSourcesNewTable) {
    start({examplePath("orders-postgresql.nbx")});
    DerivedSource opened;
    ASSERT_NO_FATAL_FAILURE(openDerivedModelSourcePage(opened));
    opf::model* derived = opened.model;
    opf::object* link = opened.link;
    ASSERT_EQ(tableIn(derived, "INVOICE"), nullptr);
    auto* sync = qobject_cast<QPushButton*>(opened.page->control(2221));
    ASSERT_NE(sync, nullptr);
    ASSERT_TRUE(sync->isVisible() && sync->isEnabled()) << "the program compares with Model Sources";
    const std::string undoBefore = lastUndoName();

    bool reached = false;
    answerNext([&](QDialog& dialog) {
        auto* sheet = dynamic_cast<wizards::ModelCompareSheet*>(&dialog);
        EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
        if (sheet == nullptr) return dialog.result();
        reached = true;
        for (int waited = 0; waited < 600 && sheet->currentPage() != sheet->comparePage(); ++waited) QTest::qWait(50);
        EXPECT_EQ(sheet->currentPage(), sheet->comparePage());
        EXPECT_EQ(sheet->windowTitle(), "Compare with Model Source - Model Compare");
        EXPECT_EQ(sheet->sourceModel(), derived);
        wizards::ModelComparePage& compare = *sheet->comparePage();
        QTreeWidgetItem* invoice = wizards::testing::rowThroughGroups(compare.targetTree(), "INVOICE");
        EXPECT_NE(invoice, nullptr) << "the file's new table";
        if (invoice == nullptr) {
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            return dialog.result();
        }
        EXPECT_EQ(compare.items()[wizards::CompareTree::rowOf(invoice)].kind, wizards::CompareItemKind::TargetOnly);
        // The tables the derive paired are paired again: none stands alone.
        for (QTreeWidgetItem* item : wizards::testing::rowsThroughGroups(compare.targetTree())) {
            const auto& row = compare.items()[wizards::CompareTree::rowOf(item)];
            if (row.type == nbx::meta_type::table && row.targetText != "INVOICE") {
                EXPECT_EQ(row.kind, wizards::CompareItemKind::Pair) << row.targetText.toStdString();
            }
        }
        // The derive kept both models as they were then: what changed since shows alone.
        auto box = [&](const char* name) {
            auto* b = compare.findChild<QCheckBox*>(name);
            EXPECT_NE(b, nullptr) << name;
            return b;
        };
        auto click = [](QCheckBox* b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2)); };
        auto shownTop = [&] {
            QStringList out;
            for (QTreeWidgetItem* item : wizards::testing::rowsThroughGroups(compare.sourceTree())) {
                const auto& row = compare.items()[wizards::CompareTree::rowOf(item)];
                out << row.sourceText + "|" + row.targetText;
            }
            return out;
        };
        QCheckBox* sourceChanges = box("onlySourceChanges");
        QCheckBox* targetChanges = box("onlyTargetChanges");
        if (sourceChanges == nullptr || targetChanges == nullptr) {
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            return dialog.result();
        }
        EXPECT_TRUE(sourceChanges->isVisible());
        EXPECT_TRUE(targetChanges->isVisible());
        click(box("onlyDifferences"));  // the unchanged tables show too
        EXPECT_GT(shownTop().size(), 1) << shownTop().join(", ").toStdString();
        click(targetChanges);
        // The file gained INVOICE since the derive, and its subset, which holds every table, with it.
        EXPECT_EQ(shownTop(), (QStringList{"Model Subset 1|Model Subset 1", "- - - -|INVOICE"}));
        click(targetChanges);
        click(sourceChanges);
        EXPECT_EQ(shownTop(), QStringList{}) << "the derived model is as the derive left it";
        click(sourceChanges);
        click(box("onlyDifferences"));
        invoice = wizards::testing::rowThroughGroups(compare.targetTree(), "INVOICE");
        EXPECT_NE(invoice, nullptr);
        if (invoice == nullptr) {
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
            return dialog.result();
        }
        compare.targetTree()->scrollToItem(invoice);
        QTest::mouseClick(compare.targetTree()->viewport(), Qt::LeftButton, {},
                          compare.targetTree()->visualItemRect(invoice).center());
        QApplication::processEvents();
        EXPECT_TRUE(sheet->grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/program-sync-model-source.png"));
        QTest::mouseClick(compare.findChild<QAbstractButton*>("updateSource"), Qt::LeftButton);
        EXPECT_NE(tableIn(derived, "INVOICE"), nullptr);
        EXPECT_EQ(lastUndoName(), "Update Source");
        // Nothing else differs: the trees are empty now.
        EXPECT_EQ(compare.sourceTree()->topLevelItemCount(), 0);
        // The file was not changed: Finish asks nothing.
        QTest::mouseClick(sheet->finishButton(), Qt::LeftButton);
        return dialog.result();
    });
    QTest::mouseClick(sync, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(reached);
    opf::object* invoice = tableIn(derived, "INVOICE");
    ASSERT_NE(invoice, nullptr);
    EXPECT_EQ(lastUndoName(), "Save Model Source Compare Info");
    std::vector<std::uint32_t> paired;
    nbx::NBXModelToModelCompare::find(shell::storedIdMap(link, 1274), invoice->id(), paired);
    EXPECT_EQ(paired.size(), 1u) << "the new table's pair recorded";
    const QStringList texts = messages();
    EXPECT_TRUE(std::none_of(texts.begin(), texts.end(), [](const QString& m) {
        return m.contains("was modified. Do you want to save the changes?");
    })) << texts.join('\n').toStdString();

    derived->undo();
    EXPECT_EQ(lastUndoName(), "Update Source");
    derived->undo();
    EXPECT_EQ(tableIn(derived, "INVOICE"), nullptr);
    EXPECT_EQ(lastUndoName(), undoBefore);
    // The page stays usable after the sheet.
    EXPECT_TRUE(sync->isVisible() && sync->isEnabled());
    screenshot("program-model-source-synced");
}

}  // namespace
}  // namespace qm::program
