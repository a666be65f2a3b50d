#include "upgrades/column_upgrades.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column_owner.h"
#include "hooks/columns/table_or_view_column.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/views/expression_column.h"
#include "hooks/views/view_or_mview.h"
#include "nbx/auto_naming.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "upgrades/upgrade_run.h"

namespace nbx::upgrades {
namespace {

namespace type = meta_type;

constexpr std::uint32_t n_value = 805;

std::vector<opf::object*> columnChildrenOfType(const opf::object* owner, std::uint32_t child_type) {
    std::vector<opf::object*> found;
    for (opf::object* child : owner->children())
        if (child->type() == child_type) found.push_back(child);
    return found;
}

// Every like child without an N value gets the next one: one more than the
// largest its like objects hold, counted once per owner and type.
bool numberChildrenOfType(upgrade_run& run, const opf::object* owner, std::uint32_t child_type) {
    std::int32_t next = 0;
    for (opf::object* child : columnChildrenOfType(owner, child_type)) {
        if (child->has_local_property(n_value)) continue;
        if (next == 0) next = NBXAutoNaming::MacroProcessing::nextN_Val(child);
        if (!run.set(child, n_value, opf::int_property(next))) return false;
        ++next;
    }
    return true;
}

// A local old value moved to its new property; a refusal is recorded.
void moveColumnDefault(upgrade_run& run, opf::object* o, std::uint32_t old_property, std::uint32_t new_property) {
    const std::shared_ptr<opf::abstract_property> value = o->get_local_property(old_property);
    if (value == nullptr) return;
    if (run.set(o, new_property, *value)) (void)run.erase(o, old_property);
}

// A check constraint of type 4 (NOT NULL) replaced by a not-null constraint
// with the same values.
bool becomeNotNullConstraint(upgrade_run& run, opf::object* check) {
    constexpr std::uint32_t check_type = 567;
    constexpr std::int64_t not_null_check = 4;
    std::int64_t kind = 0;
    if (!storedNumber(check, check_type, kind) || kind != not_null_check) return true;
    opf::object* not_null = run.create(type::not_null_constraint, check->owner());
    if (not_null == nullptr) return false;
    const opf::meta_object* meta = NBXObject::metaObject(not_null);
    opf::property_map locals;
    check->local_properties(locals);
    for (const auto& [id, value] : locals) {
        // What the new type has no property for would not be kept in its file.
        if (value == nullptr || meta == nullptr || meta->property(id) == nullptr) continue;
        if (!run.set(not_null, id, *value)) return false;
    }
    return run.deleteObject(check);
}

bool ownsLeafColumnOrders(std::uint32_t owner_type) {
    return owner_type == type::table || owner_type == type::materialized_view || owner_type == type::internal_table ||
           owner_type == type::type_table || views::NBXViewOrMView::isViewOrMView(owner_type);
}

// The logical leaf order from the logical column order, then every column
// in both leaf orders at its place.
bool rebuildLeafColumnOrders(upgrade_run& run, opf::object* owner) {
    constexpr std::uint32_t column_pk_non_pk_order = 225;
    using columns::NBXColumnOwner;
    const opf::value_ref listed = owner->read_property(column_pk_non_pk_order);
    std::vector<opf::object*> logical;
    if (const opf::vector_property* entries = listed.as_vector()) {
        for (std::size_t k = 0; k < entries->size(); ++k)
            if (const auto* reference = dynamic_cast<const opf::reference_property*>(entries->element_at(k)))
                if (reference->value() != nullptr) logical.push_back(reference->value());
    }
    for (opf::object* column : logical) {
        if (!NBXColumnOwner::insertIntoColumnOrder(owner, column, NBXColumnOwner::logical_leaf_order)) {
            run.problem(column, "it could not be put into the logical column order");
            return false;
        }
    }
    const std::uint32_t column_type = tables::NBXTableOrViewDomain::columnType(owner->type());
    for (opf::object* column : columnChildrenOfType(owner, column_type)) {
        if (!NBXColumnOwner::addToColumnOrders(column)) {
            run.problem(column, "it could not be put into the column orders");
            return false;
        }
    }
    return true;
}

bool notNullChecksAndOrdersBelow(upgrade_run& run, opf::object* o, bool orders) {
    for (opf::object* child : o->children()) {
        if (!run.intact()) return false;
        if (columns::NBXCheckConstraint::isCheckConstraint(child)) {
            if (!orders && child->type() != type::not_null_constraint && !becomeNotNullConstraint(run, child))
                return false;
            continue;
        }
        if (orders && ownsLeafColumnOrders(child->type())) {
            if (!rebuildLeafColumnOrders(run, child)) return false;
            continue;
        }
        if (!notNullChecksAndOrdersBelow(run, child, orders)) return false;
    }
    return true;
}

// A view column holds its own values where its SELECT column shows the
// same ones: the column then follows that SELECT column.
bool viewColumnFollowsSelectColumn(upgrade_run& run, opf::object* column) {
    constexpr std::uint32_t select_column = 192;
    constexpr std::uint32_t referenced_column = 397;
    constexpr std::array<std::uint32_t, 9> followed = {1, 236, 874, 232, 233, 38, 301, 302, 303};
    opf::object* shown = NBXObject::referenceProp(column, select_column);
    if (shown == nullptr) return true;
    if (!views::NBXExpressionColumn::evaluateSimpleExpressionColumn(shown)) {
        run.problem(shown, "its column reference could not be determined again");
        return false;
    }
    if (!shown->has_local_property(referenced_column)) return true;
    for (const std::uint32_t property_id : followed) {
        const std::shared_ptr<opf::abstract_property> own = column->get_local_property(property_id);
        if (own == nullptr) continue;
        const opf::value_ref from_select = shown->read_property(property_id);
        if (from_select.get() == nullptr || !own->equals(from_select.get())) continue;
        if (!run.erase(column, property_id)) return false;
    }
    return true;
}

bool viewColumnsFollowSelects(upgrade_run& run) {
    constexpr std::uint32_t user_defined_view = 195;
    constexpr std::uint32_t select_is_star = 456;
    std::vector<opf::object*> views = rootChildren(run, type::view);
    if (run.isOracleKind()) {
        const std::vector<opf::object*> materialized = rootChildren(run, type::materialized_view);
        views.insert(views.end(), materialized.begin(), materialized.end());
    }
    for (const opf::object* view : views) {
        if (NBXObject::boolProp(view, user_defined_view, false)) continue;
        const opf::object* select = views::NBXViewOrMView::select(view);
        if (select != nullptr && NBXObject::boolProp(select, select_is_star, false)) continue;
        const std::uint32_t column_type = tables::NBXTableOrViewDomain::columnType(view->type());
        for (opf::object* column : columnChildrenOfType(view, column_type)) {
            if (column->state() != opf::state_normal) continue;
            if (!viewColumnFollowsSelectColumn(run, column)) return false;
        }
    }
    return true;
}

// A column whose NOT NULL cannot come from its template, yet must hold,
// gets it; a column that need not be NOT NULL and is not loses its
// not-null constraint.
bool columnNullabilityFollowsItsRules(upgrade_run& run, opf::object* column) {
    constexpr std::uint32_t not_null = 38;
    using columns::NBXTableOrViewColumn;
    if (!NBXObject::boolProp(column, not_null, false) && column->is_not_inheritable(not_null) &&
        NBXTableOrViewColumn::mustBeNotNull(column) && !run.set(column, not_null, opf::bool_property(true)))
        return false;
    if (NBXObject::boolProp(column, not_null, false)) return true;
    opf::object* constraint = column->child_at(type::not_null_constraint, 0);
    if (constraint == nullptr || constraint->state() != opf::state_normal ||
        NBXTableOrViewColumn::mustBeNotNull(column))
        return true;
    return run.deleteObject(constraint);
}

// Of several auto-increment columns the first in the primary key stays,
// else the first; the others lose the flag. A flag the column's template
// still hands down is turned off on the column itself.
bool oneAutoIncrementColumn(upgrade_run& run, const std::vector<opf::object*>& columns) {
    constexpr std::uint32_t auto_increment = 599;
    std::vector<opf::object*> flagged;
    for (opf::object* column : columns)
        if (NBXObject::boolProp(column, auto_increment, false)) flagged.push_back(column);
    if (flagged.size() < 2) return true;
    opf::object* kept = flagged.front();
    for (opf::object* column : flagged) {
        if (columns::NBXTableOrViewColumn::isPK(column)) {
            kept = column;
            break;
        }
    }
    for (opf::object* column : flagged) {
        if (column == kept) continue;
        if (!run.erase(column, auto_increment)) return false;
        if (NBXObject::boolProp(column, auto_increment, false) &&
            !run.set(column, auto_increment, opf::bool_property(false)))
            return false;
    }
    return true;
}

}  // namespace

bool notNullChecksAndColumnOrders(upgrade_run& run) {
    return notNullChecksAndOrdersBelow(run, run.root(), false) && notNullChecksAndOrdersBelow(run, run.root(), true);
}

bool notNullConstraintNamesNotGenerated(upgrade_run& run) {
    constexpr std::uint32_t generate_name = 117;
    for (const opf::object* table : columnChildrenOfType(run.root(), type::table)) {
        for (const opf::object* column : columnChildrenOfType(table, type::column)) {
            opf::object* constraint = column->child_at(type::not_null_constraint, 0);
            if (constraint == nullptr || opf::object_name(constraint) != "Not_Null_Constraint") continue;
            if (!run.set(constraint, generate_name, opf::bool_property(false))) return false;
        }
    }
    return true;
}

bool viewColumnsNullabilityAndAutoIncrement(upgrade_run& run) {
    if (!viewColumnsFollowSelects(run)) return false;
    for (const opf::object* table : columnChildrenOfType(run.root(), type::table)) {
        const std::vector<opf::object*> columns = columnChildrenOfType(table, type::column);
        for (opf::object* column : columns)
            if (!columnNullabilityFollowsItsRules(run, column)) return false;
        if (!oneAutoIncrementColumn(run, columns)) return false;
    }
    return true;
}

bool addDefaultTemplateAndColumnDefaults(upgrade_run& run) {
    constexpr std::uint32_t default_default_template = 812;
    opf::object* made = createDefaultTemplate(run, type::default_template, default_default_template);
    if (made != nullptr) {
        for (opf::object* other : columnChildrenOfType(run.root(), type::default_template)) {
            if (other == made || !other->inherits_from_list(type::default_template).empty()) continue;
            if (!run.inheritFrom(other, made)) break;
        }
    }
    std::vector<opf::object*> holders;
    for (const opf::object* table : columnChildrenOfType(run.root(), type::table))
        for (opf::object* column : columnChildrenOfType(table, type::column)) holders.push_back(column);
    for (opf::object* column_template : columnChildrenOfType(run.root(), type::column_template))
        holders.push_back(column_template);
    constexpr std::array<std::array<std::uint32_t, 2>, 3> moved = {{{55, 811}, {572, 813}, {682, 814}}};
    for (opf::object* holder : holders)
        for (const auto& [old_property, new_property] : moved)
            moveColumnDefault(run, holder, old_property, new_property);
    // What was refused is in the run; the step goes on.
    return true;
}

bool numberTableChildren(upgrade_run& run) {
    constexpr std::array<std::uint32_t, 5> numbered = {type::column, type::relation, type::key_constraint,
                                                       type::table_check_constraint, type::index};
    for (const opf::object* table : columnChildrenOfType(run.root(), type::table)) {
        for (const std::uint32_t child_type : numbered) {
            if (!numberChildrenOfType(run, table, child_type)) return false;
            if (child_type != type::column) continue;
            for (const opf::object* column : columnChildrenOfType(table, type::column))
                if (!numberChildrenOfType(run, column, type::column_check_constraint)) return false;
        }
    }
    return true;
}

}  // namespace nbx::upgrades
