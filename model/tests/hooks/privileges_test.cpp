// Object, system and role privileges: the keyword tables, the names the
// privileges show, the kinds they accept, the object privilege that goes
// with its object, and the grant state MySQL privileges share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hooks/database_objects/obj_priv.h"
#include "hooks/database_objects/role_priv.h"
#include "hooks/database_objects/sqs_xml_schema_collection.h"
#include "hooks/database_objects/sys_priv.h"
#include "kind_model.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

using nbx::NBXDatabase;
using nbx::database_objects::NBXObjPriv;
using nbx::database_objects::NBXRolePriv;
using nbx::database_objects::NBXSysPriv;
namespace type = nbx::meta_type;

constexpr std::uint32_t name = 1;
constexpr std::uint32_t obj_priv_type = 1282;
constexpr std::uint32_t state = 1283;
constexpr std::uint32_t is_in_all = 1285;
constexpr std::uint32_t object = 1286;
constexpr std::uint32_t sys_priv_type = 1288;
constexpr std::uint32_t with_admin = 1289;

std::string nameOf(const opf::object* o) { return opf::value_of<std::string>(*o, name); }

TEST(PrivilegeTables, KeywordsByKind) {
    struct keyword_case {
        bool object_table;
        std::int32_t kind;
        const char* keyword;  // null: outside the table
    };
    const keyword_case cases[] = {
        {true, 0, "None"},
        {true, 1, "ALL PRIVILEGES"},
        {true, 7, "SELECT"},
        {true, 14, "MERGE"},
        {true, 51, "SUPER"},
        {true, 52, nullptr},
        {true, -1, nullptr},
        {true, 1000000, nullptr},
        {false, 0, "None"},
        {false, 1, "ALL PRIVILEGES"},
        {false, 183, "MERGE ANY VIEW"},
        {false, 204, "SYSDBA"},
        {false, 205, "SYSOPER"},
        {false, 259, "TEMPORARY"},
        {false, 260, nullptr},
        {false, -7, nullptr},
    };
    for (const keyword_case& c : cases) {
        const char* keyword = nullptr;
        if (c.object_table) {
            if (const auto* entry = NBXObjPriv::objPriv(c.kind)) keyword = entry->keyword;
        } else if (const auto* entry = NBXSysPriv::sysPriv(c.kind)) {
            keyword = entry->keyword;
        }
        if (c.keyword == nullptr)
            EXPECT_EQ(keyword, nullptr) << c.object_table << " " << c.kind;
        else
            EXPECT_STREQ(keyword, c.keyword) << c.object_table << " " << c.kind;
    }
}

TEST(PrivilegeTables, OnlyTheObjectKindsTwoToFourteenAndAllSystemPrivilegesAreDescribed) {
    for (std::int32_t kind = 0; kind < NBXObjPriv::numObjPrivs(); ++kind)
        EXPECT_EQ(std::string(NBXObjPriv::objPriv(kind)->description).empty(), kind < 2 || kind > 14) << kind;
    EXPECT_STREQ(NBXObjPriv::objPriv(7)->description, "Query the table with the SELECT statement.");
    EXPECT_STREQ(NBXSysPriv::sysPriv(1)->description, "All system privileges.");
    for (std::int32_t kind = 0; kind < NBXSysPriv::numSysPrivs(); ++kind)
        if (kind != 1) {
            EXPECT_STREQ(NBXSysPriv::sysPriv(kind)->description, "") << kind;
        }
}

// The catalog's lists carry their keywords too: both must name the same privilege.
TEST(PrivilegeTables, TheCatalogsKeywordsAreTheTablesKeywords) {
    nbx_test::domain_framework();
    const std::uint32_t kinds[] = {type::oracle_11g, type::mysql_5_0, type::mysql_5_7, type::sql_server_2012,
                                   type::postgresql_9_3};
    std::size_t checked = 0;
    for (std::uint32_t kind : kinds) {
        std::vector<std::uint32_t> types = {type::column, type::view_column, type::mview_column};
        NBXDatabase::objectPrivilegeTargetTypes(kind, types);
        for (std::uint32_t target : types) {
            for (const NBXDatabase::object_privilege& p : NBXDatabase::objPrivs(kind, target)) {
                const auto* entry = NBXObjPriv::objPriv(static_cast<std::int32_t>(p.kind));
                ASSERT_NE(entry, nullptr) << kind << " " << target << " " << p.kind;
                EXPECT_EQ(std::string(entry->keyword), std::string(p.keyword)) << kind << " " << target;
                ++checked;
            }
        }
        for (std::uint32_t sys : NBXDatabase::sysPrivs(kind)) {
            EXPECT_NE(NBXSysPriv::sysPriv(sys), nullptr) << sys;
        }
    }
    EXPECT_GT(checked, 100u);
}

class Privileges : public testing::Test {
protected:
    explicit Privileges(std::uint32_t kind = type::oracle_11g) : k(kind) {}

    opf::object* user(const std::string& user_name = "U") { return k.m.create(type::user, nullptr, user_name); }
    opf::object* table(const std::string& table_name = "T") { return k.m.create(type::table, nullptr, table_name); }
    opf::object* objPriv(opf::object* grantee, std::int32_t kind, opf::object* target) {
        opf::object* privilege = k.m.create(type::object_privilege, grantee);
        if (kind != 0) {
            EXPECT_TRUE(k.m.set(privilege, obj_priv_type, opf::int_property(kind)));
        }
        if (target != nullptr) {
            EXPECT_TRUE(k.m.set(privilege, object, opf::reference_property(target)));
        }
        return privilege;
    }

    nbx_test::kind_model k;
};

TEST_F(Privileges, AnObjectPrivilegeIsNamedByItsKindAndItsObject) {
    opf::object* u = user();
    opf::object* t = table();
    opf::object* select_alone = objPriv(u, 7, nullptr);
    opf::object* on_t = objPriv(u, 0, t);
    opf::object* select_on_t = objPriv(u, 7, t);
    opf::object* blank = objPriv(u, 0, nullptr);
    ASSERT_TRUE(k.m.set(blank, name, opf::string_property("stored")));
    ASSERT_TRUE(k.m.set(select_alone, name, opf::string_property("stored")));
    EXPECT_EQ(nameOf(select_alone), "SELECT");
    EXPECT_EQ(nameOf(on_t), "ON T");
    EXPECT_EQ(nameOf(select_on_t), "SELECT ON T");
    EXPECT_EQ(nameOf(blank), "stored");
}

TEST_F(Privileges, AnObjectPrivilegeTakesTheKindsOfItsTableOnly) {
    opf::object* privilege = objPriv(user(), 0, nullptr);
    k.m.commit();
    const struct {
        std::int32_t kind;
        bool accepted;
    } cases[] = {{52, false}, {-1, false}, {51, true}, {0, true}, {1, true}};
    for (const auto& c : cases) {
        k.m.begin();
        EXPECT_EQ(privilege->set_property(obj_priv_type, opf::int_property(c.kind)), c.accepted) << c.kind;
        k.m.commit();
    }
    EXPECT_EQ(NBXObjPriv::type(privilege), 1);
}

TEST_F(Privileges, APrivilegeGoesWithItsObjectAndComesBackWithIt) {
    opf::object* u = user();
    opf::object* t = table();
    opf::object* privilege = objPriv(u, 7, t);
    const std::uint32_t privilege_id = privilege->id();
    k.m.commit();
    const std::string before = k.m.bytesWithoutIdCounter();

    k.m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(t));
    k.m.commit();
    EXPECT_EQ(k.m.model().find_object(privilege_id), nullptr);
    EXPECT_EQ(u->num_children_of_type(type::object_privilege), 0u);

    k.m.model().undo();
    EXPECT_TRUE(k.m.bytesWithoutIdCounter() == before);
    opf::object* restored = k.m.model().find_object(privilege_id);
    ASSERT_NE(restored, nullptr);
    opf::object* restored_table = NBXObjPriv::obj(restored);
    ASSERT_NE(restored_table, nullptr);
    EXPECT_TRUE(restored_table->is_attached(restored));

    k.m.model().redo();
    EXPECT_EQ(k.m.model().find_object(privilege_id), nullptr);
}

TEST_F(Privileges, APrivilegeFollowsTheObjectItNames) {
    opf::object* t1 = table("T1");
    opf::object* t2 = table("T2");
    opf::object* privilege = objPriv(user(), 7, t1);
    EXPECT_TRUE(t1->is_attached(privilege));
    ASSERT_TRUE(k.m.set(privilege, object, opf::reference_property(t2)));
    EXPECT_FALSE(t1->is_attached(privilege));
    EXPECT_TRUE(t2->is_attached(privilege));
    ASSERT_TRUE(privilege->delete_property(object));
    EXPECT_FALSE(t2->is_attached(privilege));
    k.m.commit();
    k.m.begin();
    ASSERT_TRUE(opf::framework::instance().delete_object(t2));  // no longer named: the privilege stays
    EXPECT_EQ(privilege->state(), opf::state_normal);
}

TEST_F(Privileges, TheGrantStateReadsGrantUntilSet) {
    opf::object* privilege = objPriv(user(), 7, nullptr);
    EXPECT_EQ(opf::value_of<std::int16_t>(*privilege, state, -1), 0);
}

// Which model shares the grant state among one grantee's privileges on one object.
struct sharing_case {
    std::uint32_t kind;
    bool shared;
};

class PrivilegeStateSharing : public testing::TestWithParam<sharing_case> {
protected:
    PrivilegeStateSharing() : k(GetParam().kind) {}
    nbx_test::kind_model k;
};

TEST_P(PrivilegeStateSharing, OneGranteesPrivilegesOnOneObjectShareTheirState) {
    opf::object* u = k.m.create(type::user, nullptr, "U");
    opf::object* other_user = k.m.create(type::user, nullptr, "V");
    opf::object* t = k.m.create(type::table, nullptr, "T");
    opf::object* elsewhere = k.m.create(type::table, nullptr, "E");
    std::vector<opf::object*> on_t;
    for (std::int32_t kind : {7, 5, 8}) {
        opf::object* privilege = k.m.create(type::object_privilege, u);
        ASSERT_TRUE(k.m.set(privilege, obj_priv_type, opf::int_property(kind)));
        ASSERT_TRUE(k.m.set(privilege, object, opf::reference_property(t)));
        on_t.push_back(privilege);
    }
    opf::object* on_e = k.m.create(type::object_privilege, u);
    ASSERT_TRUE(k.m.set(on_e, object, opf::reference_property(elsewhere)));
    opf::object* of_v = k.m.create(type::object_privilege, other_user);
    ASSERT_TRUE(k.m.set(of_v, object, opf::reference_property(t)));

    ASSERT_TRUE(k.m.set(on_t[1], state, opf::short_property(1)));
    const bool shared = GetParam().shared;
    for (const opf::object* privilege : on_t)
        EXPECT_EQ(privilege->has_local_property(state), shared || privilege == on_t[1]);
    EXPECT_EQ(opf::value_of<std::int16_t>(*on_t[2], state), shared ? 1 : 0);
    EXPECT_FALSE(on_e->has_local_property(state));
    EXPECT_FALSE(of_v->has_local_property(state));

    ASSERT_TRUE(on_t[0]->delete_property(state));
    for (const opf::object* privilege : on_t)
        EXPECT_EQ(privilege->has_local_property(state), !shared && privilege == on_t[1]);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PrivilegeStateSharing,
                         testing::Values(sharing_case{type::mysql_5_7, true}, sharing_case{type::mysql_5_0, true},
                                         sharing_case{type::oracle_11g, false},
                                         sharing_case{type::sql_server_2012, false}));

TEST_F(Privileges, ASystemPrivilegeIsNamedByItsKind) {
    opf::object* u = user();
    const struct {
        std::int32_t kind;  // 0: unset
        const char* expected;
    } cases[] = {{0, "None"}, {1, "ALL PRIVILEGES"}, {204, "SYSDBA"}, {259, "TEMPORARY"}};
    for (const auto& c : cases) {
        opf::object* privilege = k.m.create(type::system_privilege, u);
        ASSERT_TRUE(k.m.set(privilege, name, opf::string_property("stored")));
        if (c.kind != 0) {
            ASSERT_TRUE(k.m.set(privilege, sys_priv_type, opf::int_property(c.kind)));
        }
        EXPECT_EQ(nameOf(privilege), c.expected) << c.kind;
    }
}

// A model file may hold any number as a system privilege's kind.
TEST_F(Privileges, ASystemPrivilegeOfAnUnknownKindKeepsItsStoredName) {
    opf::object* u = user();
    for (std::int32_t kind : {260, 100000, -1}) {
        opf::object* privilege = k.m.create(type::system_privilege, u);
        ASSERT_TRUE(k.m.set(privilege, name, opf::string_property("kept")));
        ASSERT_TRUE(k.m.set(privilege, sys_priv_type, opf::int_property(kind)));
        EXPECT_EQ(nameOf(privilege), "kept") << kind;
        EXPECT_FALSE(opf::value_of<bool>(*privilege, is_in_all, true)) << kind;
    }
}

TEST_F(Privileges, ASystemPrivilegeIsInAllPrivilegesWhereTheDatabaseSaysSo) {
    opf::object* u = user();
    const struct {
        std::int32_t kind;
        bool in_all;
    } cases[] = {{2, true}, {104, true}, {40, false}, {191, false}, {204, false}, {1, false}, {0, false}};
    for (const auto& c : cases) {
        opf::object* privilege = k.m.create(type::system_privilege, u);
        ASSERT_TRUE(k.m.set(privilege, sys_priv_type, opf::int_property(c.kind)));
        EXPECT_EQ(opf::value_of<bool>(*privilege, is_in_all, !c.in_all), c.in_all) << c.kind;
    }
}

TEST(RolePrivileges, ARolePrivilegeIsNamedByItsRoleAndReadsNoAdminOptionUntilSet) {
    const struct {
        std::uint32_t kind;
        const char* expected;
    } cases[] = {{type::oracle_11g, "R1"}, {type::mysql_5_7, "R1@localhost"}};
    for (const auto& c : cases) {
        nbx_test::kind_model k(c.kind);
        opf::object* r1 = k.m.create(type::role, nullptr, "R1");
        opf::object* u = k.m.create(type::user, nullptr, "U");
        opf::object* grant = k.m.create(type::role_privilege, u);
        ASSERT_TRUE(k.m.set(grant, name, opf::string_property("stored")));
        EXPECT_EQ(nameOf(grant), "stored");
        ASSERT_TRUE(NBXRolePriv::setRoleObj(grant, r1));
        EXPECT_EQ(NBXRolePriv::roleObj(grant), r1);
        EXPECT_EQ(nameOf(grant), c.expected) << c.kind;
        EXPECT_FALSE(opf::value_of<bool>(*grant, with_admin, true));
        ASSERT_TRUE(k.m.set(grant, with_admin, opf::bool_property(true)));
        EXPECT_TRUE(opf::value_of<bool>(*grant, with_admin, false));
    }
}

TEST(PrivilegeTypes, TheTypeTestsAnswerForTheirTypeAndNull) {
    EXPECT_TRUE(NBXObjPriv::isObjPriv(type::object_privilege));
    EXPECT_FALSE(NBXObjPriv::isObjPriv(type::system_privilege));
    EXPECT_FALSE(NBXObjPriv::isObjPriv(nullptr));
    EXPECT_TRUE(NBXSysPriv::isSysPriv(type::system_privilege));
    EXPECT_FALSE(NBXSysPriv::isSysPriv(nullptr));
    EXPECT_TRUE(NBXRolePriv::isRolePriv(type::role_privilege));
    EXPECT_FALSE(NBXRolePriv::isRolePriv(nullptr));
    EXPECT_TRUE(nbx::database_objects::NBXSQSXMLSchemaCollection::isSQSXMLSchemaCollection(340));
    EXPECT_FALSE(nbx::database_objects::NBXSQSXMLSchemaCollection::isSQSXMLSchemaCollection(331));
    EXPECT_FALSE(nbx::database_objects::NBXSQSXMLSchemaCollection::isSQSXMLSchemaCollection(nullptr));
    EXPECT_EQ(NBXObjPriv::type(nullptr), 0);
    EXPECT_EQ(NBXObjPriv::obj(nullptr), nullptr);
}

}  // namespace
