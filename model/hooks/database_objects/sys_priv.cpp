#include "hooks/database_objects/sys_priv.h"

#include <algorithm>

#include "hooks/database_objects/privilege_property_ids.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::database_objects {

bool NBXSysPriv::isSysPriv(std::uint32_t type) { return type == meta_type::system_privilege; }
bool NBXSysPriv::isSysPriv(const opf::object* o) { return o != nullptr && isSysPriv(o->type()); }

std::int32_t NBXSysPriv::type(const opf::object* privilege) {
    return privilege != nullptr ? NBXObject::intProp(privilege, privilege_property::sys_priv_type) : 0;
}

opf::object* NBXSysPriv::containsSysPriv(const std::vector<opf::object*>& privileges, std::int32_t kind) {
    for (opf::object* privilege : privileges)
        if (type(privilege) == kind) return privilege;
    return nullptr;
}

bool NBXSysPriv::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                         std::unique_ptr<opf::abstract_property>& value) {
    if (property_id == privilege_property::name) {
        // A kind the table does not know (a damaged file) keeps the stored name.
        if (const NBXSysPrivInfo* entry = sysPriv(NBXSysPriv::type(o)))
            value = std::make_unique<opf::string_property>(entry->keyword);
        return true;
    }
    if (property_id == privilege_property::is_in_all_privileges) {
        const auto all = NBXDatabase::allPrivsSysPrivs(NBXModel::databaseType(o->model()));
        const std::int32_t kind = NBXSysPriv::type(o);
        const bool in_all =
            kind >= 0 && std::find(all.begin(), all.end(), static_cast<std::uint32_t>(kind)) != all.end();
        value = std::make_unique<opf::bool_property>(in_all);
    }
    return true;
}

}  // namespace nbx::database_objects
