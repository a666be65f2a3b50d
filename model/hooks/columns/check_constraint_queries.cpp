// What a check constraint is: its kind, its condition's expression, the
// parse of that condition, and which of its properties may be set.

#include "hooks/columns/check_constraint.h"
#include "hooks/views/sql_expression.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::columns {
namespace {

namespace type = meta_type;

constexpr std::uint32_t ddl_needs_parsing = 35;
constexpr std::uint32_t check_type = 567;
constexpr std::uint32_t search_condition = 574;

}  // namespace

bool NBXCheckConstraint::isCheckConstraint(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case type::table_check_constraint:
    case type::column_check_constraint:
    case type::table_check_constraint_template:
    case type::column_check_constraint_template:
    case type::not_null_constraint: return true;
    default: return false;
    }
}

NBXCheckConstraint::CHECK_CONSTRAINT_TYPE NBXCheckConstraint::type(const opf::object* constraint) {
    if (constraint != nullptr && constraint->type() == type::not_null_constraint) return NotNull;
    return static_cast<CHECK_CONSTRAINT_TYPE>(NBXObject::longProp(constraint, check_type));
}

bool NBXCheckConstraint::setType(opf::object* constraint, CHECK_CONSTRAINT_TYPE kind) {
    return constraint->set_property(check_type, opf::int_property(kind));
}

opf::object* NBXCheckConstraint::expression(const opf::object* constraint) {
    return constraint != nullptr ? constraint->child_at(type::table_based_expression, 0) : nullptr;
}

bool NBXCheckConstraint::parseConstraint(opf::object* constraint, std::string* error) {
    if (!constraint->has_property(ddl_needs_parsing)) return true;
    const bool needed = NBXObject::boolProp(constraint, ddl_needs_parsing, false);
    const opf::object* condition = expression(constraint);
    const std::string text = views::NBXSQLExpression::sqlDDL(condition);
    if (needed && condition != nullptr && !text.empty() &&
        !views::NBXSQLExpression::parseSQLText(condition, text, error))
        return false;
    return constraint->delete_property(ddl_needs_parsing);
}

bool NBXCheckConstraint::allowsPropToBeSet(const opf::object* constraint, std::uint32_t property_id) {
    if (property_id != search_condition) return true;
    return constraint != nullptr && constraint->type() != type::not_null_constraint && type(constraint) == Script;
}

}  // namespace nbx::columns
