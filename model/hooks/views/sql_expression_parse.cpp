#include <algorithm>
#include <unordered_set>

#include "hooks/tables/table_expression.h"
#include "hooks/tables/table_or_view_domain.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/sql_expression_references.h"
#include "hooks/views/sql_parse_cache.h"
#include "hooks/views/view_sql_object.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/sql_text_parser.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/string_utils.h"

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

namespace type = meta_type;

namespace {

constexpr std::uint32_t sql_ddl = 191;
constexpr std::uint32_t reevaluate_referenced_column = 396;
constexpr std::uint32_t singleton_property_holder = 111;

// Clauses are parsed afresh each time: their texts rarely repeat, and the
// cache is kept for the short texts that do (select lists, conditions). The
// cache knows a text by itself alone, so it holds only parses of one kind:
// texts read as one expression, never lists of them.
bool parsedThroughCache(std::uint32_t kind) {
    switch (kind) {
    case type::where:
    case type::having:
    case type::group_by:
    case type::order_by:
    case type::connect_by: return false;
    default: return true;
    }
}

bool parseWithParser(std::uint32_t database_kind, std::uint32_t kind, std::string_view text,
                     std::vector<NBXParsedReference>& references, std::string* error) {
    NBXSQLTextParser* parser = sqlTextParser();
    if (parser == nullptr) {
        if (error != nullptr) *error = "No SQL parser is available to read the expression.";
        return false;
    }
    std::vector<NBXParsedReference> parsed;
    std::string message;
    if (!parser->parseExpression(database_kind, kind, text, parsed, message)) {
        if (error != nullptr) *error = message.empty() ? std::string("The expression could not be parsed.") : message;
        return false;
    }
    references = std::move(parsed);
    return true;
}

// The objects an expression observes, as objects.
std::vector<opf::object*> observedObjects(const opf::object* expression) {
    std::vector<opf::object*> out;
    for (opf::subject* subject : expression->observed_subjects())
        if (auto* o = dynamic_cast<opf::object*>(subject)) out.push_back(o);
    return out;
}

void observe(opf::object* expression, opf::object* subject) {
    if (subject == nullptr || subject == expression || subject->is_attached(expression)) return;
    (void)subject->add_observer(expression);  // an observation refused leaves only a rename unfollowed
}

}  // namespace

bool NBXSQLExpression::isViewKind(std::uint32_t t) {
    switch (t) {
    case type::expression_column:
    case type::where:
    case type::having:
    case type::group_by:
    case type::order_by:
    case type::connect_by: return true;
    default: return false;
    }
}

bool NBXSQLExpression::isSQLExpression(std::uint32_t t) { return isViewKind(t) || tables::isSQLExpressionType(t); }

bool NBXSQLExpression::isSQLExpression(const opf::object* o) { return o != nullptr && isSQLExpression(o->type()); }

std::string NBXSQLExpression::sqlDDL(const opf::object* expression) {
    return expression == nullptr ? std::string() : NBXObject::stringProp(expression, sql_ddl);
}

bool NBXSQLExpression::parseTextAsType(const opf::object* context, std::string_view text, std::uint32_t kind,
                                       std::vector<NBXParsedReference>& references, std::string* error) {
    if (context == nullptr) {
        if (error != nullptr) *error = "There is no object to parse the expression for.";
        return false;
    }
    const std::uint32_t database_kind = NBXObject::databaseType(context);
    if (!parsedThroughCache(kind)) return parseWithParser(database_kind, kind, text, references, error);
    auto& cache = NBXCachedParsedExpressions::instance();
    if (const auto* cached = cache.find(text)) {
        if (cached != &references) references = *cached;
        return true;
    }
    std::vector<NBXParsedReference> parsed;
    if (!parseWithParser(database_kind, kind, text, parsed, error)) return false;
    cache.addParsedExpression(text, parsed);
    references = std::move(parsed);
    return true;
}

bool NBXSQLExpression::findReferencedColumn(const opf::object* owner, const std::string& schema, std::string& table,
                                            const std::string& column, NBXReferencedColumnInfo& info) {
    if (owner == nullptr) return false;
    switch (owner->type()) {
    case type::select: return NBXViewSQLObject::findReferencedColumn(owner, schema, table, column, info);
    case type::table:
    case type::column:
    case type::index:
    case type::trigger:
    case type::index_member:
    case type::table_check_constraint:
    case type::column_check_constraint: {
        const opf::object* table_like =
            tables::NBXTableOrViewDomain::isTableOrViewDomain(owner) ? owner : NBXObject::tableDomainOwner(owner);
        if (table_like == nullptr) return false;
        return tables::NBXTableExpression::findReferencedColumn(table_like, schema, table, column, info);
    }
    default: return false;
    }
}

bool NBXSQLExpression::parseSQLText(const opf::object* const_expression, std::string_view text, std::string* error) {
    if (const_expression == nullptr) return false;
    auto* expression = const_cast<opf::object*>(const_expression);
    opf::object* owner = expression->owner();
    const opf::meta_object* meta = NBXObject::metaObject(expression);
    const bool keeps_owner = meta != nullptr && meta->inherits_from(singleton_property_holder, true);
    for (opf::object* subject : observedObjects(expression)) {
        if (subject == owner && keeps_owner) continue;
        (void)subject->remove_observer(expression);  // not observing it already is the aim
    }
    if (keeps_owner) observe(expression, owner);

    std::vector<NBXParsedReference> references;
    if (!parseTextAsType(expression, text, expression->type(), references, error)) return false;
    references::forEachUniqueReferenceLastFirst(references, [&](const NBXParsedReference& reference) {
        std::string table = reference.table;
        NBXReferencedColumnInfo info;
        if (!findReferencedColumn(owner, reference.schema, table, reference.column, info)) return;
        observe(expression, info.column);
        // The table too when the name came through an alias: a move of the
        // table to another schema is told to the table's observers only.
        observe(expression, info.selectFrom);
        observe(expression, info.table);
        observe(expression, info.schema);
    });
    if (!isViewKind(expression->type())) return true;
    if (expression->type() == type::expression_column &&
        !expression->set_property(reevaluate_referenced_column, opf::bool_property(true)))
        return false;
    return NBXViewSQLObject::parseSQLText(expression, text, references);
}

bool NBXSQLExpression::parseSQLTextAndReturnReferencedColumns(const opf::object* owner, std::uint32_t expression_type,
                                                              std::string_view text, std::vector<opf::object*>& columns,
                                                              std::string* error) {
    if (owner == nullptr) return false;
    std::vector<NBXParsedReference> references;
    if (!parseTextAsType(owner, text, expression_type, references, error)) return false;
    for (const NBXParsedReference& reference : references) {
        std::string table = reference.table;
        NBXReferencedColumnInfo info;
        if (!findReferencedColumn(owner, reference.schema, table, reference.column, info)) continue;
        if (std::find(columns.begin(), columns.end(), info.column) == columns.end()) columns.push_back(info.column);
    }
    return true;
}

bool NBXSQLExpression::canSQLTextBeResolved(const opf::object* owner, std::uint32_t kind, std::string_view text) {
    std::vector<NBXParsedReference> references;
    if (!parseTextAsType(owner, text, kind, references)) return false;
    bool all = true;
    references::forEachUniqueReferenceLastFirst(references, [&](const NBXParsedReference& reference) {
        std::string table = reference.table;
        NBXReferencedColumnInfo info;
        if (all && !findReferencedColumn(owner, reference.schema, table, reference.column, info)) all = false;
    });
    return all;
}

}  // namespace nbx::views
