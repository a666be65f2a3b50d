// The diagram window of the program as the user waits for it, on models of
// 1,000 and 10,000 tables of 30 columns (a primary key, an index and a
// foreign key each) whose one diagram shows every table and relation:
//   BM_StartUpToPaintedDiagram  the program started on the model file until
//                               its diagram window has painted its boxes
//                               (against the model's own read,
//                               "model_load_ms", and the time until every
//                               box off screen is laid out too,
//                               "laid_out_ms");
//   BM_RepaintViewport          the whole viewport painted again;
//   BM_ScrollFrame              a scroll step until it is painted;
//   BM_ZoomFrame/<tables>/<zoom> a zoom step (Zoom In, Zoom Out) to and from
//                               that zoom until it is painted;
//   BM_ZoomFirstVisit/<tables>/<zoom> the same step to a zoom the boxes
//                               were never drawn at (their pictures and
//                               backgrounds forgotten before each step):
//                               what a user stepping to a new level waits
//                               for;
//   BM_RenameInPlace            a table's name typed in the box's in-place
//                               editor and left with Return, until the box,
//                               its lines, the explorer's item and the
//                               Property Browser show it; "model_change_ms"
//                               is the same rename on the model alone (no
//                               window watching it), "beyond_model_ms" what
//                               the window adds to it;
//   BM_RenameInPlaceFromRest    the same, each rename after the program
//                               has been at rest for 150 ms (its event
//                               loop running), as a user's comes: the
//                               processor's caches no longer hold it;
//   BM_UndoRename               Edit > Undo of that rename until all of them
//                               show the old name again (the explorer's
//                               item back at its place by name, painted
//                               there: it moves after its text changes).
// Every frame goes through the event loop to the window's surface as the
// program's own do: the offscreen platform's unless QT_QPA_PLATFORM names
// another ("xcb" on a display paints through the X server). The renames
// and undos are looked at right after the windows' paints, when a screen
// shows them, before what the program leaves for after them (the
// Transactions pane's entry, the commands' states).
//
// Goals: at 10,000 tables a zoom or scroll frame at most 20 ms, the rename
// at most 5 ms beyond the model's change, its undo at most 20 ms; at 1,000
// tables a tenth of each; painted after start at most 0.5 s (1,000 tables)
// and 3 s (10,000).

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "application/cnubix_app.h"
#include "application/nubix_singleton.h"
#include "benchmark_models.h"
#include "core/box_backgrounds.h"
#include "core/box_pictures.h"
#include "core/canvas_model.h"
#include "diagram_view.h"
#include "diagram_window_driving.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace {

using qm::diagram::CnubixView;
using namespace qm::shell::benchmarks;

constexpr std::uint32_t kTableName = 1;

void BM_StartUpToPaintedDiagram(benchmark::State& state) {
    benchmarkApplication();
    const int tables = static_cast<int>(state.range(0));
    const QString path = diagramModelFileOf(tables);
    // The model's own read, the best of two, taken before the start-ups.
    double load = 1e12;
    for (int i = 0; i < 2; ++i) {
        QElapsedTimer clock;
        clock.start();
        opf::model* model = nbx::NBXModel::readModel(QFile::encodeName(path).toStdString());
        load = std::min(load, static_cast<double>(clock.nsecsElapsed()) / 1e6);
        if (model != nullptr) (void)opf::framework::instance().delete_object(model->as_object());
    }
    double laidOut = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stopProgram();
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        if (!startProgram(tables)) {
            state.SkipWithError("the diagram was not painted");
            return;
        }
        state.PauseTiming();
        if (!waitUntilLaidOut()) {
            state.SkipWithError("the diagram was not laid out");
            return;
        }
        laidOut += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.ResumeTiming();
    }
    state.counters["model_load_ms"] = load;
    state.counters["laid_out_ms"] = laidOut / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartUpToPaintedDiagram)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

void BM_RepaintViewport(benchmark::State& state) {
    CnubixView* view = programOn(static_cast<int>(state.range(0)));
    if (view == nullptr) {
        state.SkipWithError("the program did not start");
        return;
    }
    for (auto _ : state)
        if (!frameAfter([&] { view->viewport()->update(); })) {
            state.SkipWithError("no paint");
            return;
        }
    state.SetLabel(QString("%1x%2").arg(view->viewport()->width()).arg(view->viewport()->height()).toStdString());
}
BENCHMARK(BM_RepaintViewport)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ScrollFrame(benchmark::State& state) {
    CnubixView* view = programOn(static_cast<int>(state.range(0)));
    if (view == nullptr) {
        state.SkipWithError("the program did not start");
        return;
    }
    view->setMagnification(100);
    settle();
    QScrollBar* bar = view->verticalScrollBar();
    int step = 0;
    for (auto _ : state)
        if (!frameAfter([&] { bar->setValue((++step % 40) * 120); })) {
            state.SkipWithError("no paint");
            return;
        }
    bar->setValue(0);
    settle();
}
BENCHMARK(BM_ScrollFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Zoom steps to and from the zoom of the case; `beforeStep`, when given,
// runs untimed before each.
void zoomSteps(benchmark::State& state, const std::function<void()>& beforeStep) {
    CnubixView* view = programOn(static_cast<int>(state.range(0)));
    if (view == nullptr) {
        state.SkipWithError("the program did not start");
        return;
    }
    const int zoom = static_cast<int>(state.range(1));
    view->setMagnification(zoom);
    settle();
    // Zoom In and Zoom Out from the frame's commands, as Ctrl++ and Ctrl+-
    // reach them; at the top of the range down first.
    qm::shell::CommandRegistry& commands = runningFrame()->commands();
    QAction* in = commands.action(qm::shell::command::zoomIn);
    QAction* out = commands.action(qm::shell::command::zoomOut);
    bool up = zoom < 200;
    for (auto _ : state) {
        if (beforeStep) {
            state.PauseTiming();
            beforeStep();
            state.ResumeTiming();
        }
        if (!frameAfter([&] { (up ? in : out)->trigger(); })) {
            state.SkipWithError("no paint");
            return;
        }
        up = !up;
    }
    view->setMagnification(100);
    settle();
}

void BM_ZoomFrame(benchmark::State& state) { zoomSteps(state, {}); }
BENCHMARK(BM_ZoomFrame)->Apply(eachSizeThenZoom)->Unit(benchmark::kMillisecond)->UseRealTime();

// No box has a picture, nor a background, at the level the step reaches;
// the layouts of their texts, made at any zoom, serve every zoom.
void BM_ZoomFirstVisit(benchmark::State& state) {
    zoomSteps(state, [] {
        qm::diagram::BoxPictures::instance().clear();
        qm::diagram::BoxBackgrounds::instance().clear();
    });
}
BENCHMARK(BM_ZoomFirstVisit)->Apply(eachSizeThenZoom)->Unit(benchmark::kMillisecond)->UseRealTime();

// --- the rename as the user makes it -------------------------------------------------------

// The same rename on the model alone, read from the file and watched by no
// window, in ms (the median of a few).
double modelChangeMs(int tables) {
    opf::model* m = nbx::NBXModel::readModel(QFile::encodeName(diagramModelFileOf(tables)).toStdString());
    if (m == nullptr) return -1;
    opf::object* table = nullptr;
    for (opf::object* o : m->as_object()->children())
        if (nameOf(o) == "T1") table = o;
    std::vector<double> times;
    for (int i = 0; table != nullptr && i < 15; ++i) {
        QElapsedTimer clock;
        clock.start();
        opf::transaction_object change(m, "Change Table Name");
        (void)table->set_property(kTableName, opf::string_property("RENAMED_" + std::to_string(i)));
        (void)change.commit();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    (void)opf::framework::instance().delete_object(m->as_object());
    if (times.empty()) return -1;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The event loop left running for that long before a rename, as the
// screen's benchmark leaves it between two (its quiet): by then the
// program's code and data have left the processor's caches.
constexpr int kRestMs = 150;

void restFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents);
}

// The renames, one after another or each after `restMs` of the program at
// rest.
void renameInPlace(benchmark::State& state, int restMs) {
    const int tables = static_cast<int>(state.range(0));
    const std::unique_ptr<RenameWatch> prepared = preparedRename(tables, state);
    if (prepared == nullptr) return;
    RenameWatch& watch = *prepared;
    const std::string original = watch.currentName();
    int n = 0;
    double total = 0;
    for (auto _ : state) {
        const std::string name = "RENAMED_" + std::to_string(n++ % 2);
        const bool typed = watch.type(name);
        // From a window at rest, as the screen's measurement starts: what
        // the last rename left for later is not this one's.
        settle();
        if (restMs > 0) restFor(restMs);
        const int paintedBefore = diagramPaints();
        const int listedBefore = explorerPaints();
        if (!typed) {
            state.SkipWithError(watch.fault().c_str());
            return;
        }
        const double ms =
            msUntilShown([&] { watch.pressReturn(); }, [&] { return watch.shows(name, paintedBefore, listedBefore); });
        if (ms < 0) {
            state.SkipWithError("the rename did not show everywhere");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        total += ms;
    }
    // Past the timed loop.
    if (watch.type(original)) watch.pressReturn();
    settle();
    qm::shell::nubixSingleton::instance().currentModel()->clear_history();
    const double model = modelChangeMs(tables);
    state.counters["model_change_ms"] = model;
    if (state.iterations() > 0)
        state.counters["beyond_model_ms"] = total / static_cast<double>(state.iterations()) - model;
}

void BM_RenameInPlace(benchmark::State& state) { renameInPlace(state, 0); }
BENCHMARK(BM_RenameInPlace)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_RenameInPlaceFromRest(benchmark::State& state) { renameInPlace(state, kRestMs); }
BENCHMARK(BM_RenameInPlaceFromRest)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_UndoRename(benchmark::State& state) {
    const int tables = static_cast<int>(state.range(0));
    const std::unique_ptr<RenameWatch> prepared = preparedRename(tables, state);
    if (prepared == nullptr) return;
    RenameWatch& watch = *prepared;
    QAction* undo = runningFrame()->commands().action(qm::shell::command::editUndo);
    const std::string original = watch.currentName();
    for (auto _ : state) {
        const bool typed = watch.type("RENAMED");
        watch.pressReturn();
        const bool renamed = typed && waitUntil([&] { return watch.currentName() == "RENAMED"; });
        settle();
        const int paintedBefore = diagramPaints();
        const int listedBefore = explorerPaints();
        if (!renamed) {
            state.SkipWithError("the rename was not made");
            return;
        }
        const double ms =
            msUntilShown([&] { undo->trigger(); }, [&] { return watch.shows(original, paintedBefore, listedBefore); });
        if (ms < 0) {
            state.SkipWithError("the undo did not show everywhere");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    qm::shell::nubixSingleton::instance().currentModel()->clear_history();
}
BENCHMARK(BM_UndoRename)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
