// The Model Objects tree over a model of 10,000 tables, in a tree view on
// Qt's offscreen platform (unless QT_QPA_PLATFORM names another):
//   the first fill: the tree's first level and the list of all tables,
//     opened and painted;
//   a rename of one table reaching its item in the open list (the change,
//     its message, the item's new text and place);
//   opening a table of 1,000 columns down to its columns, painted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>
#include <string>

#include "application/cnubix_app.h"
#include "host/modal_runner.h"
#include "model_objects_tree.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "settings/settings_store.h"

namespace {

QApplication& benchmarkApplication() {
    static int argc = 1;
    static char name[] = "explorer_tree_benchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);  // lives as long as the process
    static QTemporaryDir folder;
    static bool settingsMade = false;
    if (!settingsMade) {
        qm::shell::useSettingsStore(std::make_unique<qm::shell::SettingsStore>(folder.filePath("s.ini")));
        qm::shell::setModalRunner([](QDialog&) { return 0; });  // a question would fail the measurement silently
        // The program's start-up: the meta model and what the libraries call back into.
        // Kept for the process: its window must not outlive the application object.
        static auto* app = new qm::shell::CnubixApp;
        (void)app->initInstance({});
        settingsMade = true;
    }
    return *application;
}

// A model of `tables` tables of `columns` columns each, made once per shape.
opf::model* modelOf(int tables, int columns) {
    opf::framework& fw = opf::framework::instance();
    opf::object* root = fw.create_object(1, nullptr);
    opf::model* m = root->model();
    m->begin_transaction("Build");
    for (int t = 0; t < tables; ++t) {
        opf::object* table = fw.create_object(nbx::meta_type::table, root);
        (void)table->set_property(1, opf::string_property("T" + std::to_string(t)));
        for (int c = 0; c < columns; ++c) {
            opf::object* column = fw.create_object(nbx::meta_type::column, table);
            (void)column->set_property(1, opf::string_property("C" + std::to_string(c)));
        }
    }
    (void)m->end_transaction();
    m->clear_history();
    return m;
}

QModelIndex childWithText(const QAbstractItemModel& items, const QModelIndex& parent, const QString& text) {
    for (int row = 0; row < items.rowCount(parent); ++row)
        if (items.index(row, 0, parent).data().toString() == text) return items.index(row, 0, parent);
    return {};
}

struct Shown {
    std::unique_ptr<qm::explorer::ModelObjectsTree> items = std::make_unique<qm::explorer::ModelObjectsTree>();
    std::unique_ptr<QTreeView> view = std::make_unique<QTreeView>();
    Shown() {
        view->setUniformRowHeights(true);
        view->setModel(items.get());
        view->resize(300, 800);
        view->show();
    }
    ~Shown() { view->setModel(nullptr); }
    QModelIndex openList() {
        const QModelIndex list = childWithText(*items, {}, "Table");
        view->expand(list);
        QApplication::processEvents();
        return list;
    }
};

void BM_FirstLevelAndTableListOf10000Tables(benchmark::State& state) {
    benchmarkApplication();
    opf::model* m = modelOf(10000, 3);
    Shown shown;
    for (auto _ : state) {
        shown.items->setModel(m);
        const QModelIndex list = shown.openList();
        if (shown.items->rowCount(list) != 10000) state.SkipWithError("the list does not show every table");
        state.PauseTiming();
        shown.items->setModel(nullptr);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    (void)opf::framework::instance().delete_object(m->as_object());
}
BENCHMARK(BM_FirstLevelAndTableListOf10000Tables)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_RenameOf1Of10000TablesReachesItsItem(benchmark::State& state) {
    benchmarkApplication();
    opf::model* m = modelOf(10000, 3);
    Shown shown;
    shown.items->setModel(m);
    const QModelIndex list = shown.openList();
    opf::object* table = m->as_object()->child_at(nbx::meta_type::table, 5000);
    int round = 0;
    for (auto _ : state) {
        const std::string name = "RENAMED" + std::to_string(round++);
        m->begin_transaction("Rename");
        (void)table->set_property(1, opf::string_property(name));
        (void)m->end_transaction();
        const auto items = shown.items->indexesOf(table);
        if (items.empty() || items.front().data().toString() != QString::fromStdString(name))
            state.SkipWithError("the item did not follow");
        QApplication::processEvents();  // the view repaints the rows that moved
    }
    shown.items->setModel(nullptr);
    (void)opf::framework::instance().delete_object(m->as_object());
    (void)list;
}
BENCHMARK(BM_RenameOf1Of10000TablesReachesItsItem)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_OpenTableOf1000Columns(benchmark::State& state) {
    benchmarkApplication();
    opf::model* m = modelOf(1, 1000);
    Shown shown;
    for (auto _ : state) {
        shown.items->setModel(m);
        const QModelIndex list = shown.openList();
        const QModelIndex table = shown.items->index(0, 0, list);
        shown.view->expand(table);
        const QModelIndex columns = childWithText(*shown.items, table, "Columns");
        shown.view->expand(columns);
        QApplication::processEvents();
        if (shown.items->rowCount(columns) != 1000) state.SkipWithError("the columns are not all shown");
        state.PauseTiming();
        shown.items->setModel(nullptr);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    (void)opf::framework::instance().delete_object(m->as_object());
}
BENCHMARK(BM_OpenTableOf1000Columns)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
