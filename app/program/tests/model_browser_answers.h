#pragma once
// Answers the program's model browser when it runs as a picker: the table
// named is selected under the model's "Table" folder and OK pressed.

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QString>
#include <QTreeWidget>

namespace qm::program::test_support {

// The dialog's object name goes into `asked`; Rejected when the dialog is no
// browser, the table is not listed or OK stays disabled.
inline int pickTableInModelBrowser(QDialog& dialog, const QString& table, QString& asked) {
    asked = dialog.objectName();
    auto* tree = dialog.findChild<QTreeWidget*>("modelBrowserTree");
    if (tree == nullptr || tree->topLevelItemCount() == 0) return int(QDialog::Rejected);
    const auto child = [](QTreeWidgetItem* item, const QString& prefix) -> QTreeWidgetItem* {
        if (item == nullptr) return nullptr;
        item->setExpanded(true);
        for (int i = 0; i < item->childCount(); ++i)
            if (item->child(i)->text(0).startsWith(prefix)) return item->child(i);
        return nullptr;
    };
    QTreeWidgetItem* picked = child(child(tree->topLevelItem(0), "Table"), table);
    if (picked == nullptr) return int(QDialog::Rejected);
    tree->clearSelection();
    tree->setCurrentItem(picked);
    picked->setSelected(true);
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QPushButton* ok = buttons != nullptr ? buttons->button(QDialogButtonBox::Ok) : nullptr;
    if (ok == nullptr || !ok->isEnabled()) return int(QDialog::Rejected);
    dialog.accept();
    return int(QDialog::Accepted);
}

}  // namespace qm::program::test_support
