// A model subset whose content a property decides, and the places of a
// model's script tree.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "hooks/diagrams/model_subset.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object_filters.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace nbx {
namespace {

namespace type = meta_type;
using diagrams::NBXModelSubset;

constexpr std::uint32_t auto_subset_schema = 54;
constexpr std::uint32_t auto_subset_property_type = 1162;
constexpr std::uint32_t auto_subset_by_filter = 1167;

std::string autoSubsetNameOf(const opf::object* o) {
    return o != nullptr ? opf::value_of<std::string>(*o, 1) : "<none>";
}

TEST(AutoModelSubset, EachTypeWithThePropertyGetsAListThatHoldsTheObjectsWithTheValue) {
    nbx_test::object_test_model m;
    opf::object* sales = m.create(type::schema, nullptr, "SALES");
    opf::object* hr = m.create(type::schema, nullptr, "HR");
    opf::object* orders = m.create(type::table, nullptr, "ORDERS");
    opf::object* staff = m.create(type::table, nullptr, "STAFF");
    opf::object* totals = m.create(type::view, nullptr, "TOTALS");
    ASSERT_TRUE(m.set(orders, auto_subset_schema, opf::reference_property(sales)));
    ASSERT_TRUE(m.set(staff, auto_subset_schema, opf::reference_property(hr)));
    ASSERT_TRUE(m.set(totals, auto_subset_schema, opf::reference_property(sales)));
    m.commit();
    const std::string before = m.bytesWithoutIdCounter();

    opf::transaction_object transaction(&m.model(), "New Subset");
    // A Model Subset has no schema: it gets no list.
    opf::object* subset =
        NBXModel::createAutoModelSubset(&m.model(), "Sales", {type::table, type::view, type::model_subset},
                                        auto_subset_schema, opf::reference_property(sales));
    ASSERT_NE(subset, nullptr);
    ASSERT_TRUE(transaction.commit());

    EXPECT_EQ(subset->owner(), m.root());
    EXPECT_EQ(autoSubsetNameOf(subset), "Sales");
    std::vector<opf::object*> lists;
    NBXModelSubset::attachedTypes(subset, lists);
    ASSERT_EQ(lists.size(), 2u);
    for (const opf::object* list : lists) {
        const opf::object* filter = list->child_at(type::filter, 0);
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(opf::value_of<std::int32_t>(*filter, auto_subset_property_type, 0), 54);
        const std::unique_ptr<opf::abstract_property> wanted = NBXObjectFilter::filterFirstValue(filter);
        const auto* reference = dynamic_cast<const opf::reference_property*>(wanted.get());
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->value(), sales);
        EXPECT_TRUE(opf::value_of<bool>(*list, auto_subset_by_filter, false));
    }
    EXPECT_TRUE(NBXModelSubset::containsObject(subset, orders));
    EXPECT_TRUE(NBXModelSubset::containsObject(subset, totals));
    EXPECT_FALSE(NBXModelSubset::containsObject(subset, staff));

    m.model().undo();
    EXPECT_EQ(m.bytesWithoutIdCounter(), before) << "one undo takes the subset away";
}

TEST(ScriptCategories, ANewModelsScriptTreeIsFoundByItsNamesIgnoringCase) {
    nbx_test::object_test_model m;
    opf::model* model = &m.model();
    const opf::object* root_category = NBXModel::rootScriptsCategory(model);
    ASSERT_NE(root_category, nullptr);
    EXPECT_EQ(autoSubsetNameOf(root_category), "Scripts");
    EXPECT_EQ(NBXModel::globalNamespaceScript(model)->type(), type::script);
    EXPECT_EQ(NBXModel::globalNamespaceScript(model)->owner(), root_category);
    EXPECT_EQ(autoSubsetNameOf(NBXModel::userDefinedScriptsCategory(model)), "User Defined");
    const opf::object* database = NBXModel::genericDatabaseScriptsCategory(model);
    EXPECT_EQ(autoSubsetNameOf(database), "Database");
    const opf::object* family = NBXModel::databaseScriptsCategory(model);
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->owner(), database);
    EXPECT_EQ(autoSubsetNameOf(family), NBXDatabase::databaseScriptsFolder(NBXModel::databaseType(model)));

    // Found whatever the case of the name; a Script named like a category is no category.
    opf::object* user = NBXModel::userDefinedScriptsCategory(model);
    ASSERT_TRUE(m.set(user, 1, opf::string_property("USER DEFINED")));
    m.commit();
    EXPECT_EQ(NBXModel::userDefinedScriptsCategory(model), user);
    ASSERT_TRUE(m.set(user, 1, opf::string_property("Mine")));
    ASSERT_NE(m.create(type::script, const_cast<opf::object*>(root_category), "User Defined"), nullptr);
    m.commit();
    EXPECT_EQ(NBXModel::userDefinedScriptsCategory(model), nullptr);
}

TEST(ScriptCategories, AModelWithoutAScriptTreeAnswersNull) {
    EXPECT_EQ(NBXModel::rootScriptsCategory(nullptr), nullptr);
    nbx_test::domain_framework();
    // A model without the set-up of new models: what a damaged file gives.
    opf::object* bare = opf::framework::instance().do_create_object(opf::meta_type::model, nullptr, false);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(NBXModel::rootScriptsCategory(bare->model()), nullptr);
    EXPECT_EQ(NBXModel::globalNamespaceScript(bare->model()), nullptr);
    EXPECT_EQ(NBXModel::userDefinedScriptsCategory(bare->model()), nullptr);
    EXPECT_EQ(NBXModel::databaseScriptsCategory(bare->model()), nullptr);
    EXPECT_TRUE(opf::framework::instance().delete_object(bare));
}

}  // namespace
}  // namespace nbx
