#include <functional>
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
