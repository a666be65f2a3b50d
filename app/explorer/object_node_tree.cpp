#include "object_node_tree.h"

#include <algorithm>

#include "nbx/object.h"
#include "object_rename.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "sibling_place.h"
#include "settings/settings_store.h"

namespace qm::explorer {
namespace {


}  // namespace

ObjectNodeTree::~ObjectNodeTree() { forgetNodes(); }

bool ObjectNodeTree::noteHintOption() { return shell::settings().readInt("Explorer", "DisplayNoteHint") == 1; }

QString ObjectNodeTree::withNoteHint(const QString& text, const opf::object* object, bool hintOn) {
    return hintOn && object != nullptr && nbx::NBXObject::boolProp(object, kHasNote, false) ? text + " *" : text;
}

QString ObjectNodeTree::textOf(const Node& node) const {
    return node.object != nullptr ? QString::fromStdString(opf::object_name(node.object)) : node.text;
}

Qt::ItemFlags ObjectNodeTree::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = shell::ExplorerTreeModel::flags(index);
    if (renamesInPlace() && objectAt(index) != nullptr) flags |= Qt::ItemIsEditable;
    return flags;
}

bool ObjectNodeTree::setData(const QModelIndex& index, const QVariant& value, int role) {
    opf::object* object = renamesInPlace() && role == Qt::EditRole ? objectAt(index) : nullptr;
    return object != nullptr && renameObjectInPlace(object, value.toString());
}

// --- observation ------------------------------------------------------------------

void ObjectNodeTree::watch(opf::object* object) const {
    if (object == nullptr) return;
    auto* self = const_cast<ObjectNodeTree*>(this);
    if (watched_[object]++ == 0 && !object->is_attached(self)) object->attach(self);
}

void ObjectNodeTree::unwatch(opf::object* object) const {
    auto found = watched_.find(object);
    if (found == watched_.end() || --found->second > 0) return;
    watched_.erase(found);
    auto* self = const_cast<ObjectNodeTree*>(this);
    if (object->is_attached(self)) object->detach(self);
}

void ObjectNodeTree::followModel(opf::model* model) {
    forgetNodes();
    setShownModel(model);
    // The root hears of the transactions and of the objects it gains and loses.
    if (model != nullptr) watch(model->as_object());
}

void ObjectNodeTree::forgetNodes() {
    auto* self = const_cast<ObjectNodeTree*>(this);
    for (const auto& [object, count] : watched_)
        if (object->is_attached(self)) object->detach(self);
    watched_.clear();
    items_.clear();
    resortQueue_.clear();
    root_.reset();
    itemCount_ = 0;
}

// --- structure --------------------------------------------------------------------

ObjectNodeTree::Node* ObjectNodeTree::nodeOf(const QModelIndex& index) const {
    if (index.isValid()) return static_cast<Node*>(index.internalPointer());
    if (root_ == nullptr && model() != nullptr) {
        root_ = std::make_unique<Node>();
        root_->filled = true;
        makeRoot(*root_);
    }
    return root_.get();
}

QModelIndex ObjectNodeTree::indexOf(const Node* node) const {
    if (node == nullptr || node == root_.get()) return {};
    return createIndex(node->row, 0, const_cast<Node*>(node));
}

ObjectNodeTree::Node* ObjectNodeTree::addNode(Node* parent, opf::object* object, std::uint32_t type,
                                              const QString& text, opf::object* second) const {
    auto node = std::make_unique<Node>();
    node->object = object;
    node->type = type;
    node->text = text;
    node->second = second;
    node->parent = parent;
    node->row = static_cast<int>(parent->children.size());
    Node* made = node.get();
    parent->children.push_back(std::move(node));
    ++itemCount_;
    if (object != nullptr) {
        items_[object].push_back(made);
        watch(object);
    }
    watch(second);
    return made;
}

void ObjectNodeTree::forgetSubtree(Node* node) const {
    for (auto& child : node->children) forgetSubtree(child.get());
    --itemCount_;
    auto* self = const_cast<ObjectNodeTree*>(this);
    // Only a queued item is looked for in the queue: forgetting a large branch stays linear.
    if (node->resortPending) std::erase(self->resortQueue_, node);
    unwatch(node->second);
    if (node->object == nullptr) return;
    if (auto found = items_.find(node->object); found != items_.end()) {
        std::erase(found->second, node);
        if (found->second.empty()) items_.erase(found);
    }
    unwatch(node->object);
}

void ObjectNodeTree::sortChildren(Node* parent) const {
    std::stable_sort(parent->children.begin(), parent->children.end(),
                     [this](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) { return lessNodes(*a, *b); });
    renumber(parent);
}

void ObjectNodeTree::renumber(Node* parent) {
    for (std::size_t row = 0; row < parent->children.size(); ++row) parent->children[row]->row = static_cast<int>(row);
}

const std::vector<ObjectNodeTree::Node*>& ObjectNodeTree::itemsOf(const opf::object* object) const {
    static const std::vector<Node*> none;
    auto found = items_.find(object);
    return found != items_.end() ? found->second : none;
}

opf::object* ObjectNodeTree::objectAt(const QModelIndex& index) const {
    return index.isValid() ? nodeOf(index)->object : nullptr;
}

QModelIndex ObjectNodeTree::index(int row, int column, const QModelIndex& parent) const {
    Node* node = nodeOf(parent);
    if (node == nullptr || column != 0) return {};
    if (!node->filled) {
        node->filled = true;
        fill(node);
    }
    if (row < 0 || row >= static_cast<int>(node->children.size())) return {};
    return createIndex(row, column, node->children[static_cast<std::size_t>(row)].get());
}

QModelIndex ObjectNodeTree::parent(const QModelIndex& child) const {
    if (!child.isValid()) return {};
    return indexOf(nodeOf(child)->parent);
}

int ObjectNodeTree::rowCount(const QModelIndex& parent) const {
    Node* node = nodeOf(parent);
    if (node == nullptr) return 0;
    if (!node->filled) {
        node->filled = true;
        fill(node);
    }
    return static_cast<int>(node->children.size());
}

int ObjectNodeTree::columnCount(const QModelIndex&) const { return 1; }

bool ObjectNodeTree::hasChildren(const QModelIndex& parent) const {
    Node* node = nodeOf(parent);
    if (node == nullptr) return false;
    if (node->filled) return !node->children.empty();
    return mayHaveChildren(node);
}

// --- following the model ----------------------------------------------------------

void ObjectNodeTree::insertChild(Node* parent, opf::object* object, std::uint32_t type, opf::object* second) {
    if (!parent->filled) {
        // Made with the others when it is opened.
        if (!offeredToOpen(*parent, object)) childrenMarkChanged(parent);
        return;
    }
    for (const auto& child : parent->children)
        if (object != nullptr && child->object == object) return;
    auto made = std::make_unique<Node>();
    made->object = object;
    made->type = type;
    made->second = second;
    made->parent = parent;
    made->text = textOf(*made);
    // Its place among siblings that are in order.
    const auto at = std::upper_bound(
        parent->children.begin(), parent->children.end(), made,
        [this](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) { return lessNodes(*a, *b); });
    const int row = static_cast<int>(at - parent->children.begin());
    beginInsertRows(indexOf(parent), row, row);
    Node* placed = made.get();
    parent->children.insert(parent->children.begin() + row, std::move(made));
    for (std::size_t r = static_cast<std::size_t>(row); r < parent->children.size(); ++r)
        parent->children[r]->row = static_cast<int>(r);
    ++itemCount_;
    if (object != nullptr) {
        items_[object].push_back(placed);
        watch(object);
    }
    watch(second);
    endInsertRows();
}

void ObjectNodeTree::removeNode(Node* node) {
    Node* parent = node->parent;
    if (parent == nullptr) return;
    const int row = node->row;
    beginRemoveRows(indexOf(parent), row, row);
    forgetSubtree(node);
    parent->children.erase(parent->children.begin() + row);
    for (std::size_t r = static_cast<std::size_t>(row); r < parent->children.size(); ++r)
        parent->children[r]->row = static_cast<int>(r);
    endRemoveRows();
}

void ObjectNodeTree::removeItemsOf(const opf::object* object) {
    for (;;) {
        const std::vector<Node*>& nodes = itemsOf(object);
        if (nodes.empty()) return;
        removeNode(nodes.front());
    }
}

void ObjectNodeTree::dataChangedFor(const Node* node) {
    const QModelIndex shown = indexOf(node);
    if (shown.isValid()) emit dataChanged(shown, shown);
}

void ObjectNodeTree::childrenMarkChanged(const Node* node) {
    // The view keeps whether an unopened item has children: it asks again on a new layout of its level.
    if (node == nullptr || node == root_.get()) return;
    const QList<QPersistentModelIndex> level{QPersistentModelIndex(indexOf(node->parent))};
    emit layoutAboutToBeChanged(level);
    emit layoutChanged(level);
}

void ObjectNodeTree::textsChanged(const opf::object* object) {
    const std::vector<Node*> nodes = itemsOf(object);
    for (Node* node : nodes) {
        const QString text = textOf(*node);
        if (text == node->text) {
            dataChangedFor(node);  // the note hint, say
            continue;
        }
        node->text = text;
        dataChangedFor(node);
        queueResort(node);
    }
}

void ObjectNodeTree::queueResort(Node* node) {
    if (node->resortPending) return;
    node->resortPending = true;
    resortQueue_.push_back(node);
}

void ObjectNodeTree::resortSoon() {
    if (!resortQueue_.empty()) runOnceSoon(this, resortPosted_, [this] { resortQueued(); });
}

void ObjectNodeTree::resortQueued() {
    // Each queued item moves to its place among siblings that are in order.
    while (!resortQueue_.empty()) {
        Node* item = takeQueued(resortQueue_);
        Node* parent = item->parent;
        if (parent == nullptr) continue;
        auto& children = parent->children;
        const int row = item->row;
        const int place =
            placeAmongSiblings(children, row, [this](const Node& a, const Node& b) { return lessNodes(a, b); });
        if (place == row) continue;
        const QModelIndex holder = indexOf(parent);
        // Qt's destination is the row before which the item goes, counted before the move.
        if (!beginMoveRows(holder, row, row, holder, place > row ? place + 1 : place)) continue;
        moveAmongSiblings(children, row, place);
        endMoveRows();
    }
}

void ObjectNodeTree::placesOf(opf::object* owner, opf::object* child, std::vector<Node*>& out) const {
    (void)child;
    const std::vector<Node*>& nodes = itemsOf(owner);
    out.insert(out.end(), nodes.begin(), nodes.end());
}

void ObjectNodeTree::objectAdded(opf::object* owner, opf::object* child) {
    std::vector<Node*> places;
    placesOf(owner, child, places);
    for (Node* place : places) insertChild(place, child, 0);
}

void ObjectNodeTree::objectRemoved(opf::object* owner, opf::object* child) {
    (void)owner;
    removeItemsOf(child);
}

void ObjectNodeTree::propertyChanged(opf::object* object, std::uint32_t property) {
    if (property == kNameProperty || property == kHasNote) textsChanged(object);
}

void ObjectNodeTree::inheritsChanged(opf::object* object, const std::vector<opf::object*>& involved) {
    (void)involved;
    // What it inherits may give it its name.
    textsChanged(object);
}

bool ObjectNodeTree::notify(opf::subject&, const opf::message& msg) {
    namespace kind = opf::message_kind;
    opf::object* about = msg.object();
    switch (msg.kind()) {
    case kind::tran_end: resortSoon(); break;
    case kind::tran_begin:
    case kind::tran_rollback: resortQueued(); break;
    case kind::model_close:
        beginResetModel();
        followModel(nullptr);
        endResetModel();
        break;
    case kind::child_add:
        if (const auto* added = msg.as_child_add(); added != nullptr && about != nullptr)
            objectAdded(about, added->child());
        break;
    case kind::child_remove:
        if (const auto* removed = msg.as_child_remove(); removed != nullptr && about != nullptr)
            objectRemoved(about, removed->child());
        break;
    case kind::obj_pre_delete:
    case kind::obj_delete: removeItemsOf(about); break;
    case kind::property_set:
    case kind::property_delete:
        if (const auto* change = msg.as_property_change(); change != nullptr && about != nullptr)
            propertyChanged(about, change->property_id());
        break;
    case kind::inherits_add:
    case kind::inherits_cancel:
    case kind::inherits_insert:
    case kind::inherits_replace: {
        if (about == nullptr) break;
        std::vector<opf::object*> involved;
        if (const auto* add = msg.as_inherits_add()) involved.push_back(add->inherits_from());
        if (const auto* cancel = msg.as_inherits_cancel()) involved.push_back(cancel->inherits_from());
        if (const auto* insert = msg.as_inherits_insert()) involved.push_back(insert->inherits_from());
        if (const auto* replace = msg.as_inherits_replace()) {
            involved.push_back(replace->inherits_from());
            involved.push_back(replace->old_inherits_from());
        }
        std::erase(involved, nullptr);
        inheritsChanged(about, involved);
        break;
    }
    default: break;
    }
    return true;
}

}  // namespace qm::explorer
