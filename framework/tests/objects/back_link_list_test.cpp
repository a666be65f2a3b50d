// The back-links of an object: whatever order links come and go in, the
// list answers like a multiset of addresses and shows them in address order,
// however long it grows and however far it shrinks again.

#include "objects/back_link_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <numeric>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

using opf::back_link_list;
using opf::object;

// Distinct addresses aligned as objects are, never dereferenced.
std::vector<object*> back_link_addresses(std::vector<std::uint64_t>& storage) {
    std::vector<object*> found;
    for (std::uint64_t& slot : storage) found.push_back(reinterpret_cast<object*>(&slot));
    return found;
}

std::vector<object*> expected_back_link_order(const std::multiset<object*, std::less<object*>>& expected) {
    return {expected.begin(), expected.end()};
}

struct back_link_case {
    const char* name;
    std::size_t links;  // distinct addresses
    std::size_t steps;  // inserts and erases
    int erase_percent;  // of the steps
    bool ascending;     // inserts in address order
    int read_every;     // steps between reads of the whole list in order
};

TEST(BackLinkList, AnswersLikeAMultisetInAddressOrder) {
    const back_link_case cases[] = {
        {"few, shuffled", 8, 40, 30, false, 997},
        {"many, shuffled", 3000, 20000, 30, false, 997},
        {"many, shuffled, few erased", 5000, 20000, 5, false, 997},
        {"many, ascending", 5000, 5000, 0, true, 997},
        // As many erases as inserts over a few addresses: many duplicates,
        // long runs of one address.
        {"few, as many erased as inserted", 50, 40000, 50, false, 4999},
        // A list built and taken down again without being read in order,
        // as an undo of a build takes it down.
        {"many, mostly erased, never read", 20000, 60000, 45, false, 1 << 30},
        {"many, ascending, half erased", 20000, 40000, 50, true, 1 << 30},
    };
    for (const back_link_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint64_t> storage(c.links);
        const std::vector<object*> objects = back_link_addresses(storage);
        std::mt19937 random(7);
        std::uniform_int_distribution<std::size_t> pick(0, c.links - 1);
        std::uniform_int_distribution<int> percent(0, 99);
        back_link_list list;
        std::multiset<object*, std::less<object*>> expected;
        for (std::size_t step = 0; step < c.steps; ++step) {
            object* o = c.ascending ? objects[step % c.links] : objects[pick(random)];
            if (percent(random) < c.erase_percent) {
                const auto it = expected.find(o);
                EXPECT_EQ(list.erase_one(o), it != expected.end());
                if (it != expected.end()) expected.erase(it);
            } else {
                list.insert(o);
                expected.insert(o);
            }
            object* probe = objects[pick(random)];
            ASSERT_EQ(list.contains(probe), expected.count(probe) > 0);
            ASSERT_EQ(list.size(), expected.size());
            // Asking for the order now and then, as readers do between
            // changes.
            if (step % static_cast<std::size_t>(c.read_every) == 0) {
                ASSERT_EQ(list.in_order(), expected_back_link_order(expected));
            }
        }
        EXPECT_EQ(list.in_order(), expected_back_link_order(expected));
        EXPECT_EQ(list.empty(), expected.empty());
        // Emptied in a shuffled order, one occurrence at a time.
        std::vector<object*> left = expected_back_link_order(expected);
        std::shuffle(left.begin(), left.end(), random);
        for (std::size_t i = 0; i < left.size(); ++i) {
            ASSERT_TRUE(list.erase_one(left[i]));
            expected.erase(expected.find(left[i]));
            ASSERT_EQ(list.contains(left[i]), expected.count(left[i]) > 0);
            ASSERT_EQ(list.size(), expected.size());
            if (i == left.size() / 2) {
                ASSERT_EQ(list.in_order(), expected_back_link_order(expected));
            }
        }
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(list.erase_one(objects.front()));
    }
}

TEST(BackLinkList, KeepsEveryDuplicate) {
    std::vector<std::uint64_t> storage(3);
    const std::vector<object*> o = back_link_addresses(storage);
    back_link_list list;
    for (object* each : {o[2], o[0], o[2], o[1], o[2]}) list.insert(each);
    EXPECT_EQ(list.in_order(), (std::vector<object*>{o[0], o[1], o[2], o[2], o[2]}));
    EXPECT_TRUE(list.erase_one(o[2]));
    EXPECT_TRUE(list.contains(o[2]));
    EXPECT_EQ(list.in_order(), (std::vector<object*>{o[0], o[1], o[2], o[2]}));
    // Occurrences that leave beside others of the same address, one
    // coming back between.
    list.insert(o[0]);
    EXPECT_TRUE(list.erase_one(o[2]));
    EXPECT_TRUE(list.erase_one(o[1]));
    list.insert(o[1]);
    EXPECT_TRUE(list.erase_one(o[0]));
    EXPECT_TRUE(list.contains(o[0]));
    EXPECT_TRUE(list.contains(o[1]));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.in_order(), (std::vector<object*>{o[0], o[1], o[2]}));
}

// Links leaving from the middle and from the end of a list, and an address
// that left coming back.
TEST(BackLinkList, LinksLeaveAndComeBackAnywhere) {
    std::vector<std::uint64_t> storage(6);
    const std::vector<object*> o = back_link_addresses(storage);
    back_link_list list;
    for (object* each : o) list.insert(each);
    EXPECT_TRUE(list.erase_one(o[2]));
    EXPECT_TRUE(list.erase_one(o[3]));
    EXPECT_FALSE(list.erase_one(o[2]));
    EXPECT_FALSE(list.contains(o[3]));
    // The end goes, then the entry before it.
    EXPECT_TRUE(list.erase_one(o[5]));
    EXPECT_TRUE(list.erase_one(o[4]));
    EXPECT_EQ(list.size(), 2u);
    list.insert(o[3]);
    list.insert(o[5]);
    list.insert(o[2]);
    EXPECT_TRUE(list.contains(o[2]));
    EXPECT_FALSE(list.contains(o[4]));
    EXPECT_EQ(list.in_order(), (std::vector<object*>{o[0], o[1], o[2], o[3], o[5]}));
    for (object* each : {o[1], o[5], o[0], o[3], o[2]}) EXPECT_TRUE(list.erase_one(each));
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.in_order().empty());
}

// A batch adds links in any order over a list that already holds links,
// one of them gone again; settled once, the list is in address order, a set
// settle drops the repeated links, and the first append of a batch is the
// only one that asks to be settled. A list read in the middle of a batch
// answers with every link noted so far.
TEST(BackLinkList, ABatchSettlesOnceIntoAddressOrder) {
    struct batch_case {
        const char* name;
        bool as_set;
        bool ascending;
        bool read_midway;
    };
    for (const batch_case c :
         {batch_case{"shuffled, kept whole", false, false, false}, batch_case{"shuffled, as a set", true, false, false},
          batch_case{"ascending, as a set", true, true, false},
          batch_case{"shuffled, read midway, kept whole", false, false, true},
          batch_case{"shuffled, read midway, as a set", true, false, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint64_t> storage(4000);
        const std::vector<object*> objects = back_link_addresses(storage);
        back_link_list list;
        std::multiset<object*, std::less<object*>> expected;
        // Links before the batch, one of them gone again.
        for (std::size_t i = 0; i < 1000; i += 2) {
            list.insert(objects[i]);
            expected.insert(objects[i]);
        }
        ASSERT_TRUE(list.erase_one(objects[500]));
        expected.erase(objects[500]);
        std::vector<object*> batch(objects.begin(), objects.end());
        batch.insert(batch.end(), objects.begin(), objects.begin() + 100);  // repeated links
        std::mt19937 random(11);
        if (c.ascending)
            std::sort(batch.begin(), batch.end(), std::less<object*>());
        else
            std::shuffle(batch.begin(), batch.end(), random);
        std::size_t asked = 0;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (list.insert_batched(batch[i])) ++asked;
            expected.insert(batch[i]);
            if (c.read_midway && i % 1500 == 0) {
                EXPECT_EQ(list.in_order(), expected_back_link_order(expected));
                EXPECT_EQ(list.size(), expected.size());
                EXPECT_TRUE(list.contains(batch[i]));
                EXPECT_EQ(list.first_after(nullptr), *expected.begin());
            }
        }
        EXPECT_EQ(asked, 1u);
        list.settle_batch(c.as_set);
        std::vector<object*> order = expected_back_link_order(expected);
        if (c.as_set) order.erase(std::unique(order.begin(), order.end()), order.end());
        EXPECT_EQ(list.in_order(), order);
        EXPECT_EQ(list.size(), order.size());
        // The next batch asks again.
        EXPECT_TRUE(list.insert_batched(objects[1]));
        list.settle_batch(c.as_set);
    }
}

// An object inherits from another once: whatever order the entries come
// in, one already listed is refused, and the list holds what a set would,
// in address order. An entry above the highest goes last without a search,
// so the orders lean on that bound: rising past it, falling below it, the
// highest offered again, entries a batch noted and not settled yet, and the
// highest entries leaving halfway.
TEST(BackLinkList, AddsAnEntryOnlyWhenItIsNotListed) {
    constexpr std::size_t count = 1000;  // several blocks of the long form
    std::vector<std::size_t> rising(count);
    std::iota(rising.begin(), rising.end(), std::size_t{0});
    const std::vector<std::size_t> falling(rising.rbegin(), rising.rend());
    std::vector<std::size_t> each_twice_in_a_row;
    for (std::size_t i : rising) each_twice_in_a_row.insert(each_twice_in_a_row.end(), {i, i});
    std::vector<std::size_t> rising_twice = rising;
    rising_twice.insert(rising_twice.end(), rising.begin(), rising.end());
    std::mt19937 random(5);
    // Mostly rising, now and then an entry anywhere: below the highest,
    // listed already, or above the highest and met again later.
    std::vector<std::size_t> mostly_rising;
    for (std::size_t i : rising) {
        mostly_rising.push_back(i);
        if (i % 7 == 0) mostly_rising.push_back(random() % count);
    }
    std::vector<std::size_t> shuffled_with_repeats = rising_twice;
    std::shuffle(shuffled_with_repeats.begin(), shuffled_with_repeats.end(), random);

    struct insert_order {
        const char* name;
        const std::vector<std::size_t>& order;
        std::size_t noted_first;  // entries below this noted by a batch first, every other one
    };
    const insert_order cases[] = {
        {"rising", rising, 0},
        {"falling", falling, 0},
        {"each twice in a row", each_twice_in_a_row, 0},
        {"rising twice", rising_twice, 0},
        {"mostly rising", mostly_rising, 0},
        {"shuffled with repeats", shuffled_with_repeats, 0},
        {"rising over entries a batch noted", rising, 300},
    };
    for (const insert_order& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint64_t> storage(count);
        const std::vector<object*> objects = back_link_addresses(storage);
        back_link_list list;
        std::set<object*, std::less<object*>> expected;
        for (std::size_t i = 0; i < c.noted_first; i += 2) {
            list.insert_batched(objects[i]);
            expected.insert(objects[i]);
        }
        for (std::size_t step = 0; step < c.order.size(); ++step) {
            object* o = objects[c.order[step]];
            ASSERT_EQ(list.insert_if_absent(o), expected.insert(o).second) << step;
            if (step == c.order.size() / 2) {
                for (int leaving = 0; leaving < 3; ++leaving) {
                    object* highest = *expected.rbegin();
                    ASSERT_TRUE(list.erase_one(highest));
                    expected.erase(highest);
                }
            }
        }
        EXPECT_EQ(list.size(), expected.size());
        EXPECT_EQ(list.in_order(), std::vector<object*>(expected.begin(), expected.end()));
    }
}

}  // namespace
