#pragma once
// What window tests of property pages do as the user does: find the
// Property Browser's sheet and a page by its tab, pick a combo's item from
// its opened list or step to it with the arrow keys, type into an edit or a
// grid's cell and end it with Return, or leave it in each of the ways a user
// leaves a field (leaveWays), click a check box on its indicator, undo and
// redo a step. Header only: each window test program includes it.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QStringList>
#include <QTabBar>
#include <QTreeView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "application/model_files.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/observer.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "support/combo_list.h"
#include "support/property_veto.h"

namespace qm::pages::testing {

// A new object of the type under `owner` (the model's root when null),
// named, in a committed change of its own; null (and a failure) when refused.
inline opf::object* makeNamed(opf::model& m, std::uint32_t type, const char* name, opf::object* owner = nullptr) {
    opf::transaction_object made(&m, "Add Object");
    opf::object* o = opf::framework::instance().create_object(type, owner != nullptr ? owner : m.as_object());
    EXPECT_NE(o, nullptr);
    if (o == nullptr) return nullptr;
    EXPECT_TRUE(o->set_property(1, opf::string_property(name)));
    EXPECT_TRUE(made.commit());
    return o;
}

inline CnubixPropSheet* sheetOf(const shell::CMainFrame& frame) {
    auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame.propertyBrowser());
    EXPECT_NE(bar, nullptr);
    return bar != nullptr ? bar->sheet() : nullptr;
}

inline QStringList tabsOf(const CnubixPropSheet& sheet) {
    QStringList out;
    for (int i = 0; i < sheet.count(); ++i) out << sheet.tabText(i);
    return out;
}

// The page of the tab with that caption, made active; null (and a failure) without one.
template <class Page = CnubixPropPage>
Page* pageOf(const shell::CMainFrame& frame, const QString& caption) {
    CnubixPropSheet* sheet = sheetOf(frame);
    if (sheet == nullptr) return nullptr;
    for (int i = 0; i < sheet->count(); ++i)
        if (sheet->tabText(i) == caption) {
            sheet->setCurrentIndex(i);
            QApplication::processEvents();
            return qobject_cast<Page*>(sheet->widget(i));
        }
    ADD_FAILURE() << "no tab " << caption.toStdString() << " among " << tabsOf(*sheet).join(',').toStdString();
    return nullptr;
}

template <typename W>
W* controlOf(CnubixPropPage* page, int id) {
    W* found = page != nullptr ? qobject_cast<W*>(page->control(id)) : nullptr;
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

// Opens the combo's list and clicks the item of exactly that text.
inline void chooseItem(QComboBox* combo, const QString& item) {
    ASSERT_NE(combo, nullptr);
    const int row = combo->findText(item, Qt::MatchExactly);
    ASSERT_TRUE(shell::testing::clickComboRow(*combo, row)) << item.toStdString();
}

// Replaces the edit's text by typing, and ends the edit with Return.
inline void typeText(QWidget& window, QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
}

// The ways a user leaves a field they typed into. Every one of them applies
// the typed text; only Escape discards it.
enum class Leave { returnKey, tab, shiftTab, click, pageChange, closeWindow, save };
struct LeaveWay {
    Leave leave;
    const char* name;
};
inline constexpr LeaveWay kLeaveWays[] = {
    {Leave::returnKey, "Return"},        {Leave::tab, "Tab"},     {Leave::shiftTab, "Shift+Tab"},
    {Leave::click, "a click elsewhere"}, {Leave::pageChange, "a change of page"},
    {Leave::closeWindow, "closing the window (Save)"}, {Leave::save, "Ctrl+S"},
};
// A copy of the model file for one case alone, so that what a case saves
// no later case opens.
inline QString caseCopyOf(const QString& model, const QString& copy) {
    QFile::remove(copy);
    EXPECT_TRUE(QFile::copy(model, copy)) << copy.toStdString();
    return copy;
}
// The saved file read back as a model of its own, as the next start reads
// it: what `read` finds there ("<not read>" when the file was not read).
inline std::string readBack(const QString& path, const std::function<std::string(opf::model&)>& read) {
    opf::model* saved = shell::openModelFile(path);
    if (saved == nullptr) return "<not read>";
    const std::string found = read(*saved);
    EXPECT_TRUE(opf::framework::instance().delete_object(saved->as_object()));
    return found;
}
// The model's table of that name, null when none.
inline opf::object* tableIn(opf::model& m, const std::string& name) {
    std::vector<opf::object*> tables;
    opf::children_by_type(m.as_object(), tables, 6);
    for (opf::object* table : tables)
        if (opf::object_name(table) == name) return table;
    return nullptr;
}

// Whether the way ends with the model written to its file (the test then
// reads the file, not the model, which may be gone).
inline bool savesTheFile(Leave leave) { return leave == Leave::closeWindow || leave == Leave::save; }

// Clicks into the field, replaces its text by typing (the keys go where
// the keyboard focus is, as the user's do: into a combo's edit field too)
// and leaves it as given. `elsewhere` is what a click elsewhere lands on, a
// control that takes the focus on a click, never the field (a view: its
// current row). For closeWindow the frame asks
// whether to save, and the answer queued by `answerSave` is Save.
inline void typeAndLeave(shell::CMainFrame& frame, QWidget* field, const QString& text, Leave leave,
                         QWidget* elsewhere, const std::function<void()>& answerSave = {}) {
    ASSERT_NE(field, nullptr);
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
    QWidget* target = field;
    if (auto* combo = qobject_cast<QComboBox*>(field); combo != nullptr && combo->lineEdit() != nullptr)
        target = combo->lineEdit();
    QTest::mouseClick(target, Qt::LeftButton);
    field->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    QWidget* keys = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : target;
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(keys, Qt::Key_Delete);
    QTest::keyClicks(keys, text);
    QApplication::processEvents();
    switch (leave) {
    case Leave::returnKey: QTest::keyClick(keys, Qt::Key_Return); break;
    case Leave::tab: QTest::keyClick(keys, Qt::Key_Tab); break;
    case Leave::shiftTab: QTest::keyClick(keys, Qt::Key_Backtab, Qt::ShiftModifier); break;
    case Leave::click: {
        ASSERT_NE(elsewhere, nullptr);
        // A view is clicked on its current row (the selection stays as it is),
        // another control in its middle.
        if (auto* view = qobject_cast<QAbstractItemView*>(elsewhere)) {
            view->scrollTo(view->currentIndex());
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->currentIndex()).center());
        } else {
            QTest::mouseClick(elsewhere, Qt::LeftButton);
        }
        break;
    }
    case Leave::pageChange: {
        CnubixPropSheet* sheet = nullptr;
        for (QWidget* w = field; w != nullptr && sheet == nullptr; w = w->parentWidget())
            sheet = qobject_cast<CnubixPropSheet*>(w);
        ASSERT_NE(sheet, nullptr);
        ASSERT_GT(sheet->count(), 1) << "a page change needs another page";
        const int other = sheet->currentIndex() == 0 ? 1 : 0;
        QTabBar* tabs = sheet->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(other).center());
        EXPECT_EQ(sheet->currentIndex(), other);
        break;
    }
    case Leave::closeWindow:
        if (answerSave) answerSave();
        EXPECT_TRUE(frame.close());
        break;
    case Leave::save: QTest::keyClick(keys, Qt::Key_S, Qt::ControlModifier); break;
    }
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A field of a page the leave-ways are run over: how the test shows it (the
// program started already), the text typed, what a model holds of it, and
// the name of the step that applies it (empty: not checked).
struct TypedField {
    const char* what;
    QString typed;
    std::function<QWidget*()> open;
    std::function<std::string(opf::model&)> held;
    std::string undoName;
};
// What a run of the leave-ways needs of the test's window.
struct LeaveSession {
    // Starts the program on the n-th case's own copy of the model; its path.
    std::function<QString(int)> startOnCopy;
    std::function<shell::CMainFrame&()> frame;
    std::function<opf::model*()> model;
    std::function<std::string()> lastUndoName;
    // Queues Save as the answer to the question closing the window asks.
    std::function<void()> answerSave;
    // What a click elsewhere lands on.
    std::function<QWidget*()> elsewhere;
};
// Each field typed into and left in each way, each time on a new start:
// the model holds the typed value, and after a leave that saves, so does
// the file read back.
inline void expectEveryLeaveApplies(const LeaveSession& session, const std::vector<TypedField>& fields) {
    int n = 0;
    for (const TypedField& f : fields)
        for (const LeaveWay& way : kLeaveWays) {
            SCOPED_TRACE(std::string(f.what) + ", left by " + way.name);
            const QString path = session.startOnCopy(++n);
            QWidget* field = f.open();
            ASSERT_NE(field, nullptr);
            ASSERT_TRUE(field->isVisibleTo(&session.frame()));
            typeAndLeave(session.frame(), field, f.typed, way.leave, session.elsewhere(), session.answerSave);
            if (savesTheFile(way.leave)) {
                EXPECT_EQ(readBack(path, f.held), f.typed.toStdString()) << "the saved file holds the value typed";
                continue;
            }
            EXPECT_EQ(f.held(*session.model()), f.typed.toStdString());
            if (!f.undoName.empty()) {
                EXPECT_EQ(session.lastUndoName(), f.undoName);
            }
        }
}

// A window test fixture that runs the leave-ways: its session starts the
// program on a copy of the sample of its own for each case.
template <class WindowFixture>
class LeaveWaysTest : public WindowFixture {
protected:
    LeaveSession leaveSession(const QString& sample) {
        LeaveSession session;
        session.startOnCopy = [this, sample](int n) {
            const QString path = caseCopyOf(this->examplePath(sample), this->tempPath(QString("leave-%1.nbx").arg(n)));
            this->start({path});
            return path;
        };
        session.frame = [this]() -> shell::CMainFrame& { return this->frame(); };
        session.model = [this] { return this->currentModel(); };
        session.lastUndoName = [this] { return this->lastUndoName(); };
        session.answerSave = [this] { this->answerNext(WindowFixture::clickMessageButton(QMessageBox::Save)); };
        session.elsewhere = [this]() -> QWidget* { return this->objectsTree(); };
        return session;
    }
};

// Clicks the box on its indicator (a box laid out wide takes no click
// beyond its text).
inline void clickBox(QCheckBox* box) {
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QApplication::processEvents();
}

// Steps through the closed list with the arrow keys until it shows the
// item (each step is a choice, as the user's keys make it).
inline void stepToItem(QComboBox* combo, const QString& item) {
    ASSERT_NE(combo, nullptr);
    const int wanted = combo->findText(item, Qt::MatchExactly);
    ASSERT_GE(wanted, 0) << item.toStdString();
    while (combo->currentIndex() != wanted)
        QTest::keyClick(combo, combo->currentIndex() > wanted ? Qt::Key_Up : Qt::Key_Down);
    QApplication::processEvents();
}

// Types into the grid's cell as the user does: its editor opens, the text
// replaces what it held (empty: deleted), Return stores it.
inline void typeIntoCell(QWidget& window, QTableWidget* grid, int row, int column, const QString& text) {
    ASSERT_NE(grid, nullptr);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->scrollToItem(grid->item(row, column));
    grid->setCurrentCell(row, column);
    grid->editItem(grid->item(row, column));
    QApplication::processEvents();
    // The editor open on the cell (the focus may be elsewhere while the
    // window is not the active one).
    QLineEdit* editor = nullptr;
    for (QLineEdit* open : grid->viewport()->findChildren<QLineEdit*>())
        if (open->isVisible()) editor = open;
    ASSERT_NE(editor, nullptr) << "the cell's editor is open";
    editor->selectAll();
    if (text.isEmpty())
        QTest::keyClick(editor, Qt::Key_Delete);
    else
        QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    // The closed editor goes now, as the event loop would delete it, so that
    // the cell can be edited again at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The model's Undo and Redo of one step, the page refreshed after each, and
// the steps Undo holds.
inline void undoStep(opf::model& model) {
    model.undo();
    QApplication::processEvents();
}
inline void redoStep(opf::model& model) {
    model.redo();
    QApplication::processEvents();
}
inline int undoSteps(const opf::model& model) {
    opf::transaction_names names;
    model.undo_names(names, 1000);
    return static_cast<int>(names.size());
}

// Refuses, as a model rule would, every change of one property as it is
// made (attached to the object whose change it refuses).
using shell::testing::PropertyVeto;

inline QStringList itemsOf(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; combo != nullptr && i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

}  // namespace qm::pages::testing
