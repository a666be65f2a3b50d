// The not-inheritable marks of objects are kept once per distinct set of
// ids and shared: a handle answers for its own ids whatever other handles do,
// keeps them in id order without duplicates, and sets no handle holds are
// freed once many have piled up.

#include "objects/mark_set.h"

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using opf::mark_set_handle;

std::vector<std::uint32_t> ids_of(const mark_set_handle& h) { return {h.ids().begin(), h.ids().end()}; }

struct mark_step {
    enum { add, remove, add_all } what;
    std::vector<std::uint32_t> ids;
    bool changed;  // for add and remove
};

struct mark_case {
    const char* name;
    std::vector<mark_step> steps;
    std::vector<std::uint32_t> held;
};

TEST(MarkSet, AHandleHoldsItsIdsInOrderOnceEach) {
    const mark_case cases[] = {
        {"none", {}, {}},
        {"ascending", {{mark_step::add, {3}, true}, {mark_step::add, {7}, true}}, {3, 7}},
        {"descending", {{mark_step::add, {7}, true}, {mark_step::add, {3}, true}}, {3, 7}},
        {"twice", {{mark_step::add, {7}, true}, {mark_step::add, {7}, false}}, {7}},
        {"removed", {{mark_step::add, {7}, true}, {mark_step::add, {3}, true}, {mark_step::remove, {7}, true}}, {3}},
        {"removed when absent", {{mark_step::add, {3}, true}, {mark_step::remove, {7}, false}}, {3}},
        {"last removed", {{mark_step::add, {3}, true}, {mark_step::remove, {3}, true}}, {}},
        {"removed from none", {{mark_step::remove, {3}, false}}, {}},
        {"a damaged list read", {{mark_step::add_all, {9, 2, 9, 5}, true}}, {2, 5, 9}},
        {"a list joining held ids", {{mark_step::add, {5}, true}, {mark_step::add_all, {1, 5, 8}, true}}, {1, 5, 8}},
        {"an empty list", {{mark_step::add, {5}, true}, {mark_step::add_all, {}, true}}, {5}},
        {"spread wider than a bit table", {{mark_step::add_all, {5, 900000, 8200}, true}}, {5, 8200, 900000}},
        {"the lowest and the highest id", {{mark_step::add_all, {0xFFFFFFFFu, 0}, true}}, {0, 0xFFFFFFFFu}},
        {"ids in different words",
         {{mark_step::add, {63}, true}, {mark_step::add, {64}, true}, {mark_step::add, {200}, true}},
         {63, 64, 200}},
    };
    for (const mark_case& c : cases) {
        mark_set_handle h;
        for (const mark_step& step : c.steps) {
            switch (step.what) {
            case mark_step::add: EXPECT_EQ(h.add(step.ids.front()), step.changed) << c.name; break;
            case mark_step::remove: EXPECT_EQ(h.remove(step.ids.front()), step.changed) << c.name; break;
            case mark_step::add_all: h.add_all(step.ids); break;
            }
        }
        EXPECT_EQ(ids_of(h), c.held) << c.name;
        EXPECT_EQ(static_cast<bool>(h), !c.held.empty()) << c.name;
        for (const std::uint32_t id : c.held) EXPECT_TRUE(h.contains(id)) << c.name << ", id " << id;
        // The neighbours of each id are not marked unless held themselves.
        for (const std::uint32_t id : c.held) {
            for (const std::uint32_t near : {id - 1, id + 1}) {
                const bool held = std::find(c.held.begin(), c.held.end(), near) != c.held.end();
                EXPECT_EQ(h.contains(near), held) << c.name << ", id " << near;
            }
        }
        EXPECT_FALSE(h.contains(4)) << c.name;
    }
}

TEST(MarkSet, HandlesWithTheSameIdsShareOneSetAndStayApartWhenOneChanges) {
    const std::size_t before = opf::mark_sets::kept_count();
    std::vector<mark_set_handle> handles(1000);
    for (std::size_t i = 0; i < handles.size(); ++i) {
        // Marked in different orders, as rules reached in different orders do.
        if (i % 2 == 0) {
            for (const std::uint32_t id : {900001u, 900002u, 900003u}) ASSERT_TRUE(handles[i].add(id));
        } else {
            for (const std::uint32_t id : {900003u, 900002u, 900001u}) ASSERT_TRUE(handles[i].add(id));
        }
    }
    // The full set and the intermediate ones of both orders, not one per handle.
    EXPECT_LE(opf::mark_sets::kept_count(), before + 6);

    ASSERT_TRUE(handles[0].remove(900002));
    EXPECT_EQ(ids_of(handles[0]), (std::vector<std::uint32_t>{900001, 900003}));
    EXPECT_EQ(ids_of(handles[1]), (std::vector<std::uint32_t>{900001, 900002, 900003}));

    mark_set_handle moved = std::move(handles[1]);
    EXPECT_FALSE(handles[1]);
    EXPECT_EQ(ids_of(moved), (std::vector<std::uint32_t>{900001, 900002, 900003}));
}

TEST(MarkSet, SetsNoHandleHoldsDoNotPileUp) {
    const std::size_t before = opf::mark_sets::kept_count();
    for (std::uint32_t id = 1; id <= 20000; ++id) {
        mark_set_handle h;
        ASSERT_TRUE(h.add(800000 + id));
    }
    // Idle sets are kept for reuse only up to a bound.
    EXPECT_LT(opf::mark_sets::kept_count(), before + 2000);
}

// Undo takes marks off again one at a time, mostly back along the sets the
// marks passed through as they were added; the ways remembered between sets
// must lead to the right set in any order, and never to one freed since.
TEST(MarkSet, MarksTakenOffInAnyOrderLeaveTheRemainingIds) {
    const std::vector<std::uint32_t> added = {600004, 600001, 600003, 600002};
    struct removal_case {
        const char* name;
        std::vector<std::uint32_t> order;
    };
    const removal_case cases[] = {
        {"the reverse of the adds", {600002, 600003, 600001, 600004}},
        {"the order of the adds", {600004, 600001, 600003, 600002}},
        {"in id order", {600001, 600002, 600003, 600004}},
        {"one absent id among them", {600003, 600009, 600004, 600001, 600002}},
    };
    for (const bool free_between : {false, true}) {
        for (const removal_case& c : cases) {
            std::vector<mark_set_handle> handles(3);
            for (mark_set_handle& h : handles)
                for (const std::uint32_t id : added) ASSERT_TRUE(h.add(id)) << c.name;
            std::vector<std::uint32_t> left = added;
            std::sort(left.begin(), left.end());
            for (const std::uint32_t id : c.order) {
                if (free_between) {
                    // Enough idle sets to make the table free the idle ones,
                    // among them sets the remembered ways lead to.
                    for (std::uint32_t other = 1; other <= 1200; ++other) {
                        mark_set_handle idle;
                        ASSERT_TRUE(idle.add(610000 + other));
                    }
                }
                const auto at = std::find(left.begin(), left.end(), id);
                const bool held = at != left.end();
                if (held) left.erase(at);
                // The first handle goes first and finds or makes the way; the
                // others follow it.
                for (mark_set_handle& h : handles) {
                    EXPECT_EQ(h.remove(id), held) << c.name << ", id " << id;
                    EXPECT_EQ(ids_of(h), left) << c.name << ", id " << id;
                    EXPECT_EQ(static_cast<bool>(h), !left.empty()) << c.name;
                }
            }
            // Marked again after all that, each comes back where it belongs.
            for (const std::uint32_t id : {600002u, 600004u}) ASSERT_TRUE(handles[0].add(id)) << c.name;
            EXPECT_EQ(ids_of(handles[0]), (std::vector<std::uint32_t>{600002, 600004})) << c.name;
        }
    }
}

// A file's records take the sets the reader holds by number: the objects
// keep them after the reader lets go, through any freeing of idle sets.
TEST(MarkSet, ASharedSetOutlivesTheHandleItWasTakenFrom) {
    std::vector<mark_set_handle> objects(100);
    {
        mark_set_handle numbered;
        numbered.add_all({700001, 700002, 700003});
        for (mark_set_handle& h : objects) h.share(numbered);
        // A handle with marks of its own lets them go for the shared set.
        objects[1].share(numbered);
        mark_set_handle other;
        ASSERT_TRUE(other.add(700009));
        objects[0] = std::move(other);
        objects[0].share(numbered);
    }
    // Enough idle sets to make the table free the idle ones.
    for (std::uint32_t id = 1; id <= 5000; ++id) {
        mark_set_handle h;
        ASSERT_TRUE(h.add(710000 + id));
    }
    for (const mark_set_handle& h : objects) EXPECT_EQ(ids_of(h), (std::vector<std::uint32_t>{700001, 700002, 700003}));
    // Each goes its own way when it changes.
    ASSERT_TRUE(objects[5].remove(700002));
    EXPECT_EQ(ids_of(objects[5]), (std::vector<std::uint32_t>{700001, 700003}));
    EXPECT_EQ(ids_of(objects[6]), (std::vector<std::uint32_t>{700001, 700002, 700003}));

    const mark_set_handle none;
    objects[7].share(none);
    EXPECT_FALSE(objects[7]);
    objects[8].share(objects[8]);
    EXPECT_EQ(ids_of(objects[8]), (std::vector<std::uint32_t>{700001, 700002, 700003}));
}

// Threads marking and unmarking at once share the table of sets: every mark
// a thread made is in its handles when it is done, whatever the others did
// meanwhile (each step lets go of the set it leaves while it holds the
// table, and idle sets are freed now and then among the steps).
TEST(MarkSet, MarksMadeOnSeveralThreadsAtOnceAreAllSeen) {
    constexpr int thread_count = 4;
    constexpr int rounds = 300;
    // Every thread goes through the same sets, so that they meet on them;
    // each round's own id, left marked, makes the sets differ from round to
    // round, enough of them to have the idle ones freed now and then.
    const std::vector<std::uint32_t> shared_ids = {500011, 500003, 500007, 500005, 500013};
    std::vector<std::vector<mark_set_handle>> handles(thread_count);
    std::vector<std::thread> threads;
    for (int t = 0; t < thread_count; ++t) {
        threads.emplace_back([&, t] {
            std::vector<mark_set_handle>& mine = handles[static_cast<std::size_t>(t)];
            mine.resize(rounds);
            for (int r = 0; r < rounds; ++r) {
                mark_set_handle& h = mine[static_cast<std::size_t>(r)];
                const auto own = static_cast<std::uint32_t>(510000 + r);
                for (const std::uint32_t id : shared_ids) h.add(id);
                h.add(own);
                // Every other shared id taken off again, as an undo would.
                for (std::size_t i = 0; i < shared_ids.size(); i += 2) h.remove(shared_ids[i]);
                if (r % 3 == 0) {
                    mark_set_handle copy;
                    copy.share(h);
                    copy.add_all({own + 10000, own});
                }
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < thread_count; ++t) {
        for (int r = 0; r < rounds; ++r) {
            const mark_set_handle& h = handles[static_cast<std::size_t>(t)][static_cast<std::size_t>(r)];
            const auto own = static_cast<std::uint32_t>(510000 + r);
            const std::vector<std::uint32_t> expected = {500003, 500005, own};
            ASSERT_EQ(ids_of(h), expected) << "thread " << t << ", round " << r;
            for (const std::uint32_t id : expected) EXPECT_TRUE(h.contains(id)) << "thread " << t << ", round " << r;
            EXPECT_FALSE(h.contains(500011)) << "thread " << t << ", round " << r;
        }
    }
}

}  // namespace
