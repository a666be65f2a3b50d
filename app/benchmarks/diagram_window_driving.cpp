#include "diagram_window_driving.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTreeView>
#include <algorithm>
#include <memory>
#include <vector>

#include "application/cnubix_app.h"
#include "application/nubix_singleton.h"
#include "benchmark_models.h"
#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "explorer/model_explorer.h"
#include "explorer/model_objects_tree.h"
#include "frame/after_paints.h"
#include "frame/main_frame.h"
#include "frame/property_browser.h"
#include "host/modal_runner.h"
#include "in_place_editor.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/value_read.h"
#include "settings/settings_store.h"
#include "window_parts.h"

namespace qm::shell::benchmarks {

using qm::diagram::CnubixObjectComp;
using qm::diagram::CnubixView;

namespace {

constexpr std::uint32_t kName = 1;
constexpr int kWaitMs = 20000;

// Counts the paints of the diagram windows' viewports and of the explorer's
// tree, wherever they come from.
class PaintCounter : public QObject {
public:
    int diagram = 0;
    int explorer = 0;
    int any = 0;
    QPointer<QWidget> explorerViewport;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        ++any;
        if (watched == explorerViewport.data()) {
            ++explorer;
        } else if (auto* widget = qobject_cast<QWidget*>(watched)) {
            auto* view = qobject_cast<CnubixView*>(widget->parentWidget());
            if (view != nullptr && widget == view->viewport()) ++diagram;
        }
        return false;
    }
};

PaintCounter& paints() {
    static PaintCounter* counter = [] {
        benchmarkApplication();
        auto* made = new PaintCounter;  // lives as long as the process
        QApplication::instance()->installEventFilter(made);
        return made;
    }();
    return *counter;
}

void installOnce() {
    static const bool done = [] {
        benchmarkApplication();
        paints();
        qm::program::installWindowParts();
        qm::shell::setModalRunner([](QDialog&) { return 0; });  // the tip of the day and any question answered
        return true;
    }();
    (void)done;
}

// The program as the measurements left it, started on one model file.
struct Running {
    std::unique_ptr<CnubixApp> app;
    int tables = 0;
    int starts = 0;
};

Running& running() {
    static Running* r = new Running;  // lives as long as the process
    return *r;
}

CnubixView* diagramView() {
    CMainFrame* frame = runningFrame();
    if (frame == nullptr) return nullptr;
    if (CnubixView* active = CnubixView::activeIn(frame)) return active;
    const auto& open = CnubixView::openViews();
    return open.empty() ? nullptr : open.front();
}

}  // namespace

int diagramPaints() { return paints().diagram; }
int explorerPaints() { return paints().explorer; }
int widgetPaints() { return paints().any; }

bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kWaitMs) return false;
        QApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents(QEventLoop::AllEvents);
}

double msUntilShown(const std::function<void()>& act, const std::function<bool()>& shown) {
    QElapsedTimer clock;
    QObject asking;
    bool pending = false;
    double shownAt = -1;
    // One question per pass of the event loop: one asked again from its own
    // answer would be delivered in the same pass, and again, without end.
    const auto ask = [&] {
        pending = true;
        qm::shell::runAfterPaints(&asking, [&] {
            pending = false;
            if (shownAt < 0 && shown()) shownAt = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        });
    };
    clock.start();
    // Asked before the act, the question comes before what the act leaves
    // for after the paints.
    ask();
    act();
    while (shownAt < 0) {
        if (clock.elapsed() > kWaitMs) return -1;
        QApplication::processEvents(QEventLoop::AllEvents);
        if (shownAt < 0 && !pending) ask();
    }
    return shownAt;
}

std::string nameOf(const opf::object* o) { return opf::value_of<std::string>(*o, kName, std::string()); }

CMainFrame* runningFrame() { return running().app != nullptr ? running().app->mainFrame() : nullptr; }

void stopProgram() {
    Running& r = running();
    if (r.app == nullptr) return;
    r.app->exitInstance();
    r.app.reset();
    settle();
    r.tables = 0;
}

bool startProgram(int tables) {
    installOnce();
    stopProgram();
    Running& r = running();
    const QString path = diagramModelFileOf(tables);
    useSettingsStore(
        std::make_unique<SettingsStore>(benchmarkFolder().filePath(QString("window-%1.ini").arg(r.starts++))));
    const int before = paints().diagram;
    r.app = std::make_unique<CnubixApp>();
    if (!r.app->initInstance({path})) return false;
    r.tables = tables;
    return waitUntil([&] { return diagramView() != nullptr && paints().diagram > before; });
}

bool waitUntilLaidOut() {
    return waitUntil([] {
        for (CnubixView* view : CnubixView::openViews())
            if (view->canvas().pendingLayouts() > 0) return false;
        return true;
    });
}

CnubixView* programOn(int tables) {
    Running& r = running();
    if (r.tables != tables && !startProgram(tables)) return nullptr;
    CMainFrame* frame = r.app->mainFrame();
    if (frame->size() != QSize(kFrameWidth, kFrameHeight)) frame->resize(kFrameWidth, kFrameHeight);
    if (QMdiSubWindow* window = frame->activeDiagramWindow(); window != nullptr && !window->isMaximized())
        window->showMaximized();
    settle();
    if (!waitUntilLaidOut()) return nullptr;
    return diagramView();
}

bool frameAfter(const std::function<void()>& step) {
    const int before = paints().diagram;
    step();
    return waitUntil([&] { return paints().diagram > before; });
}

void eachSizeThenZoom(benchmark::internal::Benchmark* b) {
    for (int tables : {1000, 10000})
        for (int zoom : {25, 50, 75, 150, 200}) b->Args({tables, zoom});
}

opf::object* renamedTable() {
    opf::model* m = nubixSingleton::instance().currentModel();
    if (m == nullptr) return nullptr;
    for (opf::object* o : m->as_object()->children())
        if (nameOf(o) == "T1") return o;
    return nullptr;
}

// --- the rename --------------------------------------------------------------------------------

namespace {

// The top of the box, where its name shows, in the scene.
QRectF titleOf(const QGraphicsItem& box) {
    const QRectF whole = box.sceneBoundingRect();
    return QRectF(whole.topLeft(), QSizeF(whole.width(), std::min(whole.height(), 60.0)));
}

}  // namespace

bool RenameWatch::fail(std::string why) {
    fault_ = std::move(why);
    return false;
}

void RenameWatch::click(QPoint at) {
    QWidget* port = view_.viewport();
    for (QEvent::Type kind : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(kind, at, port->mapToGlobal(at), Qt::LeftButton,
                          kind == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(port, &event);
    }
    settle();
}

bool RenameWatch::prepare() {
    box_ = dynamic_cast<CnubixObjectComp*>(view_.canvas().componentForModelObject(table_));
    if (box_ == nullptr) return fail("no box for the table");
    // The box's title in view, where the name shows: a box taller than the
    // viewport made visible as a whole would be scrolled to its middle.
    view_.ensureVisible(titleOf(*box_), 10, 10);
    settle();
    click(view_.mapFromScene(box_->sceneBoundingRect().topLeft() + QPointF(30, 8)));
    const std::string name = currentName();
    if (!waitUntil([&] { return browserShows(name); })) return fail("the Property Browser shows no Name");
    ModelExplorer* explorer = runningFrame()->modelExplorer();
    QTreeView* tree = explorer->objectsTree();
    auto* items = dynamic_cast<qm::explorer::ModelObjectsTree*>(explorer->objectsModel());
    if (items == nullptr) return fail("no explorer tree");
    for (int row = 0; row < items->rowCount() && items->indexesOf(table_).empty(); ++row) {
        tree->expand(items->index(row, 0));
        settle();
    }
    const std::vector<QModelIndex> found = items->indexesOf(table_);
    if (found.empty()) return fail("the explorer lists no item of the table");
    item_ = found.front();
    const auto moved = [this] { explorerPaintsAtMove_ = paints().explorer; };
    QObject::connect(items, &QAbstractItemModel::rowsMoved, listening_.get(), moved);
    QObject::connect(items, &QAbstractItemModel::layoutChanged, listening_.get(), moved);
    tree->scrollTo(item_);
    paints().explorerViewport = tree->viewport();
    settle();
    return true;
}

bool RenameWatch::type(const std::string& name) {
    // The editor opened as F2 opens it on the selected box: that way drops
    // the edit a click on the selected box's name left pending, which would
    // otherwise open a second editor half a second later, in the middle of
    // a measurement, and take the keys meant for the frame (Ctrl+Z).
    auto* interaction = qm::diagram::interaction::DiagramInteraction::of(view_);
    if (interaction == nullptr) return fail("no in-place editor");
    if (!box_->isSelected()) click(view_.mapFromScene(box_->sceneBoundingRect().topLeft() + QPointF(30, 8)));
    if (!interaction->startEditOnSelection() || interaction->editor().editedObject() != table_)
        return fail("no in-place editor on the table's name");
    QLineEdit* line = interaction->editor().lineEdit();
    if (line == nullptr) return fail("the editor is not a line");
    line->setText(QString::fromStdString(name));
    line_ = line;
    return true;
}

void RenameWatch::pressReturn() {
    for (QEvent::Type kind : {QEvent::KeyPress, QEvent::KeyRelease}) {
        if (line_ == nullptr) return;
        QKeyEvent key(kind, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::sendEvent(line_.data(), &key);
    }
}

bool RenameWatch::shows(const std::string& name, int diagramPaintsBefore, int explorerPaintsBefore) {
    return paints().diagram > diagramPaintsBefore &&
           paints().explorer > std::max(explorerPaintsBefore, explorerPaintsAtMove_) && currentName() == name &&
           item_.data(Qt::DisplayRole).toString().contains(QString::fromStdString(name)) && itemInItsPlace() &&
           browserShows(name);
}

bool RenameWatch::itemInItsPlace() const {
    // The explorer lists the tables by name, case aside.
    const QString text = item_.data(Qt::DisplayRole).toString();
    // Below zero where the sibling at the row sorts before the item, above where after.
    const auto sibling = [&](int row) {
        const QModelIndex at = item_.sibling(row, 0);
        return at.isValid() ? QString::compare(at.data(Qt::DisplayRole).toString(), text, Qt::CaseInsensitive) : 0;
    };
    return sibling(item_.row() - 1) <= 0 && sibling(item_.row() + 1) >= 0;
}

bool RenameWatch::browserShows(const std::string& name) {
    // The line found last is looked at first.
    const QString text = QString::fromStdString(name);
    if (nameLine_ != nullptr && nameLine_->text() == text) return true;
    QWidget* browser = runningFrame()->propertyBrowser();
    if (browser == nullptr) return false;
    for (QLineEdit* line : browser->findChildren<QLineEdit*>())
        if (line->text() == text) {
            nameLine_ = line;
            return true;
        }
    return false;
}

namespace {

// The part of `area` (the widget's coordinates) the widget shows, in the
// frame's coordinates: a box taller than the diagram's viewport shows only
// its top, and the server reads no pixels outside a window.
QRect shownInFrame(const QWidget& widget, const QRect& area) {
    const QRect shown = area & widget.visibleRegion().boundingRect();
    return QRect(widget.mapTo(runningFrame(), shown.topLeft()), shown.size());
}

}  // namespace

QRect RenameWatch::boxArea() const {
    if (box_ == nullptr) return {};
    return shownInFrame(*view_.viewport(), view_.mapFromScene(titleOf(*box_)).boundingRect());
}

QRect RenameWatch::explorerItemArea() const {
    QTreeView* tree = runningFrame()->modelExplorer()->objectsTree();
    return shownInFrame(*tree->viewport(), tree->visualRect(item_));
}

QRect RenameWatch::browserNameArea() const {
    if (nameLine_ == nullptr) return {};
    return shownInFrame(*nameLine_, nameLine_->rect());
}

std::unique_ptr<RenameWatch> preparedRename(int tables, benchmark::State& state) {
    CnubixView* view = programOn(tables);
    opf::object* table = view != nullptr ? renamedTable() : nullptr;
    if (table == nullptr) {
        state.SkipWithError("the program did not start on its model");
        return nullptr;
    }
    auto watch = std::make_unique<RenameWatch>(*view, table);
    if (!watch->prepare()) {
        state.SkipWithError(watch->fault().c_str());
        return nullptr;
    }
    return watch;
}

}  // namespace qm::shell::benchmarks
