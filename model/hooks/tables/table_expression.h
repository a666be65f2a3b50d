#pragma once
// NBXTableExpression: SQL expressions that belong to a table rather than to
// a SELECT (MySQL partition and subpartition expressions, computed-column
// expressions, trigger WHEN expressions and the generic table-based
// expression): their parse through the installed SQL text parser and the
// shared parse cache, the column a name in them refers to, and the name an
// expression shows.

#include <string>
#include <string_view>
#include <vector>

#include "hooks/domain_hook.h"
#include "hooks/views/sql_expression.h"
#include "nbx/sql_text_parser.h"

namespace nbx::tables {

// 40 Table Based Expression, 178 Table Partition Expression, 180 Table
// Subpartition Expression, 185 Computed Column Expression, 223 When
// Expression.
bool isSQLExpressionType(std::uint32_t type);

// Hooks of Table Based Expression (40).
class NBXTableExpression {
public:
    NBXTableExpression() = delete;

    // The name an expression without a name of its own shows when it has no
    // SQL text either.
    static constexpr std::string_view no_expression_name = "_no_expression_";

    // Parses `text` as the expression's SQL and fills `references` with the
    // names it refers to, in the order they appear. A text parsed before
    // comes from the parse cache without asking the parser again. False when
    // no parser is installed or the text does not parse; `error` then
    // receives the reason and `references` is left alone.
    static bool parseExpressionText(const opf::object* expression, std::string_view text,
                                    std::vector<NBXParsedReference>& references, std::string* error = nullptr);

    // The column a name in an expression of `owner` refers to. With a table
    // name, the table is the one top-level object of the owner's type so
    // named (and, with a schema name, in that schema); without one, the
    // owner itself. Names compare without regard to case. False, with `info`
    // left alone, when no single table or no such column is found.
    static bool findReferencedColumn(const opf::object* owner, const std::string& schema_name,
                                     const std::string& table_name, const std::string& column_name,
                                     views::NBXSQLExpression::NBXReferencedColumnInfo& info);

    class ns_post_prop_get;
    class ns_obj_pre_delete;
};

class NBXTableExpression::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19001> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXTableExpression::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 19002> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::tables
