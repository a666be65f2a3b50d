#include "hooks/database_objects/role_priv.h"

#include <string>

#include "hooks/database_objects/privilege_property_ids.h"
#include "nbx/database_families.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::database_objects {

namespace prop = privilege_property;

bool NBXRolePriv::isRolePriv(std::uint32_t type) { return type == meta_type::role_privilege; }
bool NBXRolePriv::isRolePriv(const opf::object* o) { return o != nullptr && isRolePriv(o->type()); }

opf::object* NBXRolePriv::roleObj(const opf::object* privilege) {
    return privilege != nullptr ? NBXObject::referenceProp(privilege, prop::role) : nullptr;
}

bool NBXRolePriv::setRoleObj(opf::object* privilege, opf::object* role) {
    return privilege != nullptr && privilege->set_property(prop::role, opf::reference_property(role));
}

bool NBXRolePriv::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                          std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == prop::name) {
        const opf::object* role = roleObj(o);
        if (role == nullptr) return true;
        std::string name = opf::object_name(role);
        if (NBXDatabaseMySQL::isMySQLDatabase(NBXModel::databaseType(o->model())) && role->has_property(prop::host))
            name += "@" + NBXObject::stringProp(role, prop::host);
        value = std::make_unique<opf::string_property>(std::move(name));
        return true;
    }
    if (property_id == prop::with_admin && !opf::defines_property(o, prop::with_admin) &&
        !o->is_not_inheritable(prop::with_admin))
        value = std::make_unique<opf::bool_property>(false);
    return true;
}

}  // namespace nbx::database_objects
