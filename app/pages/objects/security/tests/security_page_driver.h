#pragma once
// What the tests of the security pages do as the user does: show a tab of
// the Property Browser, type into an edit, pick from a combo, click a cell
// of a privilege grid, answer the picker of "&New...".

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QTreeWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_page.h"
#include "framework/prop_sheet.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "security/privilege_grid.h"
#include "security/privilege_target_dialog.h"
#include "security/user_privs_page.h"
#include "support/combo_list.h"

namespace qm::pages::testing {

inline CnubixPropSheet& sheetOf(shell::CMainFrame& frame) {
    auto* bar = dynamic_cast<CnubixPropEditControlBar*>(frame.propertyBrowser());
    EXPECT_NE(bar, nullptr) << "the Property Browser is the editor bar";
    return *bar->sheet();
}

inline QStringList tabsOf(const CnubixPropSheet& sheet) {
    QStringList out;
    for (int i = 0; i < sheet.count(); ++i) out << sheet.tabText(i);
    return out;
}

// The page of the tab with that caption, made active; null (a failure) when none.
inline CnubixPropPage* showTab(CnubixPropSheet& sheet, const QString& caption) {
    for (int i = 0; i < sheet.count(); ++i)
        if (sheet.tabText(i) == caption) {
            sheet.setCurrentIndex(i);
            QApplication::processEvents();
            return qobject_cast<CnubixPropPage*>(sheet.widget(i));
        }
    ADD_FAILURE() << "no tab " << caption.toStdString() << " among " << tabsOf(sheet).join(',').toStdString();
    return nullptr;
}

template <typename W>
W* controlOf(CnubixPropPage* page, int id) {
    W* found = page != nullptr ? qobject_cast<W*>(page->control(id)) : nullptr;
    EXPECT_NE(found, nullptr) << "control " << id;
    return found;
}

// A new object of the type under the owner, named, in a change of its own.
inline opf::object* makeNamed(opf::model* model, std::uint32_t objectType, opf::object* owner,
                              const std::string& name) {
    opf::transaction_object change(model, "Make " + name);
    opf::object* made = opf::framework::instance().create_object(objectType, owner);
    EXPECT_NE(made, nullptr);
    if (made == nullptr) return nullptr;
    EXPECT_TRUE(made->set_property(opf::property_id::name, opf::string_property(name)));
    EXPECT_TRUE(change.commit());
    return made;
}

// The number of changes Undo can take back.
inline int undoCountOf(opf::model* model) {
    opf::transaction_names names;
    model->undo_names(names, 1000);
    return static_cast<int>(names.size());
}

// The ids of those controls the page shows.
inline std::vector<int> shownControls(CnubixPropPage* p, const std::vector<int>& ids) {
    std::vector<int> out;
    for (int id : ids)
        if (QWidget* w = p->control(id); w != nullptr && w->isVisibleTo(p)) out.push_back(id);
    return out;
}

// Types the text into the edit, replacing its own, and ends it with Return.
inline void typeInto(QWidget& window, QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    if (!text.isEmpty()) QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QApplication::processEvents();
}

inline void clickBox(QAbstractButton* box) {
    ASSERT_NE(box, nullptr);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QApplication::processEvents();
}

// Opens the combo's list and clicks the item.
inline void choose(QComboBox* combo, const QString& item) {
    ASSERT_NE(combo, nullptr);
    const int row = combo->findText(item, Qt::MatchFixedString);
    ASSERT_GE(row, 0) << item.toStdString();
    ASSERT_TRUE(qm::shell::testing::clickComboRow(*combo, row)) << item.toStdString();
}

inline void clickCell(PrivilegeGrid* grid, int row, int column) {
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(row, 0);
    QTableWidgetItem* item = grid->item(row, column);
    ASSERT_NE(item, nullptr) << row << "," << column;
    grid->scrollToItem(item);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(item).center());
    QApplication::processEvents();
}

// The first row whose text of the column is (or with `prefix`, starts with) the text; -1 when none.
inline int rowWithText(const PrivilegeGrid* grid, int column, const QString& text, bool prefix = false) {
    for (int row = 0; row < grid->rowCount(); ++row)
        if (prefix ? grid->textAt(row, column).startsWith(text) : grid->textAt(row, column) == text) return row;
    return -1;
}

inline QComboBox* privilegeChoice(PrivilegeGrid* grid, int row) {
    return qobject_cast<QComboBox*>(grid->cellWidget(row, CPPUserPrivs::objPrivilege));
}

// The answer to the picker of "&New...": the objects whose labels end in the names, picked.
// In the program the picker is its model browser: the model's item and the
// objects in its type folders, opened as the user opens them.
inline std::function<int(QDialog&)> pickTargets(const QStringList& names) {
    return [names](QDialog& dialog) {
        if (auto* browser = dialog.findChild<QTreeWidget*>("modelBrowserTree")) {
            QTreeWidgetItem* root = browser->topLevelItem(0);
            if (root == nullptr) return int(QDialog::Rejected);
            root->setExpanded(true);
            std::vector<QTreeWidgetItem*> candidates{root};
            for (int i = 0; i < root->childCount(); ++i) {
                QTreeWidgetItem* folder = root->child(i);
                folder->setExpanded(true);
                for (int j = 0; j < folder->childCount(); ++j) candidates.push_back(folder->child(j));
            }
            for (QTreeWidgetItem* item : candidates)
                for (const QString& name : names)
                    if (item->text(0).endsWith(name)) item->setSelected(true);
            return int(QDialog::Accepted);
        }
        auto* picker = qobject_cast<PrivilegeTargetDialog*>(&dialog);
        EXPECT_NE(picker, nullptr) << dialog.metaObject()->className();
        if (picker == nullptr) return int(QDialog::Rejected);
        for (int i = 0; i < picker->list()->count(); ++i)
            for (const QString& name : names)
                if (picker->list()->item(i)->text().endsWith(name)) picker->list()->item(i)->setSelected(true);
        return int(QDialog::Accepted);
    };
}

}  // namespace qm::pages::testing
