#pragma once
// The "Diagrams" tree of the Model Explorer pane: the model's item first,
// below it the model subsets with their diagrams, each diagram with its
// displays (and, when the explorer shows graphic objects, the figures drawn
// on it); the model sources stand beside the model's item with their compare
// filters. A diagram's current display is shown bold.
//
// Two display options change its shape at once (applyDisplayOptions):
// "QualDiagNames" drops the subsets' own items, listing their diagrams under
// the model by full path; "DisplayGraphicObjects" adds the figures. The tree
// is small (subsets and diagrams are few), so a change's end makes it again
// when it touched an object the tree has an item of (a change elsewhere, a
// table's rename, leaves it as it is); the pane reopens the branches the user
// had.

#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "object_node_tree.h"
#include "opf/observer.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::explorer {

class DiagramsTree : public ObjectNodeTree, public opf::observer {
    Q_OBJECT
public:
    explicit DiagramsTree(QObject* parent = nullptr);
    ~DiagramsTree() override;

    void setModel(opf::model* model) override;
    void refresh() override;
    void applyDisplayOptions() override;
    bool changedSinceMade() const override;
    bool notify(opf::subject& sender, const opf::message& msg) override;

    bool qualifiedDiagramNames() const { return qualified_; }
    bool showsGraphicObjects() const { return graphicObjects_; }

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool renamesInPlace() const override { return true; }
    void makeRoot(Node& root) const override;
    void fill(Node* node) const override;
    bool mayHaveChildren(const Node* node) const override;
    // The children of `owner` the tree shows.
    std::vector<opf::object*> shownChildren(const opf::object* owner) const;
    bool shownObject(const opf::object* object) const;
    void sortNodes(Node* parent) const;
    void readOptions();
    // The objects of the node's children are watched from now on.
    void watchChildren(const Node* node) const;
    void unwatchAll();

    bool qualified_ = false;
    bool graphicObjects_ = false;
    bool noteHint_ = false;
    opf::meta_filter_ptr viewsTypes_;
    // The objects that have items, watched while they do.
    mutable std::unordered_set<opf::object*> watched_;
    bool changed_ = true;
};

}  // namespace qm::explorer
