// The diagram window on a diagram of 1,000 and 10,000 tables, each with
// three columns in its primary key and the rest and a relation to the table
// before it: opening the diagram to its first complete paint, a scroll step
// and a zoom step (the paint of one frame each), and a rename of one table
// reaching its box. Only what is in view is painted.
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM names another.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>

#include "application/cnubix_app.h"
#include "application/nubix_singleton.h"
#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "diagram_windows.h"
#include "host/modal_runner.h"
#include "nbx/display_definition.h"
#include "nbx/domain_values.h"
#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "settings/settings_store.h"

namespace {

namespace type = nbx::meta_type;
using Def = nbx::diagrams::NBXDisplayDefinition;

constexpr std::uint32_t kName = 1;
constexpr std::uint32_t kTopLeft = 97;
constexpr std::uint32_t kParentTable = 57;
constexpr std::uint32_t kRelationType = 1254;
constexpr std::uint32_t kModelObject = 36;
constexpr int kColumnsOfBoxes = 100;

QApplication& benchmarkApplication() {
    static int argc = 1;
    static char name[] = "diagram_view_benchmark";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* application = new QApplication(argc, argv);  // lives as long as the process
    return *application;
}

// The program, once: its meta model and a current model to build in.
qm::shell::CnubixApp& program() {
    static QTemporaryDir folder;
    // Lives as long as the process: its models must not outlast the
    // framework's per-thread state, which goes before the statics.
    static qm::shell::CnubixApp* app = [] {
        benchmarkApplication();
        qm::shell::useSettingsStore(std::make_unique<qm::shell::SettingsStore>(folder.filePath("s.ini")));
        qm::shell::setModalRunner([](QDialog&) { return 0; });
        qm::diagram::installDiagramWindows();
        auto* made = new qm::shell::CnubixApp;
        (void)made->initInstance({});
        return made;
    }();
    return *app;
}

// The tables of each diagram built, in order.
std::map<int, std::vector<opf::object*>>& tablesOf() {
    static std::map<int, std::vector<opf::object*>> tables;
    return tables;
}

// A diagram of `tables` tables, built once per size in a model of its own.
opf::object* diagramOf(int tables) {
    static std::map<int, opf::object*> built;
    if (auto found = built.find(tables); found != built.end()) return found->second;
    program();
    opf::framework& fw = opf::framework::instance();
    opf::object* root = fw.create_object(1, nullptr);
    opf::model* m = root->model();
    m->begin_transaction("Build");
    opf::object* subset = fw.create_object(type::model_subset, root);
    (void)subset->set_property(kName, opf::string_property("S"));
    opf::object* diagram = fw.create_object(type::diagram, subset);
    (void)diagram->set_property(kName, opf::string_property("D"));
    std::vector<opf::object*> made;
    made.reserve(static_cast<std::size_t>(tables));
    for (int t = 0; t < tables; ++t) {
        opf::object* table = fw.create_object(type::table, root);
        (void)table->set_property(kName, opf::string_property("T" + std::to_string(t)));
        for (int c = 0; c < 3; ++c) {
            opf::object* column = fw.create_object(type::column, table);
            (void)column->set_property(kName, opf::string_property("C" + std::to_string(c)));
        }
        opf::object* figure = Def::addObjectDrawable(diagram, table);
        const int x = (t % kColumnsOfBoxes) * 300;
        const int y = (t / kColumnsOfBoxes) * 250;
        (void)figure->set_property(kTopLeft, nbx::point_property(nbx::OPFPoint{x + 20, y + 20}));
        if (t > 0) {
            opf::object* relation = fw.create_object(type::relation, table);
            (void)relation->set_property(kParentTable, opf::reference_property(made.back()));
            (void)relation->set_property(kRelationType, opf::short_property(1));
            if (nbx::diagrams::NBXDiagramFigures::findObjectDrawable(diagram, relation) == nullptr) {
                opf::object* line = fw.create_object(type::relation_graphics, diagram);
                (void)line->set_property(kModelObject, opf::reference_property(relation));
            }
        }
        made.push_back(table);
    }
    (void)m->end_transaction();
    m->clear_history();
    tablesOf()[tables] = made;
    return built[tables] = diagram;
}

// One frame as the window paints it: what the last step queued (the scene's
// index and dirty items, the lines' routing pass) is worked off first, as the
// event loop does before a paint.
void paintOnce(qm::diagram::CnubixView& view, QImage& frame) {
    QCoreApplication::processEvents();
    QPainter painter(&frame);
    view.viewport()->render(&painter);
}

void BM_OpenDiagramToFirstPaint(benchmark::State& state) {
    opf::object* diagram = diagramOf(static_cast<int>(state.range(0)));
    QImage frame(1200, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        qm::diagram::CnubixView view(diagram, QByteArray());
        view.resize(1200, 800);
        paintOnce(view, frame);
        state.PauseTiming();
        benchmark::DoNotOptimize(view.canvas().componentCount());
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_OpenDiagramToFirstPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ScrollStep(benchmark::State& state) {
    qm::diagram::CnubixView view(diagramOf(static_cast<int>(state.range(0))), QByteArray());
    view.resize(1200, 800);
    QImage frame(1200, 800, QImage::Format_ARGB32_Premultiplied);
    paintOnce(view, frame);
    QScrollBar* bar = view.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((step++ % 50) * 120);
        paintOnce(view, frame);
    }
}
BENCHMARK(BM_ScrollStep)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ZoomStep(benchmark::State& state) {
    qm::diagram::CnubixView view(diagramOf(static_cast<int>(state.range(0))), QByteArray());
    view.resize(1200, 800);
    QImage frame(1200, 800, QImage::Format_ARGB32_Premultiplied);
    paintOnce(view, frame);
    bool in = true;
    for (auto _ : state) {
        if (in)
            view.zoomOut();
        else
            view.zoomIn();
        in = !in;
        paintOnce(view, frame);
    }
}
BENCHMARK(BM_ZoomStep)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_RenameReachesTheBox(benchmark::State& state) {
    opf::object* diagram = diagramOf(static_cast<int>(state.range(0)));
    qm::diagram::CnubixView view(diagram, QByteArray());
    view.resize(1200, 800);
    QImage frame(1200, 800, QImage::Format_ARGB32_Premultiplied);
    paintOnce(view, frame);
    // A table in the middle of the diagram.
    opf::object* table = tablesOf()[static_cast<int>(state.range(0))][static_cast<std::size_t>(state.range(0) / 2)];
    auto* box = dynamic_cast<qm::diagram::CnubixObjectComp*>(view.canvas().componentForModelObject(table));
    if (box == nullptr) {
        state.SkipWithError("no box for the table");
        return;
    }
    opf::model* m = table->model();
    int n = 0;
    for (auto _ : state) {
        m->begin_transaction("Change Table Name");
        (void)table->set_property(kName, opf::string_property("RENAMED_" + std::to_string(n++ % 2)));
        m->end_transaction();
        view.canvas().layoutPendingBoxes();
        benchmark::DoNotOptimize(box->boxRect());
    }
    m->clear_history();
}
BENCHMARK(BM_RenameReachesTheBox)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

void sendMouse(QWidget* viewport, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, viewport->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

// One table dragged with the pointer across the visible part of the diagram:
// each step moves the box (and re-routes its lines) and paints the frame.
void BM_DragStep(benchmark::State& state) {
    opf::object* diagram = diagramOf(static_cast<int>(state.range(0)));
    qm::diagram::CnubixView view(diagram, QByteArray());
    view.resize(1200, 800);
    new qm::diagram::interaction::DiagramInteraction(view);
    QImage frame(1200, 800, QImage::Format_ARGB32_Premultiplied);
    paintOnce(view, frame);
    opf::object* table = tablesOf()[static_cast<int>(state.range(0))][1];
    QGraphicsItem* box = view.canvas().componentForModelObject(table);
    if (box == nullptr) {
        state.SkipWithError("no box for the table");
        return;
    }
    QWidget* viewport = view.viewport();
    const QPoint grip = view.mapFromScene(box->sceneBoundingRect().topLeft() + QPointF(20, 8));
    sendMouse(viewport, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        const int dx = 10 + (step++ % 40) * 5;
        sendMouse(viewport, QEvent::MouseMove, grip + QPoint(dx, dx / 2), Qt::LeftButton);
        paintOnce(view, frame);
    }
    // Let go where it started: the move is written and forgotten.
    sendMouse(viewport, QEvent::MouseButtonRelease, grip + QPoint(10, 5), Qt::NoButton);
    diagram->model()->clear_history();
}
BENCHMARK(BM_DragStep)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
