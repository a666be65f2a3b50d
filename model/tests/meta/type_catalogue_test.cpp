#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/database_objects/common_oracle_storage.h"
#include "hooks/database_objects/oracle_physical_attributes.h"
#include "hooks/database_objects/oracle_segment_attributes.h"
#include "meta/type_catalogue.h"
#include "opf/meta_attribute.h"
#include "opf/framework.h"
#include "opf/meta_model.h"

namespace {

const opf::meta_object& type(std::uint32_t id) {
    const opf::meta_object* m = nbx_test::domain_framework().meta_model().meta_object(id);
    if (!m) throw std::runtime_error("type " + std::to_string(id) + " is not registered");
    return *m;
}

// Registrations as the catalogue gives them: name, definition text,
// alternative name and the name the user interface shows.
TEST(TypeCatalogue, SpotRows) {
    struct row {
        std::uint32_t id;
        const char* name;
        const char* definition;
        const char* display_name;
    };
    const row rows[] = {
        {4, "Model Subset", "", "Model Subset"},
        {6, "Table", "", "Table"},
        {7, "Column", "", "Column"},
        {16, "Column", "", "Cluster Column"},
        {24, "Index", "", "Cluster Index"},
        {46, "Check Constraint", "", "Table Check Constraint"},
        {47, "Check Constraint", "", "Column Check Constraint"},
        {63, "Column", "", "View Column"},
        {81, "Oracle Storage", "", "Common Oracle Storage"},
        {83, "DEP DEFAULT STORAGE", "", "DEP DEFAULT STORAGE"},
        {84, "DEP Oracle Rollback Segment Storage", "", "DEP Oracle Rollback Segment Storage"},
        {85, "Common Oracle Storage User", "", "Common Oracle Storage User"},
        {119, "Column", "", "MView Column"},
        {166, "MySQL 5.0", "MySQL 50", "MySQL 5.0"},
        {196, "MySQL 5.7", "MySQL 60", "MySQL 5.7"},
        {168, "ODBC", "ODBC", "ODBC"},
        {199, "Storage", "lets you specify how Oracle Database should store a database object", "Storage"},
        {200, "Physical Attributes",
         "lets you specify the value of the PCTFREE, PCTUSED, and INITRANS parameters and the storage characteristics",
         "Physical Attributes"},
        {201, "Segment Attributes", "lets you specify physical attributes and tablespace storage",
         "Segment Attributes"},
        {228, "DB2 7 for z/OS", "", "DB2 7 for zOS"},
        {230, "DB2 9 for z/OS", "", "DB2 9 for zOS"},
        {239, "DB2_ZOS_USINGFREEGBPCACHE", "", "DB2_ZOS_USINGFREEGBPCACHE"},
        {300, "Not Null Constraint", "", "Not Null Constraint"},
        {328, "Parent to Rels", "", "Parent to Rels"},
        {337, "c-treeACE 10", "ctreeACE 10", "c-treeACE 10"},
        {357, "MySQL 8.0", "MySQL 80", "MySQL 8.0"},
        {361, "PostgreSQL 13", "", "PostgreSQL 13"},
    };
    for (const row& r : rows) {
        const opf::meta_object& m = type(r.id);
        EXPECT_EQ(m.name(), r.name) << r.id;
        // The catalogue's own text: the definition attribute is inherited, so a
        // type without one answers its first base's.
        const opf::abstract_property* own = m.own_attribute(opf::meta_attr::definition);
        EXPECT_EQ(own ? own->as_string() : std::string(), r.definition) << r.id;
        EXPECT_EQ(m.display_name(), r.display_name) << r.id;
    }
}

// The deprecated twins carry "DEP_" before the exported names of the Oracle
// clause types, and share their definition texts.
TEST(TypeCatalogue, DeprecatedTwinsOfTheOracleClauseTypes) {
    using namespace nbx::database_objects;
    const std::pair<std::uint32_t, std::uint32_t> twins[] = {{82, 199}, {89, 200}, {90, 201}};
    for (const auto& [twin, current] : twins) {
        EXPECT_EQ(type(twin).name(), "DEP_" + type(current).name());
        EXPECT_EQ(type(twin).definition(), type(current).definition());
        EXPECT_FALSE(type(twin).definition().empty());
    }
    EXPECT_EQ(type(199).name(), NBXCommonOracleStorage::META_NAME);
    EXPECT_EQ(type(200).name(), NBXOraclePhysicalAttributes::META_NAME);
    EXPECT_EQ(type(201).name(), NBXOracleSegmentAttributes::META_NAME);
}

// Ids 4 to 361 are registered except the gaps the catalogue leaves.
TEST(TypeCatalogue, RegisteredIdsAndGaps) {
    std::set<std::uint32_t> gaps = {20, 21, 22,  27,  28,  29,  30,  31,  32,  50,  56, 59,
                                    74, 80, 100, 184, 208, 209, 235, 253, 324, 329, 336};
    for (std::uint32_t id = 279; id <= 299; ++id) gaps.insert(id);
    for (std::uint32_t id = 308; id <= 319; ++id) gaps.insert(id);
    const opf::meta_model& application = nbx_test::domain_framework().meta_model();
    std::size_t registered = 0;
    for (std::uint32_t id = 4; id <= 361; ++id) {
        const bool present = application.meta_object(id) != nullptr;
        EXPECT_EQ(present, gaps.count(id) == 0) << id;
        registered += present;
    }
    EXPECT_EQ(registered, 302u);
    EXPECT_EQ(nbx::domainMetaTypes().size(), 302u);
    EXPECT_EQ(application.meta_object(362), nullptr);
}

// A lookup by name finds the first type in id order of those sharing it.
TEST(TypeCatalogue, LookupByNameFindsTheLowestId) {
    const opf::meta_model& application = nbx_test::domain_framework().meta_model();
    ASSERT_NE(application.meta_object_by_name("Column"), nullptr);
    EXPECT_EQ(application.meta_object_by_name("Column")->id(), 7u);
    EXPECT_EQ(application.meta_object_by_name("Check Constraint")->id(), 45u);
    EXPECT_EQ(application.meta_object_by_name("View Column"), nullptr);
}

}  // namespace
