#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/notifier.h"
#include "opf/semantic.h"
#include "opf/transaction_object.h"

namespace {

using namespace opf;
using opf_test::name_of;
using opf_test::scratch_model;
using opf_test::set_name;

// A post-end-of-transaction hook on the Model type that refuses on demand.
bool refuse_next_end = false;
int end_hook_calls = 0;

struct refusing_end_hook final : post_end_transaction_semantic {
    int id() const override { return 7001; }
    bool do_it(model*) override {
        ++end_hook_calls;
        if (!refuse_next_end) return true;
        refuse_next_end = false;
        return false;
    }
};

// Hooks must be on the meta type before any object of it exists.
struct register_hooks final : ::testing::Environment {
    void SetUp() override {
        opf_test::ensure_test_framework();
        framework::instance().meta_model().meta_object(meta_type::model)->add_semantic(new refusing_end_hook);
    }
};
const auto* const hooks_environment = ::testing::AddGlobalTestEnvironment(new register_hooks);

// Captures what would be shown to the user.
struct notices {
    std::vector<std::string> texts;
    user_notifier previous;
    notices() : previous(set_user_notifier([this](const std::string& t) { texts.push_back(t); })) {}
    ~notices() { set_user_notifier(previous); }
    bool any_starts_with(const std::string& prefix) const {
        for (const auto& t : texts)
            if (t.rfind(prefix, 0) == 0) return true;
        return false;
    }
};

struct TransactionObjectTest : ::testing::Test {
    scratch_model m;
    object* table = m.create(opf_test::type::table, nullptr, "T0");
    notices shown;
};

TEST_F(TransactionObjectTest, CommitEndsTheTransaction) {
    transaction_object t(&m.model(), "Change Table Name");
    EXPECT_TRUE(t.is_open());
    set_name(table, "T1");
    EXPECT_TRUE(t.commit());
    EXPECT_FALSE(t.is_open());
    EXPECT_FALSE(m->in_transaction());
    EXPECT_EQ(m->undo_name(), "Change Table Name");
    EXPECT_EQ(t.name(), "Change Table Name");
    EXPECT_FALSE(t.commit());  // the handle is empty now: nothing happens
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(TransactionObjectTest, DestructorRollsBack) {
    {
        transaction_object t(&m.model(), "Abandoned");
        set_name(table, "T1");
    }
    EXPECT_EQ(name_of(table), "T0");
    EXPECT_FALSE(m->in_transaction());
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(TransactionObjectTest, NullModelMakesAnEmptyHandle) {
    transaction_object t(nullptr, "Nothing");
    EXPECT_FALSE(t.is_open());
    EXPECT_FALSE(t.commit());
    t.rollback();
    EXPECT_EQ(t.name(), "Nothing");
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(TransactionObjectTest, EmptyTransactionCommitsQuietly) {
    transaction_object t(&m.model(), "Nothing changed");
    EXPECT_TRUE(t.commit());
    EXPECT_TRUE(shown.texts.empty());
}

TEST_F(TransactionObjectTest, NestedHandlesCommitInnermostFirst) {
    transaction_object outer(&m.model(), "Outer");
    {
        transaction_object inner(&m.model(), "Inner");
        EXPECT_FALSE(outer.is_open());
        EXPECT_TRUE(inner.is_open());
        set_name(table, "T1");
        // Committing the outer one first is misuse: reported, nothing closed.
        EXPECT_FALSE(outer.commit());
        EXPECT_TRUE(shown.any_starts_with("Trying to commit transaction Outer. But the current transaction is Inner!"));
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(outer.is_open());
    EXPECT_TRUE(outer.commit());
    EXPECT_FALSE(m->in_transaction());
    EXPECT_EQ(name_of(table), "T1");
}

TEST_F(TransactionObjectTest, OpenOverAnOpenHandleReportsAndRollsBack) {
    transaction_object t(&m.model(), "First");
    set_name(table, "T1");
    t.open(&m.model(), "Second");
    EXPECT_TRUE(shown.any_starts_with(
        "Trying to open new transaction Second. But there is already an open transaction First !"));
    EXPECT_EQ(name_of(table), "T0");
    EXPECT_TRUE(t.is_open());
    EXPECT_TRUE(t.commit());
}

TEST_F(TransactionObjectTest, CommitAfterAVetoRolledItBack) {
    transaction_object t(&m.model(), "Vetoed");
    m->rollback_transaction();  // what a vetoing object operation does
    EXPECT_FALSE(t.commit());
    EXPECT_TRUE(
        shown.any_starts_with("Trying to commit transaction Vetoed. But the transaction has already been closed!"));
}

TEST_F(TransactionObjectTest, DestroyingAnOuterHandleWhileInnerIsOpenReports) {
    transaction_object* inner = nullptr;
    {
        transaction_object outer(&m.model(), "Outer");
        inner = new transaction_object(&m.model(), "Inner");
    }
    EXPECT_TRUE(shown.any_starts_with("Trying to rollback transaction Outer. But the current transaction is Inner!"));
    EXPECT_TRUE(m->in_transaction());
    delete inner;  // rolls back the inner transaction
    EXPECT_TRUE(m->in_transaction());
    m->rollback_all_transactions();
    EXPECT_FALSE(m->in_transaction());
}

TEST_F(TransactionObjectTest, ResetLeavesTheTransactionOpen) {
    {
        transaction_object t(&m.model(), "Kept");
        t.reset();
    }
    EXPECT_TRUE(m->in_transaction());
    set_name(table, "T1");
    EXPECT_NE(m->end_transaction(), nullptr);
    EXPECT_FALSE(m->in_transaction());
}

TEST_F(TransactionObjectTest, RefusedEndIsUndoneAndReported) {
    transaction_object t(&m.model(), "Refused");
    set_name(table, "T1");
    refuse_next_end = true;
    EXPECT_FALSE(t.commit());
    EXPECT_EQ(name_of(table), "T0");
    EXPECT_FALSE(m->in_transaction());
    ASSERT_EQ(shown.texts.size(), 1u);
    EXPECT_EQ(shown.texts[0], "Transaction Failed. Rollback done!");
    // The undone transaction can be redone.
    ASSERT_TRUE(m->can_redo());
    m->redo();
    EXPECT_EQ(name_of(table), "T1");
}

TEST_F(TransactionObjectTest, EndHooksRunForOutermostEndsOnly) {
    const int before = end_hook_calls;
    transaction_object outer(&m.model(), "Outer");
    {
        transaction_object inner(&m.model(), "Inner");
        set_name(table, "T1");
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_EQ(end_hook_calls, before);
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(end_hook_calls, before + 1);
}

}  // namespace
