#pragma once
// The open branches of an explorer tree's view, by the key paths of their
// items, so that a tree made again from the model opens where the user had
// it open; and a tree's remaking held back while the user renames one of
// its items, whose editor the remaking would take away under the view.

#include <QSet>
#include <QString>
#include <functional>

class QModelIndex;
class QTreeView;

namespace qm::shell {

// The key path of an item: its own key after its ancestors' keys.
QString branchKey(const QModelIndex& index);
QSet<QString> openBranches(QTreeView* view);
// Opens the branches below `parent` whose keys are among `keys`, and theirs.
void reopenBranches(QTreeView* view, const QSet<QString>& keys, const QModelIndex& parent);
// The keys of the selected items, and selecting again those of the keys
// that stand in the open branches (without telling the selection's listeners).
QSet<QString> selectedBranches(QTreeView* view);
void reselectBranches(QTreeView* view, const QSet<QString>& keys);

// Runs `remake` now, or once the view has closed the editor of its rename
// in place (the change that ended it may be what asks for the remaking).
void remakeWhenNotEditing(QTreeView* view, std::function<void()> remake);

}  // namespace qm::shell
