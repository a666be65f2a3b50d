#include <algorithm>
#include <cctype>

#include "hooks/views/sql_expression.h"
#include "hooks/views/sql_parse_cache.h"
#include "nbx/object.h"
#include "nbx/sql_text_parser.h"
#include "objects/object_property_ids.h"
#include "objects/object_rules.h"
#include "opf/object.h"

namespace nbx {

namespace {
NBXSQLTextParser* installed_parser = nullptr;
}

void setSQLTextParser(NBXSQLTextParser* parser) {
    installed_parser = parser;
    views::NBXCachedParsedExpressions::instance().clear();
}

NBXSQLTextParser* sqlTextParser() { return installed_parser; }

}  // namespace nbx

namespace nbx::views {

namespace {

constexpr std::uint32_t sql_ddl = 191;

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The parse of a text through the cache; null with `error` set when it fails.
const std::vector<NBXParsedReference>* parseThroughCache(std::uint32_t kind, std::uint32_t expression_type,
                                                         std::string_view text, std::string* error) {
    auto& cache = NBXCachedParsedExpressions::instance();
    if (const auto* cached = cache.find(kind, expression_type, text)) return cached;
    NBXSQLTextParser* parser = sqlTextParser();
    if (parser == nullptr) {
        if (error != nullptr) *error = "No SQL parser is available to read the expression.";
        return nullptr;
    }
    std::vector<NBXParsedReference> references;
    std::string message;
    if (!parser->parseExpression(kind, expression_type, text, references, message)) {
        if (error != nullptr) *error = message.empty() ? std::string("The expression could not be parsed.") : message;
        return nullptr;
    }
    cache.addParsedExpression(kind, expression_type, text, std::move(references));
    return cache.find(kind, expression_type, text);
}

// The column of `table` a reference names: an exact name first, then one
// that differs only in letter case (unquoted names are not case-sensitive).
opf::object* columnNamed(const opf::object* table, const NBXParsedReference& reference) {
    if (!reference.table.empty() &&
        !sameNameIgnoringCase(reference.table, NBXObject::stringProp(table, object_property::name))) {
        return nullptr;
    }
    opf::object* ignoring_case = nullptr;
    for (opf::object* child : table->children()) {
        if (!object_rules::isColumnKind(child->type())) continue;
        const std::string name = NBXObject::stringProp(child, object_property::name);
        if (name == reference.column) return child;
        if (ignoring_case == nullptr && sameNameIgnoringCase(name, reference.column)) ignoring_case = child;
    }
    return ignoring_case;
}

}  // namespace

std::string NBXSQLExpression::sqlDDL(const opf::object* expression) {
    return expression == nullptr ? std::string() : NBXObject::stringProp(expression, sql_ddl);
}

bool NBXSQLExpression::parseSQLText(const opf::object* expression, std::string_view text, std::string* error) {
    if (expression == nullptr) return false;
    return parseThroughCache(NBXObject::databaseType(expression), expression->type(), text, error) != nullptr;
}

bool NBXSQLExpression::parseSQLTextAndReturnReferencedColumns(const opf::object* owner, std::uint32_t expression_type,
                                                              std::string_view text, std::vector<opf::object*>& columns,
                                                              std::string* error) {
    if (owner == nullptr) return false;
    const auto* references = parseThroughCache(NBXObject::databaseType(owner), expression_type, text, error);
    if (references == nullptr) return false;
    const opf::object* table = object_rules::isTableBase(owner->type()) ? owner : NBXObject::ownerTable(owner);
    if (table == nullptr) return true;
    for (const NBXParsedReference& reference : *references) {
        opf::object* column = columnNamed(table, reference);
        if (column != nullptr && std::find(columns.begin(), columns.end(), column) == columns.end()) {
            columns.push_back(column);
        }
    }
    return true;
}

}  // namespace nbx::views
