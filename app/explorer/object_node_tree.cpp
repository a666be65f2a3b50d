#include "object_node_tree.h"

#include "nbx/object.h"
#include "object_rename.h"
#include "opf/model.h"
#include "settings/settings_store.h"

namespace qm::explorer {

ObjectNodeTree::~ObjectNodeTree() = default;

bool ObjectNodeTree::noteHintOption() { return shell::settings().readInt("Explorer", "DisplayNoteHint") == 1; }

QString ObjectNodeTree::withNoteHint(const QString& text, const opf::object* object, bool hintOn) {
    return hintOn && object != nullptr && nbx::NBXObject::boolProp(object, kHasNote, false) ? text + " *" : text;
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

void ObjectNodeTree::forgetNodes() {
    root_.reset();
    itemCount_ = 0;
}

ObjectNodeTree::Node* ObjectNodeTree::nodeOf(const QModelIndex& index) const {
    if (index.isValid()) return static_cast<Node*>(index.internalPointer());
    if (root_ == nullptr && model() != nullptr) {
        root_ = std::make_unique<Node>();
        root_->filled = true;
        makeRoot(*root_);
    }
    return root_.get();
}

ObjectNodeTree::Node* ObjectNodeTree::addNode(Node* parent, opf::object* object, std::uint32_t type,
                                              const QString& text) const {
    auto node = std::make_unique<Node>();
    node->object = object;
    node->type = type;
    node->text = text;
    node->parent = parent;
    node->row = static_cast<int>(parent->children.size());
    parent->children.push_back(std::move(node));
    ++itemCount_;
    return parent->children.back().get();
}

void ObjectNodeTree::renumber(Node* parent) {
    for (std::size_t row = 0; row < parent->children.size(); ++row) parent->children[row]->row = static_cast<int>(row);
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
    Node* parent = nodeOf(child)->parent;
    if (parent == nullptr || parent == root_.get()) return {};
    return createIndex(parent->row, 0, parent);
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

}  // namespace qm::explorer
