// The datatype properties of datatype users: reads and texts through alias
// Types, per-database display texts, PostgreSQL array dimensions, the
// Oracle and DB2 options, REF recognition, and the generation marks of
// user-defined properties.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/database_objects/type_user_properties.h"
#include "hooks/database_objects/user_defined_property.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "type_fixture.h"

namespace {

using nbx::database_objects::NBXTypeUserProperties;
using nbx_test::type_model;
namespace ids = nbx_test::type_ids;
namespace type = nbx::meta_type;

TEST(TypeUserProperties, AnAliasLengthIsReadThroughAlways) {
    type_model t(type::oracle_11g);
    opf::object* alias = t.alias("NAME_T", t.typeNamed("VARCHAR2"));
    ASSERT_TRUE(t.m.set(alias, ids::length, opf::long_long_property(30)));
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, alias));
    ASSERT_TRUE(t.m.set(c, ids::length, opf::long_long_property(50)));
    EXPECT_EQ(NBXTypeUserProperties::datatypeLength(c), 30);
    EXPECT_EQ(t.text(c, ids::length), "30");
}

TEST(TypeUserProperties, AnAliasWithoutItsOwnPrecisionLeavesTheUsersOwn) {
    type_model t(type::oracle_11g);
    opf::object* alias = t.alias("AMOUNT_T", t.typeNamed("NUMBER"));
    t.m.begin();
    ASSERT_TRUE(alias->delete_property(ids::precision));
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, alias));
    ASSERT_TRUE(t.m.set(c, ids::precision, opf::long_property(7)));
    EXPECT_EQ(NBXTypeUserProperties::datatypePrecis(c), 7);
    ASSERT_TRUE(t.m.set(alias, ids::precision, opf::long_property(9)));
    EXPECT_EQ(NBXTypeUserProperties::datatypePrecis(c), 9);
    EXPECT_EQ(t.text(c, ids::precision), "9");
}

TEST(TypeUserProperties, LengthTextsPerDatabase) {
    struct row {
        std::uint32_t kind;
        const char* datatype;
        std::int64_t length;
        const char* shown;
    };
    const row rows[] = {
        {type::sql_server_2012, "varchar", -1, "max"},    {type::oracle_11g, "VARCHAR2", -1, "-1"},
        {type::db2_luw_9_7, "VARCHAR", 2048, "2K"},       {type::db2_luw_9_7, "VARCHAR", 3000, "3000"},
        {type::sql_server_2012, "varchar", 2048, "2048"}, {type::db2_luw_9_7, "BLOB", 1073741824, "1G"},
    };
    for (const row& r : rows) {
        type_model t(r.kind);
        opf::object* c = t.column(t.table("T"), "C");
        ASSERT_TRUE(t.use(c, t.typeNamed(r.datatype))) << r.datatype;
        ASSERT_TRUE(t.m.set(c, ids::length, opf::long_long_property(r.length)));
        EXPECT_EQ(t.text(c, ids::length), r.shown) << r.kind << " " << r.datatype;
    }
}

TEST(TypeUserProperties, ArrayDimensionsFollowTheirBounds) {
    type_model t(type::postgresql_9_3);
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, t.typeNamed("integer")));
    opf::vector_property one;
    one.push_back(new opf::long_property(3));
    ASSERT_TRUE(t.m.set(c, ids::dimension_values, one));
    EXPECT_EQ(nbx::NBXObject::intProp(c, ids::dimensions), 1);
    ASSERT_TRUE(t.m.set(c, ids::dimensions, opf::long_property(2)));
    EXPECT_EQ(t.text(c, ids::dimensions), "[3][]");
    opf::vector_property three;
    for (const std::int32_t bound : {1, 0, 4}) three.push_back(new opf::long_property(bound));
    ASSERT_TRUE(t.m.set(c, ids::dimension_values, three));
    EXPECT_EQ(nbx::NBXObject::intProp(c, ids::dimensions), 3);
    EXPECT_EQ(t.text(c, ids::dimensions), "[1][][4]");
    ASSERT_TRUE(c->insert_vecprop_element(ids::dimension_values, opf::long_property(5), 3));
    EXPECT_EQ(nbx::NBXObject::intProp(c, ids::dimensions), 4);
    ASSERT_TRUE(c->delete_property(ids::dimensions));
    EXPECT_FALSE(c->has_property(ids::dimension_values));
}

TEST(TypeUserProperties, CharSemanticsOnlyForOracleCharacterTypesAndFalseWhenUnset) {
    struct row {
        std::uint32_t kind;
        const char* datatype;
        bool offered;
    };
    const row rows[] = {{type::oracle_11g, "VARCHAR2", true},
                        {type::oracle_11g, "CHAR", true},
                        {type::oracle_11g, "NUMBER", false},
                        {type::sql_server_2012, "char", false}};
    for (const row& r : rows) {
        type_model t(r.kind);
        opf::object* c = t.column(t.table("T"), "C");
        ASSERT_TRUE(t.use(c, t.typeNamed(r.datatype))) << r.datatype;
        EXPECT_EQ(NBXTypeUserProperties::allowsPropToBeSet(c, ids::char_semantics), r.offered) << r.datatype;
        EXPECT_EQ(c->has_property(ids::char_semantics), r.offered) << r.datatype;
        if (r.offered) {
            EXPECT_FALSE(nbx::NBXObject::boolProp(c, ids::char_semantics, true));
        }
    }
    type_model t(type::oracle_11g);
    opf::object* alias = t.alias("NAME_T", t.typeNamed("VARCHAR2"));
    ASSERT_TRUE(t.m.set(alias, ids::char_semantics, opf::bool_property(true)));
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, alias));
    bool value = false;
    EXPECT_TRUE(NBXTypeUserProperties::charSemantics(c, value));
    EXPECT_TRUE(value);
}

TEST(TypeUserProperties, Db2LobOptionsReadCompactFalseAndLoggedTrue) {
    type_model t(type::db2_luw_9_7);
    opf::object* lob = t.column(t.table("T"), "L");
    ASSERT_TRUE(t.use(lob, t.typeNamed("BLOB")));
    EXPECT_FALSE(nbx::NBXObject::boolProp(lob, ids::compact, true));
    EXPECT_TRUE(nbx::NBXObject::boolProp(lob, ids::logged, false));
    opf::object* text = t.column(t.table("U"), "V");
    ASSERT_TRUE(t.use(text, t.typeNamed("VARCHAR")));
    EXPECT_FALSE(text->has_property(ids::compact));
    EXPECT_TRUE(NBXTypeUserProperties::allowsPropToBeSet(text, ids::for_data));
    EXPECT_FALSE(NBXTypeUserProperties::allowsPropToBeSet(lob, ids::for_data));
}

TEST(TypeUserProperties, ARefIsRecognisedThroughAliasesInAnyCase) {
    type_model t(type::generic_database);
    opf::object* ref = t.userType("ref", 1);
    opf::object* c = t.column(t.table("T"), "C");
    ASSERT_TRUE(t.use(c, t.alias("MY_REF", ref)));
    EXPECT_TRUE(NBXTypeUserProperties::isRef(c));
    opf::object* d = t.column(t.table("U"), "D");
    ASSERT_TRUE(t.use(d, t.userType("REFX", 1)));
    EXPECT_FALSE(NBXTypeUserProperties::isRef(d));
    EXPECT_EQ(NBXTypeUserProperties::refConstraintType(c), -1);
}

TEST(TypeUserProperties, TheSharedDatatypeOfSeveralUsers) {
    type_model t(type::oracle_11g);
    opf::object* a = t.column(t.table("T"), "A");
    opf::object* b = t.column(t.table("U"), "B");
    ASSERT_TRUE(t.use(a, t.typeNamed("DATE")));
    ASSERT_TRUE(t.use(b, t.typeNamed("DATE")));
    EXPECT_EQ(NBXTypeUserProperties::type(std::vector<opf::object*>{a, b}), t.typeNamed("DATE"));
    ASSERT_TRUE(t.use(b, t.typeNamed("NUMBER")));
    EXPECT_EQ(NBXTypeUserProperties::type(std::vector<opf::object*>{a, b}), nullptr);
    EXPECT_EQ(NBXTypeUserProperties::type(std::vector<opf::object*>{}), nullptr);
}

TEST(UserDefinedProperty, GenerateSetsAndRemovesTheGenerationMarks) {
    type_model t(type::oracle_11g);
    opf::object* udp = t.m.create(opf::meta_type::user_defined_property, nullptr, "Owner Note");
    ASSERT_NE(udp, nullptr);
    EXPECT_TRUE(nbx::database_objects::NBXUserDefinedProperty::isUserDefinedProperty(udp));
    opf::vector_property types;
    types.push_back(new opf::uint_property(type::table));
    ASSERT_TRUE(t.m.set(udp, opf::property_id::udp_object_types, types));
    t.m.commit();
    opf::meta_object* table_meta = t.m.model().meta_model().meta_object(type::table);
    ASSERT_NE(table_meta, nullptr);
    opf::meta_property* property = table_meta->property_by_name("Owner Note");
    ASSERT_NE(property, nullptr);
    ASSERT_TRUE(t.m.set(udp, ids::generate, opf::bool_property(true)));
    EXPECT_NE(property->find_attribute(1006), nullptr);
    EXPECT_NE(property->find_attribute(1802), nullptr);
    ASSERT_TRUE(t.m.set(udp, ids::generate, opf::bool_property(false)));
    EXPECT_EQ(property->find_attribute(1006), nullptr);
    EXPECT_EQ(property->find_attribute(1802), nullptr);
}

}  // namespace
