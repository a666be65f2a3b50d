#pragma once
// What window tests of property pages do as the user does: find the
// Property Browser's sheet and a page by its tab, pick a combo's item from
// its opened list or step to it with the arrow keys, type into an edit or a
// grid's cell and end it with Return, click a check box on its indicator,
// undo and redo a step. Header only: each window test program includes it.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <QTest>

#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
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
