// The fixed texts of the domain, each against the table of load-time texts.

#include "nbx/domain_texts.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using namespace nbx::texts;

TEST(DomainTexts, EachTextIsAsTheTableHasIt) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {global_namespace_script, "GlobalNamespace"},
        {scripts_category, "Scripts"},
        {database_scripts_category, "Database"},
        {user_defined_scripts_category, "User Defined"},
        {trigger_body_category, "Trigger Body"},
        {NBXColumn::NestedTableIdStr, "NESTED_TABLE_ID"},
        {NBXColumn::ColumnValueStr, "COLUMN_VALUE"},
        {object_id_index, "ObjectIdIndex"},
        {primary_key_name, "PRIMARY"},
        {NBXOracleLobStorageDomain::CACHE, "CACHE"},
        {NBXOracleLobStorageDomain::NOCACHE, "NOCACHE"},
        {NBXOracleLobStorageDomain::CACHE_READS, "CACHE READS"},
        {NBXOracleLobStorageDomain::LOGGING, "LOGGING"},
        {NBXOracleLobStorageDomain::NOLOGGING, "NOLOGGING"},
        {NBXOraclePhysicalAttributes::META_NAME, "Physical Attributes"},
        {NBXOracleSegmentAttributes::META_NAME, "Segment Attributes"},
        {NBXCommonOracleStorage::META_NAME, "Storage"},
        {no_expression, "_no_expression_"},
        {no_name, "_no_name_"},
    };
    for (const auto& [constant, text] : cases) EXPECT_EQ(constant, text);
}

// The texts are compile-time constants: nothing depends on the order in
// which the library's files are initialised.
static_assert(global_namespace_script.size() == 15);
static_assert(NBXOracleLobStorageDomain::CACHE_READS == "CACHE READS");

}  // namespace
