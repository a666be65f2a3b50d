#include "trigger_builder.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "model_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_translator.h"
#include "opf/property.h"
#include "property_ids.h"
#include "text_helpers.h"

namespace qmparser {

namespace {

// The table a scope names, without its schema; empty for DATABASE and ALL
// SERVER.
const std::string& scope_table_name(const trigger_scope& scope) {
    return std::visit([](const auto& table) -> const std::string& { return table.name.text; }, scope.table);
}

void apply_trigger_statement(opf::object* trigger, const create_trigger_stmt& statement,
                             const parse_outcome<sql_stmt_list>& parsed) {
    if (scope_table_name(statement.scope).empty()) {
        // "DATABASE" or "ALL SERVER"; written with more than one blank, the
        // translator does not know it and the scope stays unset.
        std::int16_t scope = 0;
        const std::string text(parsed.text_of(statement.scope.where));
        if (nbx::NBXPropertyTranslator::instance().getShortKeyValue(nbx::meta_type::trigger, prop::scope, text, scope,
                                                                    0)) {
            (void)set_value(trigger, prop::scope, opf::short_property(scope));
        }
    }
    for (const statement_option& option : statement.options) {
        if (!option.execute_as.text.empty()) {
            (void)set_text(trigger, prop::execute_as, option.execute_as.text);
        } else if (equals_ignoring_case(parsed.text_of(option.where), "ENCRYPTION")) {
            (void)set_flag(trigger, prop::encryption);
        }
    }
    std::vector<std::string> events;
    for (const span& event : statement.events) events.emplace_back(parsed.text_of(event));
    if (!events.empty()) (void)set_texts(trigger, prop::triggering_event, events);
    if (statement.not_for_replication) (void)set_flag(trigger, prop::not_for_replication);
    if (statement.with_append) (void)set_flag(trigger, prop::with_append);
    (void)set_text(trigger, prop::trigger_body_text, statement.body);
}

}  // namespace

void build_trigger(opf::object* trigger, const parse_outcome<sql_stmt_list>& parsed) {
    for (const sql_stmt& statement : parsed.result) {
        if (const auto* created = std::get_if<create_trigger_stmt>(&statement.statement)) {
            apply_trigger_statement(trigger, *created, parsed);
        }
    }
}

bool build_trigger_referencing(opf::object* trigger, const trigger_referencing& options) {
    for (const trigger_referencing_option& option : options) {
        switch (option.kind) {
        case referencing_kind::new_as:
            if (!set_text(trigger, prop::referencing_new_as, option.alias.text)) return false;
            break;
        case referencing_kind::old_as:
            if (!set_text(trigger, prop::referencing_old_as, option.alias.text)) return false;
            break;
        case referencing_kind::parent_as: break;  // the model keeps no parent name
        }
    }
    return true;
}

}  // namespace qmparser
