#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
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

// A subject read from a file takes its watchers at once, in address order;
// a list with duplicates, and a subject watched already, end as attaching
// one at a time would leave them.
TEST_F(ObserverTest, AttachingAListInOrderLeavesWhatSingleAttachesLeave) {
    std::vector<opf::observer*> all{&a, &b, &c};
    std::sort(all.begin(), all.end(), std::less<opf::observer*>());
    for (const bool watched_before : {false, true}) {
        opf::subject_impl other;
        if (watched_before) {
            ASSERT_TRUE(s.attach(all[1]));
        }
        std::vector<opf::observer*> listed{all[0], all[1], all[1], all[2]};
        s.attach_in_order(listed);
        other.attach_in_order(listed);
        EXPECT_EQ(s.observers(), all) << watched_before;
        for (opf::observer* o : all) {
            EXPECT_TRUE(s.is_attached(o)) << watched_before;
            EXPECT_FALSE(s.attach(o)) << watched_before;
        }
        for (spy_observer* o : {&a, &b, &c}) EXPECT_EQ(o->subjects().size(), 2u) << watched_before;
        EXPECT_TRUE(s.notify(msg));
        EXPECT_EQ(calls.size(), 3u) << watched_before;
        calls.clear();
        EXPECT_TRUE(s.detach(&b));
        EXPECT_FALSE(s.is_attached(&b));
        EXPECT_EQ(b.subjects().size(), 1u) << watched_before;
        for (opf::observer* o : other.observers()) other.detach(o);
        for (opf::observer* o : s.observers()) s.detach(o);
        for (spy_observer* o : {&a, &b, &c}) EXPECT_TRUE(o->subjects().empty()) << watched_before;
    }
}

// One watcher named twice ends as the sole watcher, detached like one
// attached alone.
TEST_F(ObserverTest, AListNamingOneWatcherTwiceLeavesItTheSoleWatcher) {
    s.attach_in_order({&a, &a});
    EXPECT_EQ(s.observers(), std::vector<opf::observer*>{&a});
    EXPECT_EQ(a.subjects().size(), 1u);
    EXPECT_TRUE(s.notify(msg));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_TRUE(s.detach(&a));
    EXPECT_TRUE(s.observers().empty());
    EXPECT_TRUE(a.subjects().empty());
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

// While a message goes round, each observer can tell which others have yet
// to hear it, also inside a message another subject sends meanwhile; once
// the round is over, none has.
// The messages still owed to an observer, innermost first: a message the
// subject sends again from inside an observer's turn stands before the one
// whose round it interrupts; one already delivered to the observer is none.
TEST_F(ObserverTest, TheMessagesOnTheirWayToAnObserverAreListedInnermostFirst) {
    for (spy_observer* o : {&a, &b, &c}) s.attach(o);
    const std::vector<opf::observer*> order = s.observers();
    test_message again;
    std::vector<const message*> owedToLast;
    std::vector<const message*> owedToFirst;
    bool sentAgain = false;
    for (opf::observer* o : order) dynamic_cast<spy_observer&>(*o).action = [] { return true; };
    dynamic_cast<spy_observer&>(*order[1]).action = [&] {
        if (sentAgain) {
            owedToLast = opf::messages_on_their_way(s, order[2]);
            owedToFirst = opf::messages_on_their_way(s, order[0]);
            return true;
        }
        sentAgain = true;
        EXPECT_TRUE(s.notify(again));
        return true;
    };
    EXPECT_TRUE(s.notify(msg));
    EXPECT_EQ(owedToLast, (std::vector<const message*>{&again, &msg}));
    EXPECT_TRUE(owedToFirst.empty()) << "the first observer heard both already";
    EXPECT_TRUE(opf::messages_on_their_way(s, order[2]).empty()) << "nothing is on its way after the round";
}

TEST_F(ObserverTest, AnObserverTellsWhichOthersTheMessageIsStillOnItsWayTo) {
    for (spy_observer* o : {&a, &b, &c}) s.attach(o);
    const std::vector<opf::observer*> order = s.observers();
    // Another subject, watched by `a` too and by one of its own.
    opf::subject_impl other;
    spy_observer inner;
    other.attach(&inner);
    other.attach(&a);
    bool inOther = false;
    std::vector<std::string> seen;
    const auto still = [&](const opf::subject& sender) {
        std::string out;
        for (opf::observer* o : order) out += opf::message_on_its_way(sender, o) ? '1' : '0';
        return out;
    };
    for (opf::observer* o : order)
        dynamic_cast<spy_observer&>(*o).action = [&] {
            if (!inOther) seen.push_back(still(s));
            return true;
        };
    // The second observer's turn sends a message of the other subject.
    dynamic_cast<spy_observer&>(*order[1]).action = [&] {
        seen.push_back(still(s));
        inOther = true;
        EXPECT_TRUE(other.notify(msg));
        inOther = false;
        return true;
    };
    inner.action = [&] {
        seen.push_back("inner " + still(s) + " " + still(other));
        return true;
    };
    EXPECT_TRUE(s.notify(msg));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], "011");
    EXPECT_EQ(seen[1], "001");
    // Inside the other subject's round: the outer round still owes the
    // third observer; the other subject owes `a` its message when `inner`
    // stands before it, and nothing after.
    const bool innerFirst = other.observers().front() == &inner;
    std::string innerWaits;
    for (opf::observer* o : order) innerWaits += (o == &a && innerFirst) ? '1' : '0';
    EXPECT_EQ(seen[2], "inner 001 " + innerWaits);
    EXPECT_EQ(seen[3], "000");
    EXPECT_EQ(still(s), "000") << "after the round";
    other.detach(&inner);
    other.detach(&a);
}

// Whatever detaches happen while a message goes round, and wherever they
// come from, an observer listed when it started hears it exactly when it is
// still attached at its turn.
TEST_F(ObserverTest, DetachesElsewhereDuringNotifyLeaveTheRightObserversCalled) {
    struct detach_case {
        const char* what;
        // Run by the first observer in address order; `later` are the two after it.
        std::function<void(opf::subject_impl& s, opf::subject_impl& other, spy_observer& outsider,
                           std::vector<opf::observer*>& later)>
            act;
        std::vector<bool> later_called;
    };
    const std::vector<detach_case> cases = {
        {"a watcher of another subject leaves it",
         [](opf::subject_impl&, opf::subject_impl& other, spy_observer& outsider, std::vector<opf::observer*>&) {
             EXPECT_TRUE(other.detach(&outsider));
         },
         {true, true}},
        {"the last one leaves and comes back",
         [](opf::subject_impl& s, opf::subject_impl&, spy_observer&, std::vector<opf::observer*>& later) {
             EXPECT_TRUE(s.detach(later[1]));
             EXPECT_TRUE(s.attach(later[1]));
         },
         {true, true}},
        {"the last one leaves through a message of another subject",
         [](opf::subject_impl& s, opf::subject_impl& other, spy_observer& outsider,
            std::vector<opf::observer*>& later) {
             outsider.action = [&s, &later] { return s.detach(later[1]); };
             EXPECT_TRUE(other.notify(test_message()));
             outsider.action = nullptr;
         },
         {true, false}},
        {"both leave, one of them after a detach elsewhere",
         [](opf::subject_impl& s, opf::subject_impl& other, spy_observer& outsider,
            std::vector<opf::observer*>& later) {
             EXPECT_TRUE(other.detach(&outsider));
             EXPECT_TRUE(s.detach(later[0]));
             EXPECT_TRUE(s.detach(later[1]));
         },
         {false, false}},
    };
    for (const detach_case& dc : cases) {
        SCOPED_TRACE(dc.what);
        calls.clear();
        opf::subject_impl other;
        spy_observer outsider;
        for (spy_observer* o : {&a, &b, &c}) ASSERT_TRUE(s.attach(o));
        ASSERT_TRUE(other.attach(&outsider));
        const std::vector<opf::observer*> order = s.observers();
        std::vector<opf::observer*> later(order.begin() + 1, order.end());
        auto* first = dynamic_cast<spy_observer*>(order[0]);
        first->action = [&] {
            dc.act(s, other, outsider, later);
            return true;
        };
        EXPECT_TRUE(s.notify(msg));
        first->action = nullptr;
        std::vector<const spy_observer*> expected{first};
        for (std::size_t i = 0; i < later.size(); ++i)
            if (dc.later_called[i]) expected.push_back(dynamic_cast<spy_observer*>(later[i]));
        EXPECT_EQ(calls, expected);
        for (opf::observer* o : s.observers()) s.detach(o);
        for (opf::observer* o : other.observers()) other.detach(o);
    }
}

}  // namespace

namespace {

// Many watchers attached and detached in a mixed order: the subject answers
// as a set would, and a message reaches its watchers once each, in address
// order, whatever order they came and went in.
struct observer_list_case {
    const char* name;
    std::size_t watchers;
    int steps;
    unsigned detach_in;  // one step in this many detaches
    int notify_every;
};

struct order_observer : opf::observer {
    std::vector<const opf::observer*>* heard = nullptr;
    bool notify(subject&, const message&) override {
        heard->push_back(this);
        return true;
    }
};

TEST(ObserverListTest, MixedAttachAndDetachBehaveAsASetInAddressOrder) {
    const observer_list_case cases[] = {
        {"attaches more than detaches", 5000, 40000, 3, 5000},
        // Every other step a detach: watchers leave from anywhere in the list
        // between messages.
        {"as many detaches as attaches", 5000, 60000, 2, 7001},
        // A subject watched by many, then let go of without a message between.
        {"many watchers, no message", 30000, 60000, 2, 1 << 30},
    };
    for (const observer_list_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<order_observer> pool(c.watchers);
        std::vector<const opf::observer*> heard;
        for (order_observer& o : pool) o.heard = &heard;
        std::mt19937 observer_list_rng(7);
        opf::subject_impl subject;
        std::set<opf::observer*, std::less<opf::observer*>> expected;
        test_message msg;
        auto hears_in_order = [&] {
            heard.clear();
            ASSERT_TRUE(subject.notify(msg));
            ASSERT_EQ(heard, std::vector<const opf::observer*>(expected.begin(), expected.end()));
        };
        for (int step = 0; step < c.steps; ++step) {
            opf::observer* o = &pool[observer_list_rng() % pool.size()];
            if (observer_list_rng() % c.detach_in != 0) {
                ASSERT_EQ(subject.attach(o), expected.insert(o).second) << "step " << step;
            } else {
                ASSERT_EQ(subject.detach(o), expected.erase(o) == 1) << "step " << step;
            }
            if (step % c.notify_every == 0) hears_in_order();
            ASSERT_TRUE(subject.is_attached(o) == (expected.count(o) == 1)) << "step " << step;
        }
        std::vector<opf::observer*> listed = subject.observers();
        EXPECT_EQ(listed, std::vector<opf::observer*>(expected.begin(), expected.end()));
        hears_in_order();
        // Let go of in a shuffled order, a message halfway.
        std::shuffle(listed.begin(), listed.end(), observer_list_rng);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            ASSERT_TRUE(subject.detach(listed[i]));
            expected.erase(listed[i]);
            ASSERT_FALSE(subject.is_attached(listed[i]));
            if (i == listed.size() / 2) hears_in_order();
        }
        EXPECT_TRUE(subject.observers().empty());
        EXPECT_FALSE(subject.detach(&pool.front()));
    }
}

// Watchers that detach and attach others while a message goes round: each
// watcher listed when the message started hears it once, in address order,
// unless it was detached when its turn came; one attached during the round
// waits for the next message.
struct acting_observer : opf::observer {
    std::function<void(acting_observer*)>* act = nullptr;
    bool notify(subject&, const message&) override {
        (*act)(this);
        return true;
    }
};

TEST(ObserverListTest, WatchersLeavingAndComingDuringAMessage) {
    for (const std::size_t watchers : {3, 40, 300, 5000}) {
        SCOPED_TRACE(watchers);
        std::vector<acting_observer> pool(watchers * 2);
        std::mt19937 rng(5);
        opf::subject_impl subject;
        using observer_set = std::set<opf::observer*, std::less<opf::observer*>>;
        observer_set attached;
        for (std::size_t i = 0; i < watchers; ++i) {
            opf::observer* o = &pool[rng() % pool.size()];
            ASSERT_EQ(subject.attach(o), attached.insert(o).second);
        }
        test_message msg;
        for (int round = 0; round < 4; ++round) {
            const observer_set listed = attached;
            std::vector<opf::observer*> heard;
            observer_set left;
            std::function<void(acting_observer*)> act = [&](acting_observer* self) {
                EXPECT_TRUE(heard.empty() || std::less<opf::observer*>()(heard.back(), self));
                EXPECT_EQ(listed.count(self), 1u);
                EXPECT_EQ(attached.count(self), 1u);
                heard.push_back(self);
                opf::observer* other = &pool[rng() % pool.size()];
                if (rng() % 2 == 0) {
                    const bool was_attached = attached.erase(other) == 1;
                    EXPECT_EQ(subject.detach(other), was_attached);
                    if (was_attached) left.insert(other);
                } else {
                    EXPECT_EQ(subject.attach(other), attached.insert(other).second);
                }
            };
            for (acting_observer& o : pool) o.act = &act;
            ASSERT_TRUE(subject.notify(msg));
            for (opf::observer* o : listed) {
                if (std::find(heard.begin(), heard.end(), o) == heard.end()) {
                    EXPECT_EQ(left.count(o), 1u);
                }
            }
            ASSERT_EQ(subject.observers(), std::vector<opf::observer*>(attached.begin(), attached.end()));
        }
        for (opf::observer* o : attached) ASSERT_TRUE(subject.detach(o));
    }
}

}  // namespace

namespace {

// Subjects and observers keep none, one or a few of each other in one word
// and a list only from the second: every change between those forms keeps
// both sides in step, sorted by address and without repeats.
struct pair_case {
    const char* name;
    std::size_t subjects;
    std::size_t observers;
    unsigned detach_in;  // one step in this many detaches
};

struct counting_observer : opf::observer_impl {
    int heard = 0;
    bool notify(subject&, const message&) override {
        ++heard;
        return true;
    }
};

TEST(ObserverListTest, FewWatchersAndSubjectsKeepBothSidesInStepThroughEveryForm) {
    const pair_case cases[] = {
        {"one subject, two observers", 1, 2, 2},
        {"two subjects, one observer", 2, 1, 2},
        {"three of each, mostly attaching", 3, 3, 3},
        {"four of each, as many detaches", 4, 4, 2},
    };
    for (const pair_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<opf::subject_impl> subjects(c.subjects);
        std::vector<counting_observer> observers(c.observers);
        // Expected pairs: subject index, observer index.
        std::set<std::pair<std::size_t, std::size_t>> attached;
        std::mt19937 rng(11);
        test_message msg;
        for (int step = 0; step < 3000; ++step) {
            const std::size_t si = rng() % subjects.size();
            const std::size_t oi = rng() % observers.size();
            opf::subject_impl& s = subjects[si];
            counting_observer& o = observers[oi];
            if (rng() % c.detach_in != 0) {
                ASSERT_EQ(s.attach(&o), attached.insert({si, oi}).second) << "step " << step;
            } else {
                ASSERT_EQ(s.detach(&o), attached.erase({si, oi}) == 1) << "step " << step;
            }
            for (std::size_t i = 0; i < subjects.size(); ++i) {
                std::set<opf::observer*, std::less<opf::observer*>> watching;
                for (const auto& [a, b] : attached)
                    if (a == i) watching.insert(&observers[b]);
                ASSERT_EQ(subjects[i].observers(), std::vector<opf::observer*>(watching.begin(), watching.end()))
                    << "step " << step << ", subject " << i;
            }
            for (std::size_t j = 0; j < observers.size(); ++j) {
                std::set<subject*, std::less<subject*>> watched;
                for (const auto& [a, b] : attached)
                    if (b == j) watched.insert(&subjects[a]);
                ASSERT_EQ(observers[j].subjects(), std::vector<subject*>(watched.begin(), watched.end()))
                    << "step " << step << ", observer " << j;
                ASSERT_EQ(s.is_attached(&observers[j]), attached.count({si, j}) == 1) << "step " << step;
            }
            // A message reaches exactly the subject's observers, once each.
            for (counting_observer& each : observers) each.heard = 0;
            ASSERT_TRUE(s.notify(msg));
            for (std::size_t j = 0; j < observers.size(); ++j)
                ASSERT_EQ(observers[j].heard, attached.count({si, j}) == 1 ? 1 : 0) << "step " << step;
        }
        for (const auto& [a, b] : attached) ASSERT_TRUE(subjects[a].detach(&observers[b]));
        for (counting_observer& o : observers) EXPECT_TRUE(o.subjects().empty());
    }
}

}  // namespace
