#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/lock_indicators.h"
#include "frame/main_frame.h"
#include "support/window_fixture.h"
#include "support/x11_keys.h"

namespace qm::shell::testing {
namespace {

// The twelve tool bars in their docking order and the entries each shows
// (command ids; 0 a separator; the find box, the zoom combo and the zoom
// slider by their control ids). The Objects bar with the tool ids of the
// IDEF1X notation.
struct BarCase {
    const char* name;
    std::vector<int> entries;
};

const std::vector<BarCase>& barCases() {
    static const std::vector<BarCase> cases{
        {"Standard", {57600, 57601, 57603, 0,     57607, 0, 57635, 57634, 57637, 32798, 0,
                      57643, 57644, 0,     32789, 32783, 0, 57636, 32804, 0,     57669, 57670}},
        {"Objects", {44525, 32858, 32874, 0, 32878, 32868, 32877, 2226, 2228}},
        {"Zoom", {44553, 32992, 32993, 32994, 44560, 44563, 44545}},
        {"Database", {32861, 33321, 0, 32862, 33315, 0, 32887, 0, 33003, 0, 33064}},
        {"Drawing", {44546, 0, 44518, 44522, 44521, 44524, 44520, 44514, 44516, 44526, 44517}},
        {"Selection Edit", {32838, 32856, 0, 32789, 32783, 0, 33005, 33004, 0, 57643, 57644, 0, 32935, 32936}},
        {"Align", {44600, 44601, 44602, 0, 44603, 44604, 44605}},
        {"Nudge", {44543, 44540, 44541, 44542}},
        {"Structure", {44536, 44550, 0, 44533, 44507, 44531, 44508}},
        {"Layout", {44610, 44611, 0, 44612, 44613, 44614}},
        {"Canvas", {44534, 44549, 44544}},
        {"Zoom Slider", {32854}},
    };
    return cases;
}

int controlIdOf(const QWidget* control) {
    if (control == nullptr) return -1;
    if (control->objectName() == "findCombo") return 32804;
    if (control->objectName() == "zoomCombo") return 32994;
    if (control->objectName() == "zoomSlider") return 32854;
    return -1;
}

// What a bar shows, as the table writes it.
std::vector<int> entriesOf(const QToolBar& bar) {
    std::vector<int> entries;
    for (QAction* action : bar.actions()) {
        if (action->isSeparator())
            entries.push_back(0);
        else if (action->data().isValid())
            entries.push_back(action->data().toInt());
        else
            entries.push_back(controlIdOf(bar.widgetForAction(action)));
    }
    return entries;
}

// Enabling of the bars' entries without a model and with one open (no
// diagram window active): the dialogs, wizards and diagram tools that the
// libraries above the shell bring are disabled in both in the shell alone.
struct EnablingCase {
    int id;
    bool withoutModel;
    bool withModel;
};

const std::vector<EnablingCase>& enablingCases() {
    static const std::vector<EnablingCase> cases{
        {command::fileNew, true, true},
        {command::fileOpen, true, true},
        {command::fileSave, false, true},
        {command::filePrint, false, false},
        {command::editCut, false, false},  // nothing selected
        {command::editFind, false, true},
        {command::whatsThisHelp, true, true},
        {command::helpTopics, true, true},
        {command::zoomTool, false, false},
        {command::zoomIn, false, false},  // no diagram window
        {command::zoomToFit, false, false},
        {command::zoomToSelection, false, false},
        {command::panTool, false, false},
        {command::reverseEngineer, false, false},
        {command::reverseEngineerScript, false, false},
        {command::generateDatabase, false, false},
        {command::generateChangeScript, false, false},
        {command::compareWithDatabase, false, false},
        {command::databaseConnection, false, false},
        {command::targetDatabase, false, true},
        {command::drawingProperties, false, false},
        {command::draw::line, false, false},
        {command::draw::polyline, false, false},
        {command::draw::polygon, false, false},
        {command::draw::rectangle, false, false},
        {command::draw::ellipse, false, false},
        {command::draw::curve, false, false},
        {command::draw::closedCurve, false, false},
        {command::draw::text, false, false},
        {command::draw::image, false, false},
        {command::align::left, false, false},
        {command::align::center, false, false},
        {command::align::right, false, false},
        {command::align::top, false, false},
        {command::align::middle, false, false},
        {command::align::bottom, false, false},
        {command::nudge::up, false, false},
        {command::nudge::down, false, false},
        {command::nudge::left, false, false},
        {command::nudge::right, false, false},
        {command::structure::group, false, false},
        {command::structure::ungroup, false, false},
        {command::structure::moveToFront, false, false},
        {command::structure::moveToBack, false, false},
        {command::structure::moveForward, false, false},
        {command::structure::moveBackward, false, false},
        {command::spacing::spaceAcross, false, false},
        {command::spacing::spaceDown, false, false},
        {command::spacing::sameWidth, false, false},
        {command::spacing::sameHeight, false, false},
        {command::spacing::sameSize, false, false},
        {command::canvasGrid, false, false},
        {command::canvasSnapToGrid, false, false},
        {command::canvasPageBounds, false, false},
    };
    return cases;
}

class ToolBarsTest : public WindowTest {
protected:
    QToolBar* bar(const char* name) const { return frame().findChild<QToolBar*>(QString::fromUtf8(name)); }
    QLabel* indicator(const char* name) const { return frame().statusBar()->findChild<QLabel*>(name); }
};

TEST_F(ToolBarsTest, TheTwelveBarsShowTheirEntriesInTheirOrder) {
    start({examplePath("orders-postgresql.nbx")});
    frame().SetObjectToolIds(0);
    frame().resize(1600, 900);
    QApplication::processEvents();
    const QToolBar* previous = nullptr;
    for (const BarCase& c : barCases()) {
        SCOPED_TRACE(c.name);
        const QToolBar* shown = bar(c.name);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->isHidden());
        EXPECT_EQ(frame().toolBarArea(const_cast<QToolBar*>(shown)), Qt::TopToolBarArea);
        EXPECT_EQ(entriesOf(*shown), c.entries);
        if (std::string_view(c.name) == "Zoom Slider") {
            EXPECT_TRUE(frame().toolBarBreak(const_cast<QToolBar*>(shown))) << "a row of its own";
        } else if (previous != nullptr) {
            // Each docked to the right of the one before it.
            EXPECT_EQ(shown->y(), previous->y());
            EXPECT_GT(shown->x(), previous->x());
        }
        previous = shown;
    }
    // Wide enough for every entry of the bars' row to show.
    frame().resize(3400, 600);
    QApplication::processEvents();
    screenshot("tool-bars-all");
}

TEST_F(ToolBarsTest, EntriesAreEnabledOnlyWhereTheProgramCanRunThem) {
    start({examplePath("orders-postgresql.nbx")});
    auto check = [this](bool withModel) {
        frame().commands().updateStates();
        for (const EnablingCase& c : enablingCases()) {
            const QAction* action = frame().commands().action(c.id);
            ASSERT_NE(action, nullptr) << c.id;
            EXPECT_EQ(action->isEnabled(), withModel ? c.withModel : c.withoutModel)
                << c.id << " " << action->text().toStdString() << (withModel ? " with a model" : " without one");
        }
    };
    check(true);
    // A disabled entry does nothing: its click is refused.
    EXPECT_FALSE(frame().commands().run(command::draw::rectangle));
    // The Objects bar's tools wait for a diagram window to take them.
    for (QAction* tool : bar("Objects")->actions())
        if (!tool->isSeparator()) {
            EXPECT_FALSE(tool->isEnabled()) << tool->text().toStdString();
        }
    // The find box is always there to type in.
    EXPECT_TRUE(frame().findChild<QComboBox*>("findCombo")->isEnabled());
    ASSERT_TRUE(frame().commands().run(command::fileClose));
    ASSERT_EQ(currentModel(), nullptr);
    check(false);
}

// Counts the layouts the main window and its bars are asked for.
class LayoutRequests : public QObject {
public:
    explicit LayoutRequests(QWidget& window) : window_(window) { QApplication::instance()->installEventFilter(this); }
    ~LayoutRequests() override { QApplication::instance()->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::LayoutRequest && (watched == &window_ || qobject_cast<QToolBar*>(watched)))
            ++count;
        return false;
    }

private:
    QWidget& window_;
};

// The commands' states change at every edit and undo: the bars' buttons
// show each new state, enabled or checked, without a new layout of the bars
// and the window; a new text, tip or picture of a command reaches them too.
TEST_F(ToolBarsTest, AButtonShowsItsCommandsNewStateWithoutANewLayout) {
    start({examplePath("orders-postgresql.nbx")});
    CommandRegistry& commands = frame().commands();
    commands.updateStates();
    QApplication::processEvents();
    auto buttonsOf = [this](const QAction* action) {
        QList<QToolButton*> found;
        for (QToolButton* button : frame().findChildren<QToolButton*>())
            if (button->defaultAction() == action) found << button;
        return found;
    };
    QAction* undo = commands.action(command::editUndo);
    QAction* grid = commands.action(command::canvasGrid);
    ASSERT_TRUE(grid->isCheckable());
    ASSERT_FALSE(buttonsOf(undo).isEmpty());
    ASSERT_FALSE(buttonsOf(grid).isEmpty());
    for (QToolButton* button : frame().findChildren<QToolButton*>())
        if (button->defaultAction() != nullptr && button->defaultAction()->data().isValid()) {
            EXPECT_EQ(button->isEnabled(), button->defaultAction()->isEnabled())
                << button->defaultAction()->text().toStdString();
        }
    const struct {
        const char* what;
        QAction* action;
        std::function<void()> change;
    } steps[] = {
        {"Undo on", undo, [undo] { undo->setEnabled(true); }},
        {"Undo off", undo, [undo] { undo->setEnabled(false); }},
        {"Grid on and checked", grid,
         [grid] {
             grid->setEnabled(true);
             grid->setChecked(true);
         }},
        {"Grid unchecked", grid, [grid] { grid->setChecked(false); }},
        {"Grid off", grid, [grid] { grid->setEnabled(false); }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        LayoutRequests requests(frame());
        step.change();
        QApplication::processEvents();
        EXPECT_EQ(requests.count, 0);
        for (QToolButton* button : buttonsOf(step.action)) {
            EXPECT_EQ(button->isEnabled(), step.action->isEnabled());
            EXPECT_EQ(button->isChecked(), step.action->isChecked());
        }
    }
    // A hidden entry leaves its bar, and comes back.
    auto shown = [&] {
        QList<bool> visible;
        for (QToolButton* button : buttonsOf(undo)) visible << button->isVisible();
        return visible;
    };
    const QList<bool> before = shown();
    ASSERT_TRUE(before.contains(true));
    undo->setVisible(false);
    QApplication::processEvents();
    EXPECT_FALSE(shown().contains(true)) << "the bars laid out again";
    undo->setVisible(true);
    QApplication::processEvents();
    EXPECT_EQ(shown(), before);
    // A new look is the button's too.
    const QString tip = undo->toolTip();
    const QIcon icon = undo->icon();
    undo->setToolTip("Undo it all");
    undo->setIcon(grid->icon());
    for (QToolButton* button : buttonsOf(undo)) {
        EXPECT_EQ(button->toolTip(), "Undo it all");
        EXPECT_EQ(button->icon().cacheKey(), grid->icon().cacheKey());
    }
    undo->setToolTip(tip);
    undo->setIcon(icon);
    commands.updateStates();
    for (QToolButton* button : buttonsOf(undo)) {
        EXPECT_EQ(button->toolTip(), tip);
        EXPECT_EQ(button->isEnabled(), undo->isEnabled());
    }
}

TEST_F(ToolBarsTest, NoEntryOfABarOrMenuIsEnabledWithoutSomethingToDo) {
    start({examplePath("orders-postgresql.nbx")});
    auto entries = [this] {
        std::vector<QAction*> actions;
        for (const QToolBar* shown : frame().findChildren<QToolBar*>())
            for (QAction* action : shown->actions()) actions.push_back(action);
        std::vector<QMenu*> menus;
        for (QAction* top : frame().menuBar()->actions())
            if (top->menu() != nullptr) menus.push_back(top->menu());
        while (!menus.empty()) {
            QMenu* menu = menus.back();
            menus.pop_back();
            for (QAction* action : menu->actions()) {
                if (action->menu() != nullptr) menus.push_back(action->menu());
                actions.push_back(action);
            }
        }
        return actions;
    };
    for (bool withModel : {true, false}) {
        if (!withModel) {
            ASSERT_TRUE(frame().commands().run(command::fileClose));
        }
        frame().commands().updateStates();
        for (QAction* action : entries()) {
            if (action->isSeparator() || action->menu() != nullptr || !action->data().isValid()) continue;
            const int id = action->data().toInt();
            if (frame().commands().action(id) != action) continue;  // the Objects bar's tools are the diagram's
            if (action->isEnabled()) {
                EXPECT_TRUE(frame().commands().hasHandler(id))
                    << id << " " << action->text().toStdString() << (withModel ? " with a model" : " without one");
            }
        }
    }
}

TEST_F(ToolBarsTest, TheFindBoxSearchesAndOffersTheRecentTexts) {
    start({examplePath("orders-postgresql.nbx")});
    auto* box = frame().findChild<QComboBox*>("findCombo");
    ASSERT_NE(box, nullptr);
    auto* results = frame().findChild<QTreeWidget*>("findResults");
    ASSERT_NE(results, nullptr);
    for (const char* text : {"order", "customer"}) {
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_GT(results->topLevelItemCount(), 0) << text;
        // The header and the totals span the columns and stand for no object.
        for (int i = 0; i < results->topLevelItemCount(); ++i)
            if (!results->topLevelItem(i)->isFirstColumnSpanned()) {
                EXPECT_TRUE(results->topLevelItem(i)->text(0).contains(text, Qt::CaseInsensitive));
            }
    }
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(0), "customer");
    EXPECT_EQ(box->itemText(1), "order");
    EXPECT_EQ(box->currentText(), "customer");
}

TEST_F(ToolBarsTest, TheLockIndicatorsFollowTheKeyboard) {
    start();
    struct LockCase {
        KeyboardLock lock;
        const char* indicator;
        const char* text;
    };
    for (const LockCase& c :
         {LockCase{KeyboardLock::caps, "capsIndicator", "CAP"}, LockCase{KeyboardLock::num, "numIndicator", "NUM"},
          LockCase{KeyboardLock::scroll, "scrollIndicator", "SCRL"}}) {
        SCOPED_TRACE(c.text);
        QLabel* label = indicator(c.indicator);
        ASSERT_NE(label, nullptr);
        ASSERT_TRUE(setKeyboardLock(c.lock, true));
        EXPECT_TRUE(QTest::qWaitFor([&] { return label->text() == c.text; }, 3000)) << label->text().toStdString();
        if (c.lock == KeyboardLock::caps) screenshot("status-bar-caps-lock");
        ASSERT_TRUE(setKeyboardLock(c.lock, false));
        EXPECT_TRUE(QTest::qWaitFor([&] { return label->text().isEmpty(); }, 3000)) << label->text().toStdString();
    }
}

// Reading the keyboard's locks asks the display and waits for its answer,
// in the way of what a key does. Keys that turn no lock leave the display
// unasked, however many widgets each passes; a lock key has the locks read
// once after it, its press and release together. The poll twice a second
// reads them too, so each count allows for the polls the time let in.
TEST_F(ToolBarsTest, OnlyALockKeyHasTheKeyboardsLocksReadAgain) {
    start();
    auto* locks = frame().statusBar()->findChild<LockIndicators*>();
    ASSERT_NE(locks, nullptr);
    auto* box = frame().findChild<QComboBox*>("findCombo");
    ASSERT_NE(box, nullptr);
    QLineEdit* edit = box->lineEdit();
    edit->setFocus();
    QApplication::processEvents();
    struct KeysCase {
        const char* name;
        std::function<void()> type;
        int reads;  // besides the polls
    };
    const std::vector<KeysCase> cases = {
        {"a word and Return",
         [&] {
             QTest::keyClicks(edit, "customer_orders");
             QTest::keyClick(edit, Qt::Key_Return);
         },
         0},
        {"arrows, Home and Backspace",
         [&] {
             for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Backspace})
                 QTest::keyClick(edit, key);
         },
         0},
        {"Caps Lock", [&] { QTest::keyClick(edit, Qt::Key_CapsLock); }, 1},
        {"Num Lock pressed and released apart",
         [&] {
             QTest::keyPress(edit, Qt::Key_NumLock);
             QTest::keyRelease(edit, Qt::Key_NumLock);
         },
         1},
    };
    for (const KeysCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = locks->reads();
        QElapsedTimer clock;
        clock.start();
        c.type();
        QApplication::processEvents();
        const int polls = static_cast<int>(clock.elapsed() / 500) + 1;
        const int read = locks->reads() - before;
        EXPECT_GE(read, c.reads);
        EXPECT_LE(read, c.reads + polls) << "read " << read << " times in " << clock.elapsed() << " ms";
    }
}

}  // namespace
}  // namespace qm::shell::testing
