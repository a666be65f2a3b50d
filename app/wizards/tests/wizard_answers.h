#pragma once
// Answers to the dialogs a wizard shows, for the window tests of the wizards
// and of the whole program: a file chosen in the file dialog, "Derive Model"
// finished for a database whose name starts with the given text, and a
// click on a check-box tree's item.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "derive_model_sheet.h"
#include <gtest/gtest.h>

namespace qm::shell::testing {

// What WindowTest::answerNext takes.
using DialogAnswer = std::function<int(QDialog&)>;

inline DialogAnswer chooseFile(const QString& path) {
    return [path](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(path);
        static_cast<QDialog&>(files).accept();
        return dialog.result();
    };
}

// `look` sees the sheet once the database is chosen, before Finish.
inline DialogAnswer deriveFor(const QString& databasePrefix,
                                    std::function<void(wizards::DeriveModelSheet&)> look = {}) {
    return [databasePrefix, look](QDialog& dialog) {
        auto* sheet = dynamic_cast<wizards::DeriveModelSheet*>(&dialog);
        EXPECT_NE(sheet, nullptr) << dialog.metaObject()->className();
        if (sheet == nullptr) return dialog.result();
        QComboBox* databases = sheet->typePage()->databaseCombo();
        databases->setCurrentIndex(databases->findText(databasePrefix, Qt::MatchStartsWith));
        if (look) look(*sheet);
        QTest::mouseClick(sheet->finishButton(), Qt::LeftButton);
        return dialog.result();
    };
}

// Clicks the check box of a tree's row as the user does; `delay` (ms) holds
// the click back, so that one right after another is no double click.
inline void clickCheckBox(QTreeWidget& tree, QTreeWidgetItem* item, int delay = -1) {
    ASSERT_NE(item, nullptr);
    tree.scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(tree.viewport());
    option.rect = tree.visualItemRect(item);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                      QStyleOptionViewItem::HasDecoration;
    const int icon = tree.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &tree);
    option.decorationSize = QSize(icon, icon);
    option.text = item->text(0);
    option.icon = item->icon(0);
    option.checkState = item->checkState(0);
    option.widget = &tree;
    const QRect box = tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &tree);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, box.center(), delay);
}

// A check box clicked a while after the click before.
inline void toggleTreeItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    ASSERT_NE(tree, nullptr);
    clickCheckBox(*tree, item, QApplication::doubleClickInterval() + 50);
}

// Types the text into the row's second cell in its in-place editor, as the
// user does; false when no editor opened.
inline bool typeIntoSecondCell(QTreeWidget& tree, QTreeWidgetItem* item, const QString& text) {
    tree.scrollToItem(item);
    const QRect cell = tree.visualRect(tree.indexFromItem(item, 1));
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, cell.center(), QApplication::doubleClickInterval() + 50);
    QTest::keyClick(tree.viewport(), Qt::Key_F2);
    (void)QTest::qWaitFor([] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }, 500);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (editor == nullptr) return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the editor's text is committed from a queued call
    return true;
}

// The child row of that text, or null.
inline QTreeWidgetItem* childRow(QTreeWidgetItem* parent, const QString& text) {
    for (int at = 0; parent != nullptr && at < parent->childCount(); ++at)
        if (parent->child(at)->text(0) == text) return parent->child(at);
    return nullptr;
}

}  // namespace qm::shell::testing
