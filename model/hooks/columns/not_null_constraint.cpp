// The Not Null Constraint of a column: Rely follows Deferrable, and deleting
// the constraint makes its column nullable unless the column must stay NOT
// NULL.

#include "hooks/columns/not_null_constraint.h"
#include "hooks/columns/column_property_ids.h"

#include <vector>

#include "hooks/columns/column.h"
#include "hooks/columns/column_nullability.h"
#include "hooks/columns/table_or_view_column.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace nbx::columns {
namespace {

using namespace column_property;

constexpr std::string_view not_null_ending = " IS NOT NULL";

bool templateBeingDeleted(const opf::object* constraint) {
    std::vector<opf::object*> entries;
    constraint->inherits_from_list(entries);
    for (const opf::object* entry : entries)
        if (entry->state() == opf::state_being_deleted) return true;
    return false;
}

}  // namespace

bool NBXNotNullConstraint::isNotNullConstraint(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::not_null_constraint;
}

bool NBXNotNullConstraint::isNotNullConstraint(std::string_view condition) {
    if (condition.size() < not_null_ending.size()) return false;
    return opf::equals_no_case(condition.substr(condition.size() - not_null_ending.size()), not_null_ending);
}

bool NBXNotNullConstraint::userCanDelete(const opf::object* constraint) {
    const opf::object* column = constraint != nullptr ? constraint->owner() : nullptr;
    if (NBXColumn::isColumn(column) && NBXTableOrViewColumn::mustBeNotNull(column)) return false;
    return !NBXObject::isExistenceDependent(constraint);
}

// Rely reads false while the constraint is not deferrable; a change of
// Deferrable changes what Rely reads.
bool NBXNotNullConstraint::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                   const opf::abstract_property* new_value, const opf::shared_value&,
                                                   opf::object*, opf::object*) {
    if (property_id != deferrable) return true;
    const auto* flag = dynamic_cast<const opf::bool_property*>(new_value);
    const auto own = o->get_local_property(rely);
    const opf::bool_property off(false);
    if (flag != nullptr && flag->value()) return o->refresh_property(rely, own.get(), &off);
    return o->refresh_property(rely, &off, own.get());
}

// The constraint goes with a column that is created or deleted, or with the
// template it comes from. Otherwise the user takes NOT NULL away from the
// column: refused while the column must be NOT NULL.
bool NBXNotNullConstraint::ns_obj_pre_delete::do_it(opf::object* o) {
    opf::object* column = o->owner();
    if (column == nullptr || column->state() != opf::state_normal || templateBeingDeleted(o)) return true;
    if (NBXTableOrViewColumn::mustBeNotNull(column)) return false;
    if (!NBXBaseColumnDomain::isNotNull(column)) return true;
    if (!column->delete_property(not_null)) return false;
    if (!NBXBaseColumnDomain::isNotNull(column)) return true;
    return NBXBaseColumnDomain::setNotNull(column, false);
}

// A Not Null Constraint has nothing to check beyond what every check
// constraint checks.
bool NBXNotNullConstraint::ns_validate::do_it(opf::object*, std::string&) { return true; }

}  // namespace nbx::columns
