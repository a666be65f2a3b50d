#pragma once
// What the tests of trees that follow changes share: a change of the model,
// its undo and its redo, each leaving the items a fresh fill would show,
// while an item no change touched stays the same item, open as it was.

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QPersistentModelIndex>
#include <QStringList>
#include <QTreeView>
#include <functional>
#include <string>
#include <vector>

#include "explorer/explorer_tree_model.h"
#include "opf/model.h"

namespace qm::explorer::testing {

// Every item of the tree, depth first, one line each: its path.
inline QStringList treeLines(const QAbstractItemModel& model, const QModelIndex& parent = {},
                             const QString& prefix = {}) {
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex item = model.index(row, 0, parent);
        const QString path = prefix.isEmpty() ? item.data().toString() : prefix + '/' + item.data().toString();
        lines << path;
        lines << treeLines(model, item, path);
    }
    return lines;
}

struct TreeChange {
    std::string what;
    std::function<void()> change;
    // An item the change does not touch, opened before it.
    QStringList kept;
};

// Runs each change as one transaction named by it, then its undo and its
// redo, in the view's tree (every branch opened first); `at` finds an item
// by the texts of its path.
inline void followEachChange(QTreeView* view, opf::model* model, const std::vector<TreeChange>& changes,
                             const std::function<QModelIndex(const QStringList&)>& at) {
    auto* tree = static_cast<shell::ExplorerTreeModel*>(view->model());
    for (const TreeChange& c : changes) {
        SCOPED_TRACE(c.what);
        tree->refresh();
        view->expandAll();
        QApplication::processEvents();
        const QStringList before = treeLines(*tree);
        const QModelIndex keptAt = at(c.kept);
        ASSERT_TRUE(keptAt.isValid()) << c.kept.join('/').toStdString() << " in " << before.join(", ").toStdString();
        ASSERT_TRUE(tree->hasChildren(keptAt)) << "the kept item opens";
        ASSERT_TRUE(view->isExpanded(keptAt));
        const QPersistentModelIndex kept(keptAt);
        const void* keptItem = keptAt.internalPointer();
        auto expectKept = [&](const char* when) {
            EXPECT_TRUE(kept.isValid()) << when;
            const QModelIndex now = at(c.kept);
            EXPECT_EQ(now, QModelIndex(kept)) << when;
            EXPECT_EQ(now.internalPointer(), keptItem) << when << ": the same item, not one made anew";
            EXPECT_TRUE(view->isExpanded(now)) << when << ": still open";
        };

        model->begin_transaction(c.what);
        c.change();
        ASSERT_NE(model->end_transaction(), nullptr);
        QApplication::processEvents();
        const QStringList changed = treeLines(*tree);
        EXPECT_NE(changed, before) << "the change shows";
        expectKept("changed");
        model->undo();
        QApplication::processEvents();
        EXPECT_EQ(treeLines(*tree), before) << "undone";
        expectKept("undone");
        model->redo();
        QApplication::processEvents();
        EXPECT_EQ(treeLines(*tree), changed) << "redone";
        expectKept("redone");
        // A tree filled afresh shows the same.
        tree->refresh();
        QApplication::processEvents();
        EXPECT_EQ(treeLines(*tree), changed) << "as a fresh fill shows it";
        model->undo();
        QApplication::processEvents();
        tree->refresh();
        EXPECT_EQ(treeLines(*tree), before) << "undone, as a fresh fill shows it";
    }
}

}  // namespace qm::explorer::testing
