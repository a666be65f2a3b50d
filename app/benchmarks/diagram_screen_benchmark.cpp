// The diagram window's frames as the screen shows them: what
// diagram_window_benchmark measures inside the program, seen from the X
// server. A key goes to the window through the server, as the keyboard's
// would, and the time runs until the pixels of the screen where the change
// shows (read back from the server through shared memory, each area as far
// as its widget shows it) have stopped changing: the last change seen,
// 150 ms of quiet after it not counted.
//   BM_ScreenStartUp/<tables>          the program started on the model
//                                      file until its window's pixels settle
//   BM_ScreenZoomOut/<tables>/<zoom>   Ctrl+- from ten above the zoom
//   BM_ScreenZoomOutFirstVisit/...     the same to a zoom no box was drawn
//                                      at (BM_ZoomFirstVisit's frame)
//   BM_ScreenRename/<tables>           Return in the box's in-place editor
//                                      until the box, the explorer's item
//                                      and the Property Browser's Name show
//                                      the new name
//   BM_ScreenUndoRename/<tables>       Ctrl+Z of that rename
//   BM_ScreenRenameBackToBack/<tables> the renames one after another, as
//   BM_ScreenUndoRenameBackToBack/...  diagram_window_benchmark makes them,
//                                      each until the areas hold what the
//                                      same change showed at rest (read
//                                      from a thread of its own): after
//                                      the quiet of the others the
//                                      processor's caches no longer hold
//                                      the program (diagram_window_benchmark's
//                                      BM_RenameInPlaceFromRest is that case)
// Needs an X display and the xcb platform (QT_QPA_PLATFORM=xcb), the
// screen at least 1600 × 1000, e.g.
//   xvfb-run -s "-screen 0 1920x1200x24" env QT_QPA_PLATFORM=xcb diagram_screen_benchmark

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRect>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "application/nubix_singleton.h"
#include "benchmark_models.h"
#include "core/box_backgrounds.h"
#include "core/box_pictures.h"
#include "diagram_view.h"
#include "diagram_window_driving.h"
#include "frame/main_frame.h"
#include "opf/model.h"
#include "opf/object.h"

// Last: the X headers' macros would clash with the program's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/keysym.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {

using qm::diagram::CnubixView;
using namespace qm::shell::benchmarks;

constexpr int kQuietMs = 150;
constexpr int kGiveUpMs = 20000;

// An area outside the window is not read; the server's complaint is not fatal.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

Display* display() {
    static Display* d = [] {
        Display* opened = XOpenDisplay(nullptr);
        XSetErrorHandler(ignoreXError);
        return opened;
    }();
    return d;
}

// The pixels of the window's area as the server holds them, read through
// shared memory: a read through the connection costs about a millisecond
// for a box's area, and the reads fall between the program's passes of its
// event loop, so each would hold the program's next step back. Empty when
// the area cannot be read (the server reads only what lies wholly inside
// the window).
class AreaReader {
public:
    AreaReader(Display* d, const QRect& area) : display_(d), area_(area) {
        if (d == nullptr || area.isEmpty() || !XShmQueryExtension(d)) return;
        const int screen = DefaultScreen(d);
        image_ = XShmCreateImage(d, DefaultVisual(d, screen), static_cast<unsigned>(DefaultDepth(d, screen)),
                                 ZPixmap, nullptr, &segment_, static_cast<unsigned>(area.width()),
                                 static_cast<unsigned>(area.height()));
        if (image_ == nullptr) return;
        segment_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * image_->height,
                                IPC_CREAT | 0600);
        if (segment_.shmid < 0) return;
        segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
        segment_.readOnly = False;
        attached_ = segment_.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(d, &segment_);
        XSync(d, False);
        // Gone once both sides let go of it.
        shmctl(segment_.shmid, IPC_RMID, nullptr);
    }
    ~AreaReader() {
        if (attached_) {
            XShmDetach(display_, &segment_);
            XSync(display_, False);
        }
        if (segment_.shmaddr != nullptr && segment_.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment_.shmaddr);
        if (image_ != nullptr) {
            image_->data = nullptr;
            XDestroyImage(image_);
        }
    }
    AreaReader(const AreaReader&) = delete;
    AreaReader& operator=(const AreaReader&) = delete;

    // Whether the area holds other pixels than `shown`, which then takes
    // them; compared where the server left them, so that a read of an
    // unchanged area copies nothing (the reads fall between the program's
    // passes, and a box's area is most of a megabyte). False when the area
    // cannot be read.
    bool changedFrom(unsigned long window, std::vector<char>& shown) {
        if (!read(window)) return false;
        if (shown.size() == bytes() && std::memcmp(shown.data(), image_->data, bytes()) == 0) return false;
        shown.assign(image_->data, image_->data + bytes());
        return true;
    }

private:
    bool read(unsigned long window) {
        return attached_ && XShmGetImage(display_, window, image_, area_.x(), area_.y(), AllPlanes);
    }
    std::size_t bytes() const { return static_cast<std::size_t>(image_->bytes_per_line) * image_->height; }

    Display* display_;
    QRect area_;
    XImage* image_ = nullptr;
    XShmSegmentInfo segment_{};
    bool attached_ = false;
};

void sendKey(unsigned long window, KeySym symbol, unsigned int state) {
    Display* d = display();
    for (int type : {KeyPress, KeyRelease}) {
        XKeyEvent key{};
        key.type = type;
        key.display = d;
        key.window = window;
        key.root = DefaultRootWindow(d);
        key.subwindow = None;
        key.time = CurrentTime;
        key.same_screen = True;
        key.keycode = XKeysymToKeycode(d, symbol);
        key.state = state;
        XEvent event{};
        event.xkey = key;
        XSendEvent(d, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }
    XFlush(d);
}

// The pixels of each of a set of areas, as the server held them.
using AreaPixels = std::vector<std::vector<char>>;

std::vector<std::unique_ptr<AreaReader>> readersOf(const std::vector<QRect>& areas) {
    std::vector<std::unique_ptr<AreaReader>> readers;
    for (const QRect& area : areas) readers.push_back(std::make_unique<AreaReader>(display(), area));
    return readers;
}

// Milliseconds from `send` to the last change of the areas' pixels, the
// event loop running meanwhile; -1 when an area never changed (the change
// did not show there: a box scrolled out of view, say), or when an area
// cannot be read (an area seen nowhere would pass as settled at once).
// `settled`, when given, takes the pixels the areas settled on.
double msToSettledScreen(unsigned long window, const std::vector<QRect>& areas, const std::function<void()>& send,
                         AreaPixels* settled = nullptr) {
    const std::vector<std::unique_ptr<AreaReader>> readers = readersOf(areas);
    AreaPixels shown(areas.size());
    // Empty, so the first read always takes the pixels unless it fails.
    for (std::size_t i = 0; i < areas.size(); ++i)
        if (!readers[i]->changedFrom(window, shown[i])) return -1;
    QElapsedTimer clock;
    clock.start();
    send();
    double lastChange = -1;
    std::vector<bool> changed(areas.size(), false);
    std::size_t unchanged = areas.size();
    int painted = widgetPaints();
    while (true) {
        QApplication::processEvents(QEventLoop::AllEvents);
        const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        // The screen changes only where the program painted and flushed:
        // reading it after a pass that painted nothing would only hold the
        // program's next pass back.
        const bool paintedNow = widgetPaints() != painted;
        painted = widgetPaints();
        for (std::size_t i = 0; paintedNow && i < areas.size(); ++i) {
            if (readers[i]->changedFrom(window, shown[i])) {
                if (!changed[i]) --unchanged;
                changed[i] = true;
                lastChange = now;
            }
        }
        if (unchanged == 0 && now - lastChange > kQuietMs) {
            if (settled != nullptr) *settled = std::move(shown);
            return lastChange;
        }
        if (now > kGiveUpMs) return unchanged == 0 ? lastChange : -1;
    }
}

// Reads the areas over a connection of its own, from a thread of its own,
// until each holds the pixels expected of it: the moment the server has
// them, whatever the program's event loop is doing meanwhile (reads from
// the loop's own thread fall between its passes and hold it back, or see
// the pixels a pass later).
class ScreenWatch {
public:
    ScreenWatch(unsigned long window, const std::vector<QRect>& areas, const AreaPixels& expected)
        : window_(window), expected_(expected), display_(watchingDisplay()) {
        if (display_ == nullptr || expected.size() != areas.size()) return;
        for (const QRect& area : areas) readers_.push_back(std::make_unique<AreaReader>(display_, area));
        shown_.resize(areas.size());
        ready_ = true;
        for (std::size_t i = 0; i < areas.size(); ++i)
            ready_ = ready_ && readers_[i]->changedFrom(window_, shown_[i]) && shown_[i] != expected_[i];
    }
    ~ScreenWatch() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // Whether every area can be read and shows other pixels than expected.
    bool ready() const { return ready_; }
    // Reads from `from` on.
    void start(std::chrono::steady_clock::time_point from) {
        from_ = from;
        thread_ = std::thread([this] { watch(); });
    }
    // Milliseconds from the start to the read that found every area as
    // expected; -1 until then.
    double shownAt() const { return shownAt_.load(); }

private:
    // The watch's own connection, opened once: only one watch reads at a time.
    static Display* watchingDisplay() {
        static Display* d = XOpenDisplay(nullptr);
        return d;
    }
    void watch() {
        while (!stop_) {
            bool all = true;
            for (std::size_t i = 0; all && i < readers_.size(); ++i) {
                readers_[i]->changedFrom(window_, shown_[i]);
                all = shown_[i] == expected_[i];
            }
            if (all) {
                shownAt_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from_).count();
                return;
            }
            // The server serves the program too: a read every few tens of
            // microseconds leaves it room.
            std::this_thread::sleep_for(std::chrono::microseconds(30));
        }
    }

    unsigned long window_;
    const AreaPixels& expected_;
    Display* display_;
    std::vector<std::unique_ptr<AreaReader>> readers_;
    AreaPixels shown_;
    bool ready_ = false;
    std::chrono::steady_clock::time_point from_;
    std::atomic<bool> stop_{false};
    std::atomic<double> shownAt_{-1};
    std::thread thread_;
};

// Milliseconds from `send` until every area holds the pixels `expected`
// gives it (what the same change settled on before), the event loop running
// meanwhile and a ScreenWatch reading: no quiet is waited for, so changes
// can follow one another as in the program's own benchmarks. -1 when an
// area cannot be read, already holds them before `send` (the change would
// pass as made at once), or does not come to them.
double msToScreenShowing(unsigned long window, const std::vector<QRect>& areas, const AreaPixels& expected,
                         const std::function<void()>& send) {
    ScreenWatch watch(window, areas, expected);
    if (!watch.ready()) return -1;
    const auto from = std::chrono::steady_clock::now();
    watch.start(from);
    send();
    while (watch.shownAt() < 0) {
        if (std::chrono::steady_clock::now() - from > std::chrono::milliseconds(kGiveUpMs)) return -1;
        QApplication::processEvents(QEventLoop::AllEvents);
    }
    return watch.shownAt();
}

// The program's window on the screen, keys going to it.
unsigned long frameWindow() {
    qm::shell::CMainFrame* frame = runningFrame();
    if (frame == nullptr || display() == nullptr) return 0;
    frame->move(0, 0);
    frame->activateWindow();
    settle();
    const unsigned long window = frame->winId();
    XSetInputFocus(display(), window, RevertToParent, CurrentTime);
    XSync(display(), False);
    QElapsedTimer clock;
    clock.start();
    while (!frame->isActiveWindow() && clock.elapsed() < 2000) QApplication::processEvents();
    settle();
    return window;
}

bool needsScreen(benchmark::State& state) {
    if (display() != nullptr && QApplication::platformName() == QStringLiteral("xcb")) return true;
    state.SkipWithError("needs an X display and QT_QPA_PLATFORM=xcb");
    return false;
}

void BM_ScreenStartUp(benchmark::State& state) {
    benchmarkApplication();
    if (!needsScreen(state)) return;
    const int tables = static_cast<int>(state.range(0));
    // The model file is written before the clock runs, not by the first start.
    (void)diagramModelFileOf(tables);
    double paintedSum = 0;
    for (auto _ : state) {
        stopProgram();
        // Until the window shows, what the screen shows at its place.
        const QRect whole(0, 0, kFrameWidth, kFrameHeight);
        QElapsedTimer clock;
        clock.start();
        if (!startProgram(tables)) {
            state.SkipWithError("the diagram was not painted");
            return;
        }
        const double painted = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const double settled = msToSettledScreen(runningFrame()->winId(), {whole}, [] {});
        state.SetIterationTime((painted + std::max(0.0, settled)) / 1000.0);
        paintedSum += painted;
    }
    // Of it, until the program's diagram window had painted (what
    // diagram_window_benchmark's start-up measures); the rest is the whole
    // window settling on the screen.
    state.counters["diagram_painted_ms"] = paintedSum / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ScreenStartUp)->Arg(1000)->Arg(10000)->Iterations(2)->UseManualTime()->Unit(benchmark::kMillisecond);

// Ctrl+- from 10 above the case's zoom, until the screen shows it;
// `beforeStep`, when given, runs before each (untimed: the time is the
// screen's).
void screenZoomOut(benchmark::State& state, const std::function<void()>& beforeStep) {
    benchmarkApplication();
    if (!needsScreen(state)) return;
    CnubixView* view = programOn(static_cast<int>(state.range(0)));
    const unsigned long window = view != nullptr ? frameWindow() : 0;
    if (window == 0) {
        state.SkipWithError("the program did not start");
        return;
    }
    const int zoom = static_cast<int>(state.range(1));
    // The top left of the diagram, where the boxes change with every step:
    // a small area is read back quickly, so the change is seen as it comes.
    const QRect viewport(view->viewport()->mapTo(runningFrame(), QPoint(0, 0)),
                         view->viewport()->size().boundedTo(QSize(480, 320)));
    for (auto _ : state) {
        view->setMagnification(zoom + 10);
        settle();
        if (beforeStep) beforeStep();
        const double ms = msToSettledScreen(window, {viewport}, [&] { sendKey(window, XK_minus, ControlMask); });
        if (ms < 0 || view->magnification() != zoom) {
            state.SkipWithError("Ctrl+- did not zoom out");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    view->setMagnification(100);
    settle();
}

void BM_ScreenZoomOut(benchmark::State& state) { screenZoomOut(state, {}); }
BENCHMARK(BM_ScreenZoomOut)->Apply(eachSizeThenZoom)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same to a zoom the boxes were never drawn at: no box has a picture,
// nor a background, at it.
void BM_ScreenZoomOutFirstVisit(benchmark::State& state) {
    screenZoomOut(state, [] {
        qm::diagram::BoxPictures::instance().clear();
        qm::diagram::BoxBackgrounds::instance().clear();
    });
}
BENCHMARK(BM_ScreenZoomOutFirstVisit)->Apply(eachSizeThenZoom)->UseManualTime()->Unit(benchmark::kMillisecond);

// Where a rename shows on the screen: the box, the explorer's item and the
// Property Browser's Name field.
std::vector<QRect> renameAreas(const RenameWatch& watch) {
    return {watch.boxArea(), watch.explorerItemArea(), watch.browserNameArea()};
}

// Return in the box's in-place editor, timed until the areas settle, each
// rename after the quiet of the one before; with `backToBack` the renames
// follow one another as BM_RenameInPlace makes them, each timed until the
// areas hold the pixels a rename to that name settled on at rest (found
// once for each of the two names before the timed loop). At rest the
// program's code and data have left the processor's caches by the time the
// key comes.
void screenRename(benchmark::State& state, bool backToBack) {
    benchmarkApplication();
    if (!needsScreen(state)) return;
    const std::unique_ptr<RenameWatch> prepared = preparedRename(static_cast<int>(state.range(0)), state);
    if (prepared == nullptr) return;
    RenameWatch& watch = *prepared;
    const unsigned long window = frameWindow();
    const std::string original = watch.currentName();
    const auto typed = [&](const std::string& name) {
        if (!watch.type(name)) return false;
        watch.editorLine()->setFocus();
        settle();
        return true;
    };
    const auto pressReturn = [&] { sendKey(window, XK_Return, 0); };
    // Where a rename to the name shows, and the pixels it settles on there.
    struct Settled {
        std::vector<QRect> areas;
        AreaPixels pixels;
    };
    const std::vector<std::string> names{"RENAMED_0", "RENAMED_1"};
    std::vector<Settled> settledOn(names.size());
    // Twice round: from the second on, each rename starts where the timed
    // ones will, from the other name.
    for (std::size_t round = 0; backToBack && round < 2 * names.size(); ++round) {
        const std::size_t i = round % names.size();
        if (!typed(names[i])) {
            state.SkipWithError(watch.fault().c_str());
            return;
        }
        settledOn[i].areas = renameAreas(watch);
        if (msToSettledScreen(window, settledOn[i].areas, pressReturn, &settledOn[i].pixels) < 0) {
            state.SkipWithError("the screen did not show the rename in the box, the explorer and the Name field");
            return;
        }
    }
    std::size_t n = 0;
    for (auto _ : state) {
        const std::size_t at = n++ % names.size();
        if (!typed(names[at])) {
            state.SkipWithError(watch.fault().c_str());
            return;
        }
        // Where the name shows now: the explorer's item moved to its place
        // by name at the last rename, and the box shows the typed name in
        // its editor already.
        const double ms = backToBack ? msToScreenShowing(window, settledOn[at].areas, settledOn[at].pixels, pressReturn)
                                     : msToSettledScreen(window, renameAreas(watch), pressReturn);
        if (ms < 0 || watch.currentName() != names[at]) {
            state.SkipWithError(backToBack
                                    ? "the screen did not come to what the rename showed at rest"
                                    : "the screen did not show the rename in the box, the explorer and the Name field");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    if (watch.type(original)) watch.pressReturn();
    settle();
    qm::shell::nubixSingleton::instance().currentModel()->clear_history();
}

void BM_ScreenRename(benchmark::State& state) { screenRename(state, false); }
BENCHMARK(BM_ScreenRename)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScreenRenameBackToBack(benchmark::State& state) { screenRename(state, true); }
BENCHMARK(BM_ScreenRenameBackToBack)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Ctrl+Z of a rename made just before it, timed until the areas settle;
// with `backToBack` until they hold again what they held before the rename
// (read at rest before the timed loop), the next rename and its undo
// following at once, as BM_UndoRename makes them.
void screenUndoRename(benchmark::State& state, bool backToBack) {
    benchmarkApplication();
    if (!needsScreen(state)) return;
    const std::unique_ptr<RenameWatch> prepared = preparedRename(static_cast<int>(state.range(0)), state);
    if (prepared == nullptr) return;
    RenameWatch& watch = *prepared;
    const unsigned long window = frameWindow();
    const std::string original = watch.currentName();
    const std::vector<QRect> areas = renameAreas(watch);
    AreaPixels before(areas.size());
    if (backToBack) {
        const std::vector<std::unique_ptr<AreaReader>> readers = readersOf(areas);
        for (std::size_t i = 0; i < areas.size(); ++i)
            if (!readers[i]->changedFrom(window, before[i])) {
                state.SkipWithError("the areas of the name cannot be read");
                return;
            }
    }
    for (auto _ : state) {
        if (!watch.type("RENAMED")) {
            state.SkipWithError(watch.fault().c_str());
            return;
        }
        watch.pressReturn();
        if (!waitUntil([&] { return watch.currentName() == "RENAMED"; })) {
            state.SkipWithError("the rename was not made");
            return;
        }
        watch.view().setFocus();
        settle();
        const auto undo = [&] { sendKey(window, XK_z, ControlMask); };
        const double ms =
            backToBack ? msToScreenShowing(window, areas, before, undo) : msToSettledScreen(window, areas, undo);
        if (ms < 0 || watch.currentName() != original) {
            state.SkipWithError(backToBack
                                    ? "the screen did not come back to what it showed before the rename"
                                    : "the screen did not show the undo in the box, the explorer and the Name field");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
    qm::shell::nubixSingleton::instance().currentModel()->clear_history();
}

void BM_ScreenUndoRename(benchmark::State& state) { screenUndoRename(state, false); }
BENCHMARK(BM_ScreenUndoRename)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ScreenUndoRenameBackToBack(benchmark::State& state) { screenUndoRename(state, true); }
BENCHMARK(BM_ScreenUndoRenameBackToBack)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
