#pragma once
// Users and roles as holders of grants: whether one holds every system
// privilege of the database's ALL PRIVILEGES list or every privilege the
// database offers on an object, the operations that grant or revoke such a
// group at once, and the grant chain of roles held through roles.

#include <cstdint>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of User or Role Template (334), and the group operations on users
// and roles (G below: a user, a role or one of their templates).
class NBXUserOrRoleDomain {
public:
    NBXUserOrRoleDomain() = delete;

    // Types 10, 193, 333 and 335.
    static bool isUserOrRoleDomain(const opf::object* o);

    // G's first System Privilege child of that kind, or null.
    static opf::object* sysPriv(const opf::object* g, std::int32_t kind);
    // False when the model's database has no ALL PRIVILEGES list; otherwise
    // whether every kind of it has a privilege in the list.
    static bool isAllSysPrivs(const opf::object* g, const std::vector<opf::object*>& privileges);
    // Gives G a System Privilege of every kind of the list it lacks, in the
    // transaction "Set All System Privileges"; false, with every step taken
    // back, when a creation or set is refused.
    [[nodiscard]] static bool setIsAllSysPrivs(opf::object* g);
    // True for an empty list; otherwise whether every kind of it has a
    // privilege in the list that is granted with admin option.
    static bool isAllSysPrivsWithAdmin(const opf::object* g, const std::vector<opf::object*>& privileges);
    // Sets "With Admin" on G's first privilege of each kind of the list, in
    // the transaction "Set System Privilege With Admin"; false, rolled
    // back, when a set is refused.
    [[nodiscard]] static bool setIsAllSysPrivsWithAdmin(opf::object* g, bool with_admin);

    // Whether every kind the database offers on the object's type has a
    // privilege in the list on that object; true when it offers none.
    static bool isAllObjPrivs(const opf::object* g, const std::vector<opf::object*>& privileges,
                              const opf::object* object);
    // The same over G's Object Privilege children.
    static bool isAllObjPrivs(const opf::object* g, const opf::object* object);
    // Grants G every privilege the database offers on the object that it
    // lacks, reusing G's privileges without a kind first, in the transaction
    // "Set All Object Privileges"; false, with every step taken back, when a
    // creation or set is refused.
    [[nodiscard]] static bool setIsAllObjPrivs(opf::object* g, opf::object* object);
    // Appends G's Object Privilege children on the object (the list is not cleared).
    static void onObjPrivs(const opf::object* g, std::vector<opf::object*>& out, const opf::object* object);
    // Deletes G's privileges on the object; false at the first refusal.
    [[nodiscard]] static bool removeAllObjPrivs(opf::object* g, const opf::object* object);
    // Gives each of G's privileges on the object the grant state; false at the first refusal.
    [[nodiscard]] static bool setIsAllObjPrivsState(opf::object* g, const opf::object* object, std::int16_t state);
    // Gives each of G's privileges on the object "With Hierarchy"; false at the first refusal.
    [[nodiscard]] static bool setIsAllObjPrivsWithHier(opf::object* g, const opf::object* object, bool with_hierarchy);
    // Gives each of G's privileges on the object the grantor (null deletes
    // it); false at the first refusal and when no privilege needed a change.
    [[nodiscard]] static bool setIsAllObjPrivsGrantor(opf::object* g, const opf::object* object, opf::object* grantor);
    static bool usesObj(const opf::object* g, const opf::object* object);
    // A new Object Privilege under G of that kind on the object, granted with
    // grant option when asked; null when refused.
    static opf::object* addObjPriv(opf::object* g, std::int32_t kind, opf::object* object, bool with_grant);

    // The Role Privilege through which G holds the role, directly or through
    // the roles it holds; null when none. A cyclic grant ends the search.
    static opf::object* usesRole(const opf::object* g, const opf::object* role);
    // False when G is the role or the role already holds G through its grant chain.
    static bool canAddRolePrivToRole(const opf::object* g, const opf::object* role);

    class ns_post_prop_get;
};

class NBXUserOrRoleDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20730> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
