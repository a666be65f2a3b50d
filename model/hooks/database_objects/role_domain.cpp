#include "hooks/database_objects/role_domain.h"

#include <string>

#include "hooks/database_objects/privilege_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/dependency_tables.h"

namespace nbx::database_objects {

namespace {

constexpr std::int32_t unlimited_connections = -1;

const NBXPropertyDependency::rule_table& roleRules() {
    return tables::dependencyRules(tables::table_owner::role_domain);
}

bool roleValueIsDefault(const opf::object* o, std::uint32_t property_id) {
    return !opf::defines_property(o, property_id) && !o->is_not_inheritable(property_id);
}

}  // namespace

bool NBXRoleDomain::isRoleDomain(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::role || o->type() == meta_type::role_template);
}

bool NBXRoleDomain::allowsPropToBeSet(opf::object* o, std::uint32_t property_id) {
    switch (property_id) {
    case privilege_property::connection_limit:
    case privilege_property::password: return NBXObject::boolProp(o, privilege_property::can_login, false);
    case privilege_property::encrypted: return o->has_property(privilege_property::password);
    default: return true;
    }
}

bool NBXRoleDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                            std::unique_ptr<opf::abstract_property>& value) {
    switch (property_id) {
    case privilege_property::superuser:
    case privilege_property::create_db:
    case privilege_property::create_role:
    case privilege_property::can_login:
    case privilege_property::inherit:
        if (roleValueIsDefault(o, property_id))
            value = std::make_unique<opf::bool_property>(property_id == privilege_property::inherit);
        return true;
    case privilege_property::connection_limit:
        if (roleValueIsDefault(o, property_id))
            value = std::make_unique<opf::long_property>(opf::long_int(unlimited_connections));
        return true;
    default: return true;
    }
}

bool NBXRoleDomain::ns_post_prop_get_as_string_semantic::do_it(opf::object*, std::uint32_t property_id,
                                                               std::string& text, opf::shared_value& value) {
    if (property_id != privilege_property::connection_limit) return true;
    const auto* limit = dynamic_cast<const opf::long_property*>(value.get());
    if (limit == nullptr) return true;
    const std::int32_t connections = limit->value().v;
    text = connections == unlimited_connections ? std::string("<unlimited>") : std::to_string(connections);
    return true;
}

bool NBXRoleDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                            const opf::shared_value&, opf::object*, opf::object*) {
    return roleRules().apply_rules(o, property_id);
}

bool NBXRoleDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                               opf::object*) {
    return roleRules().apply_rules(o, property_id);
}

bool NBXRoleDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                            const opf::shared_value&, bool, opf::object*) {
    return roleRules().apply_rules(o, property_id);
}

}  // namespace nbx::database_objects
