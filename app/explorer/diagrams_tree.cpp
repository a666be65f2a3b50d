#include "diagrams_tree.h"

#include <QFont>
#include <QIcon>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "images/icon_set.h"
#include "nbx/drawables.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/meta_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "settings/settings_store.h"

namespace qm::explorer {
namespace {

// The diagram's current display.
constexpr std::uint32_t kDisplayedContents = 1180;

opf::object* currentDisplayOf(const opf::object* diagram) {
    if (diagram == nullptr || diagram->type() != nbx::meta_type::diagram) return nullptr;
    const std::shared_ptr<opf::abstract_property> value = diagram->get_property(kDisplayedContents);
    const auto* reference = opf::value_as<opf::reference_property>(value.get());
    return reference != nullptr ? reference->value() : nullptr;
}

bool isDrawable(const opf::object* object) { return nbx::diagrams::NBXDrawableTypes::isDrawable(object); }

}  // namespace

DiagramsTree::DiagramsTree(QObject* parent) : ObjectNodeTree(Shape::Diagrams, parent) { readOptions(); }

DiagramsTree::~DiagramsTree() = default;

void DiagramsTree::readOptions() {
    qualified_ = shell::settings().readInt("Explorer", "QualDiagNames") == 1;
    graphicObjects_ = shell::settings().readInt("Explorer", "DisplayGraphicObjects") == 1;
    noteHint_ = noteHintOption();
}

void DiagramsTree::setModel(opf::model* model) {
    beginResetModel();
    subsetsWatched_.clear();
    followModel(model);
    viewsTypes_ = model != nullptr ? opf::factor(std::make_unique<opf::attribute_value_pair>(
                                         nbx::meta_attr::views_object, opf::bool_property(true)))
                                   : nullptr;
    endResetModel();
}

void DiagramsTree::refresh() { setModel(model()); }

void DiagramsTree::applyDisplayOptions() {
    const bool qualified = qualified_;
    const bool graphicObjects = graphicObjects_;
    const bool noteHint = noteHint_;
    readOptions();
    if (qualified != qualified_ || graphicObjects != graphicObjects_) {
        refresh();
    } else if (noteHint != noteHint_) {
        // Only the texts change: the view asks again.
        emit layoutAboutToBeChanged();
        emit layoutChanged();
    }
}

void DiagramsTree::makeRoot(Node& root) const {
    opf::object* modelRoot = model()->as_object();
    // The model's item first, the model sources beside it.
    addNode(&root, modelRoot, 0, QString::fromStdString(opf::object_name(modelRoot)));
    std::vector<opf::object*> sources;
    opf::children_by_type(modelRoot, sources, nbx::meta_type::model_source);
    for (opf::object* source : sources) addNode(&root, source, 0, QString::fromStdString(opf::object_name(source)));
    sortChildren(&root);
}

bool DiagramsTree::shownObject(const opf::object* object) const {
    const std::uint32_t type = object->type();
    if (isDrawable(object)) return graphicObjects_;
    // Compare filters belong to the model sources they narrow.
    if (type == nbx::meta_type::model_compare_filter)
        return object->owner() != nullptr && object->owner()->type() == nbx::meta_type::model_source;
    if (type == nbx::meta_type::model_source) return false;  // beside the model's item
    if (viewsTypes_ == nullptr) return false;
    const opf::meta_object* meta = nbx::NBXModel::metaObject(model(), type);
    return meta != nullptr && viewsTypes_->evaluate(*meta);
}

std::vector<opf::object*> DiagramsTree::shownChildren(const opf::object* owner) const {
    std::vector<opf::object*> all;
    owner->children(all, nullptr, nullptr);
    std::vector<opf::object*> shown;
    // The model's item holds every table: each type is judged once, by its
    // first child; figures and compare filters, judged by more than their
    // type, one by one.
    std::unordered_map<std::uint32_t, bool> byType;
    for (opf::object* child : all) {
        const std::uint32_t type = child->type();
        const bool judgedByType = !isDrawable(child) && type != nbx::meta_type::model_compare_filter;
        bool show = false;
        if (!judgedByType) {
            show = shownObject(child);
        } else if (auto known = byType.find(type); known != byType.end()) {
            show = known->second;
        } else {
            show = byType[type] = shownObject(child);
        }
        if (show) shown.push_back(child);
    }
    return shown;
}

void DiagramsTree::watchSubset(opf::object* subset) const {
    if (subsetsWatched_.insert(subset).second) watch(subset);
}

void DiagramsTree::fill(Node* node) const {
    if (node->object == nullptr) return;
    const bool modelItem = node->object == model()->as_object();
    for (opf::object* child : shownChildren(node->object)) {
        if (modelItem && qualified_ && child->type() == nbx::meta_type::model_subset) {
            // Names qualified: the subset's diagrams stand under the model,
            // by their full paths; the subset is heard of for new ones.
            watchSubset(child);
            std::vector<opf::object*> diagrams;
            opf::children_by_type(child, diagrams, nbx::meta_type::diagram);
            for (opf::object* diagram : diagrams) {
                Node* made = addNode(node, diagram, 0, {}, child);
                made->text = textOf(*made);
            }
            continue;
        }
        addNode(node, child, 0, QString::fromStdString(opf::object_name(child)));
    }
    sortChildren(node);
}

QString DiagramsTree::textOf(const Node& node) const {
    if (node.second != nullptr && node.object != nullptr) return QString::fromStdString(opf::object_full_path_name(node.object));
    return ObjectNodeTree::textOf(node);
}

bool DiagramsTree::lessNodes(const Node& a, const Node& b) const {
    // The model first, figures after the diagrams' displays, the rest by name ignoring case.
    const opf::object* modelRoot = model()->as_object();
    if ((a.object == modelRoot) != (b.object == modelRoot)) return a.object == modelRoot;
    const bool drawnA = isDrawable(a.object);
    const bool drawnB = isDrawable(b.object);
    if (drawnA != drawnB) return drawnB;
    const int order = a.text.compare(b.text, Qt::CaseInsensitive);
    if (order != 0) return order < 0;
    return a.object->id() < b.object->id();
}

bool DiagramsTree::listsUnderModel(const opf::object* owner, const opf::object* child) const {
    return qualified_ && owner->type() == nbx::meta_type::model_subset && owner->owner() == model()->as_object() &&
           child->type() == nbx::meta_type::diagram;
}

void DiagramsTree::placesOf(opf::object* owner, opf::object* child, std::vector<Node*>& out) const {
    if (child->type() == nbx::meta_type::model_source) {
        // Beside the model's item, once the tree has its first level.
        if (owner == model()->as_object() && hasRoot()) out.push_back(rootNode());
        return;
    }
    if (!shownObject(child)) return;
    ObjectNodeTree::placesOf(listsUnderModel(owner, child) ? model()->as_object() : owner, child, out);
}

void DiagramsTree::objectAdded(opf::object* owner, opf::object* child) {
    opf::object* modelRoot = model()->as_object();
    if (qualified_ && owner == modelRoot && child->type() == nbx::meta_type::model_subset) {
        // No item of its own: its diagrams join the model's, and it is heard of for more.
        if (itemsOf(modelRoot).empty() || !itemsOf(modelRoot).front()->filled) return;
        watchSubset(child);
        std::vector<opf::object*> diagrams;
        opf::children_by_type(child, diagrams, nbx::meta_type::diagram);
        for (Node* modelItem : itemsOf(modelRoot))
            for (opf::object* diagram : diagrams) insertChild(modelItem, diagram, 0, child);
        return;
    }
    std::vector<Node*> places;
    placesOf(owner, child, places);
    for (Node* place : places) insertChild(place, child, 0, listsUnderModel(owner, child) ? owner : nullptr);
}

void DiagramsTree::objectRemoved(opf::object* owner, opf::object* child) {
    if (qualified_ && owner == model()->as_object() && subsetsWatched_.erase(child) != 0) {
        // Its diagrams leave the model's item with it.
        std::vector<Node*> gone;
        for (const Node* modelItem : itemsOf(owner))
            for (const auto& item : modelItem->children)
                if (item->second == child) gone.push_back(item.get());
        for (Node* item : gone) removeNode(item);
        unwatch(child);
        return;
    }
    ObjectNodeTree::objectRemoved(owner, child);
}

void DiagramsTree::propertyChanged(opf::object* object, std::uint32_t property) {
    if (property == kDisplayedContents && object->type() == nbx::meta_type::diagram) {
        // The bold display moves.
        for (const Node* diagram : itemsOf(object))
            for (const auto& display : diagram->children) dataChangedFor(display.get());
        return;
    }
    ObjectNodeTree::propertyChanged(object, property);
    if (property == kNameProperty && qualified_ && object->type() == nbx::meta_type::model_subset) {
        // Its diagrams' full paths name it.
        std::vector<opf::object*> diagrams;
        opf::children_by_type(object, diagrams, nbx::meta_type::diagram);
        for (const opf::object* diagram : diagrams) textsChanged(diagram);
    }
}

bool DiagramsTree::mayHaveChildren(const Node* node) const {
    // A diagram always offers to open: its displays are made when it is.
    if (node->object->type() == nbx::meta_type::diagram) return true;
    return node->object->has_children();
}

bool DiagramsTree::offeredToOpen(const Node& parent, const opf::object* added) const {
    // A diagram always does; another item did when it held another child of the new one's type.
    if (parent.object->type() == nbx::meta_type::diagram) return true;
    return added != nullptr && parent.object->num_children_of_type(added->type()) > 1;
}

QVariant DiagramsTree::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Node* node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        // The note hint: " *" after the names of objects that have a note.
        return withNoteHint(node->text, node->object, noteHint_);
    case Qt::EditRole:
        // The plain name, without the subset's path or the note marker.
        return QString::fromStdString(opf::object_name(node->object));
    case Qt::DecorationRole:
        return shell::TypeIcon(node->object->type(), node->object,
                               static_cast<int>(nbx::NBXModel::notation(model()->as_object())));
    case Qt::FontRole: {
        // A diagram's current display is bold.
        const opf::object* owner = node->object->owner();
        if (node->object->type() != nbx::meta_type::perspective || currentDisplayOf(owner) != node->object) return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    case ObjectRole: return QVariant::fromValue<void*>(node->object);
    case KeyRole: return QString("o%1").arg(node->object->id());
    default: return {};
    }
}

QVariant DiagramsTree::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole) return QString("Diagrams");
    return {};
}

}  // namespace qm::explorer
