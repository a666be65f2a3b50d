#pragma once
// NBXSQLExpression: the SQL text of an expression object (check conditions,
// index expressions, computed columns, partition expressions, trigger
// conditions, select lists and clauses), its parse through the installed SQL
// text parser (nbx/sql_text_parser.h), the columns, tables, aliases and
// schemas it names (which it observes), and the rewriting of its text when
// one of those is renamed.

#include <string>
#include <string_view>
#include <vector>

#include "hooks/domain_hook.h"
#include "nbx/sql_text_parser.h"

namespace nbx::views {

// Hooks of Generic SQL Expression (52).
class NBXSQLExpression {
public:
    NBXSQLExpression() = delete;

    // One resolved column reference: the column, the table that owns it,
    // the schema named in the reference (or null) and the select-from
    // relation whose alias qualified it (or null).
    struct NBXReferencedColumnInfo {
        opf::object* column = nullptr;
        opf::object* table = nullptr;
        opf::object* schema = nullptr;
        opf::object* selectFrom = nullptr;
    };

    // 42, 69, 70, 71, 72, 307 and the table-based kinds.
    static bool isSQLExpression(std::uint32_t type);
    static bool isSQLExpression(const opf::object* o);
    // The expressions of a select: 42, 69, 70, 71, 72, 307.
    static bool isViewKind(std::uint32_t type);

    // The expression's SQL DDL text (191); empty for null.
    static std::string sqlDDL(const opf::object* expression);

    // Parses `text` as an expression of `kind` for the model `context` is
    // in, filling `references` with the names it refers to in the order
    // they appear. False when no parser is installed or the text does not
    // parse; `error` then receives the reason.
    static bool parseTextAsType(const opf::object* context, std::string_view text, std::uint32_t kind,
                                std::vector<NBXParsedReference>& references, std::string* error = nullptr);

    // Parses the expression's text as an expression of its own type and
    // resolves its names against its owner: the expression observes each
    // column found and the select-from or table and schema through which it
    // was found (a table-based expression keeps observing its owner). False
    // when no parser is installed or the text does not parse; `error` then
    // receives the reason and the expression observes nothing it named.
    static bool parseSQLText(const opf::object* expression, std::string_view text, std::string* error = nullptr);

    // Resolves one name written in an expression of `owner` (a table, column,
    // index, trigger, index member, check constraint or select). `table` may
    // be replaced by the model name of the table found. False, with `info`
    // left alone, when nothing is found.
    static bool findReferencedColumn(const opf::object* owner, const std::string& schema, std::string& table,
                                     const std::string& column, NBXReferencedColumnInfo& info);

    // Whether the text parses for `owner` and every name in it resolves.
    static bool canSQLTextBeResolved(const opf::object* owner, std::uint32_t kind, std::string_view text);

    // The object an expression belongs to for parsing: the owner (the index
    // for an index member's expression) of a table-based expression, the view
    // of a select's expression; null otherwise.
    static opf::object* owningSQLObject(const opf::object* expression);

    // False when the expression has no text; with `message`, a sentence
    // saying so is appended (after a line feed when it is not empty).
    static bool checkHasText(const opf::object* expression, std::string* message);

    // False when a name the text refers to no longer resolves (its column was
    // deleted); with `message`, one sentence per such name is appended.
    static bool checkReferencesResolve(const opf::object* expression, std::string* message);

    // The text with every column reference that lacks a schema written with
    // the schema of its table; the stored text is left alone.
    static std::string addOwnerToColumnNamesInSQLText(const opf::object* expression);

    // Rewrites the references to a renamed column, table or view, or to a
    // table's new schema; `changed` says whether the text changed. False
    // when writing the new text was refused.
    [[nodiscard]] static bool renameColumnInSQLText(opf::object* expression, const opf::object* column,
                                                    const std::string& new_name, const std::string& old_name,
                                                    bool& changed);
    [[nodiscard]] static bool renameTableInSQLText(opf::object* expression, const opf::object* table,
                                                   const std::string& new_name, const std::string& old_name,
                                                   bool& changed);
    [[nodiscard]] static bool renameSchemaInSQLText(opf::object* expression, const opf::object* table,
                                                    const std::string& new_name, const std::string& old_name,
                                                    bool& changed);
    // Rewrites the references to the columns of `table` qualified with
    // `old_name` (and `owner` before it, when given) to `new_name`. With
    // `drop_owner` the owner goes too: `new_name` is an alias, which stands
    // alone before a column (owner.alias.column is no name a database knows).
    [[nodiscard]] static bool renameQualifierInSQLText(opf::object* expression, const opf::object* table,
                                                       const std::string& owner, const std::string& new_name,
                                                       const std::string& old_name, bool& changed,
                                                       bool drop_owner = false);
    // Stores a rewritten text without parsing it again (343 off, 191, 343 on).
    [[nodiscard]] static bool writeTextWithoutParsing(opf::object* expression, const std::string& text);

    // Parses `text` as an expression of `expression_type` under `owner` and
    // appends the columns of the owner's table it refers to, each once, in
    // the order they first appear. References that name no column of that
    // table are left out. False when parsing fails.
    static bool parseSQLTextAndReturnReferencedColumns(const opf::object* owner, std::uint32_t expression_type,
                                                       std::string_view text, std::vector<opf::object*>& columns,
                                                       std::string* error = nullptr);

    class ns_post_prop_set;
    class ns_update;
    class ns_obj_pre_delete;
    class ns_post_prop_get;
};

class NBXSQLExpression::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 17401> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXSQLExpression::ns_update final : public domain_hook<opf::update_semantic, 17402> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXSQLExpression::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 17403> {
public:
    bool do_it(opf::object* o) override;
};

class NBXSQLExpression::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 17404> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::views
