// The compare sheet on a model of 10,000 tables against its saved version,
// after a tenth of the tables were renamed and another tenth got a column:
//   the run: reading the version, comparing, filling both difference trees;
//   the first paint of the compare page that follows.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>
#include <string>

#include "benchmark_models.h"
#include "host/modal_runner.h"
#include "model_compare_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace {

constexpr int kTables = 10000;

// The saved version read again and edited: every tenth table renamed, every
// tenth from the fifth on given a column.
opf::model* editedVersion(const QString& file) {
    opf::model* m = nbx::NBXModel::readModel(QFile::encodeName(file).toStdString());
    if (m == nullptr) return nullptr;
    m->begin_transaction("Edit");
    int n = 0;
    for (opf::object* table : m->as_object()->children()) {
        if (table->type() != nbx::meta_type::table) continue;
        if (n % 10 == 0) (void)table->set_property(1, opf::string_property(opf::object_name(table) + "_R"));
        if (n % 10 == 5) {
            opf::object* column = opf::framework::instance().create_object(nbx::meta_type::column, table);
            (void)column->set_property(1, opf::string_property("EXTRA"));
        }
        ++n;
    }
    (void)m->end_transaction();
    return m;
}

void BM_CompareAndFillTreesOf10000Tables(benchmark::State& state) {
    qm::shell::benchmarks::benchmarkApplication();
    qm::shell::setModalRunner([](QDialog&) { return 0; });  // a question would fail the measurement silently
    const QString file = qm::shell::benchmarks::modelFileOf(kTables);
    double paintMs = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        opf::model* source = editedVersion(file);
        if (source == nullptr) {
            state.SkipWithError("the model cannot be read");
            return;
        }
        auto* sheet = new qm::wizards::ModelCompareSheet(source);
        sheet->show();
        (void)sheet->start();
        sheet->selectPage()->fileEdit()->setText(file);
        QApplication::processEvents();
        state.ResumeTiming();
        (void)sheet->next();  // to the compare options
        (void)sheet->next();
        // "Compare Objects" as it opens: every object.
        if (sheet->currentPage() == sheet->instancesPage()) (void)sheet->next();
        while (sheet->currentPage() != sheet->comparePage() && sheet->isVisible()) QApplication::processEvents();
        state.PauseTiming();
        rows = sheet->comparePage()->items().size();
        QElapsedTimer paint;
        paint.start();
        (void)sheet->grab();
        paintMs = static_cast<double>(paint.nsecsElapsed()) / 1e6;
        delete sheet;
        (void)opf::framework::instance().delete_object(source->as_object());
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["first_paint_ms"] = paintMs;
}
BENCHMARK(BM_CompareAndFillTreesOf10000Tables)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace
