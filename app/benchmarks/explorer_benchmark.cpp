// Opening a model of 1,000 or 10,000 tables in the main window until the
// window answers again with the model explorer's "Tables" category open:
// the file read, the model made current, the explorer's first items and the
// category's rows (the other branches stay unmade until opened).
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTreeView>
#include <map>
#include <string>

#include "application/cnubix_app.h"
#include "application/nubix_singleton.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "settings/settings_store.h"

namespace {

QApplication& benchmarkApplication() {
    static int argc = 1;
    static char name[] = "shell_explorer_benchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);  // lives as long as the process
    return *application;
}

QTemporaryDir& benchmarkFolder() {
    static QTemporaryDir folder;
    return folder;
}

// A model file of `tables` tables with three columns each, written once per size.
QString modelFileOf(int tables) {
    static std::map<int, QString> written;
    if (auto found = written.find(tables); found != written.end()) return found->second;
    opf::framework& fw = opf::framework::instance();
    opf::object* root = fw.create_object(1, nullptr);
    opf::model* m = root->model();
    m->begin_transaction("Build");
    for (int t = 0; t < tables; ++t) {
        opf::object* table = fw.create_object(nbx::meta_type::table, root);
        (void)table->set_property(1, opf::string_property("T" + std::to_string(t)));
        for (int c = 0; c < 3; ++c) {
            opf::object* column = fw.create_object(nbx::meta_type::column, table);
            (void)column->set_property(1, opf::string_property("C" + std::to_string(c)));
        }
    }
    (void)m->end_transaction();
    const QString path = benchmarkFolder().filePath(QString("tables-%1.nbx").arg(tables));
    (void)nbx::NBXModel::saveFile(m, path.toStdString(), false, true);
    (void)fw.delete_object(root);
    return written[tables] = path;
}

void BM_OpenModelAndShowTables(benchmark::State& state) {
    benchmarkApplication();
    qm::shell::useSettingsStore(std::make_unique<qm::shell::SettingsStore>(benchmarkFolder().filePath("s.ini")));
    qm::shell::setModalRunner([](QDialog&) { return 0; });  // a question would fail the measurement silently
    qm::shell::CnubixApp app;
    (void)app.initInstance({});
    const QString path = modelFileOf(static_cast<int>(state.range(0)));
    qm::shell::CMainFrame& frame = *app.mainFrame();
    for (auto _ : state) {
        if (frame.openModel(path) == nullptr) {
            state.SkipWithError("the model did not open");
            break;
        }
        QTreeView* tree = frame.modelExplorer()->objectsTree();
        QAbstractItemModel* items = tree->model();
        for (int row = 0; row < items->rowCount(); ++row)
            if (items->index(row, 0).data().toString() == "Tables") tree->expand(items->index(row, 0));
        QApplication::processEvents();  // the window has laid out and painted the open category
        state.PauseTiming();
        qm::shell::nubixSingleton::instance().setCurrentModel(nullptr, {});
        QApplication::processEvents();
        state.ResumeTiming();
    }
    app.exitInstance();
    qm::shell::setModalRunner({});
    qm::shell::useSettingsStore(nullptr);
}
BENCHMARK(BM_OpenModelAndShowTables)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
