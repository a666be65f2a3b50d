#pragma once
// NBXSQLExpression: the SQL text of an expression object and its parse
// through the installed SQL text parser (nbx/sql_text_parser.h). The hook
// bodies come with the view and SQL text services; until then they do
// nothing.

#include <string>
#include <string_view>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Generic SQL Expression (52).
class NBXSQLExpression {
public:
    NBXSQLExpression() = delete;

    // One resolved column reference: the column, the table that owns it,
    // the schema named in the reference (or null) and a field the view
    // services use (null here).
    struct NBXReferencedColumnInfo {
        opf::object* column = nullptr;
        opf::object* table = nullptr;
        opf::object* schema = nullptr;
        opf::object* other = nullptr;
    };

    // The expression's SQL DDL text (191); empty for null.
    static std::string sqlDDL(const opf::object* expression);

    // Parses the expression's text as an expression of its own type under
    // its owner. False when no parser is installed or the text does not
    // parse; `error` then receives the reason.
    static bool parseSQLText(const opf::object* expression, std::string_view text, std::string* error = nullptr);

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
