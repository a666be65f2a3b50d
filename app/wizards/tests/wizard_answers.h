#pragma once
// Answers to the dialogs a wizard shows, for the window tests of the wizards
// and of the whole program: a file chosen in the file dialog, "Derive Model"
// finished for a database whose name starts with the given text, and a
// click on a check-box tree's item.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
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

// Clicks the check box of a tree's item, as the user toggles it; a while
// after the click before, so that the two are no double click.
inline void toggleTreeItem(QTreeWidget* tree, QTreeWidgetItem* item) {
    ASSERT_NE(item, nullptr);
    tree->scrollToItem(item);
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualItemRect(item);
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    option.text = item->text(0);
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center(), QApplication::doubleClickInterval() + 50);
}

}  // namespace qm::shell::testing
