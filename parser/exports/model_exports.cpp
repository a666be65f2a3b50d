// The entry points that build model objects: a view's SELECT structure, a
// trigger's, procedure's or function's properties, and the Object
// Privileges of a PostgreSQL access-privilege list. Each works inside one
// transaction of its own on the object's model, nested in the caller's when
// one is open.

#include <string>
#include <utility>
#include <vector>

#include "error_text.h"
#include "export_support.h"
#include "header_comment.h"
#include "model_edits.h"
#include "opf/object.h"
#include "opf/string_utils.h"
#include "parse_driver.h"
#include "privilege_builder.h"
#include "privileges.h"
#include "qmparser/qmparser.h"
#include "routine_builder.h"
#include "routines.h"
#include "statements.h"
#include "text_helpers.h"
#include "trigger_builder.h"
#include "view_builder.h"

namespace {

using qmparser::edit_transaction;
using qmparser::parse_outcome;

// Every builder needs an object that lies in a model: that is where its
// changes are recorded and can be taken back.
bool have_model_object(const opf::object* o, std::string_view text) {
    if (o != nullptr && o->model() != nullptr) return true;
    qmparser::set_last_message(qmparser::error_text(text, 0, "Error! No object of a model was given to build into"));
    return false;
}

// The SELECT of a statement that could not be read: from the first "select"
// on, when there is one.
void store_select_from_keyword(const std::string& text, std::string* select_text) {
    if (select_text == nullptr) return;
    const std::uint32_t found = opf::str_contains_str(text, "select", true);
    if (found != opf::not_found && found <= text.size()) *select_text = text.substr(found);
}

bool build_view_statement(opf::object* view, const parse_outcome<qmparser::create_view_stmt>& parsed,
                          std::vector<qmparser::table_reference>& tables,
                          std::vector<qmparser::sql_expression_text_info>& expressions) {
    edit_transaction edit(view, "Read View");
    qmparser::apply_header_comment(parsed.text, parsed.start_of(parsed.result.where), view);
    qmparser::view_build built;
    std::string why;
    bool kept = false;
    {
        // The SELECT structure is built whole or not at all.
        edit_transaction build(view, "Build Select");
        kept = qmparser::build_view(view, parsed, built, why);
        if (kept && !build.commit()) {
            kept = false;
            why = qmparser::error_text(parsed.text, 0, "Error! The model refused the SELECT built from this view");
        }
    }
    if (!edit.commit() && kept) {
        why = qmparser::error_text(parsed.text, 0, "Error! The model refused the SELECT built from this view");
        kept = false;
    }
    if (!kept) {
        qmparser::set_last_message(std::move(why));
        return false;
    }
    tables.insert(tables.end(), std::make_move_iterator(built.tables.begin()),
                  std::make_move_iterator(built.tables.end()));
    expressions.insert(expressions.end(), std::make_move_iterator(built.expressions.begin()),
                       std::make_move_iterator(built.expressions.end()));
    return true;
}

}  // namespace

bool qmparser_parse_view_stmt(opf::object* view, std::string text, std::vector<qmparser::table_reference>& tables,
                              std::vector<qmparser::sql_expression_text_info>& expressions, std::string* select_text) {
    return qmparser::answer_without_exceptions([&] {
        if (!have_model_object(view, text)) return false;
        auto parsed = qmparser::run_parse<qmparser::create_view_stmt>(qmparser::parse_create_view_stmt, text);
        if (parsed.read_whole_text()) {
            if (select_text != nullptr) *select_text = parsed.text_of(parsed.result.select_where);
            return build_view_statement(view, parsed, tables, expressions);
        }
        auto head = qmparser::run_parse<qmparser::create_view_stmt_for_select>(
            qmparser::parse_create_view_stmt_for_select, text);
        if (head.read_whole_text()) {
            if (select_text != nullptr) *select_text = qmparser::without_trailing_blanks(head.result.select_text);
            qmparser::set_last_message(std::move(head.message));
            edit_transaction edit(view, "Read View");
            qmparser::apply_header_comment(head.text, head.start_of(head.result.where), view);
            (void)edit.commit();  // a refused comment is passed over
            return false;
        }
        store_select_from_keyword(text, select_text);
        return false;
    });
}

bool qmparser_parse_trigger_stmt(opf::object* trigger, std::string text) {
    return qmparser::answer_without_exceptions([&] {
        if (!have_model_object(trigger, text)) return false;
        auto parsed = qmparser::run_parse<qmparser::sql_stmt_list>(qmparser::parse_sql_stmt_list, text);
        if (!parsed.read_whole_text()) {
            qmparser::set_last_message(std::move(parsed.message));
            return false;
        }
        edit_transaction edit(trigger, "Read Trigger");
        qmparser::build_trigger(trigger, parsed);
        (void)edit.commit();  // every change was kept or refused on its own
        return true;
    });
}

bool qmparser_parse_trigger_referencing_clause(opf::object* trigger, std::string text) {
    return qmparser::answer_without_exceptions([&] {
        if (!have_model_object(trigger, text)) return false;
        auto parsed = qmparser::run_parse<qmparser::trigger_referencing>(qmparser::parse_trigger_referencing, text);
        if (!parsed.read_whole_text()) {
            qmparser::set_last_message(std::move(parsed.message));
            return false;
        }
        edit_transaction edit(trigger, "Read Trigger");
        const bool all_set = qmparser::build_trigger_referencing(trigger, parsed.result);
        (void)edit.commit();  // the names set before a refused one stay
        return all_set;
    });
}

namespace {

bool read_routine(opf::object* routine, const std::string& text,
                  bool (*build)(opf::object*, const parse_outcome<qmparser::sql_stmt_list>&)) {
    return qmparser::answer_without_exceptions([&] {
        if (!have_model_object(routine, text)) return false;
        auto parsed = qmparser::run_parse<qmparser::sql_stmt_list>(qmparser::parse_sql_stmt_list, text);
        edit_transaction edit(routine, "Read Routine");
        const bool read = build(routine, parsed);
        (void)edit.commit();  // every change was kept or refused on its own
        qmparser::set_last_message(std::move(parsed.message));
        return read;
    });
}

}  // namespace

bool qmparser_parse_create_procedure_stmt(opf::object* procedure, const std::string& text) {
    return read_routine(procedure, text, qmparser::build_procedure);
}

bool qmparser_parse_create_function_stmt(opf::object* function, const std::string& text) {
    return read_routine(function, text, qmparser::build_function);
}

bool qmparser_parse_psql_privs(std::string& privileges, opf::object* object) {
    return qmparser::answer_without_exceptions([&] {
        if (privileges.empty()) return true;
        if (!have_model_object(object, privileges)) return false;
        privileges = opf::strip_delimiter(privileges, '{', '}');
        if (privileges.empty()) return true;  // "{}": the server's list once every privilege is revoked
        auto parsed = qmparser::run_parse<qmparser::psql_privs_strings>(qmparser::parse_psql_privs_strings, privileges);
        if (!parsed.read_whole_text()) {
            qmparser::set_last_message(std::move(parsed.message));
            return false;
        }
        edit_transaction edit(object, "Read Privileges");
        qmparser::build_privileges(object, parsed.result);
        (void)edit.commit();  // every privilege was kept or refused on its own
        return true;
    });
}
