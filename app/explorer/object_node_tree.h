#pragma once
// What the small explorer trees share (the Diagrams tree, the Template
// Explorer's trees): items kept as nodes of the objects they show, made a
// level at a time when the view first asks below an item, and then kept in
// step with the model's change messages item by item. The tree observes the
// objects its items show (and the model's root): an object added gets its
// item where a fresh fill would put it, an object removed or deleted loses
// its items, a rename changes the item's text, and the items whose place a
// change may have broken move to it once, when the transaction begins or
// ends. Items that no change touched stay as they are, open or closed.

#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "explorer/explorer_tree_model.h"
#include "opf/observer.h"

namespace opf {
class message;
class model;
class object;
}  // namespace opf

namespace qm::explorer {

class ObjectNodeTree : public shell::ExplorerTreeModel, public opf::observer {
    Q_OBJECT
public:
    using ExplorerTreeModel::ExplorerTreeModel;
    ~ObjectNodeTree() override;

    bool followsChanges() const override { return true; }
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

    bool notify(opf::subject& sender, const opf::message& msg) override;

protected:
    // Whether the tree's items are renamed by editing their labels.
    virtual bool renamesInPlace() const { return false; }
    static constexpr std::uint32_t kNameProperty = 1;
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
        // An object the item's text names besides its own (a diagram's
        // subset, while diagram names are qualified), watched with it.
        opf::object* second = nullptr;
        Node* parent = nullptr;
        int row = 0;
        bool filled = false;
        bool resortPending = false;  // queued to move to its place among its siblings
        std::vector<std::unique_ptr<Node>> children;
    };

    // The invisible root, made with its first level when first asked.
    virtual void makeRoot(Node& root) const = 0;
    // Makes the node's children (its first opening).
    virtual void fill(Node* node) const = 0;
    // Asked before a node's children are made: whether it offers to open.
    virtual bool mayHaveChildren(const Node* node) const = 0;
    // The order of siblings, as a fill makes them (never equal for two items).
    virtual bool lessNodes(const Node& a, const Node& b) const = 0;
    // The text an item of the object shows now.
    virtual QString textOf(const Node& node) const;
    // Whether the unopened item offered to open before it gained `added`
    // (the view need not ask again); by default it is asked again.
    virtual bool offeredToOpen(const Node& parent, const opf::object* added) const {
        (void)parent;
        (void)added;
        return false;
    }

    // The changes, as the messages tell them; each keeps the items a fresh
    // fill would make. A child the owner gained, by default where the
    // owner's items stand (`placesOf`).
    virtual void objectAdded(opf::object* owner, opf::object* child);
    // The items a new child of the owner goes under (none: it has no item).
    virtual void placesOf(opf::object* owner, opf::object* child, std::vector<Node*>& out) const;
    // A child the owner lost: by default its items go.
    virtual void objectRemoved(opf::object* owner, opf::object* child);
    // A property set or deleted: the name and the note change the texts.
    virtual void propertyChanged(opf::object* object, std::uint32_t property);
    // What the object inherits from changed; `involved` are the objects it
    // inherits from now or did before.
    virtual void inheritsChanged(opf::object* object, const std::vector<opf::object*>& involved);

    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    Node* addNode(Node* parent, opf::object* object, std::uint32_t type, const QString& text,
                  opf::object* second = nullptr) const;
    // Sorts the children a fill made.
    void sortChildren(Node* parent) const;
    // Renumbers the rows after the children were reordered.
    static void renumber(Node* parent);
    // A new item of the object below the parent, at its place; an unopened
    // parent only tells the view that it may open now.
    void insertChild(Node* parent, opf::object* object, std::uint32_t type, opf::object* second = nullptr);
    void removeNode(Node* node);
    void removeItemsOf(const opf::object* object);
    // The object's items show their texts anew and move to their places.
    void textsChanged(const opf::object* object);
    void dataChangedFor(const Node* node);
    // An unopened item's offer to open may have changed: the view asks again.
    void childrenMarkChanged(const Node* node);
    const std::vector<Node*>& itemsOf(const opf::object* object) const;
    void queueResort(Node* node);
    // Observation is counted: an object seen by several items is attached
    // once and detached with its last user.
    void watch(opf::object* object) const;
    void unwatch(opf::object* object) const;

    // Shows the model (null: nothing), every item forgotten; its root is watched.
    void followModel(opf::model* model);
    // Every item goes; the view asks again.
    void forgetNodes();
    bool hasRoot() const { return root_ != nullptr; }
    Node* rootNode() const { return root_.get(); }

private:
    void forgetSubtree(Node* node) const;
    void resortQueued();
    // The queued items move once control is back in the event loop, so that
    // the click that ended a rename reaches the row it was on.
    void resortSoon();

    mutable std::unique_ptr<Node> root_;
    mutable std::size_t itemCount_ = 0;
    mutable std::unordered_map<const opf::object*, std::vector<Node*>> items_;
    mutable std::unordered_map<opf::object*, int> watched_;
    std::vector<Node*> resortQueue_;
    bool resortPosted_ = false;
};

}  // namespace qm::explorer
