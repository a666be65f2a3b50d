#pragma once
// The tree of the Script Explorer pane, "Scripts": at the top the model's
// user-defined scripts category, its database's scripts category and the
// global-namespace script (those the model has); below each category its
// sub-categories, then its scripts, each kind by name ignoring case. No
// category items: scripts stand directly under their category. The tree is
// made again when a change of the model that touched what it lists ends.
// With the note hint on, the names of those that have a note end in " *".

#include <array>

#include "object_node_tree.h"

namespace qm::explorer {

class ScriptsTree : public ObjectNodeTree {
    Q_OBJECT
public:
    explicit ScriptsTree(QObject* parent = nullptr);

    void setModel(opf::model* model) override;
    void refresh() override;
    // Made again by the pane when a change ends.
    bool followsChanges() const override { return false; }
    // A change to an object it has an item of, or another set of top-level items.
    bool listChanged() const override;
    bool notify(opf::subject& sender, const opf::message& msg) override;
    void applyDisplayOptions() override;

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    bool renamesInPlace() const override { return true; }
    void makeRoot(Node& root) const override;
    void fill(Node* node) const override;
    bool mayHaveChildren(const Node* node) const override;
    bool lessNodes(const Node& a, const Node& b) const override;
    // The objects the top level shows, in their order (null where there is none).
    std::array<opf::object*, 3> topObjects() const;

    bool noteHint_ = noteHintOption();
    std::array<opf::object*, 3> shownTop_{};
    bool touched_ = false;
};

}  // namespace qm::explorer
