// The catalog's identity answers of a kind (name, version attribute, default
// type name, datatype catalog, predecessor) come from the defaults the
// version types declare; the kind table states the same things once more,
// and the two must agree for every kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalog/kind_table.h"
#include "domain_framework.h"
#include "nbx/database.h"
#include "nbx/domain_values.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

constexpr std::uint32_t name_property = 1;
constexpr std::uint32_t datatype_catalog_property = 118;
constexpr std::uint32_t version_attribute_property = 112;
constexpr std::uint32_t default_type_name_property = 230;
constexpr std::uint32_t default_value_attribute = 7;

opf::meta_object* version_type(std::uint32_t kind) { return opf::framework::instance().meta_model().meta_object(kind); }

// The default the version type answers for a property, its own or its base's.
const opf::abstract_property* default_of(std::uint32_t kind, std::uint32_t property) {
    const opf::meta_property* meta = version_type(kind)->property(property);
    return meta ? meta->find_attribute(default_value_attribute) : nullptr;
}

std::string text_default(std::uint32_t kind, std::uint32_t property) {
    const std::string* text = opf::value_ref(default_of(kind, property)).as<std::string>();
    return text ? *text : std::string("<none>");
}

// What the kind table says a kind's display name is: its own, else its base's.
std::string table_display_name(const catalog::kind_row& row) {
    for (const catalog::kind_row* r = &row; r; r = catalog::findKind(r->base))
        if (!r->display_name.empty()) return std::string(r->display_name);
    return {};
}

std::uint32_t table_version_attribute(const catalog::kind_row& row) {
    for (const catalog::kind_row* r = &row; r; r = catalog::findKind(r->base))
        if (r->version_attribute != 0) return r->version_attribute;
    return 0;
}

// The predecessor of a version type: the first of its bases, in the order
// added, that is a database kind; 34 Generic Database for a family's first.
std::uint32_t predecessor_of(std::uint32_t kind) {
    for (const opf::meta_object* base : version_type(kind)->bases())
        if (NBXDatabase::isDatabaseObject(base->id())) return base->id();
    return version_type(kind)->bases().empty() ? 0 : version_type(kind)->bases().front()->id();
}

TEST(VersionDefaults, KindTableAgreesWithTheVersionTypesForEveryKind) {
    nbx_test::domain_framework();
    for (const catalog::kind_row& row : catalog::kindRows()) {
        ASSERT_NE(version_type(row.kind), nullptr) << row.kind;
        EXPECT_EQ(version_type(row.kind)->name(), row.class_name) << row.kind;
        EXPECT_EQ(predecessor_of(row.kind), row.base) << row.kind;
        EXPECT_EQ(text_default(row.kind, name_property), table_display_name(row)) << row.kind;
        const std::int32_t* attribute =
            opf::value_ref(default_of(row.kind, version_attribute_property)).as<std::int32_t>();
        ASSERT_NE(attribute, nullptr) << row.kind;
        EXPECT_EQ(static_cast<std::uint32_t>(*attribute), table_version_attribute(row)) << row.kind;
        EXPECT_EQ(text_default(row.kind, default_type_name_property),
                  catalog::familyRow(row.kind_family).default_type_name)
            << row.kind;
        EXPECT_NE(dynamic_cast<const opf::vector_property*>(default_of(row.kind, datatype_catalog_property)), nullptr)
            << row.kind;
    }
}

TEST(VersionDefaults, CatalogAnswersAreTheVersionTypesDefaults) {
    nbx_test::domain_framework();
    for (const catalog::kind_row& row : catalog::kindRows()) {
        EXPECT_EQ(NBXDatabase::databaseName(row.kind), text_default(row.kind, name_property)) << row.kind;
        EXPECT_EQ(NBXDatabase::defaultTypeName(row.kind), text_default(row.kind, default_type_name_property))
            << row.kind;
        const opf::vector_property catalog = NBXDatabase::databaseDatatypes(row.kind);
        const auto* declared =
            dynamic_cast<const opf::vector_property*>(default_of(row.kind, datatype_catalog_property));
        ASSERT_NE(declared, nullptr) << row.kind;
        std::string answered, expected;
        catalog.to_string(answered);
        declared->to_string(expected);
        EXPECT_EQ(answered, expected) << row.kind;
        // Every entry names the version type that built the catalog the kind reads.
        const opf::meta_object* builder = version_type(NBXDatabase::catalogClass(row.kind));
        ASSERT_NE(builder, nullptr) << row.kind;
        for (const opf::abstract_property* element : catalog.elements())
            EXPECT_EQ(static_cast<const opf::property<NBXMetaDatatype>*>(element)->value().metaObj(), builder)
                << row.kind;
    }
}

TEST(VersionDefaults, IdsWithoutAVersionTypeAnswerTheFallbacks) {
    nbx_test::domain_framework();
    for (std::uint32_t id : {0u, 34u, 253u, 6u, 362u, 99999u}) {
        EXPECT_EQ(NBXDatabase::databaseName(id), "") << id;
        EXPECT_EQ(NBXDatabase::databaseAttribute(id), 1500u) << id;
        EXPECT_EQ(NBXDatabase::catalogClass(id), 0u) << id;
        EXPECT_EQ(NBXDatabase::databaseDatatypes(id).size(), 0u) << id;
    }
    EXPECT_EQ(NBXDatabase::defaultTypeName(34), "CHARACTER");
    EXPECT_EQ(NBXDatabase::defaultTypeName(6), "CHARACTER");
    EXPECT_EQ(NBXDatabase::defaultTypeName(253), "nchar");  // counted with SQL Server Compact 3.5
}

// Changes one default of a version type for the length of a test.
class ChangedVersionDefault : public ::testing::Test {
protected:
    void change(std::uint32_t kind, std::uint32_t property, const opf::abstract_property& value) {
        nbx_test::domain_framework();
        property_ = version_type(kind)->property(property);
        ASSERT_NE(property_, nullptr);
        ASSERT_EQ(property_->owner(), version_type(kind)) << "the version type must declare the default itself";
        saved_ = property_->attribute_value(default_value_attribute);
        property_->set_attribute(default_value_attribute, value);
    }
    void TearDown() override {
        if (property_ && saved_) property_->set_attribute(default_value_attribute, *saved_);
    }

private:
    opf::meta_property* property_ = nullptr;
    std::shared_ptr<opf::abstract_property> saved_;
};

TEST_F(ChangedVersionDefault, NameFollowsTheVersionType) {
    change(168, name_property, opf::string_property("ODBC 3"));
    EXPECT_EQ(NBXDatabase::databaseName(168), "ODBC 3");
}

TEST_F(ChangedVersionDefault, VersionAttributeFollowsTheVersionTypeThroughItsSuccessors) {
    change(321, version_attribute_property, opf::int_property(2400));
    EXPECT_EQ(NBXDatabase::databaseAttribute(321), 2400u);
    EXPECT_EQ(NBXDatabase::databaseAttribute(322), 2400u);  // Conceptual answers Logical's
}

TEST_F(ChangedVersionDefault, DefaultTypeNameFollowsTheVersionType) {
    change(216, default_type_name_property, opf::string_property("text"));
    EXPECT_EQ(NBXDatabase::defaultTypeName(361), "text");
}

TEST_F(ChangedVersionDefault, DatatypesFollowTheVersionType) {
    opf::vector_property one;
    one.push_back(new opf::property<NBXMetaDatatype>(NBXMetaDatatype(
        version_type(337), "only", "", false, false, 0, 0, 0, false, false, 0, 0, false, false, 0, 0, false)));
    change(337, datatype_catalog_property, one);
    const opf::vector_property catalog = NBXDatabase::databaseDatatypes(337);
    ASSERT_EQ(catalog.size(), 1u);
    EXPECT_EQ(static_cast<const opf::property<NBXMetaDatatype>*>(catalog.elements()[0])->value().name(), "only");
}

}  // namespace
}  // namespace nbx
