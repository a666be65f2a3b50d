// What a check constraint is: its kind, its condition's expression, the
// parse of that condition, and which of its properties may be set.

#include <vector>

#include "hooks/columns/check_constraint.h"
#include "hooks/columns/column_property_ids.h"
#include "hooks/views/sql_expression.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::columns {
namespace {

using namespace column_property;

namespace type = meta_type;

void appendReason(std::string* reasons, const std::string& reason) {
    if (reasons == nullptr) return;
    if (!reasons->empty()) *reasons += '\n';
    *reasons += reason;
}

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

bool NBXCheckConstraint::keepExpressionOfKind(opf::object* constraint) {
    opf::object* existing = expression(constraint);
    if (type(constraint) == Expression) {
        if (existing != nullptr) return true;
        return opf::framework::instance().create_object(type::table_based_expression, constraint) != nullptr;
    }
    return existing == nullptr || opf::framework::instance().delete_object(existing);
}

opf::object* NBXCheckConstraint::canBeColumnConstraint(const opf::object* constraint) {
    if (constraint == nullptr) return nullptr;
    switch (constraint->type()) {
    case type::column_check_constraint: return constraint->owner();
    case type::table_check_constraint_template:
    case type::column_check_constraint_template: return nullptr;
    default: break;
    }
    const std::string text = views::NBXSQLExpression::sqlDDL(expression(constraint));
    if (text.empty()) return nullptr;
    std::vector<opf::object*> columns;
    if (!views::NBXSQLExpression::parseSQLTextAndReturnReferencedColumns(constraint->owner(),
                                                                         type::table_based_expression, text, columns))
        return nullptr;
    return columns.size() == 1 ? columns.front() : nullptr;
}

bool NBXCheckConstraint::isComplete(const opf::object* constraint, std::string* reasons) {
    if (constraint == nullptr || constraint->type() == type::not_null_constraint) return true;
    if (type(constraint) != Expression) return true;
    const opf::object* condition = expression(constraint);
    if (condition == nullptr || !views::NBXSQLExpression::sqlDDL(condition).empty()) return true;
    appendReason(reasons, NBXObject::metaName(constraint) + " " + opf::object_full_path_name(constraint) +
                              " has an empty expression.");
    return false;
}

bool NBXCheckConstraint::allowsPropToBeSet(const opf::object* constraint, std::uint32_t property_id) {
    if (property_id != search_condition) return true;
    return constraint != nullptr && constraint->type() != type::not_null_constraint && type(constraint) == Script;
}

}  // namespace nbx::columns
