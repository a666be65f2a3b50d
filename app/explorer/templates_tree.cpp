#include "templates_tree.h"

#include <QIcon>
#include <algorithm>
#include <unordered_set>

#include "frame/main_frame.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "layout/frame_layout.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/model.h"
#include "opf/meta_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace qm::explorer {
namespace {

QString nameOf(const opf::object* object) { return QString::fromStdString(opf::object_name(object)); }

}  // namespace

TemplatesTree::TemplatesTree(Shape shape, QObject* parent) : ObjectNodeTree(shape, parent) {}

TemplatesTree::~TemplatesTree() = default;

shell::TemplateSortState* TemplatesTree::templateSortState() {
    // The templates tree's modes go with the model's workspace, which the frame reads and writes.
    if (shape() != Shape::Templates) return &ownModes_;
    shell::CMainFrame* frame = shell::mainFrame();
    shell::FrameLayout* layout = frame != nullptr ? frame->frameLayoutIfMade() : nullptr;
    // Until the frame has its layout (its panes are made first) the defaults hold.
    static shell::TemplateSortState defaults;
    defaults.clear();
    return layout != nullptr ? &layout->templateSortState() : &defaults;
}

void TemplatesTree::setModel(opf::model* model) {
    beginResetModel();
    setShownModel(model);
    // Another model starts again from the default mode.
    if (model != modesModel_) ownModes_.clear();
    modesModel_ = model;
    templatesWatched_.clear();
    followModel(model);
    const std::uint32_t attribute = shape() == Shape::GraphicTemplates
                                        ? nbx::meta_attr::drawable_template_explorer_object
                                        : nbx::meta_attr::template_explorer_object;
    templateTypes_ = model != nullptr
                         ? opf::factor(std::make_unique<opf::attribute_value_pair>(attribute, opf::bool_property(true)))
                         : nullptr;
    endResetModel();
}

void TemplatesTree::refresh() { setModel(model()); }

bool TemplatesTree::shownType(std::uint32_t type) const {
    if (templateTypes_ == nullptr) return false;
    const opf::meta_object* meta = nbx::NBXModel::metaObject(model(), type);
    return meta != nullptr && templateTypes_->evaluate(*meta);
}

void TemplatesTree::makeRoot(Node& root) const {
    // One category per template type the model holds, by label.
    root.object = model()->as_object();
    std::vector<opf::object*> children;
    root.object->children(children, nullptr, nullptr);
    // The model's item holds every table: each type is judged once.
    std::unordered_set<std::uint32_t> judged;
    for (const opf::object* child : children) {
        const std::uint32_t type = child->type();
        if (!judged.insert(type).second || !shownType(type)) continue;
        addNode(&root, nullptr, type, shell::explorerCategoryLabel(model(), type));
    }
    sortChildren(&root);
}

QString TemplatesTree::textOf(const Node& node) const {
    if (node.object == nullptr) return shell::explorerCategoryLabel(model(), node.type);
    return ObjectNodeTree::textOf(node);
}

bool TemplatesTree::lessNodes(const Node& a, const Node& b) const {
    // Categories by label, templates by name ignoring case, then as they were made.
    const int order = a.text.compare(b.text, Qt::CaseInsensitive);
    if (order != 0) return order < 0;
    if (a.object == nullptr || b.object == nullptr) return a.type < b.type;
    return a.object->id() < b.object->id();
}

TemplatesTree::Node* TemplatesTree::categoryNode(std::uint32_t type) const {
    if (!hasRoot()) return nullptr;
    for (const auto& category : rootNode()->children)
        if (category->object == nullptr && category->type == type) return category.get();
    return nullptr;
}

bool TemplatesTree::shownTemplate(const opf::object* object) const {
    return model() != nullptr && object->owner() == model()->as_object() && shownType(object->type());
}

const TemplatesTree::Node* TemplatesTree::categoryOf(const Node* node) const {
    while (node != nullptr && node->object != nullptr && node != rootNode()) node = node->parent;
    return node != rootNode() ? node : nullptr;
}

bool TemplatesTree::hierarchical(const Node* node) const {
    const Node* category = categoryOf(node);
    if (category == nullptr) return false;
    return const_cast<TemplatesTree*>(this)->templateSortState()->modeFor(category->type) ==
           shell::TemplateSortState::hierarchical;
}

bool TemplatesTree::listsHierarchically(const QModelIndex& index) const {
    return index.isValid() && hierarchical(nodeOf(index));
}

std::vector<opf::object*> TemplatesTree::childTemplates(const opf::object* parent, std::uint32_t type) const {
    std::vector<opf::object*> inheriting;
    opf::children_that_inherit_from(model()->as_object(), parent, inheriting, type);
    std::vector<opf::object*> children;
    std::vector<opf::object*> parents;
    for (opf::object* child : inheriting) {
        parents.clear();
        // Only a template of one parent template stands below it.
        if (child->inherits_from_list(parents, 0) == 1) children.push_back(child);
    }
    return children;
}

void TemplatesTree::watchTemplatesOf(std::uint32_t type) const {
    std::vector<opf::object*> templates;
    opf::children_by_type(model()->as_object(), templates, type);
    for (opf::object* t : templates)
        if (templatesWatched_.insert(t).second) watch(t);
}

void TemplatesTree::fill(Node* node) const {
    std::vector<opf::object*> members;
    if (node->object == nullptr) {
        watchTemplatesOf(node->type);
        if (hierarchical(node)) {
            // The type's default template heads the hierarchy; without one the category is empty.
            if (opf::object* top = nbx::NBXModel::defaultDomain(model(), node->type)) members.push_back(top);
        } else {
            opf::children_by_type(model()->as_object(), members, node->type);
        }
    } else if (hierarchical(node)) {
        members = childTemplates(node->object, node->type);
    }
    for (opf::object* member : members) addNode(node, member, node->type, nameOf(member));
    sortChildren(node);
}

void TemplatesTree::placeTemplate(Node* category, opf::object* made) {
    const std::uint32_t type = made->type();
    if (!hierarchical(category) || made == nbx::NBXModel::defaultDomain(model(), type)) {
        insertChild(category, made, type);
        return;
    }
    // Below the one template it inherits from, wherever that stands in the category.
    std::vector<opf::object*> parents;
    if (made->inherits_from_list(parents, 0) != 1) return;
    const std::vector<Node*> places = itemsOf(parents.front());
    for (Node* place : places)
        if (categoryOf(place) == category) insertChild(place, made, type);
}

void TemplatesTree::objectAdded(opf::object* owner, opf::object* child) {
    if (!hasRoot() || !shownTemplate(child) || owner != model()->as_object()) return;
    Node* category = categoryNode(child->type());
    if (category == nullptr) {
        // The type's first template: its category, closed.
        insertChild(rootNode(), nullptr, child->type());
        return;
    }
    if (category->filled && templatesWatched_.insert(child).second) watch(child);
    placeTemplate(category, child);
}

void TemplatesTree::objectRemoved(opf::object* owner, opf::object* child) {
    std::vector<opf::object*> parents;
    child->inherits_from_list(parents, 0);
    ObjectNodeTree::objectRemoved(owner, child);
    if (templatesWatched_.erase(child) != 0) unwatch(child);
    if (!hasRoot() || owner != model()->as_object() || !shownType(child->type())) return;
    // A parent left without child templates no longer offers to open.
    for (const opf::object* parent : parents)
        for (const Node* item : itemsOf(parent))
            if (!item->filled) childrenMarkChanged(item);
    // The type's last template takes its category with it.
    if (owner->num_children_of_type(child->type()) == 0)
        if (Node* category = categoryNode(child->type())) removeNode(category);
}

void TemplatesTree::inheritsChanged(opf::object* object, const std::vector<opf::object*>& involved) {
    ObjectNodeTree::inheritsChanged(object, involved);
    if (!hasRoot() || !shownTemplate(object)) return;
    Node* category = categoryNode(object->type());
    if (category == nullptr || !hierarchical(category)) return;
    // It moves below its new parent template (or leaves the hierarchy).
    removeItemsOf(object);
    placeTemplate(category, object);
    for (const opf::object* other : involved)
        for (const Node* item : itemsOf(other))
            if (!item->filled) childrenMarkChanged(item);
}

bool TemplatesTree::mayHaveChildren(const Node* node) const {
    if (node->object == nullptr) return true;
    return hierarchical(node) && !childTemplates(node->object, node->type).empty();
}

void TemplatesTree::applyDisplayOptions() {
    // The texts are read as the view asks: it asks again.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

QVariant TemplatesTree::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Node* node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole: {
        if (node->object == nullptr) return node->text;
        // The note hint: " *" after the names of templates that have a note.
        return withNoteHint(node->text, node->object, noteHintOption());
    }
    case Qt::DecorationRole: {
        const int notation = static_cast<int>(nbx::NBXModel::notation(model()->as_object()));
        // A category shows its templates' type, a folder where the type has no picture.
        if (node->object == nullptr)
            return shell::TypeImage(shell::GetTypeImageIndex(node->type, shell::kFolderImage, nullptr, notation));
        return shell::TypeIcon(node->object->type(), node->object, notation);
    }
    case ObjectRole: return QVariant::fromValue<void*>(node->object);
    case KeyRole:
        return node->object != nullptr ? QString("o%1").arg(node->object->id()) : QString("c%1").arg(node->type);
    default: return {};
    }
}

QVariant TemplatesTree::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return shape() == Shape::GraphicTemplates ? QString("Graphic Templates") : QString("Templates");
}

}  // namespace qm::explorer
