#include "hooks/database_objects/routine_rules.h"

#include <initializer_list>
#include <memory>

#include "hooks/database_objects/routine_property_ids.h"
#include "hooks/database_objects/type_user.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::database_objects::routine_rules {
namespace {

namespace p = routine_prop;

constexpr std::int16_t language_c = 2;
constexpr std::int16_t language_java = 4;
constexpr std::int16_t stop_after_num_failures = 2;
constexpr std::int16_t param_mode_out = 1;
// DB2 z/OS function types.
constexpr std::int16_t external_scalar = 1;
constexpr std::int16_t external_table = 2;
constexpr std::int16_t sourced = 3;
constexpr std::int16_t sql_scalar = 4;
// DB2 z/OS procedure types.
constexpr std::int16_t external = 1;
constexpr std::int16_t sql_external = 2;
constexpr std::int16_t sql_native = 3;

bool oneOfIds(std::uint32_t id, std::initializer_list<std::uint32_t> ids) {
    for (const std::uint32_t i : ids) {
        if (i == id) return true;
    }
    return false;
}

bool oneOfKinds(std::int16_t v, std::initializer_list<std::int16_t> values) {
    for (const std::int16_t i : values) {
        if (i == v) return true;
    }
    return false;
}

std::int16_t functionType(const opf::object* o) { return NBXObject::shortProp(o, p::function_type, 0); }
std::int16_t procedureType(const opf::object* o) { return NBXObject::shortProp(o, p::procedure_type, 0); }

bool functionRule(const opf::object* o, std::uint32_t id) {
    const std::int16_t f = functionType(o);
    const bool external_kind = oneOfKinds(f, {external_scalar, external_table});
    switch (id) {
    case p::text: return !NBXObject::isDB2zOS(o) || (f != external_scalar && f != sourced);
    case p::return_code: return f != external_table;
    case p::returns_null_on_null_input: return !NBXObject::isDB2zOS(o) || external_kind;
    case p::specific_name: return oneOfKinds(f, {external_scalar, external_table, sourced});
    case p::parameter_ccsid: return f != 0;
    case p::parameter_style:
    case p::allow_parallel: return f == external_scalar;
    case p::deterministic:
    case p::access_type:
    case p::external_action: return oneOfKinds(f, {external_scalar, external_table, sql_scalar});
    case p::scratchpad_length: return external_kind && NBXObject::boolProp(o, p::scratchpad, false);
    case p::return_table:
    case p::cardinality: return f == external_table;
    case p::source: return f == sourced;
    default: break;
    }
    if (oneOfIds(id, {p::parameter_varchar, p::external_name, p::language, p::package_path, p::path_value,
                      p::scratchpad, p::final_call}) ||
        (id >= p::db_info && id <= p::inherit_special_registers))
        return external_kind;
    return true;
}

bool procedureRule(const opf::object* o, std::uint32_t id) {
    const std::int16_t t = procedureType(o);
    if (id == p::text) return !NBXObject::isDB2zOS(o) || t == sql_external || t == sql_native;
    if (oneOfIds(id, {p::parameter_ccsid, p::deterministic, p::access_type, p::wlm_environment, p::asu_time,
                      p::asu_time_value, p::inherit_special_registers, p::dynamic_result_sets}))
        return t != 0;
    if (oneOfIds(id, {p::parameter_varchar, p::language, p::parameter_style, p::package_path, p::path_value, p::db_info,
                      p::after_num_failures}))
        return t == external;
    if (oneOfIds(id, {p::external_name, p::collection_id, p::collection_name, p::stay_resident, p::program_type,
                      p::security, p::after_failure, p::run_options, p::commit_on_return}))
        return t == external || t == sql_external;
    if (id == p::debug_mode) return t == external || t == sql_native;
    return true;
}

// The decision functions the rule tables call.
bool sharedDecision(opf::object* o, std::uint32_t id) { return sharedAllowsPropToBeSet(o, id); }
bool functionDecision(opf::object* o, std::uint32_t id) { return functionAllowsPropToBeSet(o, id); }
bool procedureDecision(opf::object* o, std::uint32_t id) { return procedureAllowsPropToBeSet(o, id); }

void addSimpleRules(NBXPropertyDependency::rule_table& table, std::uint32_t trigger,
                    std::initializer_list<std::uint32_t> dependents, NBXPropertyDependency::decision_function decide) {
    for (const std::uint32_t dependent : dependents)
        table.add_rule(trigger, std::make_unique<NBXPropertyDependency::simple_dependency_rule>(dependent, decide));
}

void appendRoutineReason(std::string* message, const opf::object* o, const char* sentence) {
    if (!message->empty()) *message += '\n';
    *message += NBXObject::metaName(o);
    *message += ' ';
    *message += opf::object_full_path_name(o);
    *message += sentence;
}

// The checks shared by both routine kinds: text unless the type makes it
// optional, and in DB2 z/OS models a type and a language.
bool routineComplete(const opf::object* o, std::string* message, std::uint32_t type_property,
                     std::int16_t type_needing_text) {
    const bool zos = NBXObject::isDB2zOS(o);
    bool complete = true;
    const auto fail = [&](const char* sentence) {
        complete = false;
        if (message != nullptr) appendRoutineReason(message, o, sentence);
        return message != nullptr;
    };
    const bool text_optional = zos && NBXObject::shortProp(o, type_property, 0) != type_needing_text;
    if (!o->has_property(p::text) && !text_optional && !fail(" has no text.")) return false;
    if (!zos) return complete;
    if (!o->has_property(type_property) && !fail(" has not been assigned a type.")) return false;
    if (!o->has_property(p::language) && !fail(" has not been assigned a Language type.")) return false;
    return complete;
}

}  // namespace

bool sharedAllowsPropToBeSet(const opf::object* o, std::uint32_t id) {
    switch (id) {
    case p::parameter_varchar: return NBXObject::shortProp(o, p::language, 0) == language_c;
    case p::path_value: return NBXObject::boolProp(o, p::package_path, false);
    case p::collection_name: return NBXObject::boolProp(o, p::collection_id, false);
    case p::asu_time:
    case p::stay_resident:
    case p::run_options: return NBXObject::shortProp(o, p::language, 0) != language_java;
    case p::asu_time_value: return NBXObject::boolProp(o, p::asu_time, false);
    case p::after_num_failures: return NBXObject::shortProp(o, p::after_failure, 0) == stop_after_num_failures;
    default: return true;
    }
}

bool functionAllowsPropToBeSet(const opf::object* o, std::uint32_t id) {
    return sharedAllowsPropToBeSet(o, id) && functionRule(o, id);
}

bool procedureAllowsPropToBeSet(const opf::object* o, std::uint32_t id) {
    return sharedAllowsPropToBeSet(o, id) && procedureRule(o, id);
}

bool paramAllowsPropToBeSet(const opf::object* o, std::uint32_t id) {
    switch (id) {
    case p::datatype: return !NBXObject::isDB2zOS(o) || !o->has_property(p::table_like);
    case p::default_expression: return !NBXObject::isPSQL(o) || NBXObject::shortProp(o, p::mode, 0) != param_mode_out;
    case p::mode: {
        const opf::object* owner = o->owner();
        return !NBXObject::isDB2zOS(o) || owner == nullptr || owner->type() != meta_type::function;
    }
    case p::as_locator: return NBXTypeUser::isLob(o);
    case p::table_like: return !o->has_property(p::datatype);
    default: return true;
    }
}

const NBXPropertyDependency::rule_table& sharedRules() {
    static const NBXPropertyDependency::rule_table table = [] {
        NBXPropertyDependency::rule_table t;
        addSimpleRules(t, p::language, {p::parameter_varchar}, sharedDecision);
        addSimpleRules(t, p::asu_time, {p::asu_time_value}, sharedDecision);
        addSimpleRules(t, p::collection_id, {p::collection_name}, sharedDecision);
        addSimpleRules(t, p::after_failure, {p::after_num_failures}, sharedDecision);
        addSimpleRules(t, p::package_path, {p::path_value}, sharedDecision);
        addSimpleRules(t, p::language, {p::asu_time, p::stay_resident, p::run_options}, sharedDecision);
        return t;
    }();
    return table;
}

const NBXPropertyDependency::rule_table& functionRules() {
    static const NBXPropertyDependency::rule_table table = [] {
        NBXPropertyDependency::rule_table t;
        addSimpleRules(t, p::function_type, {p::returns_null_on_null_input, p::parameter_varchar}, functionDecision);
        addSimpleRules(t, p::scratchpad, {p::scratchpad_length}, functionDecision);
        addSimpleRules(t, p::function_type,
                       {p::asu_time,
                        p::stay_resident,
                        p::parameter_ccsid,
                        p::specific_name,
                        p::external_name,
                        p::language,
                        p::parameter_style,
                        p::deterministic,
                        p::access_type,
                        p::external_action,
                        p::package_path,
                        p::scratchpad,
                        p::final_call,
                        p::allow_parallel,
                        p::db_info,
                        p::collection_id,
                        p::wlm_environment,
                        p::program_type,
                        p::security,
                        p::after_failure,
                        p::inherit_special_registers,
                        p::run_options,
                        p::text,
                        p::return_table,
                        p::cardinality},
                       functionDecision);
        return t;
    }();
    return table;
}

const NBXPropertyDependency::rule_table& procedureRules() {
    static const NBXPropertyDependency::rule_table table = [] {
        NBXPropertyDependency::rule_table t;
        addSimpleRules(t, p::procedure_type,
                       {p::parameter_varchar,
                        p::asu_time,
                        p::stay_resident,
                        p::parameter_ccsid,
                        p::external_name,
                        p::language,
                        p::parameter_style,
                        p::deterministic,
                        p::access_type,
                        p::package_path,
                        p::db_info,
                        p::collection_id,
                        p::wlm_environment,
                        p::program_type,
                        p::security,
                        p::after_failure,
                        p::inherit_special_registers,
                        p::run_options,
                        p::dynamic_result_sets,
                        p::debug_mode,
                        p::text},
                       procedureDecision);
        return t;
    }();
    return table;
}

bool functionComplete(const opf::object* o, std::string* message) {
    return routineComplete(o, message, p::function_type, sql_scalar);
}

bool procedureComplete(const opf::object* o, std::string* message) {
    return routineComplete(o, message, p::procedure_type, sql_external);
}

}  // namespace nbx::database_objects::routine_rules
