// The expression of a computed column: its text shows as the column's
// Computed Value, and the column stops being computed when it goes.

#include "hooks/columns/computed_column_expression.h"
#include "hooks/columns/column_property_ids.h"

#include <string>

#include "hooks/views/sql_expression.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::columns {
namespace {

using namespace column_property;

}  // namespace

bool NBXComputedColumnExpression::isComputedColumnExpression(const opf::object* o) {
    return o != nullptr && o->type() == meta_type::computed_column_expression;
}

bool NBXComputedColumnExpression::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                          const opf::abstract_property* new_value,
                                                          const opf::shared_value& old_value, opf::object*,
                                                          opf::object*) {
    opf::object* column = o->owner();
    const auto* text = dynamic_cast<const opf::string_property*>(new_value);
    if (property_id != sql_ddl || column == nullptr || text == nullptr) return true;
    // The column reads its Computed Value from this text, so by now it reads
    // the new one: what it showed before is the text this set replaced.
    const auto* replaced = dynamic_cast<const opf::string_property*>(old_value.get());
    const std::string shown = replaced != nullptr ? replaced->value() : std::string();
    if (shown == text->value()) return true;
    const opf::string_property before(shown);
    return column->refresh_property(computed_value, new_value, &before);
}

bool NBXComputedColumnExpression::ns_obj_pre_delete::do_it(opf::object* o) {
    opf::object* column = o->owner();
    if (column == nullptr) return true;
    if (!column->delete_property(is_computed)) return false;
    if (column->has_local_property(computed_value)) return column->delete_property(computed_value);
    const opf::string_property before(views::NBXSQLExpression::sqlDDL(o));
    return column->refresh_property(computed_value, nullptr, &before);
}

}  // namespace nbx::columns
