#pragma once
// A double click on an item of the Model Objects tree: the Property Browser
// comes up, and the object is shown on a diagram. The active diagram is
// centred on it when it shows it; otherwise the first diagram of a model
// subset that holds it (one named like it first, then by name) is brought
// up, or opened, and centred on it.

#include <QObject>
#include <vector>

class QModelIndex;
class QTreeView;

namespace opf {
class object;
}

namespace qm::shell {
class ExplorerTreeModel;
}

namespace qm::explorer {

class ObjectDoubleClick : public QObject {
    Q_OBJECT
public:
    ObjectDoubleClick(QTreeView* view, shell::ExplorerTreeModel* model);

    // The model subsets that hold the object, in the order they are tried.
    static std::vector<opf::object*> subsetsShowing(const opf::object* object);
    // Shows the object as a double click on its item does; false when no diagram shows it.
    static bool showOnADiagram(opf::object* object);

private:
    void doubleClicked(const QModelIndex& item);

    QTreeView* view_;
    shell::ExplorerTreeModel* model_;
};

}  // namespace qm::explorer
