#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opf/message.h"
#include "opf/observer.h"

namespace {

using opf::message;
using opf::subject;

struct test_message final : message {
    std::uint32_t kind() const override { return 7; }
    opf::object* object() const override { return nullptr; }
    bool flag_a() const override { return true; }
    bool user_created() const override { return true; }
    std::string describe() const override { return "test"; }
    bool redo() override { return true; }
    bool undo() override { return true; }
};

// Records the calls it gets and runs an optional action during notify.
struct spy_observer : opf::observer_impl {
    std::vector<const spy_observer*>* calls = nullptr;
    std::function<bool()> action;
    bool notify(subject&, const message&) override {
        if (calls) calls->push_back(this);
        return action ? action() : true;
    }
};

// An observer that keeps no subject list.
struct plain_observer : opf::observer {
    int count = 0;
    bool notify(subject&, const message&) override {
        ++count;
        return true;
    }
};

struct ObserverTest : ::testing::Test {
    opf::subject_impl s;
    test_message msg;
    std::vector<const spy_observer*> calls;
    spy_observer a, b, c;

    void SetUp() override {
        for (spy_observer* o : {&a, &b, &c}) o->calls = &calls;
    }
    void TearDown() override {
        for (opf::observer* o : s.observers()) s.detach(o);
    }
};

TEST_F(ObserverTest, AttachTwiceRefusedAndNotifiedOnce) {
    EXPECT_TRUE(s.attach(&a));
    EXPECT_FALSE(s.attach(&a));
    EXPECT_TRUE(s.notify(msg));
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(ObserverTest, TrackingObserverKeepsSubjectListInStep) {
    s.attach(&a);
    ASSERT_EQ(a.subjects().size(), 1u);
    EXPECT_EQ(a.subjects()[0], &s);
    EXPECT_TRUE(s.detach(&a));
    EXPECT_TRUE(a.subjects().empty());
    EXPECT_FALSE(s.detach(&a));
}

TEST_F(ObserverTest, PlainObserverIsKnownToSubjectOnly) {
    plain_observer p;
    EXPECT_TRUE(s.attach(&p));
    EXPECT_TRUE(s.is_attached(&p));
    s.notify(msg);
    EXPECT_EQ(p.count, 1);
    EXPECT_TRUE(s.detach(&p));
    EXPECT_FALSE(s.is_attached(&p));
}

TEST_F(ObserverTest, RefusalStopsNotification) {
    for (spy_observer* o : {&a, &b, &c}) s.attach(o);
    // Whichever observer comes first refuses; nobody after it is called.
    const auto order = s.observers();
    dynamic_cast<spy_observer*>(order[0])->action = [] { return false; };
    EXPECT_FALSE(s.notify(msg));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], order[0]);
}

TEST_F(ObserverTest, ObserverDetachedDuringNotifyIsPassedOver) {
    for (spy_observer* o : {&a, &b, &c}) s.attach(o);
    const auto order = s.observers();
    auto* first = dynamic_cast<spy_observer*>(order[0]);
    auto* second = order[1];
    first->action = [&] {
        s.detach(second);
        return true;
    };
    EXPECT_TRUE(s.notify(msg));
    EXPECT_EQ(calls.size(), 2u);
    for (const spy_observer* called : calls) EXPECT_NE(called, second);
}

TEST_F(ObserverTest, ObserverAttachedDuringNotifyWaitsForNextMessage) {
    s.attach(&a);
    a.action = [&] {
        s.attach(&b);
        return true;
    };
    s.notify(msg);
    EXPECT_EQ(calls.size(), 1u);
    a.action = nullptr;
    calls.clear();
    s.notify(msg);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ObserverTest, EmptySubjectNotifiesTrue) { EXPECT_TRUE(s.notify(msg)); }

}  // namespace

namespace {

// Many watchers attached and detached in a mixed order: the subject answers
// as a set would, and a message reaches its watchers once each, in address
// order, whatever order they came in.
TEST(ObserverListTest, MixedAttachAndDetachBehaveAsASetInAddressOrder) {
    std::vector<plain_observer> pool(5000);
    std::mt19937 observer_list_rng(7);
    opf::subject_impl subject;
    std::set<opf::observer*, std::less<opf::observer*>> expected;
    test_message msg;
    for (int step = 0; step < 40000; ++step) {
        opf::observer* o = &pool[observer_list_rng() % pool.size()];
        if (observer_list_rng() % 3 != 0) {
            ASSERT_EQ(subject.attach(o), expected.insert(o).second) << "step " << step;
        } else {
            ASSERT_EQ(subject.detach(o), expected.erase(o) == 1) << "step " << step;
        }
        if (step % 5000 == 0) {
            ASSERT_TRUE(subject.notify(msg));
        }
        ASSERT_TRUE(subject.is_attached(o) == (expected.count(o) == 1)) << "step " << step;
    }
    const std::vector<opf::observer*> listed = subject.observers();
    EXPECT_EQ(listed, std::vector<opf::observer*>(expected.begin(), expected.end()));
    for (plain_observer& o : pool) o.count = 0;
    ASSERT_TRUE(subject.notify(msg));
    for (plain_observer& o : pool) EXPECT_EQ(o.count, expected.count(&o) == 1 ? 1 : 0);
    for (opf::observer* o : listed) subject.detach(o);
    EXPECT_TRUE(subject.observers().empty());
}

}  // namespace
