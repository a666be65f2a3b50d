#include "scripts_tree.h"

#include <QIcon>
#include <algorithm>

#include "images/icon_set.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"

namespace qm::explorer {

ScriptsTree::ScriptsTree(QObject* parent) : ObjectNodeTree(Shape::Scripts, parent) {}

void ScriptsTree::setModel(opf::model* model) {
    beginResetModel();
    setShownModel(model);
    forgetNodes();
    shownTop_ = topObjects();
    touched_ = false;
    endResetModel();
}

std::array<opf::object*, 3> ScriptsTree::topObjects() const {
    opf::model* shown = model();
    if (shown == nullptr) return {};
    return {nbx::NBXModel::userDefinedScriptsCategory(shown), nbx::NBXModel::databaseScriptsCategory(shown),
            nbx::NBXModel::globalNamespaceScript(shown)};
}

bool ScriptsTree::listChanged() const { return touched_ || topObjects() != shownTop_; }

bool ScriptsTree::notify(opf::subject& sender, const opf::message& msg) {
    // The tree hears only of the objects it has items of: any change of one
    // but a transaction's brackets may change what it lists.
    namespace kind = opf::message_kind;
    if (msg.kind() != kind::tran_begin && msg.kind() != kind::tran_end && msg.kind() != kind::tran_rollback)
        touched_ = true;
    return ObjectNodeTree::notify(sender, msg);
}

void ScriptsTree::refresh() { setModel(model()); }

void ScriptsTree::applyDisplayOptions() {
    const bool noteHint = noteHintOption();
    if (noteHint == noteHint_) return;
    noteHint_ = noteHint;
    // Only the texts change: the view asks again.
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void ScriptsTree::makeRoot(Node& root) const {
    opf::model* shown = model();
    root.object = shown->as_object();
    for (opf::object* top : topObjects())
        if (top != nullptr) addNode(&root, top, top->type(), {});
}

void ScriptsTree::fill(Node* node) const {
    if (node->object == nullptr || node->object->type() != nbx::meta_type::script_category) return;
    for (std::uint32_t type : {nbx::meta_type::script_category, nbx::meta_type::script}) {
        std::vector<opf::object*> members;
        opf::children_by_type(node->object, members, type);
        for (opf::object* member : members) addNode(node, member, type, {});
    }
    sortChildren(node);
}

bool ScriptsTree::lessNodes(const Node& a, const Node& b) const {
    // Categories first, then scripts, each by name ignoring case, then in their owner's order.
    const bool categoryA = a.type == nbx::meta_type::script_category;
    if (categoryA != (b.type == nbx::meta_type::script_category)) return categoryA;
    return QString::fromStdString(opf::object_name(a.object))
               .compare(QString::fromStdString(opf::object_name(b.object)), Qt::CaseInsensitive) < 0;
}

bool ScriptsTree::mayHaveChildren(const Node* node) const {
    const opf::object* object = node->object;
    return object != nullptr && object->type() == nbx::meta_type::script_category &&
           (object->num_children_of_type(nbx::meta_type::script_category) != 0 ||
            object->num_children_of_type(nbx::meta_type::script) != 0);
}

QVariant ScriptsTree::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const Node* node = nodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
        return withNoteHint(QString::fromStdString(opf::object_name(node->object)), node->object, noteHint_);
    case Qt::EditRole: return QString::fromStdString(opf::object_name(node->object));
    case Qt::DecorationRole: return shell::TypeIcon(node->object->type(), node->object, 0);
    case ObjectRole: return QVariant::fromValue<void*>(node->object);
    case KeyRole: return QString("o%1").arg(node->object->id());
    default: return {};
    }
}

QVariant ScriptsTree::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section != 0 || orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return QString("Scripts");
}

}  // namespace qm::explorer
