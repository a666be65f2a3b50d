// Users and roles: the all-privilege states and the operations that set
// them, one transaction each; grant chains through roles, cyclic ones too;
// and the defaults and rules of users and roles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/database_objects/obj_priv.h"
#include "hooks/database_objects/role_domain.h"
#include "hooks/database_objects/role_priv.h"
#include "hooks/database_objects/sys_priv.h"
#include "hooks/database_objects/user_domain.h"
#include "hooks/database_objects/user_or_role_domain.h"
#include "kind_model.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/semantic.h"

namespace {

using nbx::NBXDatabase;
using nbx::database_objects::NBXObjPriv;
using nbx::database_objects::NBXRoleDomain;
using nbx::database_objects::NBXRolePriv;
using nbx::database_objects::NBXUserDomain;
using nbx::database_objects::NBXUserOrRoleDomain;
namespace type = nbx::meta_type;

constexpr std::uint32_t users_roles_state = 1283;
constexpr std::uint32_t users_roles_object = 1286;
constexpr std::uint32_t users_roles_sys_priv_type = 1288;
constexpr std::uint32_t users_roles_with_admin = 1289;
constexpr std::uint32_t all_sys_privileges = 1295;
constexpr std::uint32_t grantor = 1310;

// Refuses sets of one property on one meta type while switched on: the
// group operations must report the refusal and take back what they did.
template <std::uint32_t Property, int Id>
class refuse_set final : public opf::pre_prop_set_semantic {
public:
    int id() const override { return Id; }
    bool do_it(opf::object*, std::uint32_t property_id, const opf::abstract_property*, opf::object*) override {
        return !(on && property_id == Property);
    }
    static inline bool on = false;
};

template <class Hook>
void installRefusal(std::uint32_t meta_type) {
    static const bool installed =
        opf::framework::instance().meta_model().meta_object(meta_type)->add_semantic(new Hook);
    ASSERT_TRUE(installed);
}

std::vector<opf::object*> childrenOf(const opf::object* o, std::uint32_t child_type) {
    std::vector<opf::object*> out;
    opf::children_by_type(o, out, child_type);
    return out;
}

class UsersAndRoles : public testing::Test {
protected:
    explicit UsersAndRoles(std::uint32_t kind = type::oracle_11g) : k(kind) {}
    nbx_test::kind_model k;
};

TEST_F(UsersAndRoles, SettingAllSystemPrivilegesTwiceGrantsEachOnceInOneUndoStep) {
    opf::object* u = k.m.create(type::user, nullptr, "U");
    opf::object* held = k.m.create(type::system_privilege, u);
    ASSERT_TRUE(k.m.set(held, users_roles_sys_priv_type, opf::int_property(104)));
    k.m.commit();
    EXPECT_FALSE(NBXUserOrRoleDomain::isAllSysPrivs(u, childrenOf(u, type::system_privilege)));
    EXPECT_FALSE(opf::value_of<bool>(*u, all_sys_privileges, true));
    const std::string before = k.m.bytesWithoutIdCounter();

    ASSERT_TRUE(NBXUserOrRoleDomain::setIsAllSysPrivs(u));
    ASSERT_TRUE(NBXUserOrRoleDomain::setIsAllSysPrivs(u));
    const std::size_t list = NBXDatabase::allPrivsSysPrivs(type::oracle_11g).size();
    EXPECT_EQ(childrenOf(u, type::system_privilege).size(), list);
    EXPECT_TRUE(NBXUserOrRoleDomain::isAllSysPrivs(u, childrenOf(u, type::system_privilege)));
    EXPECT_TRUE(opf::value_of<bool>(*u, all_sys_privileges, false));
    EXPECT_EQ(NBXUserOrRoleDomain::sysPriv(u, 104), held);

    k.m.model().undo();  // the second call changed nothing and made no step
    EXPECT_TRUE(k.m.bytesWithoutIdCounter() == before);
}

TEST_F(UsersAndRoles, ARefusedSetOfAllSystemPrivilegesIsReportedAndTakenBack) {
    using refusal = refuse_set<users_roles_sys_priv_type, 99281>;
    installRefusal<refusal>(type::system_privilege);
    opf::object* u = k.m.create(type::user, nullptr, "U");
    k.m.commit();
    const std::string before = k.m.bytesWithoutIdCounter();
    refusal::on = true;
    const bool set = NBXUserOrRoleDomain::setIsAllSysPrivs(u);
    refusal::on = false;
    EXPECT_FALSE(set);
    EXPECT_TRUE(k.m.bytesWithoutIdCounter() == before);
    EXPECT_FALSE(k.m.model().in_transaction());
}

TEST_F(UsersAndRoles, AdminOptionOnAllSystemPrivileges) {
    using refusal = refuse_set<users_roles_with_admin, 99282>;
    installRefusal<refusal>(type::system_privilege);  // before the privileges are made
    opf::object* u = k.m.create(type::user, nullptr, "U");
    k.m.commit();
    ASSERT_TRUE(NBXUserOrRoleDomain::setIsAllSysPrivs(u));
    EXPECT_FALSE(NBXUserOrRoleDomain::isAllSysPrivsWithAdmin(u, childrenOf(u, type::system_privilege)));
    ASSERT_TRUE(NBXUserOrRoleDomain::setIsAllSysPrivsWithAdmin(u, true));
    EXPECT_TRUE(NBXUserOrRoleDomain::isAllSysPrivsWithAdmin(u, childrenOf(u, type::system_privilege)));
    EXPECT_EQ(k.m.model().undo_name(), "Set System Privilege With Admin");

    const std::string before = k.m.bytesWithoutIdCounter();
    refusal::on = true;
    const bool set = NBXUserOrRoleDomain::setIsAllSysPrivsWithAdmin(u, false);
    refusal::on = false;
    EXPECT_FALSE(set);
    EXPECT_TRUE(k.m.bytesWithoutIdCounter() == before);
}

// Where the database has no ALL PRIVILEGES list, nobody holds all system privileges.
TEST(AllSystemPrivileges, NoListMeansNotAll) {
    for (std::uint32_t kind : {type::mysql_5_7, type::postgresql_9_3, type::db2_luw_9_7}) {
        nbx_test::kind_model k(kind);
        opf::object* u = k.m.create(type::user, nullptr, "U");
        for (std::int32_t sys = 0; sys < 260; sys += 13) {
            opf::object* privilege = k.m.create(type::system_privilege, u);
            ASSERT_TRUE(k.m.set(privilege, users_roles_sys_priv_type, opf::int_property(sys)));
        }
        EXPECT_FALSE(opf::value_of<bool>(*u, all_sys_privileges, true)) << kind;
        EXPECT_TRUE(NBXUserOrRoleDomain::isAllSysPrivsWithAdmin(u, childrenOf(u, type::system_privilege))) << kind;
    }
}

TEST_F(UsersAndRoles, SettingAllObjectPrivilegesReusesAPrivilegeWithoutKind) {
    opf::object* u = k.m.create(type::user, nullptr, "U");
    opf::object* t = k.m.create(type::table, nullptr, "T");
    opf::object* unfinished = k.m.create(type::object_privilege, u);
    k.m.commit();
    EXPECT_FALSE(NBXUserOrRoleDomain::isAllObjPrivs(u, t));
    EXPECT_FALSE(NBXUserOrRoleDomain::usesObj(u, t));

    ASSERT_TRUE(NBXUserOrRoleDomain::setIsAllObjPrivs(u, t));
    const auto offered = NBXDatabase::objPrivs(type::oracle_11g, type::table);
    EXPECT_EQ(childrenOf(u, type::object_privilege).size(), offered.size());
    EXPECT_EQ(NBXObjPriv::type(unfinished), static_cast<std::int32_t>(offered.front().kind));
    EXPECT_EQ(NBXObjPriv::obj(unfinished), t);
    EXPECT_TRUE(NBXUserOrRoleDomain::isAllObjPrivs(u, t));
    EXPECT_TRUE(NBXUserOrRoleDomain::usesObj(u, t));
    EXPECT_EQ(k.m.model().undo_name(), "Set All Object Privileges");
    for (opf::object* privilege : childrenOf(u, type::object_privilege))
        EXPECT_TRUE(opf::value_of<bool>(*privilege, 1285, false)) << NBXObjPriv::type(privilege);
}

TEST_F(UsersAndRoles, ARefusedSetOfAllObjectPrivilegesIsReportedAndTakenBack) {
    using refusal = refuse_set<users_roles_object, 99283>;
    installRefusal<refusal>(type::object_privilege);
    opf::object* u = k.m.create(type::user, nullptr, "U");
    opf::object* t = k.m.create(type::table, nullptr, "T");
    k.m.commit();
    const std::string before = k.m.bytesWithoutIdCounter();
    refusal::on = true;
    const bool set = NBXUserOrRoleDomain::setIsAllObjPrivs(u, t);
    refusal::on = false;
    EXPECT_FALSE(set);
    EXPECT_TRUE(k.m.bytesWithoutIdCounter() == before);
}

TEST_F(UsersAndRoles, AnObjectTheDatabaseOffersNoPrivilegeOnIsAlwaysFullyGranted) {
    opf::object* u = k.m.create(type::user, nullptr, "U");
    opf::object* note = k.m.create(type::schema, nullptr, "S");  // Oracle offers nothing on a schema
    EXPECT_TRUE(NBXUserOrRoleDomain::isAllObjPrivs(u, note));
}

TEST_F(UsersAndRoles, TheGroupEditsOfOnesPrivilegesOnAnObject) {
    opf::object* u = k.m.create(type::user, nullptr, "U");
    opf::object* t = k.m.create(type::table, nullptr, "T");
    opf::object* other = k.m.create(type::table, nullptr, "O");
    opf::object* boss = k.m.create(type::user, nullptr, "BOSS");
    opf::object* select = NBXUserOrRoleDomain::addObjPriv(u, 7, t, true);
    opf::object* insert = NBXUserOrRoleDomain::addObjPriv(u, 5, t, false);
    opf::object* elsewhere = NBXUserOrRoleDomain::addObjPriv(u, 7, other, false);
    ASSERT_NE(select, nullptr);
    ASSERT_NE(insert, nullptr);
    EXPECT_EQ(opf::value_of<std::int16_t>(*select, users_roles_state), 1);
    EXPECT_FALSE(insert->has_local_property(users_roles_state));

    std::vector<opf::object*> on_t = {elsewhere};
    NBXUserOrRoleDomain::onObjPrivs(u, on_t, t);
    EXPECT_EQ(on_t, (std::vector<opf::object*>{elsewhere, select, insert}));

    EXPECT_TRUE(NBXUserOrRoleDomain::setIsAllObjPrivsState(u, t, 2));
    EXPECT_EQ(opf::value_of<std::int16_t>(*insert, users_roles_state), 2);
    EXPECT_FALSE(elsewhere->has_local_property(users_roles_state));
    EXPECT_TRUE(NBXUserOrRoleDomain::setIsAllObjPrivsWithHier(u, t, true));
    EXPECT_TRUE(opf::value_of<bool>(*select, 1284, false));

    EXPECT_TRUE(NBXUserOrRoleDomain::setIsAllObjPrivsGrantor(u, t, boss));
    EXPECT_FALSE(NBXUserOrRoleDomain::setIsAllObjPrivsGrantor(u, t, boss));  // nothing left to change
    EXPECT_EQ(nbx::NBXObject::referenceProp(insert, grantor), boss);
    EXPECT_TRUE(NBXUserOrRoleDomain::setIsAllObjPrivsGrantor(u, t, nullptr));
    EXPECT_FALSE(insert->has_local_property(grantor));

    EXPECT_TRUE(NBXUserOrRoleDomain::removeAllObjPrivs(u, t));
    EXPECT_EQ(childrenOf(u, type::object_privilege), (std::vector<opf::object*>{elsewhere}));
}

class GrantChains : public UsersAndRoles {
protected:
    opf::object* grant(opf::object* holder, opf::object* granted) {
        opf::object* privilege = k.m.create(type::role_privilege, holder);
        EXPECT_TRUE(NBXRolePriv::setRoleObj(privilege, granted));
        return privilege;
    }
};

TEST_F(GrantChains, ARoleHeldThroughAnotherIsFoundAtTheRoleThatHoldsItDirectly) {
    opf::object* r1 = k.m.create(type::role, nullptr, "R1");
    opf::object* r2 = k.m.create(type::role, nullptr, "R2");
    opf::object* r3 = k.m.create(type::role, nullptr, "R3");
    opf::object* u = k.m.create(type::user, nullptr, "U");
    opf::object* r2_holds_r1 = grant(r2, r1);
    opf::object* u_holds_r2 = grant(u, r2);
    k.m.create(type::role_privilege, u);  // a grant without its role yet

    EXPECT_EQ(NBXUserOrRoleDomain::usesRole(u, r1), r2_holds_r1);
    EXPECT_EQ(NBXUserOrRoleDomain::usesRole(u, r2), u_holds_r2);
    EXPECT_EQ(NBXUserOrRoleDomain::usesRole(u, r3), nullptr);
    EXPECT_EQ(NBXUserOrRoleDomain::usesRole(r1, r2), nullptr);

    EXPECT_FALSE(NBXUserOrRoleDomain::canAddRolePrivToRole(r1, r2));  // R2 already holds R1
    EXPECT_FALSE(NBXUserOrRoleDomain::canAddRolePrivToRole(r2, r2));
    EXPECT_TRUE(NBXUserOrRoleDomain::canAddRolePrivToRole(r2, r3));
    EXPECT_TRUE(NBXUserOrRoleDomain::canAddRolePrivToRole(u, r1));
}

// A cyclic grant can come from a file; the search ends all the same.
TEST_F(GrantChains, ACyclicGrantEndsTheSearch) {
    opf::object* r1 = k.m.create(type::role, nullptr, "R1");
    opf::object* r2 = k.m.create(type::role, nullptr, "R2");
    opf::object* r3 = k.m.create(type::role, nullptr, "R3");
    opf::object* u = k.m.create(type::user, nullptr, "U");
    grant(r1, r2);
    grant(r2, r1);
    grant(u, r1);
    EXPECT_EQ(NBXUserOrRoleDomain::usesRole(u, r3), nullptr);
    EXPECT_EQ(NBXUserOrRoleDomain::usesRole(r1, r3), nullptr);
    EXPECT_NE(NBXUserOrRoleDomain::usesRole(r1, r1), nullptr);
    EXPECT_FALSE(NBXUserOrRoleDomain::canAddRolePrivToRole(r3, r3));
}

TEST_F(UsersAndRoles, ARolesDefaultsAndLoginRules) {
    opf::object* r = k.m.create(type::role, nullptr, "R");
    const struct {
        std::uint32_t property;
        bool expected;
    } flags[] = {{1311, false}, {1312, false}, {1313, false}, {1314, true}, {1315, false}};
    for (const auto& f : flags) {
        EXPECT_EQ(opf::value_of<bool>(*r, f.property, !f.expected), f.expected) << f.property;
    }
    EXPECT_EQ(opf::value_of<opf::long_int>(*r, 1316).v, -1);
    std::string text;
    ASSERT_TRUE(r->get_property_as_string(1316, text));
    EXPECT_EQ(text, "<unlimited>");

    ASSERT_TRUE(k.m.set(r, 1315, opf::bool_property(true)));
    ASSERT_TRUE(k.m.set(r, 1316, opf::long_property(opf::long_int(20))));
    ASSERT_TRUE(k.m.set(r, 1317, opf::string_property("secret")));
    ASSERT_TRUE(k.m.set(r, 1318, opf::bool_property(true)));
    ASSERT_TRUE(r->get_property_as_string(1316, text));
    EXPECT_EQ(text, "20");

    ASSERT_TRUE(r->delete_property(1317));  // no password: nothing to encrypt
    EXPECT_FALSE(r->has_local_property(1318));
    ASSERT_TRUE(k.m.set(r, 1317, opf::string_property("secret")));
    ASSERT_TRUE(k.m.set(r, 1315, opf::bool_property(false)));
    EXPECT_FALSE(r->has_local_property(1316));
    EXPECT_FALSE(r->has_local_property(1317));
    EXPECT_TRUE(NBXRoleDomain::isRoleDomain(r));
    EXPECT_FALSE(NBXUserDomain::isUserDomain(r));
}

TEST_F(UsersAndRoles, AUsersDefaultsAndRequirementRule) {
    opf::object* tablespace = k.m.create(type::tablespace, nullptr, "TS");
    opf::object* temp = k.m.create(type::tablespace, nullptr, "TEMP");
    opf::object* u = k.m.create(type::user, nullptr, "U");
    EXPECT_EQ(opf::value_of<std::string>(*u, 1304), "DEFAULT");
    EXPECT_EQ(opf::value_of<std::string>(*u, 1321), "localhost");
    for (std::uint32_t limit = 1322; limit <= 1325; ++limit)
        EXPECT_EQ(opf::value_of<opf::long_int>(*u, limit, opf::long_int(7)).v, 0) << limit;
    EXPECT_EQ(nbx::NBXObject::referenceProp(u, 131), nullptr);
    ASSERT_TRUE(k.m.set(k.m.root(), 426, opf::reference_property(tablespace)));
    ASSERT_TRUE(k.m.set(k.m.root(), 796, opf::reference_property(temp)));
    EXPECT_EQ(nbx::NBXObject::referenceProp(u, 131), tablespace);
    EXPECT_EQ(nbx::NBXObject::referenceProp(u, 1303), temp);
    ASSERT_TRUE(k.m.set(u, 1304, opf::string_property("APP")));
    EXPECT_EQ(opf::value_of<std::string>(*u, 1304), "APP");

    ASSERT_TRUE(k.m.set(u, 1330, opf::bool_property(true)));
    ASSERT_TRUE(k.m.set(u, 1332, opf::string_property("AES")));
    ASSERT_TRUE(k.m.set(u, 1329, opf::bool_property(true)));
    for (std::uint32_t requirement = 1330; requirement <= 1334; ++requirement)
        EXPECT_FALSE(u->has_local_property(requirement)) << requirement;
    EXPECT_TRUE(NBXUserDomain::isUserDomain(u));
    EXPECT_TRUE(NBXUserOrRoleDomain::isUserOrRoleDomain(u));
}

}  // namespace
