// Every command of the menus, the tool bars and the task panel of the
// program's window, walked in each state the window can be in (no model, a
// model, a diagram window active, an object selected in it), against the
// table of what each one shows then: enabled or not, checked or not, shown or
// hidden. Each menu is opened as the user opens it (its states are updated
// then). What a command does is proven by the scenario tests of its window.
//
// The table (command_states.tsv) has one line per command: where it stands,
// then one column per state, each "e" enabled, "-" disabled, "x" enabled and
// checked, "c" disabled and checked, "h" hidden. Every run writes what it saw
// beside the screenshots, for a table to be made again after a deliberate
// change.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTextStream>
#include <QToolBar>
#include <QToolButton>
#include <map>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/task_panel.h"
#include "program_commands_driving.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

enum class WindowState { noModel, model, diagram, selection };
constexpr const char* kStateNames[] = {"no model", "model", "diagram", "selection"};

using States = std::map<QString, QString>;  // where a command stands -> its code

QString codeOf(bool shown, bool enabled, bool checked) {
    if (!shown) return "h";
    if (enabled) return checked ? "x" : "e";
    return checked ? "c" : "-";
}

// One entry per place; a second entry of the same text in one place is told
// apart by its number.
void record(States& states, const QString& where, const QString& code) {
    QString key = where;
    for (int n = 2; states.count(key) != 0; ++n) key = where + " #" + QString::number(n);
    states[key] = code;
}

QString actionText(const QAction* action) {
    QString text = action->text();
    if (text.isEmpty()) text = action->toolTip();
    return text.replace('\t', ' ');
}

void walkMenu(States& states, QMenu* menu, const QString& path) {
    // Opened as the user opens it: the frame updates the states then, and
    // the menus filled on opening are filled.
    emit menu->aboutToShow();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        const QString where = path + "/" + actionText(action);
        if (QMenu* sub = action->menu()) {
            record(states, "menu\t" + where, codeOf(action->isVisible(), action->isEnabled(), false));
            walkMenu(states, sub, where);
            continue;
        }
        record(states, "menu\t" + where,
               codeOf(action->isVisible(), action->isEnabled(), action->isCheckable() && action->isChecked()));
    }
    emit menu->aboutToHide();
}

States walkWindow(shell::CMainFrame& frame) {
    States states;
    frame.commands().updateStates();
    for (QAction* top : frame.menuBar()->actions())
        if (top->menu() != nullptr) walkMenu(states, top->menu(), actionText(top));
    for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
        // The frame's own bars; the panes' bars are their panes'.
        if (bar->parentWidget() != &frame) continue;
        for (QAction* action : bar->actions()) {
            if (action->isSeparator()) continue;
            // A control on the bar (the zoom and find combos, the zoom slider) is enabled as its widget is.
            const QWidget* control = bar->widgetForAction(action);
            const bool enabled = control != nullptr ? control->isEnabled() : action->isEnabled();
            record(states, "tool bar\t" + bar->windowTitle() + "/" + actionText(action),
                   codeOf(action->isVisible(), enabled, action->isCheckable() && action->isChecked()));
        }
    }
    shell::TaskPanel* panel = frame.taskPanel();
    for (int g = 0; panel != nullptr && g < panel->groupCount(); ++g) {
        const QString group = panel->content()[static_cast<std::size_t>(g)].caption;
        for (int i = 0; QToolButton* link = panel->itemAt(g, i); ++i)
            record(states, "task panel\t" + group + "/" + link->text(), codeOf(true, link->isEnabled(), false));
    }
    return states;
}

// The table's column of the state.
States expectedStates(WindowState state, QString* error) {
    QFile file(QStringLiteral(QM_COMMAND_STATES_TABLE));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = "no table " + file.fileName();
        return {};
    }
    States states;
    QTextStream in(&file);
    (void)in.readLine();  // the header
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split('\t');
        if (cells.size() != 6) continue;
        states[cells[0] + "\t" + cells[1]] = cells[2 + static_cast<int>(state)];
    }
    return states;
}

void writeSeen(WindowState state, const States& seen) {
    const QString folder = QStringLiteral(QM_SCREENSHOT_DIR) + "/../command-states";
    QDir().mkpath(folder);
    QFile file(folder + "/" + QString(kStateNames[static_cast<int>(state)]).replace(' ', '-') + ".tsv");
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return;
    QTextStream out(&file);
    for (const auto& [where, code] : seen) out << where << '\t' << code << '\n';
}

class ProgramCommandStatesTest : public shell::testing::WindowTest {
protected:
    void reach(WindowState state) {
        start({examplePath("orders-postgresql.nbx")});
        ASSERT_NE(currentModel(), nullptr);
        frame().mdiArea()->closeAllSubWindows();
        QApplication::processEvents();
        switch (state) {
        case WindowState::noModel:
            ASSERT_TRUE(frame().commands().run(shell::command::fileClose));
            ASSERT_EQ(currentModel(), nullptr);
            break;
        case WindowState::model: break;
        case WindowState::diagram: ASSERT_NE(openSomeDiagram(frame()), nullptr); break;
        case WindowState::selection:
            ASSERT_NE(openSomeDiagram(frame()), nullptr);
            ASSERT_TRUE(clickObject(tableNamed("CUSTOMER")));
            ASSERT_EQ(selectedName(), "CUSTOMER");
            break;
        }
        QApplication::processEvents();
    }

    void checkAgainstTable(WindowState state) {
        reach(state);
        if (::testing::Test::HasFatalFailure()) return;
        // The recent files are the case's own copies of the sample.
        States seen;
        for (const auto& [where, code] : walkWindow(frame()))
            seen[QString(where).replace(QDir(tempPath({})).absolutePath(), "<case>")] = code;
        writeSeen(state, seen);
        screenshot(QString("command-states-") + QString(kStateNames[static_cast<int>(state)]).replace(' ', '-'));
        QString error;
        const States expected = expectedStates(state, &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        QStringList differences;
        for (const auto& [where, code] : seen) {
            const auto it = expected.find(where);
            if (it == expected.end())
                differences << "not in the table: " + where + " " + code;
            else if (it->second != code)
                differences << where + ": " + code + " where the table says " + it->second;
        }
        for (const auto& [where, code] : expected)
            if (seen.count(where) == 0) differences << "not in the window: " + where;
        EXPECT_TRUE(differences.isEmpty()) << differences.join('\n').toStdString();
        EXPECT_GT(seen.size(), 200U) << "every menu was walked";
    }
};

TEST_F(ProgramCommandStatesTest, WithoutAModel) { checkAgainstTable(WindowState::noModel); }
TEST_F(ProgramCommandStatesTest, WithAModel) { checkAgainstTable(WindowState::model); }
TEST_F(ProgramCommandStatesTest, WithADiagramWindowActive) { checkAgainstTable(WindowState::diagram); }
TEST_F(ProgramCommandStatesTest, WithATableSelected) { checkAgainstTable(WindowState::selection); }

}  // namespace
}  // namespace qm::program
