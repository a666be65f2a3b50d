// The lists an object keeps in one word while they hold one entry: the
// inherits-from list (positions matter) and the objects that reference it
// (a multiset). Whatever the order of inserts and erases, through the change
// from one entry to several and back, each answers what a plain vector or
// multiset answers; a null entry is an entry, not an empty list.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "objects/short_object_list.h"
#include "objects/sole_or_list.h"

namespace {

using opf::object;
using opf::short_object_list;
using opf::sole_or_list;

// Distinct addresses aligned as objects are, never dereferenced.
std::vector<object*> one_word_addresses(std::vector<std::uint64_t>& storage) {
    std::vector<object*> found;
    for (std::uint64_t& slot : storage) found.push_back(reinterpret_cast<object*>(&slot));
    return found;
}

std::vector<object*> listed(const short_object_list& list) { return {list.begin(), list.end()}; }

TEST(ShortObjectList, InsertsAndErasesAnswerAsAVectorDoes) {
    struct step_case {
        const char* name;
        std::size_t addresses;
        std::size_t steps;
        int erase_percent;
    };
    const step_case cases[]{
        {"one entry in and out", 1, 40, 50},
        {"two entries, across the change to a block and back", 2, 200, 45},
        {"past one block's growth", 30, 400, 20},
        {"mostly erasing", 8, 300, 70},
    };
    for (const step_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint64_t> storage(c.addresses);
        const std::vector<object*> addresses = one_word_addresses(storage);
        std::mt19937 random(7);
        short_object_list list;
        std::vector<object*> expected;
        for (std::size_t s = 0; s < c.steps; ++s) {
            if (!expected.empty() && static_cast<int>(random() % 100) < c.erase_percent) {
                const std::size_t at = random() % expected.size();
                list.erase(at);
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(at));
            } else {
                const std::size_t at = random() % (expected.size() + 1);
                object* o = addresses[random() % addresses.size()];
                list.insert(at, o);
                expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), o);
            }
            ASSERT_EQ(list.size(), expected.size());
            ASSERT_EQ(list.empty(), expected.empty());
            ASSERT_EQ(listed(list), expected);
            if (!expected.empty()) {
                ASSERT_EQ(list.back(), expected.back());
            }
        }
    }
}

TEST(ShortObjectList, ANullEntryIsKeptAndAnEntryCanBeReplacedInPlace) {
    std::vector<std::uint64_t> storage(2);
    const std::vector<object*> addresses = one_word_addresses(storage);
    short_object_list list;
    list.push_back(nullptr);
    EXPECT_FALSE(list.empty());
    EXPECT_EQ(listed(list), (std::vector<object*>{nullptr}));
    list.erase(0);
    EXPECT_TRUE(list.empty());

    list.push_back(addresses[0]);
    list[0] = addresses[1];  // as the replacement of an entry does
    EXPECT_EQ(listed(list), (std::vector<object*>{addresses[1]}));
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.size(), 0u);
}

std::vector<object*> sorted(std::multiset<object*, std::less<object*>> expected) {
    return {expected.begin(), expected.end()};
}

TEST(SoleOrList, AnswersAsAMultisetThroughTheChangeToAListAndBack) {
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "inserted while a batch gathers links" : "inserted one by one");
        std::vector<std::uint64_t> storage(5);
        const std::vector<object*> addresses = one_word_addresses(storage);
        std::mt19937 random(11);
        sole_or_list list;
        std::multiset<object*, std::less<object*>> expected;
        for (int s = 0; s < 300; ++s) {
            object* o = addresses[random() % addresses.size()];
            if (!expected.empty() && random() % 100 < 45) {
                list.erase_one(o);
                if (const auto found = expected.find(o); found != expected.end()) expected.erase(found);
            } else {
                (void)list.insert(o, batched);
                expected.insert(o);
                if (batched) list.settle_batch();
            }
            ASSERT_EQ(list.size(), expected.size());
            ASSERT_EQ(list.empty(), expected.empty());
            ASSERT_EQ(list.in_order(), sorted(expected));
            for (object* a : addresses) ASSERT_EQ(list.contains(a), expected.count(a) > 0);
            ASSERT_FALSE(list.contains(nullptr));
        }
    }
}

// A list filled at once (the referencing objects a file read gives its
// target) answers as one filled entry by entry, through the inserts and
// erases that follow, down to empty and up again.
TEST(SoleOrList, AListFilledAtOnceAnswersAsOneFilledEntryByEntry) {
    struct fill_case {
        const char* name;
        std::vector<std::size_t> picks;  // indexes into the addresses, in address order
    };
    const fill_case cases[]{
        {"nothing", {}},
        {"one", {2}},
        {"one twice", {1, 1}},
        {"several with repeats", {0, 0, 1, 3, 3, 3, 4}},
        {"every address", {0, 1, 2, 3, 4}},
    };
    for (const fill_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint64_t> storage(5);
        std::vector<object*> addresses = one_word_addresses(storage);
        std::sort(addresses.begin(), addresses.end(), std::less<object*>());
        std::vector<object*> given;
        for (const std::size_t pick : c.picks) given.push_back(addresses[pick]);
        sole_or_list list;
        list.assign_in_order(given);
        std::multiset<object*, std::less<object*>> expected(given.begin(), given.end());
        std::mt19937 random(5);
        for (int s = 0; s < 120; ++s) {
            ASSERT_EQ(list.size(), expected.size());
            ASSERT_EQ(list.empty(), expected.empty());
            ASSERT_EQ(list.in_order(), sorted(expected));
            for (object* a : addresses) ASSERT_EQ(list.contains(a), expected.count(a) > 0);
            object* o = addresses[random() % addresses.size()];
            if (random() % 100 < 55) {
                list.erase_one(o);
                if (const auto found = expected.find(o); found != expected.end()) expected.erase(found);
            } else {
                (void)list.insert(o, false);
                expected.insert(o);
            }
        }
    }
}

TEST(SoleOrList, ABatchIsToldOnceWhenTheListItMustSettleIsMade) {
    std::vector<std::uint64_t> storage(3);
    const std::vector<object*> a = one_word_addresses(storage);
    sole_or_list list;
    // The one entry needs no settling; the list made for the second does,
    // once, whatever follows in the same batch.
    EXPECT_FALSE(list.insert(a[2], true));
    EXPECT_TRUE(list.insert(a[0], true));
    EXPECT_FALSE(list.insert(a[1], true));
    list.settle_batch();
    EXPECT_EQ(list.in_order(), sorted({a[0], a[1], a[2]}));
    // A settled list is told again in the next batch.
    EXPECT_TRUE(list.insert(a[1], true));
    list.settle_batch();
    EXPECT_EQ(list.in_order(), sorted({a[0], a[1], a[1], a[2]}));
}

}  // namespace
