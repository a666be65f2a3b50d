#include "hooks/columns/expression_column_binding.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "hooks/relations/relation_base.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/sql_parse_cache.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/sql_text_parser.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::columns::expression_binding {

namespace {

constexpr std::uint32_t reevaluate_referenced_column = 396;
constexpr std::uint32_t referenced_column = 397;

bool isQuoteOrSpace(char c) {
    return c == '"' || c == '[' || c == ']' || c == '`' || std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string lowerWithoutQuotes(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (!isQuoteOrSpace(c)) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// Whether the text is nothing but the one reference the parser found: an
// expression such as "price * 2" also refers to one column, but is no column.
bool isPlainColumnName(std::string_view text, const NBXParsedReference& reference) {
    std::string written;
    for (const std::string* part : {&reference.schema, &reference.table, &reference.column}) {
        if (part->empty()) continue;
        if (!written.empty()) written.push_back('.');
        written += *part;
    }
    return !reference.column.empty() && lowerWithoutQuotes(text) == lowerWithoutQuotes(written);
}

// The one column the text names among the tables the select reads; null
// when none or more than one does.
opf::object* namedSourceColumn(const opf::object* select, std::string_view text) {
    std::vector<opf::object*> found;
    for (const opf::object* child : select->children()) {
        if (child->type() != meta_type::select_from) continue;
        const opf::object* source = relations::NBXRelationBase::parentTable(child);
        if (source == nullptr) continue;
        if (!views::NBXSQLExpression::parseSQLTextAndReturnReferencedColumns(source, meta_type::expression_column, text,
                                                                             found))
            return nullptr;
    }
    return found.size() == 1 ? found.front() : nullptr;
}

}  // namespace

bool evaluateSimpleExpressionColumn(opf::object* expression_column) {
    if (expression_column == nullptr || expression_column->type() != meta_type::expression_column) return true;
    if (!NBXObject::boolProp(expression_column, reevaluate_referenced_column, false)) return true;
    const opf::object* select = expression_column->owner();
    if (select == nullptr || select->type() != meta_type::select) return true;

    const std::string text = views::NBXSQLExpression::sqlDDL(expression_column);
    if (text.empty() || !views::NBXSQLExpression::parseSQLText(expression_column, text)) return true;
    const auto* references = views::NBXCachedParsedExpressions::instance().find(
        NBXObject::databaseType(expression_column), meta_type::expression_column, text);
    if (references == nullptr || references->size() != 1 || !isPlainColumnName(text, references->front())) return true;

    opf::object* column = namedSourceColumn(select, text);
    if (column == nullptr) return true;
    return NBXObject::setPropertyIfDifferent(expression_column, referenced_column, opf::reference_property(column));
}

}  // namespace nbx::columns::expression_binding
