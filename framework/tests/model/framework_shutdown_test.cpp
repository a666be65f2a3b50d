// Shutting the framework down closes every open model, also one whose hooks
// refuse to be deleted, and then clears the application meta model. The
// framework is shut down once per process (it is not built again), so the
// test runs in a child process of its own: the other tests of this program
// still find the meta model whatever order they run in.

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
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

// What went wrong, one line each; empty when everything held.
std::string shutDownWithThreeModelsOneStubborn() {
    std::ostringstream wrong;
    spy::install();
    framework& fw = framework::instance();
    std::vector<object*> roots;
    for (int i = 0; i < 3; ++i) {
        object* root = fw.create_object(meta_type::model, nullptr);
        transaction_object t(root->model(), "Fill");
        object* table = fw.create_object(type::table, root);
        if (!table || !fw.create_object(type::column, table)) wrong << "could not fill model " << i << "\n";
        if (!t.commit()) return wrong.str() + "could not commit the fill\n";
        roots.push_back(root);
    }
    if (fw.models().size() != 3u) return wrong.str() + "not three models open\n";
    std::vector<opf_test::recording_observer> heard(roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) roots[i]->attach(&heard[i]);

    // The second model's root refuses to be deleted.
    object* stubborn = roots[1];
    spy::current().decide = [stubborn](const spy::call& c) {
        return !(c.kind == semantic_kind::obj_pre_delete && c.o() == stubborn);
    };
    fw.shutdown();
    spy::current().decide = nullptr;

    if (!fw.models().empty()) wrong << "models left open\n";
    for (const auto& h : heard) {
        if (h.messages.size() != 1u || h.messages[0].kind != message_kind::model_close)
            wrong << "an observer heard something else than one model close\n";
    }
    if (!fw.meta_model().meta_objects().empty()) wrong << "meta model not cleared\n";
    if (fw.semantics_suspended()) wrong << "semantics left suspended\n";
    return wrong.str();
}

TEST(FrameworkShutdownTest, ClosesEveryModelThenClearsTheMetaModel) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string wrong = shutDownWithThreeModelsOneStubborn();
            std::cerr << wrong << "shutdown checked" << std::endl;
            std::_Exit(wrong.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "^shutdown checked");
}

}  // namespace
