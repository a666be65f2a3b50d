// Alter runs: the alter statements of changed objects, and a rebuilt table
// renamed, created, filled from its temporary copy and the copy dropped,
// without ever losing its rows.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"
#include "stub_generation_fixture.h"

namespace dbf_test {
namespace {

using alter_texts = std::vector<std::string>;

constexpr std::uint32_t not_null_property = 38;
constexpr std::uint32_t user_defined_view_property = 195;

class GenerationAlter : public GenerationModel {
protected:
    void SetUp() override {
        GenerationModel::SetUp();
        orders = m().create(type::table, nullptr, "Orders");
        m().create(type::column, orders, "Id");
        m().create(type::column, orders, "Amount");
        m().commit();
    }
    // A new column placed before the existing ones: the table is rebuilt.
    opf::object* insert_first_column(const std::string& name, bool not_null) {
        opf::object* column = m().create(type::column, orders, name);
        EXPECT_NE(column, nullptr);
        if (not_null) {
            EXPECT_TRUE(m().set(column, not_null_property, opf::bool_property(true)));
        }
        EXPECT_TRUE(orders->set_child_order(column, 0));
        return column;
    }
    bool has(const std::string& line) const {
        const alter_texts out = lines();
        return std::find(out.begin(), out.end(), line) != out.end();
    }
    std::ptrdiff_t position(const std::string& line) const {
        const alter_texts out = lines();
        const auto found = std::find(out.begin(), out.end(), line);
        EXPECT_NE(found, out.end()) << line << " in " << testing::PrintToString(out);
        return found - out.begin();
    }

    opf::object* orders = nullptr;
};

TEST_F(GenerationAlter, ARenamedColumnGetsItsAlterStatement) {
    opf::object* amount = opf::child_by_name(orders, "Amount", type::column, true);
    begin_span();
    ASSERT_TRUE(m().set(amount, 1, opf::string_property("Total")));
    ASSERT_TRUE(run_alter(end_span()));
    EXPECT_EQ(lines(), (alter_texts{"alter:Column:Total"}));
    EXPECT_NE(
        std::find(context.messages.begin(), context.messages.end(), "Generating Alter Statemens for Columns ...\n"),
        context.messages.end());
}

TEST_F(GenerationAlter, ARebuiltTableIsRenamedFirstCopiedBackAndItsCopyDroppedLast) {
    begin_span();
    insert_first_column("Added", false);
    ASSERT_TRUE(run_alter(end_span()));
    const alter_texts out = lines();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.front(), "rename:Table:Orders");
    EXPECT_EQ(position("copy:Table:Orders"), position("create:Table:Orders") + 1);
    EXPECT_EQ(out.back(), "droptemp:Table:Orders");
    EXPECT_TRUE(context.errors.empty()) << context.errors.front();
    EXPECT_EQ(context.advanced, context.ranges[0]);
}

TEST_F(GenerationAlter, WithoutCreateTablesARebuiltTableIsRefusedNotRenamed) {
    option("Create Tables", false, alter_options);
    begin_span();
    insert_first_column("Added", false);
    EXPECT_FALSE(run_alter(end_span()));
    EXPECT_FALSE(has("rename:Table:Orders"));
    EXPECT_FALSE(has("droptemp:Table:Orders"));
    ASSERT_EQ(context.errors.size(), 1u);
    EXPECT_NE(context.errors[0].find("Orders"), std::string::npos) << context.errors[0];
    EXPECT_NE(context.errors[0].find("\"Create Tables\""), std::string::npos) << context.errors[0];
    // The rest of the script is still written.
    EXPECT_EQ(context.messages.back().rfind("Schema Generation Finished on ", 0), 0u);
}

TEST_F(GenerationAlter, ANewNotNullColumnWithoutADefaultKeepsTheTemporaryCopy) {
    begin_span();
    insert_first_column("Required", true);
    ASSERT_TRUE(run_alter(end_span()));
    EXPECT_TRUE(has("rename:Table:Orders"));
    EXPECT_TRUE(has("copy:Table:Orders"));
    EXPECT_FALSE(has("droptemp:Table:Orders"));
    ASSERT_EQ(context.warnings.size(), 1u);
    EXPECT_NE(context.warnings[0].find("Required"), std::string::npos) << context.warnings[0];
}

TEST_F(GenerationAlter, AReCreatedMaterializedViewIsDroppedAndCreatedAgain) {
    opf::object* summary = m().create(type::materialized_view, nullptr, "Summary");
    ASSERT_NE(summary, nullptr);
    m().commit();
    begin_span();
    ASSERT_TRUE(m().set(summary, user_defined_view_property, opf::bool_property(true)));
    ASSERT_TRUE(run_alter(end_span()));
    const std::string type_name = "Materialized View";
    EXPECT_LT(position("drop:" + type_name + ":Summary"), position("create:" + type_name + ":Summary"));
    EXPECT_FALSE(has("alter:" + type_name + ":Summary"));
}

}  // namespace
}  // namespace dbf_test
