#pragma once
// The "Diagrams" tree of the Model Explorer pane: the model's item first,
// below it the model subsets with their diagrams, each diagram with its
// displays (and, when the explorer shows graphic objects, the figures drawn
// on it); the model sources stand beside the model's item with their compare
// filters. A diagram's current display is shown bold.
//
// Two display options change its shape at once (applyDisplayOptions):
// "QualDiagNames" drops the subsets' own items, listing their diagrams under
// the model by full path; "DisplayGraphicObjects" adds the figures. Changes
// of the model reach the items one by one (object_node_tree.h); only these
// two options make the tree again.

#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "object_node_tree.h"

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::explorer {

class DiagramsTree : public ObjectNodeTree {
    Q_OBJECT
public:
    explicit DiagramsTree(QObject* parent = nullptr);
    ~DiagramsTree() override;

    void setModel(opf::model* model) override;
    void refresh() override;
    void applyDisplayOptions() override;

    bool qualifiedDiagramNames() const { return qualified_; }
    bool showsGraphicObjects() const { return graphicObjects_; }

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool renamesInPlace() const override { return true; }
    void makeRoot(Node& root) const override;
    void fill(Node* node) const override;
    bool mayHaveChildren(const Node* node) const override;
    bool offeredToOpen(const Node& parent, const opf::object* added) const override;
    bool lessNodes(const Node& a, const Node& b) const override;
    // A diagram listed by full path (names qualified) names its subset too.
    QString textOf(const Node& node) const override;
    void placesOf(opf::object* owner, opf::object* child, std::vector<Node*>& out) const override;
    void objectAdded(opf::object* owner, opf::object* child) override;
    void objectRemoved(opf::object* owner, opf::object* child) override;
    void propertyChanged(opf::object* object, std::uint32_t property) override;
    // The children of `owner` the tree shows.
    std::vector<opf::object*> shownChildren(const opf::object* owner) const;
    bool shownObject(const opf::object* object) const;
    // Names qualified: the subset's diagrams stand under the model's item.
    bool listsUnderModel(const opf::object* owner, const opf::object* child) const;
    void readOptions();
    void watchSubset(opf::object* subset) const;

    bool qualified_ = false;
    bool graphicObjects_ = false;
    bool noteHint_ = false;
    opf::meta_filter_ptr viewsTypes_;
    // Names qualified: the subsets whose diagrams stand under the model's item.
    mutable std::unordered_set<opf::object*> subsetsWatched_;
};

}  // namespace qm::explorer
