// Synonyms find the object they name and keep reference, text, public and
// schema exclusive; subtype categories make their parent relation, go when
// their last subtype relation goes, and leave identifying relations behind
// when a logical model becomes physical; the table rules take away DB2
// dimensions, key sequences and MySQL partition expressions that stop applying.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "hooks/database_objects/subcat_type.h"
#include "hooks/database_objects/synonym.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXObject;
using nbx::database_objects::NBXSubcatType;
using nbx::database_objects::NBXSynonym;

constexpr std::uint32_t oracle_11g = 62;
constexpr std::uint32_t sql_server_2012 = 306;
constexpr std::uint32_t db2_luw_97 = 252;
constexpr std::uint32_t logical = 321;

constexpr std::uint32_t schema_ref = 54;
constexpr std::uint32_t referenced_object = 135;
constexpr std::uint32_t referenced_object_text = 555;
constexpr std::uint32_t is_public = 554;

struct synonym_model : nbx_test::kind_model {
    explicit synonym_model(std::uint32_t kind) : kind_model(kind) {
        app = m.create(type::schema, nullptr, "App");
        other = m.create(type::schema, nullptr, "Other");
        synonym = m.create(type::synonym, nullptr, "SYN");
    }
    opf::object* table(const char* name, opf::object* schema) {
        opf::object* t = m.create(type::table, nullptr, name);
        if (schema != nullptr) m.set(t, schema_ref, opf::reference_property(schema));
        return t;
    }
    opf::object* app = nullptr;
    opf::object* other = nullptr;
    opf::object* synonym = nullptr;
};

TEST(Synonym, RefObjectMatchesNamesIgnoringCaseAndNeedsOneMatch) {
    synonym_model s(oracle_11g);
    opf::object* orders = s.table("Orders", s.app);
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "APP", "ORDERS"), orders);
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "", "orders"), orders);
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "Other", "Orders"), nullptr);
    s.table("Orders", s.other);
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "", "Orders"), nullptr) << "two tables of the name";
    opf::object* view = s.m.create(type::view, nullptr, "Orders");
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "", "Orders"), view) << "the search goes on to views";
    EXPECT_EQ(NBXSynonym::refObject(s.synonym, "", "SYN"), nullptr) << "never the synonym itself";
}

TEST(Synonym, CandidatesPerFamily) {
    synonym_model db2(db2_luw_97);
    opf::object* proc = db2.m.create(type::procedure, nullptr, "P");
    EXPECT_EQ(NBXSynonym::refObject(db2.synonym, "", "P"), nullptr);
    std::vector<opf::object*> all;
    NBXSynonym::allPossibleRefObjects(db2.synonym, all);
    for (const opf::object* o : all) {
        EXPECT_NE(o, proc);
        EXPECT_NE(o, db2.synonym);
        EXPECT_NE(o->type(), type::type);
    }
    synonym_model oracle(oracle_11g);
    opf::object* t = oracle.table("T", nullptr);
    opf::object* second = oracle.m.create(type::synonym, nullptr, "OTHER_SYN");
    std::vector<opf::object*> listed;
    NBXSynonym::allPossibleRefObjects(oracle.synonym, listed);
    EXPECT_NE(std::find(listed.begin(), listed.end(), t), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), second), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), oracle.synonym), listed.end());
    for (const opf::object* o : listed) EXPECT_FALSE(NBXObject::boolProp(o, 471, false)) << "no built-in type";
}

TEST(Synonym, ReferenceAndTextPublicAndSchemaAreExclusive) {
    synonym_model s(oracle_11g);
    opf::object* t = s.table("T", s.app);
    ASSERT_TRUE(s.m.set(s.synonym, referenced_object_text, opf::string_property("X.Y")));
    ASSERT_TRUE(s.m.set(s.synonym, referenced_object, opf::reference_property(t)));
    EXPECT_FALSE(s.synonym->has_local_property(referenced_object_text));
    std::string shown;
    ASSERT_TRUE(s.synonym->get_property_as_string(referenced_object, shown));
    EXPECT_EQ(shown, NBXObject::metaName(t) + ": " + NBXObject::qualifiedDbName(t));
    ASSERT_TRUE(s.m.set(s.synonym, referenced_object_text, opf::string_property("X.Y")));
    EXPECT_FALSE(s.synonym->has_local_property(referenced_object));

    ASSERT_TRUE(s.m.set(s.synonym, schema_ref, opf::reference_property(s.app)));
    ASSERT_TRUE(s.m.set(s.synonym, is_public, opf::bool_property(true)));
    EXPECT_FALSE(s.synonym->has_local_property(schema_ref));
    ASSERT_TRUE(s.m.set(s.synonym, schema_ref, opf::reference_property(s.app)));
    EXPECT_FALSE(s.synonym->has_local_property(is_public));

    synonym_model sqlserver(sql_server_2012);
    ASSERT_TRUE(sqlserver.m.set(sqlserver.synonym, is_public, opf::bool_property(true)));
    ASSERT_TRUE(sqlserver.m.set(sqlserver.synonym, schema_ref, opf::reference_property(sqlserver.app)));
    EXPECT_TRUE(sqlserver.synonym->has_local_property(is_public));
}

TEST(Synonym, CompletenessNeedsAReference) {
    synonym_model s(oracle_11g);
    std::string reasons = "before";
    EXPECT_FALSE(NBXObject::isComplete(s.synonym, &reasons, false));
    EXPECT_EQ(reasons, "before\n" + NBXObject::metaName(s.synonym) + " SYN has no reference object defined.");
    ASSERT_TRUE(s.m.set(s.synonym, referenced_object_text, opf::string_property("X.Y")));
    EXPECT_TRUE(NBXObject::isComplete(s.synonym, nullptr, false));
}

TEST(SubcatType, ACategoryMakesItsParentRelationAndDefaultsToNoTransform) {
    nbx_test::kind_model k(logical);
    opf::object* super = k.m.create(type::table, nullptr, "Party");
    opf::object* category = k.m.create(type::category, super, "C");
    ASSERT_NE(category, nullptr);
    opf::object* parent_relation = category->child_at(type::subcat_parent_relation, 0);
    ASSERT_NE(parent_relation, nullptr);
    EXPECT_EQ(NBXObject::referenceProp(parent_relation, 57), super);
    EXPECT_EQ(NBXObject::shortProp(category, 1259, 9), 0);
    EXPECT_EQ(NBXSubcatType::parentTable(category), super);
    EXPECT_TRUE(NBXSubcatType::isSubcatType(category));
}

TEST(SubcatType, LeavingALogicalDesignTurnsSubtypeRelationsIdentifying) {
    nbx_test::kind_model k(logical);
    opf::object* super = k.m.create(type::table, nullptr, "Party");
    opf::object* sub = k.m.create(type::table, nullptr, "Person");
    opf::object* category = k.m.create(type::category, super, "C");
    opf::object* relation = k.m.create(type::relation, sub, "R");
    ASSERT_TRUE(k.m.set(relation, 1254, opf::short_property(6)));
    ASSERT_TRUE(k.m.set(relation, 57, opf::reference_property(category)));
    if (opf::vector_prop_size(category, 100) == 0) {
        ASSERT_TRUE(category->append_vecprop_element(100, opf::reference_property(relation)));
    }
    k.m.commit();
    EXPECT_TRUE(NBXSubcatType::onDatabaseChangedPass2(category, oracle_11g, oracle_11g)) << "physical to physical";
    EXPECT_EQ(NBXObject::referenceProp(relation, 57), category);
    k.m.begin();
    ASSERT_TRUE(NBXSubcatType::onDatabaseChangedPass2(category, oracle_11g, logical));
    k.m.commit();
    EXPECT_EQ(NBXObject::referenceProp(relation, 57), super);
    EXPECT_EQ(NBXObject::shortProp(relation, 1254, 0), 2);
    EXPECT_NE(category->state(), opf::state_normal) << "the emptied category goes";
}

TEST(TableRules, DB2OrganizationTakesAwayDimensionsAndKeySequences) {
    nbx_test::kind_model k(db2_luw_97);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    ASSERT_TRUE(k.m.set(table, 371, opf::short_property(5)));
    opf::object* dimension = k.m.create(type::dimension, table, "D");
    ASSERT_NE(dimension, nullptr);
    ASSERT_TRUE(k.m.set(table, 371, opf::short_property(6)));
    EXPECT_NE(dimension->state(), opf::state_normal);
    opf::object* key_sequence = k.m.create(type::key_sequence, table, "K");
    ASSERT_NE(key_sequence, nullptr);
    ASSERT_TRUE(k.m.set(table, 371, opf::short_property(1)));
    EXPECT_NE(key_sequence->state(), opf::state_normal);
}

TEST(TableRules, AMySQLPartitionKeyColumnTakesAwayThePartitionExpression) {
    nbx_test::kind_model k(196);
    opf::object* table = k.m.create(type::table, nullptr, "T");
    opf::object* column = k.m.create(type::column, table, "C");
    opf::object* expression = k.m.create(type::table_partition_expression, table, "E");
    ASSERT_NE(expression, nullptr);
    ASSERT_TRUE(k.m.set(table, 385, opf::reference_property(column)));
    EXPECT_NE(expression->state(), opf::state_normal);
}

}  // namespace
