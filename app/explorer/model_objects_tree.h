#pragma once
// The "Model Objects" tree of the Model Explorer pane. Its first levels are
// the explorer folders and explorer lists the model root owns; a list shows
// the objects its current leaf level lets through, as one flat list or
// grouped into folders (by schema, or by name for objects of a child type);
// below a listed object stand one category item per child type the object
// may hold ("Columns", "Keys"), each with the children of that type.
//
// Items are made when the view first asks below them and then follow the
// model's change messages themselves: the tree observes the objects it
// shows (and the owners whose names appear in item texts), so a rename, a
// move or a deletion touches only the items of the objects concerned.
// Re-sorting is batched: the parents whose order a change may have broken
// are sorted once, when the transaction begins or ends.

#include <QIcon>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "explorer/explorer_tree_model.h"
#include "opf/observer.h"

namespace opf {
class message;
class model;
class object;
}  // namespace opf

namespace qm::explorer {

class ModelObjectsTree : public shell::ExplorerTreeModel, public opf::observer {
    Q_OBJECT
public:
    // Items that are marked incomplete are drawn in this colour.
    static constexpr int IncompleteRole = Qt::UserRole + 3;

    explicit ModelObjectsTree(QObject* parent = nullptr);
    ~ModelObjectsTree() override;

    void setModel(opf::model* model) override;
    void refresh() override;
    bool followsChanges() const override { return true; }
    // The note hint and the schema prefix ("Explorer" settings), at once.
    void applyDisplayOptions() override;
    // Every filled list takes the limit at once.
    void setSubsetLimit(opf::object* subset) override;
    opf::object* subsetLimit() const { return subset_; }
    opf::object* objectAt(const QModelIndex& index) const override;
    std::size_t madeItemCount() const override { return itemCount_; }
    // A new order is applied at once to every branch already shown.
    void setSortOptions(const shell::ExplorerSortOptions& options) override;
    // " *" after the names of objects that have a note.
    void setNoteHint(bool on);

    // The items that show the object (an object may stand in several lists).
    std::vector<QModelIndex> indexesOf(const opf::object* object) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Rename in place: one transaction, refused names leave the item as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    // A drag carries the objects of the items (object_drops.h).
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction | Qt::MoveAction; }

    bool notify(opf::subject& sender, const opf::message& msg) override;

private:
    enum class Kind { Root, Folder, List, NameFolder, Object, Category };
    struct Node {
        Kind kind = Kind::Object;
        opf::object* object = nullptr;  // folders, lists and objects
        std::uint32_t type = 0;         // a category's child type
        QString text;                   // the label
        Node* parent = nullptr;
        int row = 0;
        bool filled = false;
        bool ownerOrderPending = false;  // a category queued to take its owner's order
        bool resortPending = false;      // an item queued to move to its place by text
        // An unopened object's answer to whether it has children (its type's,
        // fixed for the tree): a re-layout of a long list asks it of every row.
        mutable signed char offersChildren = -1;
        std::vector<std::unique_ptr<Node>> children;
    };

    Node* nodeOf(const QModelIndex& index) const;
    QModelIndex indexOf(const Node* node) const;
    Node* root() const;
    void fill(Node* node) const;
    void fillFolder(Node* node) const;
    void fillList(Node* node) const;
    void fillObject(Node* node) const;
    void fillCategory(Node* node) const;
    // The categories an object's item shows, in their order, by label and type.
    std::vector<std::pair<QString, std::uint32_t>> categoriesOf(const opf::object* object) const;
    // The categories of the object's opened items follow what it may hold
    // now (its kind, its datatype, its partitioning); below them, its
    // partitions' categories too.
    void syncCategories(opf::object* object);
    void syncCategories(Node* node);
    // An object the user set Not Displayed leaves every list and category;
    // cleared, it comes back.
    void displayedChanged(opf::object* object);
    // Leaves out of `members` what is set Not Displayed, following those left out.
    void dropNotDisplayed(std::vector<opf::object*>& members) const;
    Node* addNode(Node* parent, Kind kind, opf::object* object, std::uint32_t type, const QString& text) const;
    void forgetSubtree(Node* node) const;
    void clearAll();

    // Observation is counted: an object seen by several items or owners is
    // attached once and detached with its last user.
    void watch(opf::object* object) const;
    void unwatch(opf::object* object) const;

    // The list an item stands in (its parent or grandparent), or null.
    Node* enclosingList(const Node* node) const;
    // The folder name and the text of an object in a list.
    struct ListTexts {
        QString folder;
        QString text;
    };
    ListTexts listTexts(const opf::object* list, const opf::object* object, bool includeSchema) const;
    QString objectName(const opf::object* object) const;
    bool shownType(std::uint32_t type) const;
    bool hasShownChildType(const opf::object* object) const;
    void watchOwners(opf::object* object) const;
    void unwatchOwners(opf::object* object) const;

    // The changes.
    void insertRow(Node* parent, std::unique_ptr<Node> node, int row);
    void removeNode(Node* node);
    void objectAdded(opf::object* owner, opf::object* child);
    void objectRemoved(opf::object* owner, opf::object* child);
    void objectDeleted(opf::object* object);
    void textsChanged(opf::object* object);
    void listObjectAdded(Node* list, opf::object* object);
    void listObjectRemoved(Node* list, opf::object* object);
    void placeInList(Node* list, opf::object* object);
    void replaceInList(Node* item);
    void refillList(Node* list);
    void childrenMarkChanged(Node* node);
    // A child moved among its owner's children.
    void childReordered(const opf::object* owner, const opf::object* child);
    void queueOwnerOrder(Node* category);
    void queueResort(Node* parent);
    void resortQueued();
    // The queued rows move once control is back in the event loop.
    void resortSoon();
    void resort(Node* parent);
    bool lessInOrder(const Node* parent, const Node* a, const Node* b) const;
    void refreshDependents(opf::object* owner, std::unordered_set<const opf::object*>& seen);

    // The picture of an item: an object's type's; a list's, the type it
    // lists; a category's, its child type's; a folder where a type has none.
    QIcon itemImage(const Node& node) const;
    void watchSubset();
    void refillFilledLists();
    // Whether the subset limit leaves the object out of the lists.
    bool outsideSubset(const opf::object* object) const;
    // The name with its schema in front ("SCHEMA.NAME") while the schema prefix is on.
    QString prefixedName(const opf::object* object) const;

    bool noteHint_ = false;
    bool schemaPrefix_ = false;
    opf::object* subset_ = nullptr;
    // The limiting subset's attached types, watched with it.
    std::vector<opf::object*> subsetParts_;
    opf::meta_filter_ptr explorerTypes_;
    mutable std::unique_ptr<Node> root_;
    mutable std::unordered_map<const opf::object*, std::vector<Node*>> items_;
    mutable std::unordered_map<opf::object*, int> watched_;
    // The list items made so far: a change of a leaf level reaches them without a search.
    mutable std::vector<Node*> lists_;
    // The leaf level each list item watches (a list may change its level).
    mutable std::unordered_map<const Node*, opf::object*> leafOf_;
    // Owners whose names appear in the texts of listed objects, with those objects.
    mutable std::unordered_map<const opf::object*, std::unordered_map<opf::object*, int>> dependents_;
    // The other way round: each listed object's owners in dependents_, so that
    // letting go of one object reads its owners only.
    mutable std::unordered_map<const opf::object*, std::vector<const opf::object*>> ownersOf_;
    mutable std::unordered_map<std::uint32_t, bool> childTypesShown_;
    mutable std::size_t itemCount_ = 0;
    std::vector<Node*> resortQueue_;
    // Objects without item because they are set Not Displayed: followed, to come back when cleared.
    mutable std::unordered_set<opf::object*> notDisplayed_;
    bool resortPosted_ = false;
    std::vector<Node*> ownerOrderQueue_;
};

}  // namespace qm::explorer
