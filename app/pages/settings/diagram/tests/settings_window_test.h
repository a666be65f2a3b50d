#pragma once
// What the window tests of the diagram settings pages do as the user does:
// find the diagram window the case opened and the Property Browser's pages,
// type into an edit, pick from a list, click a box on its indicator, pick a
// colour in the colour dialog, and undo and redo through the model.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "diagram_view.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "opf/model.h"
#include "support/window_fixture.h"
#include "support/combo_list.h"

namespace qm::pages::settings::testing {

class SettingsWindowTest : public shell::testing::WindowTest {
protected:
    // The case's diagram window (a message box takes the active window away
    // for a moment; the diagram's window stays the one the case opened).
    diagram::CnubixView* view() const {
        for (QMdiSubWindow* window : frame().mdiArea()->subWindowList())
            if (auto* shown = qobject_cast<diagram::CnubixView*>(window->widget())) return shown;
        return nullptr;
    }
    CnubixPropSheet* sheet() const {
        auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser());
        return bar != nullptr ? bar->sheet() : nullptr;
    }
    QStringList tabs() const {
        QStringList out;
        if (CnubixPropSheet* pages = sheet())
            for (int i = 0; i < pages->count(); ++i) out << pages->tabText(i);
        return out;
    }
    // The page of the tab with that caption, made active.
    CnubixPropPage* page(const QString& caption) {
        CnubixPropSheet* pages = sheet();
        for (int i = 0; pages != nullptr && i < pages->count(); ++i)
            if (pages->tabText(i) == caption) {
                pages->setCurrentIndex(i);
                QApplication::processEvents();
                return qobject_cast<CnubixPropPage*>(pages->widget(i));
            }
        ADD_FAILURE() << "no tab " << caption.toStdString() << " among " << tabs().join(',').toStdString();
        return nullptr;
    }
    template <typename W>
    W* controlOf(CnubixPropPage* p, int id) {
        W* found = p != nullptr ? qobject_cast<W*>(p->control(id)) : nullptr;
        EXPECT_NE(found, nullptr) << "control " << id;
        return found;
    }
    // Types the text over the edit's and ends it with Return.
    void typeInto(QLineEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        frame().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
    }
    // Opens the list and clicks the item.
    void choose(QComboBox* combo, const QString& item) {
        ASSERT_NE(combo, nullptr);
        const int row = combo->findText(item, Qt::MatchFixedString);
        ASSERT_GE(row, 0) << item.toStdString();
        ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, row)) << item.toStdString();
    }
    // Clicks a check box or radio button on its indicator (a wide box's
    // middle may lie beyond its text).
    static void clickBox(QAbstractButton* box) {
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, box->height() / 2));
        QApplication::processEvents();
    }
    // Clicks the colour well and picks the colour in the colour dialog.
    void pickColour(QPushButton* well, const QColor& colour) {
        ASSERT_NE(well, nullptr);
        answerNext([colour](QDialog& dialog) {
            auto* picker = qobject_cast<QColorDialog*>(&dialog);
            if (picker == nullptr) return int(QDialog::Rejected);
            picker->setCurrentColor(colour);
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(well, Qt::LeftButton);
        QApplication::processEvents();
    }
    int undoCount() const {
        opf::transaction_names names;
        currentModel()->undo_names(names, 1000);
        return static_cast<int>(names.size());
    }
    void undo() {
        currentModel()->undo();
        QApplication::processEvents();
    }
    void redo() {
        currentModel()->redo();
        QApplication::processEvents();
    }
};

}  // namespace qm::pages::settings::testing
