#include "hooks/database_objects/function.h"

#include "hooks/database_objects/routine_property_ids.h"
#include "hooks/database_objects/routine_rules.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {
namespace {

namespace p = routine_prop;

constexpr std::int16_t sql_scalar_function = 4;
constexpr std::int32_t volatile_function = 3;
constexpr std::int32_t scratchpad_length_default = 100;

bool functionDefaultsProperty(std::uint32_t id) {
    switch (id) {
    case p::security_definer:
    case p::called_on_null_input:
    case p::volatility:
    case p::returns_null_on_null_input:
    case p::specific_name:
    case p::external_action:
    case p::allow_parallel:
    case p::scratchpad:
    case p::scratchpad_length: return true;
    default: return false;
    }
}

std::unique_ptr<opf::abstract_property> functionDefault(const opf::object* o, std::uint32_t id) {
    if (NBXObject::isPSQL(o)) {
        switch (id) {
        case p::security_definer: return std::make_unique<opf::bool_property>(false);
        case p::called_on_null_input: return std::make_unique<opf::bool_property>(true);
        case p::volatility: return std::make_unique<opf::int_property>(volatile_function);
        default: return nullptr;
        }
    }
    switch (id) {
    case p::returns_null_on_null_input:
        if (!NBXObject::isDB2zOS(o)) return nullptr;
        return std::make_unique<opf::bool_property>(NBXObject::shortProp(o, p::function_type, 0) !=
                                                    sql_scalar_function);
    case p::specific_name: return std::make_unique<opf::string_property>(opf::object_name(o));
    case p::external_action:
    case p::allow_parallel: return std::make_unique<opf::bool_property>(true);
    case p::scratchpad: return std::make_unique<opf::bool_property>(false);
    case p::scratchpad_length: return std::make_unique<opf::int_property>(scratchpad_length_default);
    default: return nullptr;
    }
}

}  // namespace

bool NBXFunction::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return functionDefaultsProperty(property_id);
}

bool NBXFunction::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                          std::unique_ptr<opf::abstract_property>& value) {
    if (!functionDefaultsProperty(property_id)) return true;
    if (opf::defines_property(o, property_id) || o->is_not_inheritable(property_id)) return true;
    if (std::unique_ptr<opf::abstract_property> computed = functionDefault(o, property_id)) value = std::move(computed);
    return true;
}

bool NBXFunction::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                          const opf::shared_value&, opf::object*, opf::object*) {
    return routine_rules::functionRules().apply_rules(o, property_id);
}

bool NBXFunction::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                             opf::object*) {
    return routine_rules::functionRules().apply_rules(o, property_id);
}

}  // namespace nbx::database_objects
