#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "meta/attribute_catalogue.h"
#include "nbx/meta_attribute_ids.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace {

using nbx::attribute_default;

// Rows of the attribute catalogue as the framework registered them.
struct registered_row {
    std::uint32_t id;
    const char* name;
    attribute_default default_value;
    bool inherited;
};

void expect_default(const opf::meta_attribute& a, attribute_default expected) {
    const opf::abstract_property* value = a.default_value();
    switch (expected) {
    case attribute_default::none: EXPECT_EQ(value, nullptr) << a.id(); return;
    case attribute_default::yes: {
        auto* b = dynamic_cast<const opf::bool_property*>(value);
        ASSERT_NE(b, nullptr) << a.id();
        EXPECT_TRUE(b->value()) << a.id();
        return;
    }
    case attribute_default::zero_unsigned: {
        auto* u = dynamic_cast<const opf::uint_property*>(value);
        ASSERT_NE(u, nullptr) << a.id();
        EXPECT_EQ(u->value(), 0u) << a.id();
        return;
    }
    case attribute_default::zero_short: {
        auto* s = dynamic_cast<const opf::short_property*>(value);
        ASSERT_NE(s, nullptr) << a.id();
        EXPECT_EQ(s->value(), 0) << a.id();
        return;
    }
    }
}

TEST(AttributeCatalogue, SpotRowsAsRegistered) {
    const registered_row rows[] = {
        {1001, "Modeling Concept", attribute_default::yes, true},
        {1006, "Database Object", attribute_default::yes, true},
        {1007, "Exception Array", attribute_default::yes, true},
        {1011, "Generate Create of Type", attribute_default::zero_unsigned, true},
        {1013, "Type of Schema Gen Option Set", attribute_default::zero_unsigned, true},
        {1052, "Generate Sort Order", attribute_default::zero_short, true},
        {1014, "Does not Exist In Database", attribute_default::yes, false},
        {1031, "Does not Exist In Oracle", attribute_default::yes, false},
        {1020, "Template Explorer Object", attribute_default::yes, false},
        {1022, "Object/Property Not Searchable", attribute_default::yes, true},
        {1025, "Sort Priority", attribute_default::none, false},
        {1027, "Object or Property Is Graphics Related", attribute_default::none, true},
        {1028, "Object or Property Is Template Related", attribute_default::none, false},
        {1035, "Skip in Model Browser", attribute_default::none, true},
        {1140, "Does not Reverse Engineer from any Database", attribute_default::yes, false},
        {1500, "---First Database", attribute_default::yes, true},
        {1501, "Oracle 8i", attribute_default::yes, true},
        {1603, "MySQL 5.5", attribute_default::yes, true},
        {1803, "SQL Server CE30", attribute_default::yes, true},
        {2400, "c-treeACE 10", attribute_default::yes, true},
        {11000, "---Last Database", attribute_default::yes, true},
        {11001, "Oracle Name", attribute_default::yes, false},
        {11009, "DB2 zOS Name", attribute_default::yes, true},
        {11012, "Logical Definition", attribute_default::yes, true},
        {11014, "ctree Name", attribute_default::yes, false},
        {1044, "Reference Prop Object Type", attribute_default::yes, true},
        {1045, "Calculated", attribute_default::yes, true},
    };
    opf::framework& fw = nbx_test::domain_framework();
    for (const registered_row& row : rows) {
        const opf::meta_attribute* a = fw.meta_attribute(row.id);
        ASSERT_NE(a, nullptr) << row.id;
        EXPECT_EQ(a->name(), row.name);
        EXPECT_EQ(a->is_inherited(), row.inherited) << row.id;
        expect_default(*a, row.default_value);
    }
}

TEST(AttributeCatalogue, Has129DistinctDomainAttributesOf122WithDefault) {
    const auto rows = nbx::domainMetaAttributes();
    ASSERT_EQ(rows.size(), 129u);
    std::set<std::uint32_t> ids;
    std::vector<std::uint32_t> without_default;
    for (const nbx::meta_attribute_row& row : rows) {
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        EXPECT_GE(row.id, 1001u);
        EXPECT_LE(row.id, 11014u);
        if (row.default_value == attribute_default::none) without_default.push_back(row.id);
    }
    EXPECT_EQ(without_default, (std::vector<std::uint32_t>{1025, 1027, 1028, 1033, 1038, 1034, 1035}));
    // Registered in the catalogue's order, not by id.
    EXPECT_EQ(rows[11].id, nbx::meta_attr::generate_sort_order);
    EXPECT_EQ(rows.back().id, nbx::meta_attr::calculated);
}

TEST(AttributeCatalogue, GapsInTheRangesAreNotRegistered) {
    opf::framework& fw = nbx_test::domain_framework();
    for (std::uint32_t id : {18u, 1008u, 1029u, 1030u, 11006u}) EXPECT_EQ(fw.meta_attribute(id), nullptr) << id;
}

TEST(AttributeCatalogue, FrameworkAttributesAreInheritedAsTheCatalogueSays) {
    const std::pair<std::uint32_t, bool> rows[] = {
        {0, true},  {1, true},   {2, true},   {3, true},   {4, true},   {5, true},  {6, true},
        {7, true},  {8, true},   {9, true},   {10, true},  {11, false}, {12, true}, {13, true},
        {14, true}, {15, false}, {16, false}, {17, false}, {19, true},
    };
    opf::framework& fw = nbx_test::domain_framework();
    for (const auto& [id, inherited] : rows) {
        ASSERT_NE(fw.meta_attribute(id), nullptr) << id;
        EXPECT_EQ(fw.meta_attribute(id)->is_inherited(), inherited) << id;
    }
}

// How elements read the domain's attributes: inherited ones through the
// bases, the others only from the element itself; the registered default is
// what a reset stores, never what a lookup answers.
struct AttributeReading : ::testing::Test {
    void SetUp() override {
        nbx_test::domain_framework();
        base = scratch.add_meta_object(9001, "Base", "", "");
        derived = scratch.add_meta_object(9002, "Derived", "", "");
        derived->add_base(base);
    }
    opf::meta_model scratch{7, "Scratch", ""};
    opf::meta_object* base = nullptr;
    opf::meta_object* derived = nullptr;
};

TEST_F(AttributeReading, InheritedFlagDecidesWhetherTheBaseAnswers) {
    namespace attr = nbx::meta_attr;
    const std::pair<std::uint32_t, bool> cases[] = {
        {attr::database_object, true},  {attr::does_not_exist_in_oracle, false},
        {attr::db2_zos_name, true},     {attr::oracle_name, false},
        {attr::mysql_name, false},      {attr::logical_name, false},
        {attr::ctree_name, false},      {attr::logical_definition, true},
        {attr::db2_definition, true},   {attr::db2_zos_definition, true},
        {attr::pgsql_definition, true}, {attr::sort_priority, false},
    };
    for (const auto& [id, inherited] : cases) {
        base->set_attribute(id, opf::bool_property(true));
        EXPECT_EQ(derived->attribute_value(id) != nullptr, inherited) << id;
        EXPECT_NE(base->attribute_value(id), nullptr) << id;
    }
}

TEST_F(AttributeReading, ResetStoresTheRegisteredDefaultButLookupNeverAnswersIt) {
    EXPECT_EQ(derived->attribute_value(nbx::meta_attr::model_explorer_object), nullptr);
    derived->reset_attribute(nbx::meta_attr::model_explorer_object);
    const auto value = derived->attribute_value(nbx::meta_attr::model_explorer_object);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(dynamic_cast<const opf::bool_property&>(*value).value());
    derived->reset_attribute(nbx::meta_attr::sort_priority);  // no default: nothing stored
    EXPECT_EQ(derived->own_attribute(nbx::meta_attr::sort_priority), nullptr);
}

}  // namespace
