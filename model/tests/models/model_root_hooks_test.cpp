// The model root's own rules: one top-level script category, the page-size
// check, computed defaults that are never stored, the column-order option
// reaching tables, model sources of other models forgetting a closed model,
// and the message about a file of a newer meta model.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "domain_framework.h"
#include "nbx/domain_values.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model_value.h"
#include "object_test_model.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

using nbx_test::object_test_model;
namespace ex = NBXException;

// Collects what the host is told through its message-box handler.
class told_messages {
public:
    told_messages() {
        ex::setExceptionHandler(ex::MessageBox, [this](ex::exception_data& data) {
            if (const auto* box = dynamic_cast<const ex::NBXMessageBoxException*>(&data)) texts.push_back(box->text());
            return 0;
        });
    }
    ~told_messages() { ex::setExceptionHandler(ex::MessageBox, {}); }
    told_messages(const told_messages&) = delete;
    told_messages& operator=(const told_messages&) = delete;

    std::vector<std::string> texts;
};

TEST(ModelRootHooks, TheRootKeepsExactlyOneTopLevelScriptCategory) {
    object_test_model t;
    opf::object* scripts = t.root()->child_at(meta_type::script_category, 0);
    ASSERT_NE(scripts, nullptr);
    EXPECT_EQ(t.create(meta_type::script_category), nullptr);
    t.model().rollback_all_transactions();
    t.begin();
    EXPECT_FALSE(t.root()->remove_child(scripts));
    t.model().rollback_all_transactions();
    EXPECT_EQ(t.root()->num_children_of_type(meta_type::script_category), 1u);
    // Below the top level the root's rule has no say: the user's own categories come and go.
    opf::object* user_defined = opf::child_by_name(scripts, "User Defined", meta_type::script_category, true);
    ASSERT_NE(user_defined, nullptr);
    t.begin();
    opf::object* below = opf::framework::instance().create_object(meta_type::script_category, user_defined);
    ASSERT_NE(below, nullptr);
    EXPECT_TRUE(opf::framework::instance().delete_object(below));
    t.commit();
}

TEST(ModelRootHooks, DefaultPageSizeTakesOnlyDB2PageSizes) {
    constexpr std::uint32_t default_page_size = 966;
    object_test_model t;
    told_messages told;
    EXPECT_TRUE(t.set(t.root(), default_page_size, opf::long_property(8192)));
    t.commit();
    EXPECT_TRUE(told.texts.empty());
    EXPECT_FALSE(t.set(t.root(), default_page_size, opf::long_property(10000)));
    t.model().rollback_all_transactions();
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_EQ(told.texts[0], "Page Size must be one of 4K, 8K, 16K or 32K");
    EXPECT_EQ(opf::value_of<opf::long_int>(*t.root(), default_page_size, 0), 8192);
}

TEST(ModelRootHooks, UnsetSettingsReadTheirDefaultsWithoutStoringThem) {
    object_test_model t;
    opf::object* root = t.root();
    EXPECT_EQ(opf::value_of<std::string>(*root, 767, ""), "SQL_Latin1_General_CP1_CI_AS");
    EXPECT_EQ(opf::value_of<std::int32_t>(*root, 1342, 0), 10);
    EXPECT_EQ(opf::value_of<opf::long_int>(*root, 119, 0), 8192);
    EXPECT_TRUE(opf::value_of<bool>(*root, 965, false));
    EXPECT_FALSE(opf::value_of<bool>(*root, 1341, true));
    EXPECT_FALSE(opf::value_of<bool>(*root, 1382, true));
    EXPECT_FALSE(opf::value_of<bool>(*root, 1383, true));
    for (const std::uint32_t id : {767u, 1342u, 119u, 965u, 1341u, 1382u, 1383u})
        EXPECT_FALSE(root->has_local_property(id)) << id;
    // Without a picture from the host the current diagram has none.
    EXPECT_FALSE(root->read_property(587));
    // A value of the model's own is read as it is.
    ASSERT_TRUE(t.set(root, 1342, opf::int_property(3)));
    t.commit();
    EXPECT_EQ(opf::value_of<std::int32_t>(*root, 1342, 0), 3);
}

TEST(ModelRootHooks, ClosingAModelClearsTheModelSourcesThatNameIt) {
    object_test_model keeper;
    auto doomed = std::make_unique<object_test_model>();
    opf::object* source = keeper.create(meta_type::model_source);
    ASSERT_NE(source, nullptr);
    for (const std::uint32_t id : {1252u, 1253u, 1281u})
        ASSERT_TRUE(keeper.set(source, id, model_property(NBXModelProp{&doomed->model()}))) << id;
    keeper.commit();
    doomed.reset();
    for (const std::uint32_t id : {1252u, 1253u, 1281u}) EXPECT_FALSE(source->has_local_property(id)) << id;
}

TEST(ModelRootHooks, ANewerMetaModelIsNamedToTheUser) {
    told_messages told;
    const opf::meta_object* root_type = opf::framework::instance().meta_model().meta_object(opf::meta_type::model);
    ASSERT_NE(root_type, nullptr);
    auto* hook = dynamic_cast<opf::read_newer_model_semantic*>(root_type->semantic(12410));
    ASSERT_NE(hook, nullptr);
    EXPECT_TRUE(hook->do_it(8, 0));
    ASSERT_EQ(told.texts.size(), 1u);
    EXPECT_EQ(told.texts[0],
              "Model's Meta Model version (8.0) newer than the current supported Meta Model version "
              "(7.22) ....");
}

}  // namespace
}  // namespace nbx
