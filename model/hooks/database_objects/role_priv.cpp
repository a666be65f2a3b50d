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

bool NBXRolePriv::isRolePriv(std::uint32_t type) { return type == meta_type::role_privilege; }
bool NBXRolePriv::isRolePriv(const opf::object* o) { return o != nullptr && isRolePriv(o->type()); }

opf::object* NBXRolePriv::roleObj(const opf::object* privilege) {
    return privilege != nullptr ? NBXObject::referenceProp(privilege, privilege_property::role) : nullptr;
}

bool NBXRolePriv::setRoleObj(opf::object* privilege, opf::object* role) {
    return privilege != nullptr && privilege->set_property(privilege_property::role, opf::reference_property(role));
}

bool NBXRolePriv::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                          std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == privilege_property::name) {
        const opf::object* role = roleObj(o);
        if (role == nullptr) return true;
        std::string name = opf::object_name(role);
        if (NBXDatabaseMySQL::isMySQLDatabase(NBXModel::databaseType(o->model())) &&
            role->has_property(privilege_property::host))
            name += "@" + NBXObject::stringProp(role, privilege_property::host);
        value = std::make_unique<opf::string_property>(std::move(name));
        return true;
    }
    if (property_id == privilege_property::with_admin && !opf::defines_property(o, privilege_property::with_admin) &&
        !o->is_not_inheritable(privilege_property::with_admin))
        value = std::make_unique<opf::bool_property>(false);
    return true;
}

}  // namespace nbx::database_objects
