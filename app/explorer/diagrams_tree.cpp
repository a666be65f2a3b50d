#include "diagrams_tree.h"

#include <QFont>
#include <QIcon>
#include <algorithm>
#include <unordered_map>

#include "images/icon_set.h"
#include "nbx/drawables.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/message.h"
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

DiagramsTree::~DiagramsTree() { unwatchAll(); }

void DiagramsTree::readOptions() {
    qualified_ = shell::settings().readInt("Explorer", "QualDiagNames") == 1;
    graphicObjects_ = shell::settings().readInt("Explorer", "DisplayGraphicObjects") == 1;
    noteHint_ = noteHintOption();
}

void DiagramsTree::setModel(opf::model* model) {
    beginResetModel();
    unwatchAll();
    changed_ = false;
    setShownModel(model);
    viewsTypes_ = model != nullptr ? opf::factor(std::make_unique<opf::attribute_value_pair>(
                                         nbx::meta_attr::views_object, opf::bool_property(true)))
                                   : nullptr;
    forgetNodes();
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
    sortNodes(&root);
    watchChildren(&root);
}

void DiagramsTree::watchChildren(const Node* node) const {
    auto* self = const_cast<DiagramsTree*>(this);
    for (const auto& child : node->children)
        if (child->object != nullptr && watched_.insert(child->object).second &&
            !child->object->is_attached(self) && !child->object->attach(self)) {
            // Attached already.
        }
}

void DiagramsTree::unwatchAll() {
    for (opf::object* o : watched_)
        if (o->is_attached(this) && !o->detach(this)) {
            // It was not attached.
        }
    watched_.clear();
}

bool DiagramsTree::changedSinceMade() const {
    // Qualified names read the subsets, figures the objects they show: neither has an item of its own to watch.
    return changed_ || qualified_ || graphicObjects_;
}

bool DiagramsTree::notify(opf::subject&, const opf::message& msg) {
    namespace kind = opf::message_kind;
    switch (msg.kind()) {
    case kind::tran_begin:
    case kind::tran_end:
    case kind::tran_rollback:
    case kind::observer_add:
    case kind::observer_remove: return true;
    case kind::model_close:
        // The objects go with their model: none is let go of one by one.
        watched_.clear();
        break;
    case kind::obj_pre_delete:
    case kind::obj_delete:
        if (opf::object* o = msg.object(); o != nullptr && watched_.erase(o) != 0 && o->is_attached(this) &&
                                           !o->detach(this)) {
            // It was not attached.
        }
        break;
    default: break;
    }
    // Its name, its children, its current display, its note: the items are made again.
    changed_ = true;
    return true;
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

void DiagramsTree::fill(Node* node) const {
    if (node->object == nullptr) return;
    const bool modelItem = node->object == model()->as_object();
    for (opf::object* child : shownChildren(node->object)) {
        if (modelItem && qualified_ && child->type() == nbx::meta_type::model_subset) {
            // Names qualified: the subset's diagrams stand under the model, by their full paths.
            std::vector<opf::object*> diagrams;
            opf::children_by_type(child, diagrams, nbx::meta_type::diagram);
            for (opf::object* diagram : diagrams)
                addNode(node, diagram, 0, QString::fromStdString(opf::object_full_path_name(diagram)));
            continue;
        }
        addNode(node, child, 0, QString::fromStdString(opf::object_name(child)));
    }
    sortNodes(node);
    watchChildren(node);
}

void DiagramsTree::sortNodes(Node* parent) const {
    const opf::object* modelRoot = model()->as_object();
    auto before = [modelRoot](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
        // The model first, figures after the diagrams' displays, the rest by name ignoring case.
        if ((a->object == modelRoot) != (b->object == modelRoot)) return a->object == modelRoot;
        const bool drawnA = isDrawable(a->object);
        const bool drawnB = isDrawable(b->object);
        if (drawnA != drawnB) return drawnB;
        const int order = a->text.compare(b->text, Qt::CaseInsensitive);
        if (order != 0) return order < 0;
        return a->object->id() < b->object->id();
    };
    std::stable_sort(parent->children.begin(), parent->children.end(), before);
    for (std::size_t row = 0; row < parent->children.size(); ++row) parent->children[row]->row = static_cast<int>(row);
}

bool DiagramsTree::mayHaveChildren(const Node* node) const {
    // A diagram always offers to open: its displays are made when it is.
    if (node->object->type() == nbx::meta_type::diagram) return true;
    return node->object->has_children();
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
