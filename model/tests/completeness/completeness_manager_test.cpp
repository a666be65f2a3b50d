// The completeness cache: when an answer is computed, kept, handed out with
// its reasons, and forgotten.

#include "nbx/completeness_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "domain_test_framework.h"
#include "opf/framework.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXCompletenessManager;
namespace type = nbx_test::type;
namespace prop = nbx_test::prop;

// An object is incomplete while its comment is "bad"; the check counts its
// runs.
class CompletenessCache : public ::testing::Test {
protected:
    static void SetUpTestSuite() { nbx_test::ensure_domain_framework(); }

    bool check(opf::object* o, std::string* reasons) {
        ++runs;
        const auto comment = o->get_property(prop::comment);
        if (!comment || comment->as_string() != "bad") return true;
        if (reasons != nullptr) {
            if (!reasons->empty()) *reasons += '\n';
            *reasons += "object " + std::to_string(o->id()) + " is bad";
        }
        return false;
    }

    static long observations(opf::model& model, const opf::observer* watcher) {
        const auto watchers = model.as_object()->observers();
        return std::count(watchers.begin(), watchers.end(), watcher);
    }

    int runs = 0;
    NBXCompletenessManager manager{[this](opf::object* o, std::string* reasons) { return check(o, reasons); }};
    nbx_test::scratch_model m;
    opf::object* table = m.create(type::table);
};

TEST_F(CompletenessCache, AnAnswerIsComputedOnceUntilATransactionEnds) {
    manager.registerModel(m.get());
    EXPECT_TRUE(manager.isComplete(table, nullptr));
    EXPECT_TRUE(manager.isComplete(table, nullptr));
    EXPECT_EQ(runs, 1);

    ASSERT_TRUE(m.set(table, prop::comment, opf::string_property("bad")));
    EXPECT_FALSE(manager.isComplete(table, nullptr));
    EXPECT_EQ(runs, 2);
}

TEST_F(CompletenessCache, UndoAndRedoForgetTheAnswers) {
    manager.registerModel(m.get());
    ASSERT_TRUE(m.set(table, prop::comment, opf::string_property("bad")));
    EXPECT_FALSE(manager.isComplete(table, nullptr));
    m->undo();
    EXPECT_TRUE(manager.isComplete(table, nullptr));
    m->redo();
    EXPECT_FALSE(manager.isComplete(table, nullptr));
    EXPECT_EQ(runs, 3);
}

// A change made inside a transaction shows once the transaction ends; a
// transaction rolled back takes its change and the answers given meanwhile
// back with it.
TEST_F(CompletenessCache, ARolledBackTransactionForgetsTheAnswers) {
    manager.registerModel(m.get());
    {
        opf::transaction_object t(m.get(), "Spoil");
        ASSERT_TRUE(table->set_property(prop::comment, opf::string_property("bad")));
        EXPECT_FALSE(manager.isComplete(table, nullptr));
        ASSERT_TRUE(table->set_property(prop::comment, opf::string_property("good")));
        EXPECT_FALSE(manager.isComplete(table, nullptr));  // cached until the transaction is over
    }                                                      // rolled back
    EXPECT_TRUE(manager.isComplete(table, nullptr));
    EXPECT_EQ(runs, 2);
}

TEST_F(CompletenessCache, ReasonsAreAppendedAfterALineFeed) {
    manager.registerModel(m.get());
    ASSERT_TRUE(m.set(table, prop::comment, opf::string_property("bad")));
    const std::string reason = "object " + std::to_string(table->id()) + " is bad";
    for (int pass = 0; pass < 2; ++pass) {  // computed, then cached
        std::string empty;
        EXPECT_FALSE(manager.isComplete(table, &empty));
        EXPECT_EQ(empty, reason);
        std::string earlier = "earlier";
        EXPECT_FALSE(manager.isComplete(table, &earlier));
        EXPECT_EQ(earlier, "earlier\n" + reason);
        EXPECT_FALSE(manager.isComplete(table, nullptr));
    }
    EXPECT_EQ(runs, 1);
    std::string none = "kept";
    EXPECT_TRUE(manager.isComplete(m.create(type::table), &none));
    EXPECT_EQ(none, "kept");
}

TEST_F(CompletenessCache, AnUnregisteredModelIsCheckedEveryTime) {
    EXPECT_TRUE(manager.isComplete(table, nullptr));
    EXPECT_TRUE(manager.isComplete(table, nullptr));
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(manager.isRegistered(m.get()));
}

TEST_F(CompletenessCache, RegisteringTwiceKeepsOneCacheAndOneObservation) {
    manager.registerModel(m.get());
    EXPECT_TRUE(manager.isComplete(table, nullptr));
    manager.registerModel(m.get());
    EXPECT_TRUE(manager.isComplete(table, nullptr));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(observations(m.model(), &manager), 1);

    manager.removeModel(m.get());
    EXPECT_FALSE(manager.isRegistered(m.get()));
    EXPECT_EQ(observations(m.model(), &manager), 0);
    EXPECT_TRUE(manager.isComplete(table, nullptr));
    EXPECT_EQ(runs, 2);
}

TEST_F(CompletenessCache, AClosedModelIsForgotten) {
    opf::model* closed = nullptr;
    {
        nbx_test::scratch_model other;
        closed = other.get();
        manager.registerModel(closed);
        EXPECT_TRUE(manager.isRegistered(closed));
    }
    EXPECT_FALSE(manager.isRegistered(closed));
    // A model made afterwards, maybe at the same address, is cached only once
    // it is registered itself.
    nbx_test::scratch_model later;
    opf::object* t = later.create(type::table);
    EXPECT_TRUE(manager.isComplete(t, nullptr));
    EXPECT_TRUE(manager.isComplete(t, nullptr));
    EXPECT_EQ(runs, 2);
}

TEST_F(CompletenessCache, AManagerThatGoesStopsObservingItsModels) {
    {
        NBXCompletenessManager short_lived([](opf::object*, std::string*) { return true; });
        short_lived.registerModel(m.get());
        EXPECT_EQ(observations(m.model(), &short_lived), 1);
    }
    EXPECT_EQ(m.root().observers().size(), 0u);
    // Changes of the model reach nobody that is gone.
    EXPECT_TRUE(m.set(table, prop::comment, opf::string_property("after")));
}

TEST(CompletenessManagerOfTheProcess, AsksTheChildrenThroughItsCache) {
    nbx_test::ensure_domain_framework();
    NBXCompletenessManager& manager = NBXCompletenessManager::instance();
    EXPECT_EQ(&manager, &NBXCompletenessManager::instance());
    nbx_test::scratch_model m;
    opf::object* table = m.create(type::table);
    m.create(type::column, table);
    manager.registerModel(m.get());
    // The column has no datatype: the table and the root answer with the
    // column's reason, asked through the cache each time.
    const std::string column_reason = "Column  has not been assigned a datatype.";
    std::string reasons;
    EXPECT_FALSE(manager.isComplete(table, &reasons));
    EXPECT_EQ(reasons, column_reason);
    reasons.clear();
    EXPECT_FALSE(manager.isComplete(&m.root(), &reasons));
    EXPECT_EQ(reasons, column_reason);
    EXPECT_TRUE(manager.isRegistered(m.get()));
}

}  // namespace
