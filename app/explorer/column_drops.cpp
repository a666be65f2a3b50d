// Columns dropped on a table or a column: reordered within their own table,
// or made in another one, and keyed and placed as the drop's order says.

#include <algorithm>

#include "clipboard/clipboard_paste.h"
#include "column_drop_rules.h"
#include "nbx/column_drop_keys.h"
#include "nbx/key_members.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/transaction_object.h"

namespace qm::explorer {
namespace {

using nbx::NBXColumnDropKeys;

// The leaf order lists of a table: logical, and generation order.
constexpr std::uint32_t kLeafLogicalOrder = 1224;
constexpr std::uint32_t kLeafGenerationOrder = 1220;

enum class Ordering { Children, Logical, LeafLogical, LeafGeneration };

Ordering orderingOf(const ColumnDropOrder& order) {
    if (order.orderVectors) return order.logicalOrder ? Ordering::LeafLogical : Ordering::LeafGeneration;
    return order.logicalOrder ? Ordering::Logical : Ordering::Children;
}

std::uint32_t leafOrderProperty(Ordering ordering) {
    return ordering == Ordering::LeafLogical ? kLeafLogicalOrder : kLeafGenerationOrder;
}

// The column's place in the ordering; -1 when it has none.
std::int64_t positionIn(const opf::object* table, const opf::object* column, Ordering ordering) {
    switch (ordering) {
    case Ordering::Children: return table->child_position(column);
    case Ordering::Logical: {
        const std::uint32_t at = NBXColumnDropKeys::logicalPosition(table, column);
        return at == NBXColumnDropKeys::npos ? -1 : static_cast<std::int64_t>(at);
    }
    case Ordering::LeafLogical:
    case Ordering::LeafGeneration: {
        const std::uint32_t property = leafOrderProperty(ordering);
        const std::uint32_t at = opf::vector_prop_object_position(table, column, property);
        return at >= opf::vector_prop_size(table, property) ? -1 : static_cast<std::int64_t>(at);
    }
    }
    return -1;
}

bool moveTo(opf::object* table, opf::object* column, std::int64_t from, std::int64_t to, Ordering ordering) {
    if (from == to) return true;
    const auto position = static_cast<std::uint32_t>(to);
    switch (ordering) {
    case Ordering::Children: return table->set_child_order(column, position);
    case Ordering::Logical: return NBXColumnDropKeys::setLogicalPosition(table, column, position);
    case Ordering::LeafLogical:
    case Ordering::LeafGeneration:
        return table->move_vecprop_element(leafOrderProperty(ordering), static_cast<std::uint32_t>(from), position);
    }
    return false;
}

// The table a column belongs to, through structured columns' leaves.
const opf::object* tableOf(const opf::object* o) {
    while (o != nullptr && o->type() != nbx::meta_type::table) o = o->owner();
    return o;
}

}  // namespace

std::int64_t columnDropPosition(const opf::object* table, const opf::object* targetColumn,
                                const ColumnDropOrder& order) {
    if (table == nullptr || targetColumn == nullptr) return -1;
    return positionIn(table, targetColumn, orderingOf(order));
}

bool applyColumnKeyRule(opf::object* table, const opf::object* targetColumn,
                        const std::vector<opf::object*>& columns, const ColumnDropOrder& order) {
    const bool followTarget = !order.addToKey && !order.removeFromKey && order.logicalOrder && targetColumn != nullptr;
    if (!order.addToKey && !order.removeFromKey && !followTarget) return true;
    const bool targetInKey = followTarget && NBXColumnDropKeys::isPrimaryKeyColumn(table, targetColumn);
    const bool join = order.addToKey || targetInKey;
    for (opf::object* column : columns) {
        const bool inKey = NBXColumnDropKeys::isPrimaryKeyColumn(table, column);
        if (join) {
            if (!inKey && nbx::NBXKeyMembers::canBeKeyMember(column) &&
                !NBXColumnDropKeys::addToPrimaryKey(table, column))
                return false;
        } else if (inKey && NBXColumnDropKeys::canLeavePrimaryKey(table, column) &&
                   !NBXColumnDropKeys::removeFromPrimaryKey(table, column)) {
            return false;
        }
    }
    return true;
}

bool applyColumnPositionRule(opf::object* table, const std::vector<opf::object*>& columns, std::int64_t position,
                             const ColumnDropOrder& order) {
    if (position < 0) return true;
    const Ordering ordering = orderingOf(order);
    for (opf::object* column : columns) {
        const std::int64_t from = positionIn(table, column, ordering);
        if (from < 0 || !moveTo(table, column, from, position, ordering)) return false;
        // One that came from behind the place pushes the place on; one from before it fills the gap it left.
        if (from > position) ++position;
    }
    return true;
}

ObjectDropRules::Outcome ObjectDropRules::dropColumns(opf::object* target, bool copy, const ColumnDropOrder& order) {
    Outcome outcome;
    const bool ontoColumn = target->type() == nbx::meta_type::column;
    opf::object* table = ontoColumn ? target->owner() : target;
    if (table == nullptr) return outcome;
    const opf::object* targetColumn = ontoColumn ? target : nullptr;
    const std::int64_t position = columnDropPosition(table, targetColumn, order);
    const bool reorder = !copy && (ontoColumn ? target->owner() == commonOwner_ ||
                                                    (order.orderVectors && tableOf(commonOwner_) == tableOf(target))
                                              : target == commonOwner_);
    if (reorder) {
        opf::transaction_object transaction(model_, "Reorder Column");
        if (!applyColumnKeyRule(table, targetColumn, dragged_, order) ||
            !applyColumnPositionRule(table, dragged_, position, order))
            return outcome;  // rolled back
        outcome.done = transaction.commit();
        return outcome;
    }
    shell::ClipboardDropRules* rules = shell::GetClipboardDropRules(block_, model_);
    if (rules == nullptr) return outcome;
    opf::transaction_object transaction(model_, "Create Column");
    const shell::ClipboardDropRules::Outcome pasted = rules->paste(table);
    if (!pasted.pasted) return outcome;  // rolled back
    std::vector<opf::object*> made;
    for (opf::object* o : pasted.created)
        if (o->owner() == table && o->type() == nbx::meta_type::column) made.push_back(o);
    if (!applyColumnKeyRule(table, targetColumn, made, order) || !applyColumnPositionRule(table, made, position, order))
        return outcome;
    // Moved: the dragged ones go, as far as the paste left them.
    if (!copy)
        for (opf::object* o : dragged_)
            if (model_->find_object(o->id()) == o && !opf::framework::instance().delete_object(o)) return outcome;
    if (!transaction.commit()) return outcome;
    outcome.done = true;
    outcome.created = std::move(pasted.created);
    return outcome;
}

}  // namespace qm::explorer
