// The Find and Validate runs of the window on a model of 10,000 tables of
// three columns, each until its results are listed in its pane:
//   a find of every column whose name matches a regular expression (one in
//     three of them, 10,000 lines), and a find by substring over all objects;
//   a validation with every check ticked (every table lacks a key, an
//     index and a comment, so each of those checks lists 10,000 findings).
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "application/cnubix_app.h"
#include "application/nubix_singleton.h"
#include "benchmark_models.h"
#include "frame/main_frame.h"
#include "host/modal_runner.h"
#include "nbx/meta_type_ids.h"
#include "results/find_output.h"
#include "results/model_validation.h"
#include "results/object_find.h"
#include "results/result_panes.h"
#include "settings/settings_store.h"

namespace {

using qm::shell::benchmarks::benchmarkApplication;
using qm::shell::benchmarks::benchmarkFolder;
using qm::shell::benchmarks::modelFileOf;

// The program with the model of that many tables current, for one benchmark.
class OpenProgram {
public:
    explicit OpenProgram(int tables) {
        benchmarkApplication();
        qm::shell::useSettingsStore(std::make_unique<qm::shell::SettingsStore>(benchmarkFolder().filePath("s.ini")));
        qm::shell::setModalRunner([](QDialog&) { return 0; });  // a question would fail the measurement silently
        (void)app_.initInstance({});
        model_ = app_.mainFrame()->openModel(modelFileOf(tables));
    }
    ~OpenProgram() {
        app_.exitInstance();
        qm::shell::setModalRunner({});
        qm::shell::useSettingsStore(nullptr);
    }
    OpenProgram(const OpenProgram&) = delete;
    OpenProgram& operator=(const OpenProgram&) = delete;
    opf::model* model() const { return model_; }
    qm::shell::ResultPanes& panes() { return app_.mainFrame()->resultPanes(); }

private:
    qm::shell::CnubixApp app_;
    opf::model* model_ = nullptr;
};

void runFind(benchmark::State& state, const qm::shell::ObjectFindCriteria& criteria) {
    OpenProgram program(static_cast<int>(state.range(0)));
    if (program.model() == nullptr) {
        state.SkipWithError("the model did not open");
        return;
    }
    qm::shell::FindOutput& results = *program.panes().findResults();
    int found = 0;
    for (auto _ : state) {
        found = qm::shell::listObjectsFound(results, criteria, nullptr).value_or(-1);
        QApplication::processEvents();  // the pane has shown its lines
    }
    state.counters["found"] = found;
}

void BM_FindColumnsByPattern(benchmark::State& state) {
    qm::shell::ObjectFindCriteria criteria;
    criteria.findText = "^c1$";
    criteria.regularExpression = true;
    criteria.type = nbx::meta_type::column;
    runFind(state, criteria);
}
BENCHMARK(BM_FindColumnsByPattern)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FindAllObjectsBySubstring(benchmark::State& state) {
    qm::shell::ObjectFindCriteria criteria;
    criteria.findText = "t12";
    runFind(state, criteria);
}
BENCHMARK(BM_FindAllObjectsBySubstring)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ValidateWithEveryCheck(benchmark::State& state) {
    OpenProgram program(static_cast<int>(state.range(0)));
    if (program.model() == nullptr) {
        state.SkipWithError("the model did not open");
        return;
    }
    qm::shell::ModelValidation dialog(program.model(), *program.panes().validationResults(), nullptr);
    for (int g = 0; g < dialog.checks()->topLevelItemCount(); ++g)
        for (int c = 0; c < dialog.checks()->topLevelItem(g)->childCount(); ++c)
            dialog.checks()->topLevelItem(g)->child(c)->setCheckState(0, Qt::Checked);
    int findings = 0;
    for (auto _ : state) {
        findings = dialog.validate();
        QApplication::processEvents();
    }
    state.counters["findings"] = findings;
}
BENCHMARK(BM_ValidateWithEveryCheck)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
