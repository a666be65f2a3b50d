// Shutting the framework down closes every open model, also one whose hooks
// refuse to be deleted, and then clears the application meta model. Its own
// program: nothing can be made afterwards in this process.

#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/transaction_object.h"
#include "spy_hooks.h"

namespace {

using namespace opf;
namespace type = opf_test::type;
namespace spy = opf_test::spy;

TEST(FrameworkShutdownTest, ClosesEveryModelThenClearsTheMetaModel) {
    spy::install();
    framework& fw = framework::instance();
    std::vector<object*> roots;
    for (int i = 0; i < 3; ++i) {
        object* root = fw.create_object(meta_type::model, nullptr);
        transaction_object t(root->model(), "Fill");
        object* table = fw.create_object(type::table, root);
        EXPECT_TRUE(fw.create_object(type::column, table));
        ASSERT_TRUE(t.commit());
        roots.push_back(root);
    }
    ASSERT_EQ(fw.models().size(), 3u);
    std::vector<opf_test::recording_observer> heard(roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->attach(&heard[i]);

    // The second model's root refuses to be deleted.
    object* stubborn = roots[1];
    spy::current().decide = [stubborn](const spy::call& c) {
        return !(c.kind == semantic_kind::obj_pre_delete && c.o() == stubborn);
    };
    fw.shutdown();
    spy::current().decide = nullptr;

    EXPECT_TRUE(fw.models().empty());
    for (const auto& h : heard) {
        ASSERT_EQ(h.messages.size(), 1u);
        EXPECT_EQ(h.messages[0].kind, message_kind::model_close);
    }
    EXPECT_TRUE(fw.meta_model().meta_objects().empty());
    EXPECT_FALSE(fw.semantics_suspended());
}

}  // namespace
