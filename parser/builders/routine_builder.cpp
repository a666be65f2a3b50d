#include "routine_builder.h"

#include <string>
#include <variant>
#include <vector>

#include "header_comment.h"
#include "model_edits.h"
#include "property_ids.h"
#include "text_helpers.h"

namespace qmparser {

namespace {

// Each parameter as written, from "@" to its last word.
template <class Parameter>
void apply_parameters(opf::object* routine, const std::optional<std::vector<Parameter>>& parameters,
                      const parse_outcome<sql_stmt_list>& parsed) {
    if (!parameters) return;
    std::vector<std::string> texts;
    for (const Parameter& parameter : *parameters) {
        texts.emplace_back(without_trailing_blanks(parsed.text_of(parameter.where)));
    }
    if (!texts.empty()) (void)set_texts(routine, prop::parameter_list, texts);
}

struct keyword_option {
    std::string_view text;
    std::uint32_t property;
    bool value;
};

// EXECUTE AS names its principal; the other options are told by their text.
// A multi-word option written with other spacing than single blanks matches
// none and sets nothing.
void apply_options(opf::object* routine, const std::optional<std::vector<statement_option>>& options,
                   const std::vector<keyword_option>& known, const parse_outcome<sql_stmt_list>& parsed) {
    if (!options) return;
    for (const statement_option& option : *options) {
        if (!option.execute_as.text.empty()) {
            (void)set_text(routine, prop::execute_as, option.execute_as.text);
            continue;
        }
        const std::string_view text = parsed.text_of(option.where);
        for (const keyword_option& candidate : known) {
            if (equals_ignoring_case(text, candidate.text))
                (void)set_flag(routine, candidate.property, candidate.value);
        }
    }
}

void apply_procedure(opf::object* procedure, const sql_stmt& statement, const create_procedure_stmt& created,
                     const parse_outcome<sql_stmt_list>& parsed) {
    static const std::vector<keyword_option> known = {{"ENCRYPTION", prop::encryption, true},
                                                      {"RECOMPILE", prop::recompile, true}};
    apply_header_comment(parsed.text, parsed.start_of(statement.where), procedure);
    (void)set_text(procedure, prop::text, created.body);
    if (created.number) (void)set_text(procedure, prop::number, std::to_string(created.number->value));
    apply_parameters(procedure, created.params, parsed);
    apply_options(procedure, created.options, known, parsed);
    if (created.for_replication) (void)set_flag(procedure, prop::for_replication);
}

void apply_function(opf::object* function, const sql_stmt& statement, const create_function_stmt& created,
                    const parse_outcome<sql_stmt_list>& parsed) {
    static const std::vector<keyword_option> known = {
        {"ENCRYPTION", prop::encryption, true},
        {"SCHEMABINDING", prop::schema_binding, true},
        {"RETURNS NULL ON NULL INPUT", prop::returns_null_on_null_input, true},
        {"CALLED ON NULL INPUT", prop::returns_null_on_null_input, false}};
    apply_header_comment(parsed.text, parsed.start_of(statement.where), function);
    (void)set_text(function, prop::text, created.body);
    apply_parameters(function, created.params, parsed);
    apply_options(function, created.options, known, parsed);
    (void)set_text(function, prop::return_datatype, parsed.text_of(created.return_type.where));
}

// A routine the text does not describe keeps the text as it stands.
void keep_as_user_defined(opf::object* routine, const parse_outcome<sql_stmt_list>& parsed) {
    (void)set_flag(routine, prop::user_defined);
    (void)set_text(routine, prop::text, parsed.text);
}

template <class Statement, class Apply>
bool build_routine(opf::object* routine, const parse_outcome<sql_stmt_list>& parsed, Apply apply) {
    bool read = false;
    if (parsed.read_whole_text()) {
        for (const sql_stmt& statement : parsed.result) {
            if (const auto* created = std::get_if<Statement>(&statement.statement)) {
                apply(routine, statement, *created, parsed);
            }
        }
        // A routine's body takes the rest of the text, so a routine statement
        // can only be the last one.
        read = !parsed.result.empty() && std::holds_alternative<Statement>(parsed.result.back().statement);
    }
    if (!read) keep_as_user_defined(routine, parsed);
    return read;
}

}  // namespace

bool build_procedure(opf::object* procedure, const parse_outcome<sql_stmt_list>& parsed) {
    return build_routine<create_procedure_stmt>(procedure, parsed, apply_procedure);
}

bool build_function(opf::object* function, const parse_outcome<sql_stmt_list>& parsed) {
    return build_routine<create_function_stmt>(function, parsed, apply_function);
}

}  // namespace qmparser
