#include "object_drops.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeView>
#include <algorithm>

#include "clipboard/clipboard_block.h"
#include "clipboard/clipboard_paste.h"
#include "column_drop_rules.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "explorer/explorer_tree_model.h"
#include "frame/main_frame.h"
#include "nbx/display_definition.h"
#include "nbx/drawables.h"
#include "nbx/key_members.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_subsets.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "selection/selection_request.h"
#include "subset_layout.h"
#include "widgets/drag_edge_scroller.h"

namespace qm::explorer {
namespace {

// The dragged objects by model and id: "<model>;<id>,<id>,...".
const char* const kDraggedMime = "application/x-quillmarsh-dragged-objects";
// The meta types of dragged category items: "<type>,<type>,...".
const char* const kDraggedCategoriesMime = "application/x-quillmarsh-dragged-categories";
// The meta types of the dragged objects, in their order: "<type>,<type>,...";
// a drop in another model knows by them what its copies will be.
const char* const kDraggedTypesMime = "application/x-quillmarsh-dragged-types";

QString guidText(const opf::guid& id) {
    QByteArray bytes;
    bytes.append(reinterpret_cast<const char*>(&id.data1), sizeof id.data1);
    bytes.append(reinterpret_cast<const char*>(&id.data2), sizeof id.data2);
    bytes.append(reinterpret_cast<const char*>(&id.data3), sizeof id.data3);
    bytes.append(reinterpret_cast<const char*>(id.data4.data()), static_cast<qsizetype>(id.data4.size()));
    return QString::fromLatin1(bytes.toHex());
}

// The model a drag comes from: its id, and which open model of which
// process it is, since two copies of one file (in two windows or programs)
// share the id but not their objects' ids.
QString modelIdentity(const opf::model* model) {
    return guidText(model->model_id()) + '@' + QString::number(QCoreApplication::applicationPid()) + '.' +
           QString::number(reinterpret_cast<quintptr>(model), 16);
}

// The table's database owner and its tablespace.
constexpr std::uint32_t kSchemaProperty = 54;
constexpr std::uint32_t kTablespaceProperty = 131;
constexpr std::uint32_t kColumnName = 1;
// What a check constraint carries over when it moves between table and column.
constexpr std::uint32_t kCheckName = 1;
constexpr std::uint32_t kCheckGenerateName = 117;
constexpr std::uint32_t kCheckType = 567;
constexpr std::uint32_t kSearchCondition = 574;
constexpr std::uint32_t kCheckCondition = 196;
constexpr std::uint32_t kExpressionDdl = 191;

// The diagram of the active diagram window; null without one.
const opf::object* activeDiagram() {
    const shell::CMainFrame* frame = shell::mainFrame();
    const shell::CnubixDoc* active =
        frame != nullptr && frame->documentsIfMade() != nullptr ? frame->documentsIfMade()->activeDocument() : nullptr;
    return active != nullptr ? active->modelView() : nullptr;
}

// Whether the objects tree lists columns key columns first: in that mode, or
// in step with an active diagram that lists them so.
bool treeListsKeyColumnsFirst(int columnSort) {
    if (columnSort == shell::ExplorerSortOptions::ColumnsPrimaryKeyFirst) return true;
    const opf::object* diagram =
        columnSort == shell::ExplorerSortOptions::ColumnsAsOnDiagram ? activeDiagram() : nullptr;
    return diagram != nullptr && nbx::diagrams::NBXDisplayDefinition::logicalColumnSort(diagram);
}

bool isTableLike(std::uint32_t type) {
    return type == nbx::meta_type::table || type == nbx::meta_type::view || type == nbx::meta_type::materialized_view;
}

// What a drop made or placed is what the user sees selected (in the diagram
// window it was dropped on, when it was).
void selectDropped(const std::vector<opf::object*>& dropped, QWidget* window) {
    shell::CMainFrame* frame = shell::mainFrame();
    if (dropped.empty() || frame == nullptr) return;
    shell::SelectionRequest request;
    request.objects = &dropped;
    request.view = window;
    frame->SelectObjects(request);
}

}  // namespace

bool carriesProgramObjects(const QMimeData* data) {
    return data != nullptr &&
           (data->hasFormat(shell::clipboardFormatName()) || data->hasFormat(kDraggedCategoriesMime));
}

QMimeData* makeDragData(opf::model* model, const std::vector<opf::object*>& objects,
                        const std::vector<std::uint32_t>& categoryTypes) {
    if (model == nullptr || (objects.empty() && categoryTypes.empty())) return nullptr;
    const QByteArray block = objects.empty() ? QByteArray() : shell::CopyObjectsToClipboardMemory(objects, {}, model);
    if (!objects.empty() && block.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    data->setData(shell::clipboardFormatName(), block);
    QStringList types;
    for (std::uint32_t type : categoryTypes) types << QString::number(type);
    if (!types.isEmpty()) data->setData(kDraggedCategoriesMime, types.join(',').toLatin1());
    QStringList ids;
    QStringList objectTypes;
    for (const opf::object* o : objects) {
        // A figure that travels with its model object is no dragged object of its own.
        using Figures = nbx::diagrams::NBXDiagramFigures;
        if (Figures::isModelObjectDrawable(o->type()) &&
            std::find(objects.begin(), objects.end(), Figures::modelObject(o)) != objects.end())
            continue;
        ids << QString::number(o->id());
        objectTypes << QString::number(o->type());
    }
    if (!objectTypes.isEmpty()) data->setData(kDraggedTypesMime, objectTypes.join(',').toLatin1());
    data->setData(kDraggedMime, (modelIdentity(model) + ';' + ids.join(',')).toLatin1());
    return data;
}

ObjectDropRules::ObjectDropRules(const QMimeData* data, opf::model* target) : model_(target) {
    if (data == nullptr || target == nullptr) return;
    block_ = data->data(shell::clipboardFormatName());
    for (const QString& type : QString::fromLatin1(data->data(kDraggedCategoriesMime)).split(',', Qt::SkipEmptyParts))
        if (bool number = false; type.toUInt(&number) != 0 && number) categoryTypes_.push_back(type.toUInt());
    const QString dragged = QString::fromLatin1(data->data(kDraggedMime));
    const qsizetype split = dragged.indexOf(';');
    // Dragged objects count only when they come from this very model.
    sameModel_ = split > 0 && dragged.left(split) == modelIdentity(target);
    if (sameModel_) {
        for (const QString& id : dragged.mid(split + 1).split(',', Qt::SkipEmptyParts)) {
            bool number = false;
            const std::uint32_t value = id.toUInt(&number);
            opf::object* found = number ? target->find_object(value) : nullptr;
            if (found == nullptr) {
                // An object gone since the drag began: the drag no longer stands.
                dragged_.clear();
                stale_ = true;
                return;
            }
            dragged_.push_back(found);
        }
    }
    if (!sameModel_) {
        // From another model: only the types are known here, the copies come from the block.
        for (const QString& type : QString::fromLatin1(data->data(kDraggedTypesMime)).split(',', Qt::SkipEmptyParts)) {
            const std::uint32_t value = type.toUInt();
            if (commonType_ == 0 && !otherModelTypes_) commonType_ = value;
            otherModelTypes_ = true;
            if (value != commonType_ && !(isTableLike(value) && isTableLike(commonType_))) commonType_ = 0;
        }
        return;
    }
    if (dragged_.empty()) return;
    commonOwner_ = dragged_.front()->owner();
    commonType_ = dragged_.front()->type();
    for (const opf::object* o : dragged_) {
        if (o->owner() != commonOwner_) commonOwner_ = nullptr;
        if (o->type() != commonType_ && !(isTableLike(o->type()) && isTableLike(commonType_))) commonType_ = 0;
    }
}

bool ObjectDropRules::isReorderDrop(const opf::object* target) const {
    // Siblings of one type dropped on another of them: they take its place.
    if (target == nullptr || !sameModel() || dragged_.empty() || commonType_ != target->type()) return false;
    if (dragged_.size() == 1 && dragged_.front() == target) return false;
    return commonOwner_ != nullptr && target->owner() == commonOwner_;
}

opf::object* ObjectDropRules::subsetOf(opf::object* target) const {
    if (target == nullptr) return nullptr;
    if (target->type() == nbx::meta_type::model_subset) return target;
    if (target->type() == nbx::meta_type::diagram && target->owner() != nullptr &&
        target->owner()->type() == nbx::meta_type::model_subset)
        return target->owner();
    return nullptr;
}

opf::object* ObjectDropRules::categoryOwner(opf::object* target) const {
    return target->type() == nbx::meta_type::diagram ? model_->as_object() : target;
}

bool ObjectDropRules::canDropOn(opf::object* target, bool copy, const ColumnDropOrder& order) const {
    if (stale_ || target == nullptr || model_ == nullptr || target->model() != model_) return false;
    if (dragged_.empty() && !categoryTypes_.empty()) {
        // A new object of the first category's type, where that type may stand.
        const opf::meta_object* holder = model_->meta_model().meta_object(categoryOwner(target)->type());
        if (holder == nullptr) return false;
        const auto& compositions = holder->all_compositions();
        return std::any_of(compositions.begin(), compositions.end(), [this](const opf::meta_composition* c) {
            return c->id() == categoryTypes_.front();
        });
    }
    if (!sameModel()) {
        // From elsewhere: tables shown in a subset (or on its diagram), other copies where the target may own them.
        shell::ClipboardDropRules* rules = shell::GetClipboardDropRules(block_, model_);
        if (rules == nullptr || !rules->readable()) return false;
        if (isTableLike(commonType_) && subsetOf(target) != nullptr) return true;
        return rules->canDropOn(target);
    }
    if (isReorderDrop(target)) return true;
    const std::uint32_t onto = target->type();
    if (isTableLike(commonType_)) {
        // Copied onto the model they are pasted there.
        if (onto == opf::meta_type::model) return copy;
        opf::object* subset = subsetOf(target);
        if (subset == nullptr) return false;
        // A move into a subset that holds one of them already is refused.
        return copy || std::none_of(dragged_.begin(), dragged_.end(), [subset](const opf::object* o) {
                   return nbx::NBXModel::modelSubsetContainsObject(subset, o);
               });
    }
    switch (commonType_) {
    case nbx::meta_type::column: {
        if (dragged_.size() == 1 && dragged_.front() == target) return false;
        // Members of an index or key of their own table.
        if (onto == nbx::meta_type::index || onto == nbx::meta_type::key_constraint)
            return target->owner() == commonOwner_ && std::all_of(dragged_.begin(), dragged_.end(), [onto](const opf::object* c) {
                       return onto == nbx::meta_type::index ? nbx::NBXKeyMembers::canBeIndexMember(c)
                                                            : nbx::NBXKeyMembers::canBeKeyMember(c);
                   });
        opf::object* table = onto == nbx::meta_type::column ? target->owner() : target;
        if (table == nullptr || table->type() != nbx::meta_type::table) return false;
        // Onto their own table only as a copy, or into (out of) its key.
        return copy || table != commonOwner_ || order.addToKey || order.removeFromKey;
    }
    case nbx::meta_type::column_template:
        return onto == nbx::meta_type::table ||
               (onto == nbx::meta_type::column && target->owner() != nullptr &&
                target->owner()->type() == nbx::meta_type::table);
    case nbx::meta_type::table_check_constraint:
        return onto == nbx::meta_type::column || onto == nbx::meta_type::column_check_constraint;
    case nbx::meta_type::column_check_constraint:
        return onto == nbx::meta_type::table || onto == nbx::meta_type::table_check_constraint;
    case nbx::meta_type::schema: return isTableLike(onto);
    case nbx::meta_type::tablespace:
        return onto == nbx::meta_type::table || onto == nbx::meta_type::materialized_view;
    case nbx::meta_type::explorer_list:
        return onto == opf::meta_type::model || onto == nbx::meta_type::explorer_list ||
               onto == nbx::meta_type::explorer_folder;
    case nbx::meta_type::explorer_folder:
        return onto == opf::meta_type::model || onto == nbx::meta_type::explorer_folder;
    default: return false;
    }
}

ObjectDropRules::Outcome ObjectDropRules::pasteCopies(opf::object* target, const char* transactionName) {
    Outcome outcome;
    shell::ClipboardDropRules* rules = shell::GetClipboardDropRules(block_, model_);
    if (rules == nullptr) return outcome;
    opf::transaction_object transaction(model_, transactionName);
    shell::ClipboardDropRules::Outcome pasted = rules->paste(target);
    if (!pasted.pasted) return outcome;  // rolled back
    if (!transaction.commit()) return outcome;
    outcome.done = true;
    outcome.created = std::move(pasted.created);
    return outcome;
}

bool ObjectDropRules::placeInSubset(opf::object* subset, const std::vector<opf::object*>& objects,
                                    const std::vector<QPointF>& points) const {
    for (std::size_t n = 0; n < objects.size(); ++n) {
        opf::object* o = objects[n];
        bool added = false;
        if (points.empty()) {
            added = nbx::NBXModelSubsets::addObject(subset, o);
        } else {
            // Past the last point each lands on the last one; the k-th point moves 50 units down and right per k.
            const std::size_t k = std::min(n, points.size() - 1);
            const QPointF at = points[k] + QPointF(50.0 * static_cast<double>(k), 50.0 * static_cast<double>(k));
            added = nbx::NBXModelSubsets::addObjectAtPoint(
                subset, o, {static_cast<std::int32_t>(at.x()), static_cast<std::int32_t>(at.y())});
        }
        if (!added) return false;
    }
    return true;
}

ObjectDropRules::Outcome ObjectDropRules::addToSubset(opf::object* target, bool copy,
                                                      const std::vector<QPointF>& points) {
    Outcome outcome;
    opf::object* subset = subsetOf(target);
    const std::string type = nbx::NBXModel::metaNameObj(model_, commonType_, 0);
    const std::string where = nbx::NBXModel::metaNameObj(model_, target->type(), 0);
    opf::transaction_object transaction(model_, "Add " + type + " to " + where);
    std::vector<opf::object*> placed = dragged_;
    if (copy) {
        // Copies pasted into the model, then shown there.
        shell::ClipboardDropRules* rules = shell::GetClipboardDropRules(block_, model_);
        if (rules == nullptr) return outcome;
        const shell::ClipboardDropRules::Outcome pasted = rules->paste(target);
        if (!pasted.pasted) return outcome;  // rolled back
        placed.clear();
        for (opf::object* made : pasted.created)
            if (isTableLike(made->type())) placed.push_back(made);
    }
    if (!placeInSubset(subset, placed, points)) return outcome;  // rolled back
    // Without places of their own they are laid out where the user looks.
    if (points.empty() && !layOutAddedInActiveDiagram(subset, placed)) return outcome;
    if (!transaction.commit()) return outcome;
    outcome.done = true;
    outcome.created = std::move(placed);  // what the drop shows: the user sees them selected
    return outcome;
}

ObjectDropRules::Outcome ObjectDropRules::reorder(opf::object* target) {
    Outcome outcome;
    opf::object* owner = target->owner();
    const std::int32_t place = owner != nullptr ? owner->child_position(target) : -1;
    if (place < 0) return outcome;
    opf::transaction_object transaction(model_, "Reorder " + nbx::NBXObject::metaName(target));
    auto position = static_cast<std::uint32_t>(place);
    for (opf::object* o : dragged_)
        if (!owner->set_child_order(o, position++)) return outcome;  // rolled back
    outcome.done = transaction.commit();
    return outcome;
}

ObjectDropRules::Outcome ObjectDropRules::addMembers(opf::object* target) {
    Outcome outcome;
    const bool index = target->type() == nbx::meta_type::index;
    opf::transaction_object transaction(model_, "Add " + nbx::NBXObject::metaName(target) + " Member");
    for (opf::object* column : dragged_) {
        const bool added = index ? nbx::NBXKeyMembers::addIndexMember(target, column)
                                 : nbx::NBXKeyMembers::addKeyMember(target, column);
        if (!added) return outcome;  // rolled back: a failure, whatever was added before
    }
    outcome.done = transaction.commit();
    return outcome;
}

ObjectDropRules::Outcome ObjectDropRules::columnsFromTemplates(opf::object* target, const ColumnDropOrder& order) {
    Outcome outcome;
    const bool ontoColumn = target->type() == nbx::meta_type::column;
    opf::object* table = ontoColumn ? target->owner() : target;
    if (table == nullptr) return outcome;
    opf::transaction_object transaction(model_, "Create Column From Template");
    std::vector<opf::object*> made;
    for (opf::object* columnTemplate : dragged_) {
        // A column of the table that inherits everything, its name too, from the template.
        opf::object* column = opf::framework::instance().create_object(nbx::meta_type::column, table);
        std::vector<opf::object*> inherited;
        if (column == nullptr || (column->inherits_from_list(inherited) != 0 && !column->cancel_inherits_from()) ||
            !column->add_inherits_from(columnTemplate) ||
            (column->has_local_property(kColumnName) && !column->delete_property(kColumnName)))
            return outcome;  // rolled back
        made.push_back(column);
    }
    // Keyed and placed as dropped columns are: where the target column stood, in order.
    const std::int64_t position = columnDropPosition(table, ontoColumn ? target : nullptr, order);
    if (!applyColumnKeyRule(table, ontoColumn ? target : nullptr, made, order) ||
        !applyColumnPositionRule(table, made, position, order))
        return outcome;  // rolled back
    if (!transaction.commit()) return outcome;
    outcome.done = true;
    outcome.created = std::move(made);
    return outcome;
}

namespace {

// The expression that holds a check constraint's condition, or null.
opf::object* conditionExpression(const opf::object* constraint) {
    return constraint->num_children_of_type(nbx::meta_type::table_based_expression) != 0
               ? constraint->child_at(nbx::meta_type::table_based_expression, 0)
               : nullptr;
}

bool copyValue(const opf::object* from, opf::object* to, std::uint32_t property) {
    const auto value = from->get_property(property);
    return value == nullptr || to->set_property(property, *value);
}

// The check's kind ("Type"): 0 an expression, 1 a search condition, others by values.
std::int32_t checkKind(const opf::object* constraint) {
    const auto value = constraint->get_property(kCheckType);
    const auto* kind = dynamic_cast<const opf::int_property*>(value.get());
    return kind != nullptr ? kind->value() : 0;
}

}  // namespace

ObjectDropRules::Outcome ObjectDropRules::convertCheckConstraints(opf::object* target, bool copy) {
    Outcome outcome;
    // A table's constraint becomes its column's, a column's its table's.
    const bool toColumn = commonType_ == nbx::meta_type::table_check_constraint;
    const std::uint32_t made = toColumn ? nbx::meta_type::column_check_constraint : nbx::meta_type::table_check_constraint;
    const std::uint32_t ownerType = toColumn ? nbx::meta_type::column : nbx::meta_type::table;
    opf::object* owner = target->type() == ownerType ? target : target->owner();
    if (owner == nullptr) return outcome;
    opf::transaction_object transaction(model_, toColumn ? "Move Table Constraints" : "Move Column Constraint");
    opf::framework& fw = opf::framework::instance();
    for (opf::object* source : dragged_) {
        opf::object* constraint = fw.create_object(made, owner);
        if (constraint == nullptr || !copyValue(source, constraint, kCheckName) ||
            (source->has_property(kCheckGenerateName) && !copyValue(source, constraint, kCheckGenerateName)))
            return outcome;  // rolled back
        const std::int32_t kind = checkKind(source);
        const bool knownKind = toColumn || kind == 0 || kind == 1;
        if (knownKind && !copyValue(source, constraint, kCheckType)) return outcome;
        if (kind == 0) {
            const opf::object* from = conditionExpression(source);
            opf::object* to = conditionExpression(constraint);
            if (from != nullptr && to != nullptr && !copyValue(from, to, kExpressionDdl)) return outcome;
        } else if (kind == 1) {
            if (source->has_property(kSearchCondition) && !copyValue(source, constraint, kSearchCondition))
                return outcome;
        } else if (!toColumn) {
            // Other kinds become an expression of their condition's text.
            std::string condition;
            if (!constraint->set_property(kCheckType, opf::int_property(0))) return outcome;
            opf::object* to = conditionExpression(constraint);
            if (source->get_property_as_string(kCheckCondition, condition) && !condition.empty() &&
                (to == nullptr || !to->set_property(kExpressionDdl, opf::string_property(condition))))
                return outcome;
        }
        if (!copy && !fw.delete_object(source)) return outcome;
        outcome.created.push_back(constraint);
    }
    if (!transaction.commit()) return {};
    outcome.done = true;
    return outcome;
}

ObjectDropRules::Outcome ObjectDropRules::assignReference(opf::object* target, std::uint32_t property,
                                                         const std::string& transactionName) {
    Outcome outcome;
    opf::transaction_object transaction(model_, transactionName);
    for (opf::object* o : dragged_)
        if (!target->set_property(property, opf::reference_property(o))) return outcome;  // rolled back
    // A rolled back assignment is a failure, not a drop that "started".
    outcome.done = transaction.commit();
    return outcome;
}

ObjectDropRules::Outcome ObjectDropRules::moveExplorerLists(opf::object* target) {
    Outcome outcome;
    const bool ontoList = target->type() == nbx::meta_type::explorer_list;
    opf::object* owner = ontoList ? target->owner() : target;
    if (owner == nullptr) return outcome;
    // "Poaition" is the name the change has always been recorded under.
    opf::transaction_object transaction(model_, "Change " + nbx::NBXObject::metaName(target) + " Poaition");
    for (opf::object* o : dragged_) {
        if (o == target || o->owner() == owner) continue;
        if (!o->set_owner(owner)) return outcome;  // rolled back
    }
    if (ontoList)
        for (opf::object* o : dragged_) {
            const std::int32_t place = owner->child_position(target);
            if (o == target || place < 0 || owner->child_position(o) == place) continue;
            if (!owner->set_child_order(o, static_cast<std::uint32_t>(place))) return outcome;
        }
    outcome.done = transaction.commit();
    return outcome;
}

ObjectDropRules::Outcome ObjectDropRules::createFromCategory(opf::object* target,
                                                             const std::vector<QPointF>& points) {
    Outcome outcome;
    const std::uint32_t type = categoryTypes_.front();
    opf::transaction_object transaction(model_, "Create New " + nbx::NBXModel::metaNameObj(model_, type, 0));
    opf::object* made = opf::framework::instance().create_object(type, categoryOwner(target));
    if (made == nullptr) return outcome;  // rolled back
    // Made for a diagram: shown there, where it was let go.
    if (target->type() == nbx::meta_type::diagram && isTableLike(type)) {
        const std::vector<QPointF> first(points.begin(), points.begin() + std::min<std::size_t>(points.size(), 1));
        if (!placeInSubset(subsetOf(target), {made}, first)) return outcome;
    }
    if (!transaction.commit()) return outcome;
    outcome.done = true;
    outcome.created = {made};
    return outcome;
}

ObjectDropRules::Outcome ObjectDropRules::drop(opf::object* target, bool copy, const std::vector<QPointF>& points,
                                               const ColumnDropOrder& order) {
    if (!canDropOn(target, copy, order)) return {};
    if (dragged_.empty() && !categoryTypes_.empty()) return createFromCategory(target, points);
    if (!sameModel()) {
        // Tables from another model: their copies are added to the subset.
        if (isTableLike(commonType_) && subsetOf(target) != nullptr) return addToSubset(target, true, points);
        return pasteCopies(target, "Drag/Drop Objects");
    }
    // Moved onto their own owner: nothing to do, unless they join or leave its key.
    if (!copy && target == commonOwner_ && !order.addToKey && !order.removeFromKey) return {};
    const std::uint32_t onto = target->type();
    if (commonType_ == nbx::meta_type::column && (onto == nbx::meta_type::table || onto == nbx::meta_type::column))
        return dropColumns(target, copy, order);
    if (isReorderDrop(target) && !copy) return reorder(target);
    if (isTableLike(commonType_)) {
        if (onto == opf::meta_type::model) return pasteCopies(target, "Drag/Drop Objects");
        return addToSubset(target, copy, points);
    }
    switch (commonType_) {
    case nbx::meta_type::column: {
        if (target->type() == nbx::meta_type::index || target->type() == nbx::meta_type::key_constraint)
            return addMembers(target);
        return {};
    }
    case nbx::meta_type::column_template: return columnsFromTemplates(target, order);
    case nbx::meta_type::table_check_constraint:
    case nbx::meta_type::column_check_constraint: return convertCheckConstraints(target, copy);
    case nbx::meta_type::schema: return assignReference(target, kSchemaProperty, "Assign Database Owner");
    case nbx::meta_type::tablespace: return assignReference(target, kTablespaceProperty, "Assign Tablespace");
    case nbx::meta_type::explorer_list:
    case nbx::meta_type::explorer_folder: return moveExplorerLists(target);
    default: return {};
    }
}

ColumnDropOrder diagramColumnDropOrder(const opf::object* diagram, bool keyArea, bool nonKeyArea) {
    ColumnDropOrder order;
    if (diagram == nullptr) return order;
    using Definition = nbx::diagrams::NBXDisplayDefinition;
    order.logicalOrder = Definition::logicalColumnSort(diagram);
    order.orderVectors = Definition::displayLeafOrder(diagram);
    order.addToKey = keyArea;
    order.removeFromKey = !keyArea && nonKeyArea;
    return order;
}

std::string ObjectDropRules::refusalOf(opf::object* target, bool copy) const {
    if (copy || stale_ || !sameModel() || target == nullptr || !isTableLike(commonType_)) return {};
    opf::object* subset = subsetOf(target);
    if (subset == nullptr) return {};
    for (const opf::object* o : dragged_)
        if (nbx::NBXModel::modelSubsetContainsObject(subset, o))
            return "\"" + opf::object_name(o) + "\" is " +
                   (target == subset ? "in the model subset already." : "shown on this diagram already.");
    return {};
}

std::string diagramDropRefusal(const QMimeData* data, opf::object* target, bool copy) {
    if (target == nullptr) return {};
    return ObjectDropRules(data, target->model()).refusalOf(target, copy);
}

bool canDropOnDiagram(const QMimeData* data, opf::object* target, bool copy, const ColumnDropOrder& order) {
    if (target == nullptr) return false;
    const ObjectDropRules rules(data, target->model());
    return rules.canDropOn(target, copy, order);
}

bool dropOnDiagram(const QMimeData* data, opf::object* target, bool copy, const std::vector<QPointF>& points,
                   const ColumnDropOrder& order, QWidget* window) {
    if (target == nullptr) return false;
    ObjectDropRules rules(data, target->model());
    const ObjectDropRules::Outcome outcome = rules.drop(target, copy, points, order);
    if (outcome.done) selectDropped(outcome.created, window);
    return outcome.done;
}

ExplorerDropTarget::ExplorerDropTarget(QTreeView* view, shell::ExplorerTreeModel* model)
    : QObject(view), view_(view), viewport_(view->viewport()), model_(model) {
    view_->setDragEnabled(true);
    view_->setDragDropMode(QAbstractItemView::DragDrop);
    view_->setDefaultDropAction(Qt::MoveAction);
    view_->viewport()->setAcceptDrops(true);
    view_->viewport()->installEventFilter(this);
    // The view's own scrolling near its edges is part of the drag handling this takes over.
    view_->setAutoScroll(false);
    scroller_ = new widgets::DragEdgeScroller(view_, view_->autoScrollMargin());
}

opf::object* ExplorerDropTarget::targetAt(const QPoint& at) const {
    const QModelIndex item = view_->indexAt(at);
    if (!item.isValid()) return model_->model() != nullptr ? model_->model()->as_object() : nullptr;
    // A category stands for its owner.
    if (opf::object* object = model_->objectAt(item)) return object;
    return model_->objectAt(item.parent());
}

bool ExplorerDropTarget::eventFilter(QObject* watched, QEvent* event) {
    // Only drags are looked at: other events reach the viewport while its view goes.
    const QEvent::Type type = event->type();
    if (watched == viewport_ && type == QEvent::DragLeave) scroller_->stop();
    if ((type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) || watched != viewport_)
        return QObject::eventFilter(watched, event);
    auto* dropEvent = static_cast<QDropEvent*>(event);
    // Near an edge the tree scrolls, whatever lies under the pointer.
    if (type == QEvent::Drop)
        scroller_->stop();
    else
        scroller_->dragMovedTo(dropEvent->position().toPoint());
    opf::model* model = model_->model();
    const bool copy = dropEvent->modifiers().testFlag(Qt::ControlModifier);
    ObjectDropRules rules(dropEvent->mimeData(), model);
    opf::object* target = targetAt(dropEvent->position().toPoint());
    // Columns listed key columns first (or as the active diagram lists them,
    // when it does so) are dropped in the logical order, and take the key
    // membership of the column they land on.
    ColumnDropOrder order;
    order.logicalOrder = model_->shape() == shell::ExplorerTreeModel::Shape::Objects &&
                         treeListsKeyColumnsFirst(model_->sortOptions().columnSort);
    if (!rules.canDropOn(target, copy, order)) {
        // A drag of the program's objects that enters over an item refusing
        // it is still taken in, so that it moves on to other items (and the
        // tree scrolls for it): an ignored enter gets no moves.
        if (type == QEvent::DragEnter && carriesProgramObjects(dropEvent->mimeData()))
            dropEvent->accept();
        else
            dropEvent->ignore();
        return true;
    }
    dropEvent->setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
    if (type != QEvent::Drop) {
        dropEvent->accept();
        return true;
    }
    const ObjectDropRules::Outcome outcome = rules.drop(target, copy, {}, order);
    if (!outcome.done) {
        // Rolled back: nothing to show, nothing it made or removed is selected.
        dropEvent->ignore();
        return true;
    }
    dropEvent->accept();
    selectDropped(outcome.created, nullptr);
    // The view's own handling would move rows itself: the model's change messages do.
    return true;
}

}  // namespace qm::explorer
