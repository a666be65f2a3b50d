#pragma once
// NBXViewSQLObject: the SQL expressions of a select (its select list and its
// WHERE, HAVING, GROUP BY, ORDER BY and CONNECT BY clauses). Their names
// resolve through the select's select-from relations, by alias or by table
// name; a select-list item that is one column reference is bound to that
// column; references follow a select-from's new name; a select-from's
// removal drops what depended on it alone.

#include <string>
#include <string_view>
#include <vector>

#include "hooks/views/sql_expression.h"
#include "nbx/sql_text_parser.h"

namespace nbx::views {

class NBXViewSQLObject {
public:
    NBXViewSQLObject() = delete;

    // 42, 69, 70, 71, 72, 307.
    static bool isViewSQLObject(const opf::object* o);

    // Parses a text for an expression of `type` in the model of `context`.
    static bool parseReferences(std::uint32_t type, std::vector<NBXParsedReference>& references,
                                const opf::object* context, std::string_view text);

    // Resolves [schema.][table.]column against the select's select-from
    // relations in child order. A qualifier matches a relation's own name
    // (its alias; `info.selectFrom` then names the relation) or else its
    // table's name; a bare column is looked for in each relation's table in
    // turn. `table` receives the model name of the table found.
    static bool findReferencedColumn(const opf::object* select, const std::string& schema, std::string& table,
                                     const std::string& column, NBXSQLExpression::NBXReferencedColumnInfo& info);

    // Whether a bare column name is found in the tables of more than one of
    // the select's select-from relations: SQL refuses such a name, so no
    // item is bound to one of them for it.
    static bool isAmbiguousBareName(const opf::object* select, const std::string& column);

    // Binds an expression column whose whole text is one column reference
    // (each part plain or in double quotes) to that column (397), while its
    // 396 asks for it. Always true but for a refused change.
    static bool parseSQLText(opf::object* expression, std::string_view text,
                             const std::vector<NBXParsedReference>& references);

    // Before `removed` leaves the expression's select: the expression stops
    // observing what it reached through it, and is deleted when everything
    // it names was reached through it. False when the text does not parse.
    static bool parseSQLTextWhenViewRelationsIsDeleted(opf::object* expression, std::string_view text,
                                                       const opf::object* removed);

    // References qualified with a select-from's old name (and with its
    // table's schema when the old name was the table's) are written with
    // its new name. False when writing the text was refused.
    [[nodiscard]] static bool renameQualifiedReferences(opf::object* expression, const opf::object* select_from,
                                                        const std::string& new_name, const std::string& old_name,
                                                        bool& changed);
};

}  // namespace nbx::views
