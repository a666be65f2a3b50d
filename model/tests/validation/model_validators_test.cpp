// The registry of validation checks: which checks and categories a model
// gets for its database kind, their names, and the selection.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kind_model.h"
#include "nbx/model.h"
#include "nbx/model_validators.h"
#include "object_test_model.h"

namespace {

using nbx::NBXModelValidator;
using nbx::NBXModelValidators;

constexpr std::uint32_t logical = 321;
constexpr std::uint32_t conceptual = 322;
constexpr std::uint32_t sql_server_2012 = 306;

std::vector<int> idsOf(const NBXModelValidators& registry) {
    std::vector<int> ids;
    for (const NBXModelValidator* check : registry.validators()) ids.push_back(check->id());
    return ids;
}

const std::vector<int> every_check = {1,   2,   3,   4,   5,   101, 102, 103, 104, 105, 106, 201, 202,
                                      203, 204, 205, 301, 302, 303, 401, 402, 403, 404, 405, 501, 601};
const std::vector<int> logical_checks = {1, 2, 3, 4, 101, 102, 103, 104, 105, 301, 302, 401, 403, 404, 405, 501};

TEST(ValidationRegistry, APhysicalModelHasEveryCategoryAndEveryCheck) {
    nbx_test::kind_model k{sql_server_2012};
    NBXModelValidators registry(&k.m.model());
    EXPECT_EQ(registry.categories(), (std::vector<int>{0, 100, 200, 300, 400, 500, 600}));
    EXPECT_EQ(idsOf(registry), every_check);
    EXPECT_EQ(registry.validator(4)->name(), "Tables/Views not part of any Model Subset");
    EXPECT_EQ(registry.validator(5)->name(), "Objects The Database Cannot Hold");
    EXPECT_EQ(registry.validator(101)->name(), "Tables With No Comment");
    EXPECT_EQ(registry.validator(405)->name(), "Columns with a Default that is not a Valid Value");
    EXPECT_EQ(registry.categoryName(100), "Table");
    EXPECT_EQ(registry.categoryName(400), "Column");
    EXPECT_EQ(registry.categoryName(200), "View");
    EXPECT_EQ(registry.categoryType(500), 65u);
}

TEST(ValidationRegistry, LogicalAndConceptualModelsHaveTheirSixteenChecksNamedForEntities) {
    for (const std::uint32_t kind : {logical, conceptual}) {
        nbx_test::kind_model k{kind};
        NBXModelValidators registry(&k.m.model());
        EXPECT_EQ(registry.categories(), (std::vector<int>{0, 100, 300, 400, 500})) << kind;
        EXPECT_EQ(idsOf(registry), logical_checks) << kind;
        EXPECT_EQ(registry.validator(4)->name(), "Entities not part of any Model Subset");
        EXPECT_EQ(registry.validator(103)->name(), "Entities with No Attributes");
        EXPECT_EQ(registry.validator(404)->name(), "Attributes With No Definition");
        EXPECT_EQ(registry.validator(501)->name(), "Keys With No Attributes");
        EXPECT_EQ(registry.validator(601), nullptr);
        EXPECT_EQ(registry.validator(5), nullptr);
        // The index category is ticked at the start though the model has no index check.
        EXPECT_TRUE(registry.categoryIsSelected(600));
        // The table category is named as the model's kind names tables.
        EXPECT_EQ(registry.categoryName(100), nbx::NBXModel::metaNameObj(&k.m.model(), 6, kind));
    }
}

TEST(ValidationRegistry, AModelWithoutADatabaseIsPhysical) {
    nbx_test::object_test_model m;
    ASSERT_TRUE(m.dropDatabase());
    m.commit();
    NBXModelValidators registry(&m.model());
    EXPECT_EQ(registry.categories().size(), 7u);
    EXPECT_EQ(idsOf(registry), every_check);
    EXPECT_EQ(registry.validator(103)->name(), "Tables With No Columns");
}

TEST(ValidationRegistry, CategoriesAndTheirReports) {
    struct row {
        int id;
        bool category;
        std::vector<int> reports;
    };
    const row rows[] = {
        {0, true, {1, 2, 3, 4, 5, 6}},
        {100, true, {101, 102, 103, 104, 105, 106}},
        {300, true, {301, 302, 303}},
        // 402 is listed so that the check can be run at all.
        {400, true, {404, 401, 403, 405, 402}},
        {600, true, {601}},
        {250, false, {}},
        {700, true, {}},
    };
    for (const row& r : rows) {
        EXPECT_EQ(NBXModelValidators::isCategory(r.id), r.category) << r.id;
        EXPECT_EQ(NBXModelValidators::categoryReports(r.id), r.reports) << r.id;
    }
    nbx_test::kind_model k{sql_server_2012};
    NBXModelValidators registry(&k.m.model());
    EXPECT_EQ(registry.categoryName(250), "");
    EXPECT_EQ(registry.categoryType(250), 0u);
    EXPECT_EQ(registry.validator(602), nullptr);
}

TEST(ValidationRegistry, SelectionStartsWithTheErrorChecksAndFollowsTheUser) {
    nbx_test::kind_model k{sql_server_2012};
    NBXModelValidators registry(&k.m.model());
    EXPECT_EQ(registry.selectedValidators(), (std::vector<int>{3, 5, 103, 104, 203, 204, 205, 302, 405, 501, 601}));
    EXPECT_TRUE(registry.validatorIsSelected(405));
    EXPECT_FALSE(registry.validatorIsSelected(1));
    EXPECT_FALSE(registry.categoryIsSelected(0) && !registry.validatorIsSelected(3));

    registry.setSelectedValidators({1, 402});
    EXPECT_TRUE(registry.categoryIsSelected(0));
    EXPECT_TRUE(registry.categoryIsSelected(400));
    EXPECT_FALSE(registry.categoryIsSelected(100));
    registry.setSelectedValidators(registry.selectedValidators());
    EXPECT_EQ(registry.selectedValidators(), (std::vector<int>{1, 402}));

    // A new registry (a new dialog) starts afresh.
    NBXModelValidators next(&k.m.model());
    EXPECT_EQ(next.selectedValidators().size(), 11u);
}

// A PostgreSQL model has the check of the names its server refuses too, an
// error ticked from the start; no other model has it.
TEST(ValidationRegistry, APostgreSQLModelChecksTheNamesItsServerRefuses) {
    constexpr std::uint32_t postgresql_13 = 361;
    nbx_test::kind_model k{postgresql_13};
    NBXModelValidators registry(&k.m.model());
    std::vector<int> checks = every_check;
    checks.insert(checks.begin() + 5, 6);
    EXPECT_EQ(idsOf(registry), checks);
    ASSERT_NE(registry.validator(6), nullptr);
    EXPECT_EQ(registry.validator(6)->name(), "Names PostgreSQL Refuses");
    EXPECT_TRUE(registry.validator(6)->isError());
    EXPECT_EQ(registry.selectedValidators(), (std::vector<int>{3, 5, 6, 103, 104, 203, 204, 205, 302, 405, 501, 601}));
    nbx_test::kind_model other{sql_server_2012};
    EXPECT_EQ(NBXModelValidators(&other.m.model()).validator(6), nullptr);
}

TEST(ValidationRegistry, ChecksAreErrorsOrWarningsAsTheirRowsSay) {
    nbx_test::kind_model k{sql_server_2012};
    NBXModelValidators registry(&k.m.model());
    const std::vector<int> errors = {3, 5, 103, 104, 203, 204, 205, 302, 402, 501, 601};
    for (const NBXModelValidator* check : registry.validators()) {
        const bool error = std::find(errors.begin(), errors.end(), check->id()) != errors.end();
        EXPECT_EQ(check->isError(), error) << check->id();
    }
}

}  // namespace
