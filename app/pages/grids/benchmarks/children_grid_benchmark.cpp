// The column children grid over a table of 1,000 columns: every row written
// (names, templates, datatypes, NN and PK marks) when the grid is given the
// table, and a rename of one column reaching its row (the transaction, the
// message, the row re-placed).
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "application/cnubix_app.h"
#include "application/nubix_singleton.h"
#include "grids/column_children_grid.h"
#include "host/modal_runner.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "settings/settings_store.h"

namespace {

QApplication& benchmarkApplication() {
    static int argc = 1;
    static char name[] = "pages_children_grid_benchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);  // lives as long as the process
    return *application;
}

struct Program {
    QTemporaryDir folder;
    qm::shell::CnubixApp app;
    opf::object* table = nullptr;
    std::vector<opf::object*> columns;
};

// The program with a current model of one table of `count` columns.
Program& programWith(int count) {
    static Program* program = nullptr;
    if (program != nullptr) return *program;
    benchmarkApplication();
    program = new Program;  // lives as long as the process
    qm::shell::useSettingsStore(std::make_unique<qm::shell::SettingsStore>(program->folder.filePath("s.ini")));
    qm::shell::setModalRunner([](QDialog&) { return 0; });  // a question would fail the measurement silently
    (void)program->app.initInstance({});
    opf::model* m = qm::shell::nubixSingleton::instance().currentModel();
    opf::framework& fw = opf::framework::instance();
    m->begin_transaction("Build");
    program->table = fw.create_object(nbx::meta_type::table, m->as_object());
    (void)program->table->set_property(1, opf::string_property("WIDE"));
    for (int c = 0; c < count; ++c) {
        opf::object* column = fw.create_object(nbx::meta_type::column, program->table);
        (void)column->set_property(1, opf::string_property("C" + std::to_string(c)));
        program->columns.push_back(column);
    }
    (void)m->end_transaction();
    return *program;
}

void BM_ChildrenGridFillsThousandColumns(benchmark::State& state) {
    Program& program = programWith(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        qm::pages::grids::CColumnChildrenGrid grid(nbx::meta_type::column, nullptr);
        grid.resize(400, 600);
        grid.setOwner(program.table);
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.counters["columns"] = static_cast<double>(program.columns.size());
}
BENCHMARK(BM_ChildrenGridFillsThousandColumns)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ChildrenGridFollowsARename(benchmark::State& state) {
    Program& program = programWith(static_cast<int>(state.range(0)));
    qm::pages::grids::CColumnChildrenGrid grid(nbx::meta_type::column, nullptr);
    grid.resize(400, 600);
    grid.setOwner(program.table);
    opf::object* column = program.columns[program.columns.size() / 2];
    opf::model* m = program.table->model();
    int round = 0;
    for (auto _ : state) {
        opf::transaction_object transaction(m, "Name Change");
        (void)column->set_property(1, opf::string_property("RENAMED_" + std::to_string(++round)));
        (void)transaction.commit();
        benchmark::DoNotOptimize(grid.rowOf(column));
    }
    if (grid.rowOf(column) < 0) state.SkipWithError("the renamed column lost its row");
    state.counters["columns"] = static_cast<double>(program.columns.size());
}
BENCHMARK(BM_ChildrenGridFollowsARename)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace
