// The client context: validity, selection, output joining and the copies
// nested evaluations run with.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "script_test_model.h"
#include "tpx/client_context.h"

namespace tpx {
namespace {

using tpx_test::object_test_model;

TEST(ClientContext, IsValidForAnObjectOrAChangeAndNotByDefault) {
    object_test_model m;
    opf::object* table = m.create(nbx::meta_type::table, nullptr, "T");
    ASSERT_NE(table, nullptr);

    EXPECT_FALSE(TPXClientContext().IsValid());
    const TPXClientContext aboutTable(table, nullptr);
    EXPECT_TRUE(aboutTable.IsValid());
    EXPECT_EQ(referencedId(aboutTable.Object()), table->id());
    EXPECT_EQ(aboutTable.ModelId(), m.model().model_id());
    // Any change is a target, whatever it points at.
    const TPXClientContext aboutChange(static_cast<opf::delta_detail*>(nullptr), m.model().model_id(), nullptr);
    EXPECT_TRUE(aboutChange.IsValid());
}

TEST(ClientContext, WithoutAnOptionSetItIsNoAlterContext) { EXPECT_FALSE(TPXClientContext().IsAlterContext()); }

TEST(ClientContext, SelectsEverythingUntilASelectionIsGiven) {
    object_test_model m;
    opf::object* a = m.create(nbx::meta_type::table, nullptr, "A");
    opf::object* b = m.create(nbx::meta_type::table, nullptr, "B");
    TPXClientContext context;
    EXPECT_TRUE(context.IsSelectedObject(a));
    EXPECT_TRUE(context.IsSelectedObject(nullptr));

    context.SetSelectedObject({a});
    EXPECT_TRUE(context.IsSelectedObject(a));
    EXPECT_FALSE(context.IsSelectedObject(b));

    context.SetSelectedObject({});
    EXPECT_FALSE(context.IsSelectedObject(a));
    EXPECT_FALSE(context.IsSelectedObject(nullptr));
}

TEST(ClientContext, JoinsTheOutputPiecesAppendedSoFar) {
    TPXClientContext context;
    EXPECT_STREQ(context.OutputValue(), "");
    context.AppendOutputValue("a");
    context.AppendOutputValue("b");
    EXPECT_STREQ(context.OutputValue(), "ab");
    context.AppendOutputValue("c");
    context.AppendOutputValue(nullptr);
    EXPECT_STREQ(context.OutputValue(), "abc");
    EXPECT_STREQ(context.OutputValue(), "abc");
}

// A nested evaluation runs with a copy: same target and selection, its own
// output; the conversion texts stay the copy's own.
TEST(ClientContext, ACopyKeepsTheTargetAndSelectionAndStartsWithItsOwnOutput) {
    object_test_model m;
    opf::object* a = m.create(nbx::meta_type::table, nullptr, "A");
    opf::object* b = m.create(nbx::meta_type::table, nullptr, "B");
    TPXClientContext outer(a, "Name", "old", "Oracle 11g", "PostgreSQL 12");
    outer.SetSelectedObject({a});
    outer.setFileName("model.qmx");
    outer.setScriptName("Create Script");
    outer.AppendOutputValue("outer text");

    TPXClientContext nested(outer);
    EXPECT_EQ(nested.Object(), outer.Object());
    EXPECT_EQ(nested.ModelId(), outer.ModelId());
    EXPECT_EQ(nested.fileName(), "model.qmx");
    EXPECT_TRUE(nested.IsSelectedObject(a));
    EXPECT_FALSE(nested.IsSelectedObject(b));
    EXPECT_STREQ(nested.OutputValue(), "");
    EXPECT_EQ(nested.PropName(), "");
    EXPECT_EQ(nested.scriptName(), "");

    nested.AppendOutputValue("nested text");
    EXPECT_STREQ(outer.OutputValue(), "outer text");

    TPXClientContext assigned;
    assigned.AppendOutputValue("dropped");
    assigned = outer;
    EXPECT_STREQ(assigned.OutputValue(), "");
    EXPECT_EQ(assigned.Object(), outer.Object());
    const TPXClientContext& itself = assigned;
    assigned = itself;  // assignment to itself changes nothing
    EXPECT_EQ(assigned.Object(), outer.Object());
}

// Script objects ask whether the context of their run still exists. Contexts
// go in any order (most often the newest first), and one made where another
// went is another context.
TEST(ClientContext, IsAliveFromItsMakingUntilItGoesWhateverTheOrder) {
    const std::vector<std::vector<int>> orders = {{2, 1, 0}, {0, 1, 2}, {1, 0, 2}, {1, 2, 0}};
    for (const std::vector<int>& order : orders) {
        std::vector<std::unique_ptr<TPXClientContext>> contexts;
        for (int i = 0; i < 3; ++i) contexts.push_back(std::make_unique<TPXClientContext>());
        std::vector<const TPXClientContext*> addresses;
        std::vector<std::uint64_t> serials;
        for (const auto& context : contexts) {
            addresses.push_back(context.get());
            serials.push_back(context->serial());
        }
        for (std::size_t gone = 0; gone < order.size(); ++gone) {
            contexts[static_cast<std::size_t>(order[gone])].reset();
            for (std::size_t i = 0; i < contexts.size(); ++i) {
                EXPECT_EQ(TPXClientContext::isAlive(addresses[i], serials[i]), contexts[i] != nullptr)
                    << "context " << i << " after " << gone + 1 << " went";
            }
        }
    }
    EXPECT_FALSE(TPXClientContext::isAlive(nullptr, 0));
    std::uint64_t earlierSerial = 0;
    const TPXClientContext* earlierAddress = nullptr;
    {
        TPXClientContext earlier;
        earlierAddress = &earlier;
        earlierSerial = earlier.serial();
        EXPECT_TRUE(TPXClientContext::isAlive(earlierAddress, earlierSerial));
    }
    // Another context, most likely at the same place.
    TPXClientContext later;
    EXPECT_FALSE(TPXClientContext::isAlive(earlierAddress, earlierSerial));
    EXPECT_TRUE(TPXClientContext::isAlive(&later, later.serial()));
}

}  // namespace
}  // namespace tpx
