#pragma once
// An explorer tree held still while a wizard merges a whole compare into the
// model: the tree lets go of the model, so that none of the merge's change
// messages reaches it, and a still of its view lies over the view, so that
// the user sees what the tree showed.
// Resumed, the tree shows the model as the merge left it, with the branches
// that were open and the items that were selected, where they still are.
// The selection's listeners hear of neither step.

#include <QPointer>
#include <QSet>
#include <QString>

class QLabel;
class QTreeView;

namespace opf {
class model;
}

namespace qm::shell {

class TreeSuspension {
public:
    // Suspends the view's tree (an explorer tree's view).
    explicit TreeSuspension(QTreeView* view);
    // Not resumed before: the still goes, and the tree shows nothing until it
    // is given a model (the model it showed may be gone).
    ~TreeSuspension();
    TreeSuspension(const TreeSuspension&) = delete;
    TreeSuspension& operator=(const TreeSuspension&) = delete;

    // Shows `model` (null: none) again; later calls do nothing.
    void resume(opf::model* model);

private:
    QPointer<QTreeView> view_;
    QPointer<QLabel> still_;
    QSet<QString> open_;
    QSet<QString> selected_;
    bool resumed_ = false;
};

}  // namespace qm::shell
