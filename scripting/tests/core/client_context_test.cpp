// The client context: validity, selection, output joining and the copies
// nested evaluations run with.

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tpx
