#pragma once
// A combo's drop-down list as a window test opens it and clicks a row of it.
//
// A list opened over a window that is not the active one takes the display's
// focus itself, and a busy display may then close it again before the click
// lands: the click is lost and the combo keeps its old choice. The user's
// list always opens over the active window, so the test makes the combo's
// window active first and opens the list again should the display still
// have closed it.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace qm::shell::testing {

inline ::testing::AssertionResult openComboList(QComboBox& combo) {
    QWidget* window = combo.window();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return ::testing::AssertionFailure() << "the combo's window is not active";
    QAbstractItemView* list = combo.view();
    for (int attempt = 0; attempt < 3; ++attempt) {
        combo.showPopup();
        if (!QTest::qWaitForWindowExposed(list->window()))
            return ::testing::AssertionFailure() << "the list never shows";
        QApplication::processEvents();
        if (list->isVisible()) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the display keeps closing the list";
}

// Opens the list and clicks the row, as the pointer resting on it and a
// click do. True when the click closed the list and its window is the
// active one again.
inline ::testing::AssertionResult clickComboRow(QComboBox& combo, int row) {
    if (row < 0 || row >= combo.count()) return ::testing::AssertionFailure() << "no row " << row;
    if (auto opened = openComboList(combo); !opened) return opened;
    QAbstractItemView* list = combo.view();
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    // The list takes its place and size from the display after it shows;
    // a narrow list may keep its rows laid out wider than it is, so the
    // click lands on the part of the row the list shows.
    auto shown = [&] { return list->visualRect(index).intersected(list->viewport()->rect()); };
    if (!QTest::qWaitFor([&] { return shown().height() > 2 && shown().width() > 2; }))
        return ::testing::AssertionFailure() << "row " << row << " never comes into view";
    list->setCurrentIndex(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, shown().center());
    if (!QTest::qWaitFor([&] { return !list->window()->isVisible(); }))
        return ::testing::AssertionFailure() << "the click leaves the list open";
    // A display without a window manager leaves the focus nowhere when the
    // popup goes; the user's desktop gives it back to the window beneath.
    if (QWidget* window = combo.window(); !window->isActiveWindow()) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) return ::testing::AssertionFailure() << "the window stays inactive";
    }
    QApplication::processEvents();
    return ::testing::AssertionSuccess();
}

}  // namespace qm::shell::testing
