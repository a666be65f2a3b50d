#pragma once
// A tree widget as the user sees it, for the window tests: one line per
// shown item, indented two blanks per level; a collapsed item's children
// are not shown.

#include <QStringList>
#include <QTreeWidget>
#include <functional>

namespace qm::testing {

inline QStringList expandedTreeLines(const QTreeWidget& tree) {
    QStringList out;
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        out << QString(depth * 2, ' ') + item->text(0);
        if (!item->isExpanded()) return;
        for (int i = 0; i < item->childCount(); ++i) walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree.topLevelItemCount(); ++i) walk(tree.topLevelItem(i), 0);
    return out;
}

}  // namespace qm::testing
