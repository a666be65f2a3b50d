// Name scopes, default unique-name records and the per-kind names of meta
// types and properties.

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_model.h"

namespace nbx {
namespace {

using G = NBXDatabase::GLOBAL_UNIQUENESS;

TEST(NameScope, KindIndependentAnswersComeFirst) {
    for (std::uint32_t kind : {62u, 166u, 361u, 351u, 34u}) {
        for (std::uint32_t type : {6u, 7u, 8u, 9u, 14u, 17u, 18u, 55u, 63u})
            EXPECT_EQ(NBXDatabase::objectTypeNameIsGloballyUnique(kind, type), G::NotOffered) << kind << "/" << type;
        EXPECT_EQ(NBXDatabase::objectTypeNameIsGloballyUnique(kind, 13), G::GlobalDefault) << kind;
    }
    struct row {
        std::uint32_t kind, type;
        G scope;
    };
    const row rows[] = {{62, 65, G::GlobalDefault},  {62, 37, G::NotOffered},     {62, 120, G::OfferedOff},
                        {62, 400, G::OfferedOff},    {166, 12, G::GlobalDefault}, {166, 11, G::OfferedOff},
                        {361, 11, G::GlobalDefault}, {361, 65, G::GlobalDefault}, {361, 12, G::OfferedOff},
                        {168, 12, G::OfferedOff},    {168, 11, G::OfferedOff}};
    for (const row& r : rows)
        EXPECT_EQ(NBXDatabase::objectTypeNameIsGloballyUnique(r.kind, r.type), r.scope) << r.kind << "/" << r.type;
}

const NBXUniqueNameOption* find(const std::vector<NBXUniqueNameOption>& records, std::uint32_t type) {
    for (const NBXUniqueNameOption& r : records)
        if (r.objectType == type) return &r;
    return nullptr;
}

TEST(UniqueNameDefaults, CommonRecordsThenFamilyRecords) {
    std::vector<NBXUniqueNameOption> records(3);  // emptied first
    EXPECT_EQ(NBXDatabase::defaultUniqueNameOptions(168, records), 15u);
    ASSERT_EQ(records.size(), 15u);
    EXPECT_EQ(records.front().objectType, meta_type::column);
    EXPECT_TRUE(records.front().optionFixed && records.front().schemaFixed && !records.front().lengthFixed);
    EXPECT_EQ(records.back().objectType, meta_type::column_check_constraint);
    for (const NBXUniqueNameOption& r : records) {
        EXPECT_EQ(r.maxLength, 256);
        EXPECT_EQ(r.global, r.objectType == meta_type::trigger) << r.objectType;
    }
    EXPECT_TRUE(find(records, meta_type::trigger)->perSchema);

    EXPECT_EQ(NBXDatabase::defaultUniqueNameOptions(166, records), 15u);
    EXPECT_TRUE(find(records, meta_type::relation)->global);
    EXPECT_TRUE(find(records, meta_type::relation)->perSchema);
    EXPECT_TRUE(find(records, meta_type::trigger)->global);

    EXPECT_EQ(NBXDatabase::defaultUniqueNameOptions(62, records), 24u);
    for (const NBXUniqueNameOption& r : records) EXPECT_FALSE(r.global) << r.objectType;
    EXPECT_EQ(records[15].objectType, meta_type::tablespace);
    EXPECT_EQ(records.back().objectType, meta_type::not_null_constraint);
    EXPECT_EQ(records.back().maxLength, 128);

    EXPECT_EQ(NBXDatabase::defaultUniqueNameOptions(361, records), 18u);
    EXPECT_EQ(find(records, meta_type::function)->option, NBXUniqueNameOption::Allow);
    EXPECT_EQ(records[15].objectType, meta_type::pgsql_rule);
    EXPECT_FALSE(find(records, meta_type::index)->global);

    for (std::uint32_t kind : {337u, 321u, 34u}) {
        NBXDatabase::defaultUniqueNameOptions(kind, records);
        EXPECT_EQ(records.front().maxLength, NBXDatabase::maximumNameLength(kind, 0)) << kind;
    }
    EXPECT_EQ(records.front().maxLength, 255);

    // PostgreSQL's own records name no more characters than the server keeps.
    NBXDatabase::defaultUniqueNameOptions(361, records);
    for (const NBXUniqueNameOption& r : records) EXPECT_EQ(r.maxLength, 63) << r.objectType;

    std::vector<NBXUniqueNameOption> none;
    EXPECT_EQ(NBXDatabasePSQL::defaultUniqueNameOptions(361, none), 3u);
}

TEST(MetaNames, NameAttributesPerKind) {
    struct row {
        std::uint32_t kind, name, definition;
    };
    const row rows[] = {{62, 11001, 0},      {166, 11002, 0}, {168, 11002, 0},     {351, 11004, 0},
                        {254, 11004, 0},     {215, 11004, 0}, {212, 11005, 11008}, {229, 11009, 11010},
                        {361, 11007, 11011}, {322, 11013, 0}, {337, 11014, 0},     {34, 0, 0}};
    for (const row& r : rows) {
        EXPECT_EQ(NBXDatabase::dbmsNameAttribute(r.kind), r.name) << r.kind;
        EXPECT_EQ(NBXDatabase::dbmsDefinitionAttribute(r.kind), r.definition) << r.kind;
    }
}

// A meta type of its own so that the shared meta model's types stay untouched.
class MetaNamesOnAType : public ::testing::Test {
protected:
    static constexpr std::uint32_t test_type = 64990;
    void SetUp() override {
        nbx_test::domain_framework();
        opf::meta_model& model = opf::framework::instance().meta_model();
        type_ = model.meta_object(test_type);
        if (!type_) {
            type_ = model.add_meta_object(test_type, "Catalog Name Test", "plain definition", "");
            type_->set_attribute(meta_attr::mysql_name, opf::string_property(std::string("Database")));
            type_->set_attribute(meta_attr::sql_server_name, opf::string_property(std::string("Login")));
            type_->set_attribute(meta_attr::pgsql_definition, opf::string_property(std::string("pg definition")));
            opf::meta_property* a = type_->add_property(64991, "First", 0, "");
            a->set_attribute(meta_attr::mysql_name, opf::string_property(std::string("Engine")));
            opf::meta_property* b = type_->add_property(64992, "Second", 0, "");
            b->set_attribute(meta_attr::mysql_name, opf::string_property(std::string("Engine")));
        }
    }
    opf::meta_object* type_ = nullptr;
};

TEST_F(MetaNamesOnAType, KindNamesFallBackToTheOwnName) {
    EXPECT_EQ(NBXDatabase::metaName(166, *type_), "Database");
    EXPECT_EQ(NBXDatabase::metaName(168, *type_), "Database");
    EXPECT_EQ(NBXDatabase::metaName(214, *type_), "Login");
    EXPECT_EQ(NBXDatabase::metaName(62, *type_), "Catalog Name Test");
    EXPECT_EQ(NBXDatabase::metaName(34, *type_), "Catalog Name Test");
    EXPECT_EQ(NBXDatabase::metaDefinition(361, *type_), "pg definition");
    EXPECT_EQ(NBXDatabase::metaDefinition(166, *type_), "plain definition");
    EXPECT_EQ(NBXDatabase::displayName(166, *type_->property(64991)), "Engine");
    EXPECT_EQ(NBXDatabase::displayName(62, *type_->property(64991)), "First");
}

TEST_F(MetaNamesOnAType, PropertyByKindNameOnlyWhereTheKindHasNames) {
    EXPECT_EQ(NBXDatabase::metaPropertyByName(62, *type_, "First"), type_->property(64991));
    EXPECT_EQ(NBXDatabase::metaPropertyByName(166, *type_, "Engine"), type_->property(64991));  // the first in order
    EXPECT_EQ(NBXDatabase::metaPropertyByName(62, *type_, "Engine"), nullptr);
    EXPECT_EQ(NBXDatabase::metaPropertyByName(34, *type_, "Engine"), nullptr);
    EXPECT_EQ(NBXDatabase::metaPropertyByName(166, *type_, "engine"), nullptr);  // exact match
}

TEST(MetaNames, SqlServerSpecialNames) {
    nbx_test::domain_framework();
    EXPECT_EQ(NBXDatabase::specialDisplayName(351, meta_type::default_template), "Default");
    EXPECT_EQ(NBXDatabase::specialDisplayName(254, meta_type::column_check_constraint_template), "Rule");
    EXPECT_EQ(NBXDatabase::specialDisplayName(351, meta_type::schema), NBXDatabase::schemaName(351));
    EXPECT_FALSE(NBXDatabase::schemaName(351).empty());
    EXPECT_EQ(NBXDatabase::specialDisplayName(62, meta_type::default_template), "");
    EXPECT_EQ(NBXDatabase::specialDisplayName(351, meta_type::table), "");
}

}  // namespace
}  // namespace nbx
