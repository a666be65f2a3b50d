#pragma once
// What the window needs to show and edit the grants of users and roles:
// the keyword tables of system and object privileges, the reads of a grant,
// and the group operations on a user's or role's grants (every privilege of
// ALL PRIVILEGES at once, every privilege on one object). A grant is a
// child of its user or role: granting creates the child, revoking deletes it.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace nbx {

class NBXGrants {
public:
    NBXGrants() = delete;

    // Users, roles and their templates (10, 193, 333, 335).
    static bool isUserOrRole(const opf::object* o);
    // Users and user templates (193, 335).
    static bool isUser(const opf::object* o);

    // The keyword and description of a kind of the tables; empty for a kind
    // outside the table (a file may hold any number).
    static std::string sysPrivKeyword(std::int32_t kind);
    static std::string sysPrivDescription(std::int32_t kind);
    static std::string objPrivKeyword(std::int32_t kind);
    static std::string objPrivDescription(std::int32_t kind);

    // 1288 of a System Privilege, 1282 of an Object Privilege: 0 when unset.
    static std::int32_t sysPrivKind(const opf::object* privilege);
    static std::int32_t objPrivKind(const opf::object* privilege);
    // 1286, the object an Object Privilege is granted on; 1287, the role a
    // Role Privilege grants. Null when unset.
    static opf::object* objPrivTarget(const opf::object* privilege);
    static opf::object* rolePrivRole(const opf::object* privilege);

    // The grants of G of one of the types 330, 331, 332, in child order.
    static std::vector<opf::object*> grantsOf(const opf::object* g, std::uint32_t type);
    // The first privilege of the list of that kind; null when none.
    static opf::object* findSysPriv(const std::vector<opf::object*>& privileges, std::int32_t kind);
    // G's first System Privilege of that kind; null when none.
    static opf::object* sysPriv(const opf::object* g, std::int32_t kind);

    // Whether G holds every system privilege of its database's ALL
    // PRIVILEGES list (false where the database has no such list), and all
    // of them with admin option.
    static bool isAllSysPrivs(const opf::object* g, const std::vector<opf::object*>& privileges);
    static bool isAllSysPrivsWithAdmin(const opf::object* g, const std::vector<opf::object*>& privileges);
    // The group edits; each runs in its own transaction and answers whether
    // the model took all of it (nothing is kept when a step is refused).
    [[nodiscard]] static bool grantAllSysPrivs(opf::object* g);
    [[nodiscard]] static bool setAllSysPrivsWithAdmin(opf::object* g, bool withAdmin);

    // Whether G holds every privilege its database offers on the object.
    static bool isAllObjPrivs(const opf::object* g, const std::vector<opf::object*>& privileges,
                              const opf::object* object);
    [[nodiscard]] static bool grantAllObjPrivs(opf::object* g, opf::object* object);
    // G's Object Privileges on the object, in child order.
    static std::vector<opf::object*> objPrivsOn(const opf::object* g, const opf::object* object);
    // Gives each of G's privileges on the object the state; false at the first refusal.
    [[nodiscard]] static bool setAllObjPrivsState(opf::object* g, const opf::object* object, std::int16_t state);

    // False when G is the role, or the role already holds G through its grants.
    static bool canGrantRole(const opf::object* g, const opf::object* role);
};

}  // namespace nbx
