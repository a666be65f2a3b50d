// The copier and the compare engine together: what is copied and pasted into
// an empty model compares equal to its original, whether the buffer is
// pasted at once or moved as bytes first, and whether the engine compares
// the two models or the two pasted sub-trees; a merge then carries a later
// change of the original onto the copy.

#include <gtest/gtest.h>

#include "copier_test_helpers.h"
#include "merge/compare_merge_fixture.h"
#include "opf/binary_io.h"
#include "opf/copier.h"

namespace {

using namespace opf;
using opf_test::compare::picture_of;
using opf_test::copying::source_model;
namespace prop = opf_test::prop;
namespace kind = opf::compare_action_kind;

// Pastes a copy of the source's container into the target's root, through
// the copy buffer's bytes when asked; answers the pasted container.
object* copy_and_paste(source_model& source, opf_test::scratch_model& target, bool through_bytes) {
    std::shared_ptr<copier> copying = framework::instance().new_copier(&source.m.model());
    EXPECT_TRUE(copying->copy(source.box, true));
    if (through_bytes) {
        binary_output out;
        EXPECT_TRUE(copying->write(out));
        const std::string bytes = out.take();
        copying = framework::instance().new_copier(&target.model());
        binary_input in{std::string_view{bytes}};
        EXPECT_TRUE(copying->read(in));
    }
    std::vector<object*> pasted;
    paste_report report;
    EXPECT_TRUE(copying->paste(&target.model(), {&target.root()}, &pasted, &report));
    EXPECT_TRUE(report.complete());
    return pasted.size() == 1 ? pasted.front() : nullptr;
}

TEST(CompareCopyIntegrationTest, APastedCopyComparesEqualToItsOriginal) {
    for (const bool through_bytes : {false, true}) {
        for (const bool whole_models : {true, false}) {
            SCOPED_TRACE(std::string(through_bytes ? "through bytes" : "at once") +
                         (whole_models ? ", the models" : ", the sub-trees"));
            source_model source;
            opf_test::scratch_model target;
            object* box = copy_and_paste(source, target, through_bytes);
            ASSERT_NE(box, nullptr);
            auto engine = whole_models ? framework::instance().new_compare(&source.m.root(), &target.root())
                                       : framework::instance().new_compare(source.box, box);
            engine->compare_trees();
            EXPECT_TRUE(engine->root_node()->is_same()) << picture_of(*engine->root_node());
            EXPECT_FALSE(engine->has_differences(whole_models ? &source.m.root() : source.box,
                                                 whole_models ? &target.root() : box));
            const std::string expected = "Items=Items Orders=Orders{Id=Id} Report=Report";
            EXPECT_EQ(picture_of(*engine->root_node()), whole_models ? "Box=Box{" + expected + "}" : expected);
        }
    }
}

TEST(CompareCopyIntegrationTest, AMergeCarriesALaterChangeOfTheOriginalOntoTheCopy) {
    source_model source;
    opf_test::scratch_model target;
    object* box = copy_and_paste(source, target, false);
    ASSERT_NE(box, nullptr);
    auto engine = framework::instance().new_compare(&source.m.root(), &target.root());
    engine->compare_trees();
    {
        transaction_object t(&source.m.model(), "Change");
        EXPECT_TRUE(source.orders->set_property(prop::width, int_property(43)));
        opf_test::copying::source_model::make(opf_test::type::column, source.orders, "Total");
        ASSERT_TRUE(t.commit());
    }
    ASSERT_TRUE(engine->has_differences(&source.m.root(), &target.root()));
    engine->add_action(opf_test::merging::action(kind::synchronize, &source.m.root(), &target.root(), 0, true));
    ASSERT_TRUE(engine->execute_actions(false));
    EXPECT_TRUE(engine->root_node()->is_same()) << picture_of(*engine->root_node());
    object* orders = child_by_name(box, "Orders");
    EXPECT_EQ(opf_test::merging::text_of(orders, prop::width), "43");
    EXPECT_NE(child_by_name(orders, "Total"), nullptr);
}

}  // namespace
