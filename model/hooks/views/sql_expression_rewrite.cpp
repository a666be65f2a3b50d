// Keeping an expression's text in step with the names it uses: owner
// qualification on read, and rewriting after a column, table, alias or
// schema got a new name.

#include <algorithm>

#include "hooks/relations/relation_base.h"
#include "hooks/tables/table_base.h"
#include "hooks/views/sql_expression.h"
#include "hooks/views/sql_expression_references.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"

namespace nbx::views {

namespace type = meta_type;

namespace {

constexpr std::uint32_t rewrite_name = 1;
constexpr std::uint32_t rewrite_schema = 54;
constexpr std::uint32_t rewrite_sql_ddl = 191;
constexpr std::uint32_t rewrite_allow_parsing = 343;

std::string rewriteNameOf(const opf::object* o) { return NBXObject::stringProp(o, rewrite_name); }

std::vector<opf::object*> rewriteColumnsOf(const opf::object* table) {
    std::vector<opf::object*> out;
    opf::children_by_type(table, out, tables::NBXTableBase::columnType(table));
    return out;
}

// Whether `table` is the one place a bare name `column_name` in the
// expression can come from: the owning table of a table-based expression,
// or, in a select, the one table read that has a column so named.
bool isOnlySourceOfBareName(const opf::object* expression, const opf::object* table, const std::string& column_name) {
    const opf::object* owner = expression->owner();
    if (!NBXSQLExpression::isViewKind(expression->type()))
        return owner == table || (owner != nullptr && NBXObject::tableDomainOwner(owner) == table);
    bool reads_table = false;
    std::vector<opf::object*> relations;
    opf::children_by_type(owner, relations, type::select_from);
    for (const opf::object* relation : relations) {
        const opf::object* parent = relations::NBXRelationBase::parentTable(relation);
        if (parent == table) {
            reads_table = true;
            continue;
        }
        if (parent == nullptr) continue;
        for (const opf::object* other : rewriteColumnsOf(parent))
            if (opf::equals_no_case(rewriteNameOf(other), column_name)) return false;
    }
    return reads_table;
}

}  // namespace

bool NBXSQLExpression::writeTextWithoutParsing(opf::object* expression, const std::string& text) {
    if (!expression->set_property(rewrite_allow_parsing, opf::bool_property(false))) return false;
    if (!expression->set_property(rewrite_sql_ddl, opf::string_property(text))) return false;
    return expression->set_property(rewrite_allow_parsing, opf::bool_property(true));
}

std::string NBXSQLExpression::addOwnerToColumnNamesInSQLText(const opf::object* expression) {
    const std::string text = sqlDDL(expression);
    if (text.empty()) return text;
    std::vector<NBXParsedReference> names;
    if (!parseTextAsType(expression, text, expression->type(), names)) return text;
    std::string result = text;
    references::forEachUniqueReferenceLastFirst(names, [&](const NBXParsedReference& name) {
        std::string table = name.table;
        NBXReferencedColumnInfo info;
        if (!findReferencedColumn(expression->owner(), name.schema, table, name.column, info)) return;
        if (info.schema != nullptr || info.selectFrom != nullptr || !name.schema.empty()) return;
        const opf::object* owner_table = info.table != nullptr ? info.table : info.column->owner();
        const opf::object* schema = NBXObject::referenceProp(owner_table, rewrite_schema);
        if (schema == nullptr) return;
        const std::string schema_name = rewriteNameOf(schema);
        if (!name.table.empty()) {
            const std::string written = name.table + "." + name.column;
            references::replaceNames(result, {{written, 0, 0, schema_name + "."}}, references::standing::unqualified);
        } else {
            references::replaceNames(result,
                                     {{name.column, 0, 0, schema_name + "." + rewriteNameOf(owner_table) + "."}},
                                     references::standing::unqualified);
        }
    });
    return result;
}

bool NBXSQLExpression::renameColumnInSQLText(opf::object* expression, const opf::object* column,
                                             const std::string& new_name, const std::string& old_name, bool& changed) {
    std::string text = sqlDDL(expression);
    if (text.empty() || column == nullptr) return true;
    const opf::object* table = NBXObject::ownerTable(column);
    if (table == nullptr) table = column->owner();
    bool rewritten = false;
    const std::string table_name = rewriteNameOf(table);
    std::string owner;
    if (NBXObject::dbOwner(table, owner) &&
        references::replaceNames(text, references::qualifiedNameForms({owner, table_name, new_name}, 2, old_name),
                                 references::standing::anywhere))
        rewritten = true;
    if (references::replaceNames(text, references::qualifiedNameForms({table_name, new_name}, 1, old_name),
                                 references::standing::anywhere))
        rewritten = true;
    if (isViewKind(expression->type())) {
        std::vector<opf::object*> relations;
        opf::children_by_type(expression->owner(), relations, type::select_from);
        for (const opf::object* relation : relations) {
            if (relations::NBXRelationBase::parentTable(relation) != table) continue;
            if (references::replaceNames(
                    text, references::qualifiedNameForms({rewriteNameOf(relation), new_name}, 1, old_name),
                    references::standing::anywhere))
                rewritten = true;
        }
    }
    if (isOnlySourceOfBareName(expression, table, old_name) &&
        references::replaceNames(text, references::qualifiedNameForms({new_name}, 0, old_name),
                                 references::standing::unqualified))
        rewritten = true;
    if (!rewritten) return true;
    changed = true;
    return writeTextWithoutParsing(expression, text);
}

bool NBXSQLExpression::renameQualifierInSQLText(opf::object* expression, const opf::object* table,
                                                const std::string& owner, const std::string& new_name,
                                                const std::string& old_name, bool& changed, bool drop_owner) {
    std::string text = sqlDDL(expression);
    if (text.empty() || table == nullptr) return true;
    bool rewritten = false;
    for (const opf::object* column : rewriteColumnsOf(table)) {
        const std::string column_name = rewriteNameOf(column);
        std::vector<references::name_form> owned;
        if (!owner.empty()) owned = references::qualifiedNameForms({owner, new_name, column_name}, 1, old_name);
        if (drop_owner)
            for (references::name_form& form : owned) {
                // From the owner's start to the end of the old name: the
                // new one, in the quotes the old one had.
                const bool quoted = form.renamed_at > 0 && form.from[form.renamed_at - 1] == '"';
                form.renamed_length += form.renamed_at;
                form.renamed_at = 0;
                if (quoted) form.renamed_to = "\"" + form.renamed_to;
            }
        if (!owned.empty() && references::replaceNames(text, owned, references::standing::anywhere)) rewritten = true;
        if (references::replaceNames(text, references::qualifiedNameForms({new_name, column_name}, 0, old_name),
                                     references::standing::anywhere))
            rewritten = true;
    }
    if (!rewritten) return true;
    changed = true;
    return writeTextWithoutParsing(expression, text);
}

bool NBXSQLExpression::renameTableInSQLText(opf::object* expression, const opf::object* table,
                                            const std::string& new_name, const std::string& old_name, bool& changed) {
    std::string owner;
    (void)NBXObject::dbOwner(table, owner);  // no schema: no owner-qualified forms
    return renameQualifierInSQLText(expression, table, owner, new_name, old_name, changed);
}

bool NBXSQLExpression::renameSchemaInSQLText(opf::object* expression, const opf::object* table,
                                             const std::string& new_name, const std::string& old_name, bool& changed) {
    std::string text = sqlDDL(expression);
    if (text.empty() || table == nullptr) return true;
    const std::string table_name = rewriteNameOf(table);
    bool rewritten = false;
    for (const opf::object* column : rewriteColumnsOf(table)) {
        if (references::replaceNames(
                text, references::qualifiedNameForms({new_name, table_name, rewriteNameOf(column)}, 0, old_name),
                references::standing::anywhere))
            rewritten = true;
    }
    if (!rewritten) return true;
    changed = true;
    return writeTextWithoutParsing(expression, text);
}

}  // namespace nbx::views
