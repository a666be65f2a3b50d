#pragma once
// What the small explorer trees share (the Diagrams tree, the Template
// Explorer's trees): items kept as nodes of the objects they show, made a
// level at a time when the view first asks below an item, and forgotten at
// once when the tree is made again.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "explorer/explorer_tree_model.h"

namespace opf {
class object;
}

namespace qm::explorer {

class ObjectNodeTree : public shell::ExplorerTreeModel {
    Q_OBJECT
public:
    using ExplorerTreeModel::ExplorerTreeModel;
    ~ObjectNodeTree() override;

    opf::object* objectAt(const QModelIndex& index) const override;
    std::size_t madeItemCount() const override { return itemCount_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    // An item with an object is renamed in place in the trees that take it.
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

protected:
    // Whether the tree's items are renamed by editing their labels.
    virtual bool renamesInPlace() const { return false; }
    // Whether an object has a note (the note hint marks its name with " *").
    static constexpr std::uint32_t kHasNote = 647;
    // The note hint display option as the settings hold it now.
    static bool noteHintOption();
    // The item's text, marked with " *" when the hint is on and the object has a note.
    static QString withNoteHint(const QString& text, const opf::object* object, bool hintOn);

    struct Node {
        opf::object* object = nullptr;  // null for the root or a category
        std::uint32_t type = 0;         // a category's type
        QString text;
        Node* parent = nullptr;
        int row = 0;
        bool filled = false;
        std::vector<std::unique_ptr<Node>> children;
    };

    // The invisible root, made with its first level when first asked.
    virtual void makeRoot(Node& root) const = 0;
    // Makes the node's children (its first opening).
    virtual void fill(Node* node) const = 0;
    // Asked before a node's children are made: whether it offers to open.
    virtual bool mayHaveChildren(const Node* node) const = 0;

    Node* nodeOf(const QModelIndex& index) const;
    Node* addNode(Node* parent, opf::object* object, std::uint32_t type, const QString& text) const;
    // Renumbers the rows after the children were reordered.
    static void renumber(Node* parent);
    // Every item goes; the view asks again.
    void forgetNodes();
    bool hasRoot() const { return root_ != nullptr; }
    const Node* rootNode() const { return root_.get(); }

private:
    mutable std::unique_ptr<Node> root_;
    mutable std::size_t itemCount_ = 0;
};

}  // namespace qm::explorer
