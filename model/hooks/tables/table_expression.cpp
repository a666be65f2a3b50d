// Table-based expressions: their parse through the installed parser and the
// shared cache, and the name they show.

#include "hooks/tables/table_expression.h"

#include <memory>

#include "hooks/views/expression_column.h"
#include "hooks/views/sql_parse_cache.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::tables {

namespace type = meta_type;

namespace {
constexpr std::uint32_t name = 1;
}

bool isSQLExpressionType(std::uint32_t t) {
    switch (t) {
    case type::table_based_expression:
    case type::table_partition_expression:
    case type::table_subpartition_expression:
    case type::computed_column_expression:
    case type::when_expression: return true;
    default: return false;
    }
}

bool NBXTableExpression::parseExpressionText(const opf::object* expression, std::string_view text,
                                             std::vector<NBXParsedReference>& references, std::string* error) {
    if (expression == nullptr) return false;
    // The parse goes through the port, which keeps what it parsed in the
    // cache; the references are read from there.
    if (!views::NBXSQLExpression::parseSQLText(expression, text, error)) return false;
    const auto* parsed = views::NBXCachedParsedExpressions::instance().find(text);
    if (parsed == nullptr) {
        if (error != nullptr) *error = "The parsed expression is no longer at hand.";
        return false;
    }
    if (parsed != &references) references = *parsed;
    return true;
}

bool NBXTableExpression::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                 std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != name || o->has_local_property(name)) return true;
    const std::string text = views::NBXSQLExpression::sqlDDL(o);
    value = std::make_unique<opf::string_property>(text.empty() ? std::string(no_expression_name) : text);
    return true;
}

// Observers of an expression that goes see the name it showed go with it,
// as those of a select's items and clauses do.
bool NBXTableExpression::ns_obj_pre_delete::do_it(opf::object* o) {
    return views::NBXExpressionColumn::reportDerivedNameGone(o);
}

}  // namespace nbx::tables
