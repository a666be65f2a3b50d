#pragma once
// Finding rows of the compare trees as the user sees them: the objects
// below a pair (or the compared models) stand in one group per type.

#include <QList>
#include <QString>
#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "compare_report.h"

namespace qm::wizards::testing {

inline bool isTypeGroupRow(const QTreeWidgetItem* item) {
    return item != nullptr && item->data(0, kReportTypeRole).toString() == "meta";
}

// The rows right below `parent` (null: the tree's top), each type group
// among them replaced by the rows it holds.
inline QList<QTreeWidgetItem*> rowsThroughGroups(const QTreeWidget* tree, QTreeWidgetItem* parent = nullptr) {
    QList<QTreeWidgetItem*> out;
    const int count = parent != nullptr ? parent->childCount() : tree->topLevelItemCount();
    for (int at = 0; at < count; ++at) {
        QTreeWidgetItem* row = parent != nullptr ? parent->child(at) : tree->topLevelItem(at);
        if (!isTypeGroupRow(row)) {
            out.append(row);
            continue;
        }
        for (int c = 0; c < row->childCount(); ++c) out.append(row->child(c));
    }
    return out;
}

// The row of that text below `parent` (null: the top), through the type groups; null when none.
inline QTreeWidgetItem* rowThroughGroups(const QTreeWidget* tree, const QString& text,
                                         QTreeWidgetItem* parent = nullptr) {
    for (QTreeWidgetItem* row : rowsThroughGroups(tree, parent))
        if (row->text(0) == text) return row;
    return nullptr;
}

// The row at the same place in the other tree.
inline QTreeWidgetItem* facingRow(const QTreeWidgetItem* item, const QTreeWidget* other) {
    QList<int> path;
    for (auto* at = const_cast<QTreeWidgetItem*>(item); at != nullptr; at = at->parent())
        path.prepend(at->parent() != nullptr ? at->parent()->indexOfChild(at) : at->treeWidget()->indexOfTopLevelItem(at));
    QTreeWidgetItem* row = nullptr;
    for (int index : path) {
        row = row == nullptr ? other->topLevelItem(index) : row->child(index);
        if (row == nullptr) return nullptr;
    }
    return row;
}

}  // namespace qm::wizards::testing
