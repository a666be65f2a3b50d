#include "nbx/grants.h"

#include "hooks/database_objects/obj_priv.h"
#include "hooks/database_objects/role_priv.h"
#include "hooks/database_objects/sys_priv.h"
#include "hooks/database_objects/user_domain.h"
#include "hooks/database_objects/user_or_role_domain.h"
#include "opf/object_utils.h"

namespace nbx {

using database_objects::NBXObjPriv;
using database_objects::NBXRolePriv;
using database_objects::NBXSysPriv;
using database_objects::NBXUserDomain;
using database_objects::NBXUserOrRoleDomain;

namespace {

template <class Info>
std::string keywordOf(const Info* info) {
    return info != nullptr && info->keyword != nullptr ? std::string(info->keyword) : std::string();
}

template <class Info>
std::string descriptionOf(const Info* info) {
    return info != nullptr && info->description != nullptr ? std::string(info->description) : std::string();
}

}  // namespace

bool NBXGrants::isUserOrRole(const opf::object* o) { return NBXUserOrRoleDomain::isUserOrRoleDomain(o); }
bool NBXGrants::isUser(const opf::object* o) { return o != nullptr && NBXUserDomain::isUserDomain(o); }

std::string NBXGrants::sysPrivKeyword(std::int32_t kind) { return keywordOf(NBXSysPriv::sysPriv(kind)); }
std::string NBXGrants::sysPrivDescription(std::int32_t kind) { return descriptionOf(NBXSysPriv::sysPriv(kind)); }
std::string NBXGrants::objPrivKeyword(std::int32_t kind) { return keywordOf(NBXObjPriv::objPriv(kind)); }
std::string NBXGrants::objPrivDescription(std::int32_t kind) { return descriptionOf(NBXObjPriv::objPriv(kind)); }

std::int32_t NBXGrants::sysPrivKind(const opf::object* privilege) { return NBXSysPriv::type(privilege); }
std::int32_t NBXGrants::objPrivKind(const opf::object* privilege) { return NBXObjPriv::type(privilege); }
opf::object* NBXGrants::objPrivTarget(const opf::object* privilege) { return NBXObjPriv::obj(privilege); }
opf::object* NBXGrants::rolePrivRole(const opf::object* privilege) { return NBXRolePriv::roleObj(privilege); }

std::vector<opf::object*> NBXGrants::grantsOf(const opf::object* g, std::uint32_t type) {
    std::vector<opf::object*> grants;
    if (g != nullptr) opf::children_by_type(g, grants, type);
    return grants;
}

opf::object* NBXGrants::findSysPriv(const std::vector<opf::object*>& privileges, std::int32_t kind) {
    return NBXSysPriv::containsSysPriv(privileges, kind);
}

opf::object* NBXGrants::sysPriv(const opf::object* g, std::int32_t kind) { return NBXUserOrRoleDomain::sysPriv(g, kind); }

bool NBXGrants::isAllSysPrivs(const opf::object* g, const std::vector<opf::object*>& privileges) {
    return NBXUserOrRoleDomain::isAllSysPrivs(g, privileges);
}

bool NBXGrants::isAllSysPrivsWithAdmin(const opf::object* g, const std::vector<opf::object*>& privileges) {
    return NBXUserOrRoleDomain::isAllSysPrivsWithAdmin(g, privileges);
}

bool NBXGrants::grantAllSysPrivs(opf::object* g) { return NBXUserOrRoleDomain::setIsAllSysPrivs(g); }

bool NBXGrants::setAllSysPrivsWithAdmin(opf::object* g, bool withAdmin) {
    return NBXUserOrRoleDomain::setIsAllSysPrivsWithAdmin(g, withAdmin);
}

bool NBXGrants::isAllObjPrivs(const opf::object* g, const std::vector<opf::object*>& privileges,
                              const opf::object* object) {
    return NBXUserOrRoleDomain::isAllObjPrivs(g, privileges, object);
}

bool NBXGrants::grantAllObjPrivs(opf::object* g, opf::object* object) {
    return NBXUserOrRoleDomain::setIsAllObjPrivs(g, object);
}

std::vector<opf::object*> NBXGrants::objPrivsOn(const opf::object* g, const opf::object* object) {
    std::vector<opf::object*> out;
    NBXUserOrRoleDomain::onObjPrivs(g, out, object);
    return out;
}

bool NBXGrants::setAllObjPrivsState(opf::object* g, const opf::object* object, std::int16_t state) {
    return NBXUserOrRoleDomain::setIsAllObjPrivsState(g, object, state);
}

bool NBXGrants::canGrantRole(const opf::object* g, const opf::object* role) {
    return NBXUserOrRoleDomain::canAddRolePrivToRole(g, role);
}

}  // namespace nbx
