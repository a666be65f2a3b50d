// MySQL character sets fill themselves in when named, once; character set
// users show the character set and collation of the nearest owner holding
// them; engine users show the engine of their table or model.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/database_objects/mysql_char_set.h"
#include "hooks/database_objects/mysql_char_set_table.h"
#include "hooks/database_objects/mysql_engine_user.h"
#include "kind_model.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace {

namespace type = nbx::meta_type;
using nbx::NBXObject;

constexpr std::uint32_t mysql_char_set_test_mysql_57 = 196;
constexpr std::uint32_t mysql_char_set_test_oracle_11g = 62;
constexpr std::uint32_t mysql_char_set_test_definition = 2;
constexpr std::uint32_t default_collation = 618;
constexpr std::uint32_t char_set = 620;
constexpr std::uint32_t collation = 621;
constexpr std::uint32_t engine = 597;
constexpr std::uint32_t schema_ref = 54;

std::vector<std::string> collationNames(const opf::object* cs) {
    std::vector<opf::object*> children;
    cs->children(children);
    std::vector<std::string> names;
    for (const opf::object* c : children) {
        if (c->type() == type::collation) names.push_back(opf::object_name(c));
    }
    return names;
}

std::string referencedName(const opf::object* o, std::uint32_t id) {
    const opf::object* target = NBXObject::referenceProp(o, id);
    return target != nullptr ? opf::object_name(target) : "<none>";
}

TEST(MySQLCharSet, NamingFillsInTheRowOnceAndExactly) {
    struct row {
        const char* name;
        std::size_t collations;
        const char* default_collation;
        const char* definition;
    };
    for (const row& r : {row{"utf8", 20, "utf8_general_ci", "UTF-8 Unicode"},
                         row{"latin1", 8, "latin1_swedish_ci", "cp1252 West European"},
                         row{"binary", 1, "binary", "Binary pseudo charset"}, row{"UTF8", 0, "<none>", "<none>"}}) {
        nbx_test::kind_model k(mysql_char_set_test_mysql_57);
        opf::object* cs = k.m.create(type::character_set, nullptr, "");
        ASSERT_TRUE(k.m.set(cs, opf::property_id::name, opf::string_property(r.name)));
        EXPECT_EQ(collationNames(cs).size(), r.collations) << r.name;
        EXPECT_EQ(referencedName(cs, default_collation), r.default_collation) << r.name;
        std::string text = "<none>";
        (void)nbx::getStringProperty(cs, mysql_char_set_test_definition, text);
        EXPECT_EQ(text, r.definition) << r.name;
    }
}

TEST(MySQLCharSet, NamingAgainAddsNoCollationTwiceAndRenamingAddsTheNewOnes) {
    nbx_test::kind_model k(mysql_char_set_test_mysql_57);
    opf::object* cs = k.m.create(type::character_set, nullptr, "latin1");
    ASSERT_EQ(collationNames(cs).size(), 8u);
    ASSERT_TRUE(k.m.set(cs, opf::property_id::name, opf::string_property("latin1")));
    EXPECT_EQ(collationNames(cs).size(), 8u) << "the same name again";
    ASSERT_TRUE(k.m.set(cs, opf::property_id::name, opf::string_property("latin2")));
    EXPECT_EQ(collationNames(cs).size(), 13u);
    EXPECT_EQ(referencedName(cs, default_collation), "latin2_general_ci");
    ASSERT_TRUE(k.m.set(cs, opf::property_id::name, opf::string_property("latin1")));
    EXPECT_EQ(collationNames(cs).size(), 13u);
    EXPECT_EQ(referencedName(cs, default_collation), "latin1_swedish_ci");
}

TEST(MySQLCharSet, TheTableHoldsThirtySixRows) {
    std::size_t count = 0;
    const auto* rows = nbx::database_objects::mysql_char_sets::rows(count);
    ASSERT_EQ(count, 36u);
    for (std::size_t i = 0; i < count; ++i) {
        bool has_default = false;
        for (std::size_t c = 0; c < rows[i].collation_count; ++c)
            has_default = has_default || rows[i].collations[c] == rows[i].default_collation;
        EXPECT_TRUE(has_default) << rows[i].name;
    }
}

struct mysql_tables : nbx_test::kind_model {
    mysql_tables() : kind_model(mysql_char_set_test_mysql_57) {
        latin1 = opf::child_by_name(m.root(), "latin1", type::character_set);
        utf8 = opf::child_by_name(m.root(), "utf8", type::character_set);
        if (utf8 == nullptr) utf8 = m.create(type::character_set, nullptr, "utf8");
        schema = m.create(type::schema, nullptr, "S");
        table = m.create(type::table, nullptr, "T");
        m.set(table, schema_ref, opf::reference_property(schema));
        text_column = m.create(type::column, table, "C");
        setType(text_column, "VARCHAR");
        number_column = m.create(type::column, table, "N");
        setType(number_column, "INT");
    }
    opf::object* collationOf(opf::object* cs, const char* name) {
        return opf::child_by_name(cs, name, type::collation);
    }

    opf::object* latin1 = nullptr;
    opf::object* utf8 = nullptr;
    opf::object* schema = nullptr;
    opf::object* table = nullptr;
    opf::object* text_column = nullptr;
    opf::object* number_column = nullptr;
};

TEST(MySQLCharSetUser, ColumnsShowTheNearestCharacterSetAndItsDefaultCollation) {
    mysql_tables t;
    ASSERT_NE(t.latin1, nullptr);
    ASSERT_TRUE(t.m.set(t.m.root(), collation, opf::reference_property(t.collationOf(t.latin1, "latin1_bin"))));
    ASSERT_TRUE(t.m.set(t.schema, char_set, opf::reference_property(t.utf8)));
    EXPECT_EQ(referencedName(t.text_column, char_set), "utf8");
    EXPECT_EQ(referencedName(t.text_column, collation), "utf8_general_ci") << "the schema's set outranks the model";
    EXPECT_EQ(referencedName(t.number_column, char_set), "<none>");
    EXPECT_EQ(referencedName(t.number_column, collation), "<none>");

    ASSERT_TRUE(t.m.set(t.table, collation, opf::reference_property(t.collationOf(t.utf8, "utf8_bin"))));
    EXPECT_EQ(referencedName(t.text_column, collation), "utf8_bin") << "the table ranks before the schema";
}

TEST(MySQLCharSetUser, ChangingTheCharacterSetTakesAwayAForeignCollationInMySQLOnly) {
    mysql_tables t;
    ASSERT_TRUE(t.m.set(t.table, char_set, opf::reference_property(t.latin1)));
    ASSERT_TRUE(t.m.set(t.table, collation, opf::reference_property(t.collationOf(t.latin1, "latin1_bin"))));
    ASSERT_TRUE(t.m.set(t.table, char_set, opf::reference_property(t.utf8)));
    EXPECT_FALSE(t.table->has_local_property(collation));

    nbx_test::kind_model oracle(mysql_char_set_test_oracle_11g);
    opf::object* cs1 = oracle.m.create(type::character_set, nullptr, "latin1");
    opf::object* cs2 = oracle.m.create(type::character_set, nullptr, "utf8");
    opf::object* table = oracle.m.create(type::table, nullptr, "T");
    ASSERT_TRUE(oracle.m.set(table, char_set, opf::reference_property(cs1)));
    ASSERT_TRUE(oracle.m.set(table, collation,
                             opf::reference_property(opf::child_by_name(cs1, "latin1_bin", type::collation))));
    ASSERT_TRUE(oracle.m.set(table, char_set, opf::reference_property(cs2)));
    EXPECT_TRUE(table->has_local_property(collation)) << "the rule applies in MySQL models only";
}

TEST(MySQLCharSetUser, AModelWideValueReachesTheFirstSchemaWithoutItsOwn) {
    mysql_tables t;
    opf::object* second = t.m.create(type::schema, nullptr, "S2");
    ASSERT_TRUE(t.m.set(t.m.root(), char_set, opf::reference_property(t.utf8)));
    EXPECT_EQ(referencedName(t.schema, char_set), "utf8");
    EXPECT_EQ(referencedName(second, char_set), "utf8");
}

TEST(MySQLEngineUser, EnginesComeFromTheTableOrTheModel) {
    mysql_tables t;
    ASSERT_TRUE(nbx::database_objects::NBXMySQLEngineUser::setEngine(
        t.m.root(), nbx::database_objects::NBXMySQLEngineUser::InnoDB));
    EXPECT_EQ(nbx::database_objects::NBXMySQLEngineUser::engine(t.table),
              nbx::database_objects::NBXMySQLEngineUser::InnoDB);
    opf::object* tablespace = t.m.create(type::tablespace, nullptr, "TS");
    EXPECT_EQ(nbx::database_objects::NBXMySQLEngineUser::engine(tablespace),
              nbx::database_objects::NBXMySQLEngineUser::NDB);
    ASSERT_TRUE(t.m.set(t.table, engine, opf::int_property(nbx::database_objects::NBXMySQLEngineUser::MEMORY)));
    opf::object* partition = t.m.create(type::partition, t.table, "P");
    ASSERT_NE(partition, nullptr);
    EXPECT_EQ(nbx::database_objects::NBXMySQLEngineUser::engine(partition),
              nbx::database_objects::NBXMySQLEngineUser::MEMORY);
}

}  // namespace
