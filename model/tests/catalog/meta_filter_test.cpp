// Version membership and the compare filters over meta types of our own.

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "nbx/database.h"
#include "nbx/meta_attribute_ids.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"

namespace nbx {
namespace {

const std::uint32_t oracle_kinds[] = {53, 35, 61, 62, 343, 358, 359};

class MetaFilters : public ::testing::Test {
protected:
    opf::meta_object* type(std::uint32_t id, std::initializer_list<std::pair<std::uint32_t, bool>> flags) {
        nbx_test::domain_framework();
        opf::meta_model& model = opf::framework::instance().meta_model();
        opf::meta_object* meta = model.meta_object(id);
        if (!meta) {
            meta = model.add_meta_object(id, "Filter Test " + std::to_string(id), "", "");
            for (const auto& [attribute, value] : flags) meta->set_attribute(attribute, opf::bool_property(value));
        }
        return meta;
    }
};

TEST_F(MetaFilters, ADatabaseObjectExistsInEveryKind) {
    const opf::meta_object* meta = type(64900, {{meta_attr::database_object, true}});
    for (std::uint32_t kind : {53u, 359u, 166u, 168u, 254u, 212u, 230u, 277u, 361u, 321u, 322u, 337u})
        EXPECT_TRUE(NBXDatabase::databaseMetaFilter1(kind)->evaluate(*meta)) << kind;
}

TEST_F(MetaFilters, AFalseVersionFlagRemovesTheElementFromThatVersionOn) {
    const opf::meta_object* meta = type(64901, {{meta_attr::oracle_8i, true}, {meta_attr::oracle_11g, false}});
    for (std::uint32_t kind : oracle_kinds)
        EXPECT_EQ(NBXDatabase::databaseMetaFilter1(kind)->evaluate(*meta), kind == 53 || kind == 35 || kind == 61)
            << kind;
    EXPECT_FALSE(NBXDatabase::databaseMetaFilter1(166)->evaluate(*meta));
}

TEST_F(MetaFilters, ConceptualAnswersAsLogical) {
    const opf::meta_object* meta = type(64902, {{meta_attr::logical, true}});
    EXPECT_TRUE(NBXDatabase::databaseMetaFilter1(321)->evaluate(*meta));
    EXPECT_TRUE(NBXDatabase::databaseMetaFilter1(322)->evaluate(*meta));
    EXPECT_FALSE(NBXDatabase::databaseMetaFilter1(62)->evaluate(*meta));
}

TEST_F(MetaFilters, InternalAndDeprecatedElements) {
    const opf::meta_object* internal =
        type(64903, {{meta_attr::database_object, true}, {opf::meta_attr::internal, true}});
    const opf::meta_object* deprecated =
        type(64904, {{meta_attr::database_object, true}, {opf::meta_attr::deprecated, true}});
    EXPECT_TRUE(NBXDatabase::databaseMetaFilter1(62)->evaluate(*internal));
    EXPECT_TRUE(NBXDatabase::databaseMetaFilter(62, false)->evaluate(*internal));
    EXPECT_FALSE(NBXDatabase::databaseMetaFilter(62, true)->evaluate(*internal));
    EXPECT_TRUE(NBXDatabase::databaseMetaFilter1(62)->evaluate(*deprecated));
    EXPECT_FALSE(NBXDatabase::databaseMetaFilter(62, false)->evaluate(*deprecated));
    EXPECT_FALSE(NBXDatabase::databaseMetaFilter(62, true)->evaluate(*deprecated));
}

TEST_F(MetaFilters, FlagListsPerKind) {
    using v = std::vector<std::uint32_t>;
    EXPECT_EQ(NBXDatabase::doesNotExistInDatabaseAttributes(276), (v{1014, 1037, 1051}));
    EXPECT_EQ(NBXDatabase::doesNotExistInDatabaseAttributes(253), (v{1014, 1037, 1043}));
    EXPECT_EQ(NBXDatabase::doesNotExistInDatabaseAttributes(322), (v{1014, 1054}));
    EXPECT_EQ(NBXDatabase::doesNotExistInDatabaseAttributes(34), (v{1014}));
    EXPECT_EQ(NBXDatabase::databasShouldNotBeReversedEngineeredAttributes(168), (v{1140, 1141}));
    EXPECT_EQ(NBXDatabase::databasShouldNotBeReversedEngineeredAttributes(254), (v{1140, 1144, 1149}));
    EXPECT_EQ(NBXDatabase::databasShouldNotBeReversedEngineeredAttributes(321), (v{1140}));
    EXPECT_EQ(NBXDatabase::databasShouldNotBeReversedEngineeredAttributes(337), (v{1140, 1151}));
}

TEST_F(MetaFilters, ReverseEngineeringCompareLeavesOutFlaggedElements) {
    const opf::meta_object* plain = type(64905, {{meta_attr::database_object, true}});
    const opf::meta_object* notInPg =
        type(64906, {{meta_attr::database_object, true}, {meta_attr::does_not_reverse_engineer_from_pgsql, true}});
    const opf::meta_object* script =
        type(64907, {{meta_attr::database_object, true}, {meta_attr::is_database_script, true}});
    EXPECT_TRUE(NBXDatabase::databaseRECompareMetaModelFilter(361, false)->evaluate(*plain));
    EXPECT_FALSE(NBXDatabase::databaseRECompareMetaModelFilter(361, false)->evaluate(*notInPg));
    EXPECT_TRUE(NBXDatabase::databaseRECompareMetaModelFilter(62, true)->evaluate(*notInPg));
    EXPECT_FALSE(NBXDatabase::databaseRECompareMetaModelFilter(62, false)->evaluate(*script));
    EXPECT_TRUE(NBXDatabase::databaseRECompareMetaModelFilter(34, false)->evaluate(*plain));
}

TEST_F(MetaFilters, SupportsObjectTypeAndProperty) {
    opf::meta_object* meta = type(64908, {{meta_attr::postgresql_8_2, true}});
    if (!meta->property(64909)) {
        opf::meta_property* p = meta->add_property(64909, "Only In Oracle", 0, "");
        p->set_attribute(meta_attr::oracle_8i, opf::bool_property(true));
    }
    EXPECT_TRUE(NBXDatabase::supportsObjectType(361, 64908));
    EXPECT_FALSE(NBXDatabase::supportsObjectType(62, 64908));
    EXPECT_FALSE(NBXDatabase::supportsObjectType(62, 64999));  // no such meta type
    EXPECT_TRUE(NBXDatabase::supportsObjectProperty(62, 64908, 64909));
    EXPECT_FALSE(NBXDatabase::supportsObjectProperty(361, 64908, 64909));
    EXPECT_FALSE(NBXDatabase::supportsObjectProperty(62, 64908, 64910));
    EXPECT_FALSE(NBXDatabase::supportsObjectProperty(62, 64999, 64909));
}

}  // namespace
}  // namespace nbx
