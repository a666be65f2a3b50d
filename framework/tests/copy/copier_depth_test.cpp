// Copy and paste of the deepest sub-trees: a paste goes through object
// creation, so it lands where the copy fits and is refused as a whole where
// it would nest deeper than max_object_depth. All on a quarter of the usual
// stack, since copying, the buffer's bytes and pasting recurse over the tree.

#include <gtest/gtest.h>

#include "copier_test_helpers.h"
#include "opf/transaction_object.h"
#include "small_stack.h"

namespace {

using namespace opf_test;
using namespace opf_test::copying;
using opf::object;

// A chain of named tables under the root down to the deepest level;
// answers the top one.
object* deepest_chain(scratch_model& m) {
    opf::transaction_object t(&m.model(), "Chain");
    object* top = nullptr;
    object* last = &m.root();
    for (std::size_t level = 1; level <= opf::max_object_depth; ++level) {
        last = opf::framework::instance().create_object(type::table, last);
        if (last == nullptr) {
            ADD_FAILURE() << "level " << level << " refused";
            return nullptr;
        }
        set_name(last, "T" + std::to_string(level));
        if (top == nullptr) top = last;
    }
    EXPECT_TRUE(t.commit());
    return top;
}

TEST(CopierDepthTest, TheDeepestSubTreePastesWhereItFitsAndNowhereDeeper) {
    on_stack_of(quarter_stack, [] {
        scratch_model source;
        object* top = deepest_chain(source);
        ASSERT_NE(top, nullptr);
        auto c = opf::framework::instance().new_copier(&source.model());
        ASSERT_TRUE(c->copy(top, true));
        auto received = opf::framework::instance().new_copier(&source.model());
        const std::string bytes = bytes_of(*c);
        opf::binary_input in(std::string_view{bytes});
        std::string reason;
        ASSERT_TRUE(received->read(in, &reason)) << reason;

        scratch_model target;
        ASSERT_TRUE(received->paste(&target.model(), {&target.root()}, nullptr));
        EXPECT_EQ(describe_children(target.root()), describe_children(source.root()));

        // One level lower the copy's deepest table would lie too deep.
        object* box = target.create(type::container);
        const std::uint32_t history_before = target->history_size();
        EXPECT_FALSE(received->paste(&target.model(), {box}, nullptr));
        EXPECT_FALSE(box->has_children());
        EXPECT_FALSE(target->in_transaction());
        EXPECT_EQ(target->history_size(), history_before);
    });
}

}  // namespace
