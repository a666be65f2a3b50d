#pragma once
// What window tests of property pages do as the user does: find the
// Property Browser's sheet and a page by its tab, pick a combo's item from
// its opened list, type into an edit and end it with Return, click a check
// box on its indicator. Header only: each window test program includes it.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "opf/message.h"
#include "opf/observer.h"

namespace qm::pages::testing {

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
    ASSERT_GE(row, 0) << item.toStdString();
    combo->showPopup();
    QAbstractItemView* view = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    view->scrollTo(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    QApplication::processEvents();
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

// Refuses, as a model rule would, every change of one property as it is
// made (attached to the object whose change it refuses).
class PropertyVeto : public opf::observer {
public:
    explicit PropertyVeto(std::uint32_t propertyId) : propertyId_(propertyId) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        const opf::property_change_message* change = msg.as_property_change();
        return change == nullptr || change->property_id() != propertyId_ || !msg.flag_a();
    }

private:
    std::uint32_t propertyId_;
};

inline QStringList itemsOf(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; combo != nullptr && i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

}  // namespace qm::pages::testing
