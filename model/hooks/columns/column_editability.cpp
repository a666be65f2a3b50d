// Which properties of a column may be set: the column-template rule, then
// the period, sequence and hidden-column rules of the column itself.

#include "catalog/object_queries.h"
#include "hooks/columns/column.h"
#include "hooks/columns/column_datatype_lookups.h"
#include "hooks/columns/column_domain.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"

namespace nbx::columns {
namespace {

using namespace column_property;

std::int16_t period(const opf::object* column) { return NBXObject::shortProp(column, generated_always_as_row, 0); }

// A period column of a system-versioned table is a "datetime2" column whose
// period is not chosen yet.
bool canBecomePeriodColumn(const opf::object* column) {
    const opf::object* owner = column->owner();
    if (owner == nullptr || !NBXObject::boolProp(owner, system_versioned, false) || period(column) != 0) return false;
    const opf::object* datetime2 = datatype_lookup::modelTypeNamed(column, "datetime2");
    return datetime2 != nullptr && catalog::datatypeOf(column) == datetime2;
}

}  // namespace

bool NBXColumn::allowsPropToBeSet(const opf::object* column, std::uint32_t property_id) {
    if (column == nullptr) return false;
    const std::uint32_t t = column->type();
    if ((t == meta_type::column || t == meta_type::column_template || t == meta_type::mview_column) &&
        !NBXColumnDomain::allowsPropToBeSet(column, property_id))
        return false;
    if (!database_objects::NBXTypeUser::allowsPropToBeSet(column, property_id)) return false;
    switch (property_id) {
    case not_null:
    case datatype: return period(column) == 0;
    case owns_sequence: return database_objects::NBXTypeUser::isIntegralType(column);
    case generated_always_as_row: return canBecomePeriodColumn(column);
    case hidden: return period(column) != 0;
    default: return true;
    }
}

}  // namespace nbx::columns
