#include "hooks/database_objects/user_or_role_domain.h"

#include <algorithm>
#include <string>
#include <vector>

#include "hooks/database_objects/obj_priv.h"
#include "hooks/database_objects/privilege_property_ids.h"
#include "hooks/database_objects/role_priv.h"
#include "hooks/database_objects/sys_priv.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx::database_objects {

namespace {

std::vector<opf::object*> grantsOfType(const opf::object* g, std::uint32_t type) {
    std::vector<opf::object*> grants;
    if (g != nullptr) opf::children_by_type(g, grants, type);
    return grants;
}

std::uint32_t grantsDatabaseKind(const opf::object* g) { return NBXModel::databaseType(g->model()); }

// Whether a value was supplied only by the meta model, or not at all: the
// read hooks give their defaults then.
bool grantsValueIsDefault(const opf::object* o, std::uint32_t property_id) {
    return !opf::defines_property(o, property_id) && !o->is_not_inheritable(property_id);
}

bool commitGrants(opf::transaction_object& transaction, bool ok) { return ok && transaction.commit(); }

// The grant-chain search: the role privilege of `holder`'s chain that holds
// the role directly; each role is searched once.
opf::object* roleGrantIn(const opf::object* holder, const opf::object* role, std::vector<const opf::object*>& visited) {
    for (opf::object* grant : grantsOfType(holder, meta_type::role_privilege)) {
        const opf::object* held = NBXRolePriv::roleObj(grant);
        if (held == nullptr) continue;
        if (held == role) return grant;
        if (std::find(visited.begin(), visited.end(), held) != visited.end()) continue;
        visited.push_back(held);
        if (opf::object* found = roleGrantIn(held, role, visited)) return found;
    }
    return nullptr;
}

}  // namespace

bool NBXUserOrRoleDomain::isUserOrRoleDomain(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case meta_type::role:
    case meta_type::user:
    case meta_type::role_template:
    case meta_type::user_template: return true;
    default: return false;
    }
}

opf::object* NBXUserOrRoleDomain::sysPriv(const opf::object* g, std::int32_t kind) {
    return NBXSysPriv::containsSysPriv(grantsOfType(g, meta_type::system_privilege), kind);
}

bool NBXUserOrRoleDomain::isAllSysPrivs(const opf::object* g, const std::vector<opf::object*>& privileges) {
    if (g == nullptr) return false;
    const auto all = NBXDatabase::allPrivsSysPrivs(grantsDatabaseKind(g));
    if (all.empty()) return false;
    return std::all_of(all.begin(), all.end(), [&](std::uint32_t kind) {
        return NBXSysPriv::containsSysPriv(privileges, static_cast<std::int32_t>(kind)) != nullptr;
    });
}

bool NBXUserOrRoleDomain::setIsAllSysPrivs(opf::object* g) {
    if (g == nullptr) return false;
    const auto all = NBXDatabase::allPrivsSysPrivs(grantsDatabaseKind(g));
    const std::vector<opf::object*> held = grantsOfType(g, meta_type::system_privilege);
    opf::transaction_object transaction(g->model(), "Set All System Privileges");
    bool ok = true;
    for (std::uint32_t kind : all) {
        if (NBXSysPriv::containsSysPriv(held, static_cast<std::int32_t>(kind)) != nullptr) continue;
        opf::object* privilege = opf::framework::instance().create_object(meta_type::system_privilege, g);
        ok = privilege != nullptr && privilege->set_property(privilege_property::sys_priv_type,
                                                             opf::int_property(static_cast<std::int32_t>(kind)));
        if (!ok) break;
    }
    return commitGrants(transaction, ok);
}

bool NBXUserOrRoleDomain::isAllSysPrivsWithAdmin(const opf::object* g, const std::vector<opf::object*>& privileges) {
    if (g == nullptr) return false;
    const auto all = NBXDatabase::allPrivsSysPrivs(grantsDatabaseKind(g));
    return std::all_of(all.begin(), all.end(), [&](std::uint32_t kind) {
        const opf::object* privilege = NBXSysPriv::containsSysPriv(privileges, static_cast<std::int32_t>(kind));
        return privilege != nullptr && NBXObject::boolProp(privilege, privilege_property::with_admin, false);
    });
}

bool NBXUserOrRoleDomain::setIsAllSysPrivsWithAdmin(opf::object* g, bool with_admin) {
    if (g == nullptr) return false;
    const auto all = NBXDatabase::allPrivsSysPrivs(grantsDatabaseKind(g));
    const std::vector<opf::object*> held = grantsOfType(g, meta_type::system_privilege);
    opf::transaction_object transaction(g->model(), "Set System Privilege With Admin");
    bool ok = true;
    for (std::uint32_t kind : all) {
        opf::object* privilege = NBXSysPriv::containsSysPriv(held, static_cast<std::int32_t>(kind));
        if (privilege == nullptr) continue;
        ok = privilege->set_property(privilege_property::with_admin, opf::bool_property(with_admin));
        if (!ok) break;
    }
    return commitGrants(transaction, ok);
}

bool NBXUserOrRoleDomain::isAllObjPrivs(const opf::object* g, const std::vector<opf::object*>& privileges,
                                        const opf::object* object) {
    if (g == nullptr || object == nullptr) return false;
    const auto offered = NBXDatabase::objPrivs(grantsDatabaseKind(g), object->type());
    return std::all_of(offered.begin(), offered.end(), [&](const NBXDatabase::object_privilege& p) {
        return NBXObjPriv::containsObjPriv(privileges, static_cast<std::int32_t>(p.kind), object) != nullptr;
    });
}

bool NBXUserOrRoleDomain::isAllObjPrivs(const opf::object* g, const opf::object* object) {
    return isAllObjPrivs(g, grantsOfType(g, meta_type::object_privilege), object);
}

bool NBXUserOrRoleDomain::setIsAllObjPrivs(opf::object* g, opf::object* object) {
    if (g == nullptr || object == nullptr) return false;
    const auto offered = NBXDatabase::objPrivs(grantsDatabaseKind(g), object->type());
    opf::transaction_object transaction(g->model(), "Set All Object Privileges");
    bool ok = true;
    for (const NBXDatabase::object_privilege& p : offered) {
        const auto kind = static_cast<std::int32_t>(p.kind);
        const std::vector<opf::object*> held = grantsOfType(g, meta_type::object_privilege);
        if (NBXObjPriv::containsObjPriv(held, kind, object) != nullptr) continue;
        // A privilege the user began without choosing its kind is taken first.
        opf::object* privilege = nullptr;
        for (opf::object* candidate : held) {
            if (NBXObjPriv::type(candidate) == 0) {
                privilege = candidate;
                break;
            }
        }
        if (privilege == nullptr) privilege = opf::framework::instance().create_object(meta_type::object_privilege, g);
        ok = privilege != nullptr &&
             privilege->set_property(privilege_property::obj_priv_type, opf::int_property(kind)) &&
             privilege->set_property(privilege_property::object, opf::reference_property(object));
        if (!ok) break;
    }
    return commitGrants(transaction, ok);
}

void NBXUserOrRoleDomain::onObjPrivs(const opf::object* g, std::vector<opf::object*>& out, const opf::object* object) {
    for (opf::object* privilege : grantsOfType(g, meta_type::object_privilege))
        if (NBXObjPriv::obj(privilege) == object) out.push_back(privilege);
}

bool NBXUserOrRoleDomain::removeAllObjPrivs(opf::object* g, const opf::object* object) {
    std::vector<opf::object*> privileges;
    onObjPrivs(g, privileges, object);
    for (opf::object* privilege : privileges)
        if (!opf::framework::instance().delete_object(privilege)) return false;
    return true;
}

bool NBXUserOrRoleDomain::setIsAllObjPrivsState(opf::object* g, const opf::object* object, std::int16_t state) {
    std::vector<opf::object*> privileges;
    onObjPrivs(g, privileges, object);
    for (opf::object* privilege : privileges) {
        if (NBXObject::shortProp(privilege, privilege_property::state, 0) == state) continue;
        if (!privilege->set_property(privilege_property::state, opf::short_property(state))) return false;
    }
    return true;
}

bool NBXUserOrRoleDomain::setIsAllObjPrivsWithHier(opf::object* g, const opf::object* object, bool with_hierarchy) {
    std::vector<opf::object*> privileges;
    onObjPrivs(g, privileges, object);
    for (opf::object* privilege : privileges) {
        if (NBXObject::boolProp(privilege, privilege_property::with_hierarchy, false) == with_hierarchy) continue;
        if (!privilege->set_property(privilege_property::with_hierarchy, opf::bool_property(with_hierarchy)))
            return false;
    }
    return true;
}

bool NBXUserOrRoleDomain::setIsAllObjPrivsGrantor(opf::object* g, const opf::object* object, opf::object* grantor) {
    std::vector<opf::object*> privileges;
    onObjPrivs(g, privileges, object);
    bool changed = false;
    for (opf::object* privilege : privileges) {
        if (NBXObject::referenceProp(privilege, privilege_property::grantor) == grantor) continue;
        const bool done = grantor != nullptr
                              ? privilege->set_property(privilege_property::grantor, opf::reference_property(grantor))
                              : privilege->delete_property(privilege_property::grantor);
        if (!done) return false;
        changed = true;
    }
    return changed;
}

bool NBXUserOrRoleDomain::usesObj(const opf::object* g, const opf::object* object) {
    for (opf::object* privilege : grantsOfType(g, meta_type::object_privilege))
        if (NBXObjPriv::obj(privilege) == object) return true;
    return false;
}

opf::object* NBXUserOrRoleDomain::addObjPriv(opf::object* g, std::int32_t kind, opf::object* object, bool with_grant) {
    if (g == nullptr) return nullptr;
    constexpr std::int16_t grant_with_grant = 1;
    opf::object* privilege = opf::framework::instance().create_object(meta_type::object_privilege, g);
    if (privilege == nullptr || !privilege->set_property(privilege_property::obj_priv_type, opf::int_property(kind)) ||
        !privilege->set_property(privilege_property::object, opf::reference_property(object)))
        return nullptr;
    if (with_grant && !privilege->set_property(privilege_property::state, opf::short_property(grant_with_grant)))
        return nullptr;
    return privilege;
}

opf::object* NBXUserOrRoleDomain::usesRole(const opf::object* g, const opf::object* role) {
    if (g == nullptr || role == nullptr) return nullptr;
    std::vector<const opf::object*> visited;
    return roleGrantIn(g, role, visited);
}

bool NBXUserOrRoleDomain::canAddRolePrivToRole(const opf::object* g, const opf::object* role) {
    if (g == nullptr || role == nullptr || g == role) return false;
    return usesRole(role, g) == nullptr;
}

bool NBXUserOrRoleDomain::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                  std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != privilege_property::all_sys_privileges && property_id != privilege_property::host) return true;
    if (!grantsValueIsDefault(o, property_id)) return true;
    if (property_id == privilege_property::host)
        value = std::make_unique<opf::string_property>("localhost");
    else
        value = std::make_unique<opf::bool_property>(isAllSysPrivs(o, grantsOfType(o, meta_type::system_privilege)));
    return true;
}

}  // namespace nbx::database_objects
