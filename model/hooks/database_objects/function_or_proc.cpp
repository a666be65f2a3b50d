#include "hooks/database_objects/function_or_proc.h"

#include <string>
#include <vector>

#include "hooks/database_objects/routine_property_ids.h"
#include "hooks/database_objects/routine_rules.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

namespace p = routine_prop;

std::string paramText(const opf::object* param, std::uint32_t id) {
    std::string text;
    return param->get_property_as_string(id, text) ? text : std::string();
}

// The signature text: each parameter's mode, name, datatype and default.
std::string parametersText(const opf::object* routine, bool types_only) {
    std::vector<opf::object*> params;
    routine->children(params);
    std::string out;
    bool first = true;
    for (const opf::object* param : params) {
        if (param->type() != meta_type::param) continue;
        std::string part;
        if (!types_only) {
            if (param->has_property(p::mode)) part += paramText(param, p::mode) + " ";
            if (NBXObject::boolProp(param, p::generate_name, true)) part += opf::object_name(param) + " ";
        }
        if (param->has_property(p::datatype)) part += paramText(param, p::datatype);
        if (!types_only && param->has_property(p::default_expression))
            part += " = " + NBXObject::stringProp(param, p::default_expression);
        if (types_only && part.empty()) continue;
        if (!first) out += ", ";
        out += part;
        first = false;
    }
    return out;
}

bool routineDefaultsProperty(std::uint32_t id) {
    switch (id) {
    case p::parameters:
    case p::param_types_list:
    case p::parameter_ccsid:
    case p::parameter_style:
    case p::security:
    case p::after_failure:
    case p::deterministic:
    case p::package_path:
    case p::db_info:
    case p::collection_id:
    case p::asu_time:
    case p::stay_resident:
    case p::inherit_special_registers:
    case p::access_type:
    case p::program_type: return true;
    default: return false;
    }
}

std::unique_ptr<opf::abstract_property> routineDefault(const opf::object* o, std::uint32_t id) {
    const bool procedure = o->type() == meta_type::procedure;
    switch (id) {
    case p::parameters:
    case p::param_types_list: {
        std::string text = parametersText(o, id == p::param_types_list);
        if (text.empty()) return nullptr;
        return std::make_unique<opf::string_property>(std::move(text));
    }
    case p::parameter_ccsid: {
        if (!NBXObject::isDB2zOS(o) || o->model() == nullptr) return nullptr;
        const opf::value_ref scheme = o->model()->as_object()->read_property(p::encoding_scheme);
        const std::int32_t* held = scheme.as<std::int32_t>();
        return held != nullptr ? std::make_unique<opf::int_property>(*held) : nullptr;
    }
    case p::parameter_style:
    case p::security:
    case p::after_failure: return std::make_unique<opf::short_property>(1);
    case p::deterministic:
    case p::package_path:
    case p::db_info:
    case p::collection_id:
    case p::asu_time:
    case p::stay_resident: return std::make_unique<opf::bool_property>(false);
    case p::inherit_special_registers: return std::make_unique<opf::bool_property>(true);
    case p::access_type: return std::make_unique<opf::short_property>(procedure ? 2 : 1);
    case p::program_type: {
        const bool sql_external = NBXObject::shortProp(o, p::procedure_type, 0) == 2;
        return std::make_unique<opf::short_property>(procedure && sql_external ? 1 : 2);
    }
    default: return nullptr;
    }
}

}  // namespace

// In PostgreSQL the signature texts are the parameters' own: typing into them is refused.
bool NBXFunctionOrProc::ns_pre_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                               opf::object*) {
    if (property_id != p::parameters && property_id != p::param_types_list) return true;
    return !NBXObject::isPSQL(o);
}

bool NBXFunctionOrProc::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return routineDefaultsProperty(property_id);
}

bool NBXFunctionOrProc::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                std::unique_ptr<opf::abstract_property>& value) {
    if (!routineDefaultsProperty(property_id)) return true;
    if (opf::defines_property(o, property_id) || o->is_not_inheritable(property_id)) return true;
    if (std::unique_ptr<opf::abstract_property> computed = routineDefault(o, property_id)) value = std::move(computed);
    return true;
}

bool NBXFunctionOrProc::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                const opf::abstract_property*, const opf::shared_value&, opf::object*,
                                                opf::object*) {
    return routine_rules::sharedRules().apply_rules(o, property_id);
}

bool NBXFunctionOrProc::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                                   opf::object*) {
    return routine_rules::sharedRules().apply_rules(o, property_id);
}

}  // namespace nbx::database_objects
