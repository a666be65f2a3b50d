#pragma once
// What the diagram window's measurements share: the program started on a
// model file of benchmark_models (as when the file is named on its command
// line), its window at one size with the diagram filling its area, the
// paints of the diagram and the explorer counted, and a table's rename in
// the box's in-place editor watched until the box, the explorer's item and
// the Property Browser show it.

#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

class QWidget;

namespace opf {
class object;
}

namespace qm::diagram {
class CnubixObjectComp;
class CnubixView;
}  // namespace qm::diagram

namespace qm::shell {
class CMainFrame;
}

namespace qm::shell::benchmarks {

// The window's size on the screen.
inline constexpr int kFrameWidth = 1600;
inline constexpr int kFrameHeight = 1000;

// The paints of the diagram windows' viewports and of the explorer's tree
// since the program began.
int diagramPaints();
int explorerPaints();
// The paints of any widget since the program began.
int widgetPaints();

// Works off the event loop until the condition holds; false after 20 s.
bool waitUntil(const std::function<bool()>& done);
// Works off what is queued (nothing is waited for).
void settle();
// Milliseconds from `act` until `shown` holds, asked right after each pass
// of the windows' paints and before the work the program leaves until they
// are done (qm::shell::runAfterPaints): then a screen shows what they
// painted. -1 when it does not hold within 20 s.
double msUntilShown(const std::function<void()>& act, const std::function<bool()>& shown);

// Starts the program on the model file of that size (stopping the one
// running); true once its diagram window has painted.
bool startProgram(int tables);
void stopProgram();
// Works off the event loop until every box of the diagram windows is laid
// out (a large diagram lays out what is off screen after its first paint);
// false after 20 s.
bool waitUntilLaidOut();
// The program on that size (started when another or none runs), its window
// at kFrameWidth × kFrameHeight, the diagram filling its area and laid out
// whole; null when it did not start.
qm::diagram::CnubixView* programOn(int tables);
CMainFrame* runningFrame();
// One frame: what `step` changed, through the event loop until painted.
bool frameAfter(const std::function<void()>& step);

// The zoom measurements' arguments: every zoom of 25 to 200 % on 1,000
// tables, then on 10,000 (the program starts once per size).
void eachSizeThenZoom(benchmark::internal::Benchmark* b);

// The table the rename measurements edit: "T1", the second of the diagram,
// in view at the top left with a line to each side; null without one.
opf::object* renamedTable();
std::string nameOf(const opf::object* o);

class RenameWatch {
public:
    RenameWatch(qm::diagram::CnubixView& view, opf::object* table) : view_(view), table_(table) {}

    // Selects the box with a click (the Property Browser shows the table)
    // and brings the table's explorer item into view; false (see fault())
    // when one of them cannot be found.
    bool prepare();
    // The name typed into the box's name editor, Return not yet pressed.
    bool type(const std::string& name);
    QLineEdit* editorLine() const { return line_.data(); }
    qm::diagram::CnubixView& view() const { return view_; }
    void pressReturn();
    // Everything shows the name, painted since the paint counts given; the
    // explorer's item stands at its place by name among its siblings and
    // was painted there (a rename moves it after its text changed).
    bool shows(const std::string& name, int diagramPaintsBefore, int explorerPaintsBefore);
    std::string currentName() const { return nameOf(table_); }
    const std::string& fault() const { return fault_; }

    // Where each shows it, in the frame's coordinates (after prepare()).
    QRect boxArea() const;
    QRect explorerItemArea() const;
    QRect browserNameArea() const;

private:
    bool fail(std::string why);
    void click(QPoint at);
    bool browserShows(const std::string& name);
    bool itemInItsPlace() const;

    qm::diagram::CnubixView& view_;
    opf::object* table_;
    qm::diagram::CnubixObjectComp* box_ = nullptr;
    QPersistentModelIndex item_;
    // The explorer's paint count when its rows last moved, counted while
    // the watch lives (its connections end with `listening_`).
    int explorerPaintsAtMove_ = 0;
    std::unique_ptr<QObject> listening_ = std::make_unique<QObject>();
    QPointer<QLineEdit> line_;
    QPointer<QLineEdit> nameLine_;
    std::string fault_;
};

// The program on that size with a watch of its renamed table prepared;
// null, the benchmark failed with the reason, when either cannot be had.
std::unique_ptr<RenameWatch> preparedRename(int tables, benchmark::State& state);

}  // namespace qm::shell::benchmarks
