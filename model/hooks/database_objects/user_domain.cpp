#include "hooks/database_objects/user_domain.h"

#include "hooks/database_objects/privilege_property_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "tables/property_dependency.h"

namespace nbx::database_objects {

namespace {

// The connection requirements are allowed while "Require None" reads false.
bool userRequirementAllowed(opf::object* o, std::uint32_t) {
    return !NBXObject::boolProp(o, privilege_property::require_none, false);
}

// Built on first use and read-only afterwards.
const NBXPropertyDependency::rule_table& userRules() {
    static const NBXPropertyDependency::rule_table table = [] {
        NBXPropertyDependency::rule_table rules;
        for (std::uint32_t requirement = privilege_property::require_ssl;
             requirement <= privilege_property::require_subject; ++requirement)
            rules.add_rule(
                privilege_property::require_none,
                std::make_unique<NBXPropertyDependency::simple_dependency_rule>(requirement, &userRequirementAllowed));
        return rules;
    }();
    return table;
}

bool userValueIsDefault(const opf::object* o, std::uint32_t property_id) {
    return !opf::defines_property(o, property_id) && !o->is_not_inheritable(property_id);
}

}  // namespace

bool NBXUserDomain::isUserDomain(const opf::object* o) {
    return o != nullptr && (o->type() == meta_type::user || o->type() == meta_type::user_template);
}

bool NBXUserDomain::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                            const opf::shared_value&, opf::object*, opf::object*) {
    return userRules().apply_rules(o, property_id);
}

bool NBXUserDomain::ns_post_prop_delete::do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value&,
                                               opf::object*) {
    return userRules().apply_rules(o, property_id);
}

bool NBXUserDomain::ns_post_prop_set_not_inheritable::do_it(opf::object* o, std::uint32_t property_id,
                                                            const opf::shared_value&, bool, opf::object*) {
    return userRules().apply_rules(o, property_id);
}

bool NBXUserDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                            std::unique_ptr<opf::abstract_property>& value) {
    const bool tablespace = property_id == privilege_property::default_tablespace ||
                            property_id == privilege_property::temporary_tablespace;
    const bool limit = property_id >= privilege_property::max_queries_per_hour &&
                       property_id <= privilege_property::max_user_connections;
    if (!tablespace && !limit && property_id != privilege_property::deprecated_profile) return true;
    if (!userValueIsDefault(o, property_id)) return true;
    if (limit) {
        value = std::make_unique<opf::long_property>(opf::long_int(0));
    } else if (property_id == privilege_property::deprecated_profile) {
        value = std::make_unique<opf::string_property>("DEFAULT");
    } else {
        const opf::object* root = o->model() != nullptr ? o->model()->as_object() : nullptr;
        const std::uint32_t model_default = property_id == privilege_property::default_tablespace
                                                ? privilege_property::model_default_tablespace
                                                : privilege_property::model_default_temp_tablespace;
        if (root != nullptr && root->has_property(model_default))
            value = std::make_unique<opf::reference_property>(NBXObject::referenceProp(root, model_default));
    }
    return true;
}

}  // namespace nbx::database_objects
