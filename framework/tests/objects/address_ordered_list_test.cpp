// The list of addresses under the observer and back-link lists: whatever
// order entries come and go in, it answers like a multiset of addresses, in
// address order, through the change from one vector to blocks and back, the
// splits and merges of blocks, and runs of one address longer than a block.

#include "objects/address_ordered_list.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct item {
    std::uint64_t slot;
};
using list_type = opf::address_ordered_list<item>;
using reference = std::multiset<item*, std::less<item*>>;
constexpr std::size_t block = list_type::block_size;

std::vector<item*> addresses(std::vector<item>& storage) {
    std::vector<item*> found;
    for (item& each : storage) found.push_back(&each);
    return found;
}

std::vector<item*> walked(const list_type& list) {
    std::vector<item*> seen;
    list.for_each([&seen](item* each) { seen.push_back(each); });
    return seen;
}

item* expected_first_after(const reference& expected, item* bound) {
    const auto at = bound == nullptr ? expected.begin() : expected.upper_bound(bound);
    return at == expected.end() ? nullptr : *at;
}

// Every answer of the list against the reference; the walk by first_after
// is the one a deletion takes.
void expect_same(const list_type& list, const reference& expected) {
    const std::vector<item*> in_order(expected.begin(), expected.end());
    ASSERT_EQ(list.size(), expected.size());
    ASSERT_EQ(list.empty(), expected.empty());
    ASSERT_EQ(list.in_order(), in_order);
    ASSERT_EQ(walked(list), in_order);
    std::vector<item*> stepped;
    for (item* at = list.first_after(nullptr); at != nullptr; at = list.first_after(at)) stepped.push_back(at);
    std::vector<item*> distinct = in_order;
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    ASSERT_EQ(stepped, distinct);
}

enum class order { shuffled, ascending, descending };

struct random_case {
    const char* name;
    std::size_t addresses;  // distinct
    std::size_t steps;      // inserts and erases
    int erase_percent;      // of the steps
    order inserts;
    std::size_t check_every;  // steps between full comparisons
};

TEST(AddressOrderedList, AnswersLikeAMultisetInAddressOrder) {
    const random_case cases[] = {
        {"few, shuffled", 8, 400, 40, order::shuffled, 7},
        {"about a block, shuffled", block + 5, 6000, 45, order::shuffled, 13},
        {"many, shuffled", 20 * block, 40000, 30, order::shuffled, 997},
        {"many, ascending", 20 * block, 20 * block, 0, order::ascending, 101},
        {"many, descending", 20 * block, 20 * block, 0, order::descending, 101},
        {"many, ascending, half erased", 20 * block, 40000, 50, order::ascending, 997},
        // Few addresses, each many times: runs of one address across blocks.
        {"few, many times each", 3, 8 * block, 20, order::shuffled, 61},
        {"one, many times", 1, 6 * block, 30, order::shuffled, 31},
        // Grows long and shrinks short again, again and again.
        {"grows and shrinks", 4 * block, 60000, 50, order::shuffled, 499},
    };
    for (const random_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<item> storage(c.addresses);
        const std::vector<item*> items = addresses(storage);
        std::mt19937 random(11);
        std::uniform_int_distribution<std::size_t> pick(0, c.addresses - 1);
        std::uniform_int_distribution<int> percent(0, 99);
        list_type list;
        reference expected;
        for (std::size_t step = 0; step < c.steps; ++step) {
            if (percent(random) < c.erase_percent) {
                item* o = items[pick(random)];
                const auto it = expected.find(o);
                ASSERT_EQ(list.erase_one(o), it != expected.end());
                if (it != expected.end()) expected.erase(it);
            } else {
                const std::size_t at = step % c.addresses;
                item* o = c.inserts == order::ascending    ? items[at]
                          : c.inserts == order::descending ? items[c.addresses - 1 - at]
                                                           : items[pick(random)];
                list.insert(o);
                expected.insert(o);
            }
            item* probe = items[pick(random)];
            ASSERT_EQ(list.contains(probe), expected.count(probe) > 0);
            ASSERT_EQ(list.first_after(probe), expected_first_after(expected, probe));
            if (step % c.check_every == 0) expect_same(list, expected);
        }
        expect_same(list, expected);
        // Emptied in a shuffled order, one occurrence at a time.
        std::vector<item*> left(expected.begin(), expected.end());
        std::shuffle(left.begin(), left.end(), random);
        for (std::size_t i = 0; i < left.size(); ++i) {
            ASSERT_TRUE(list.erase_one(left[i]));
            expected.erase(expected.find(left[i]));
            ASSERT_EQ(list.contains(left[i]), expected.count(left[i]) > 0);
            if (i % c.check_every == 0) expect_same(list, expected);
        }
        expect_same(list, expected);
        EXPECT_FALSE(list.erase_one(items.front()));
        EXPECT_EQ(list.first_after(nullptr), nullptr);
    }
}

struct repeats_case {
    const char* name;
    std::size_t addresses;
    std::size_t copies;  // of each address
};

TEST(AddressOrderedList, DropRepeatsLeavesEachAddressOnce) {
    const repeats_case cases[] = {
        {"short, no repeats", 5, 1},
        {"short, repeats", 5, 3},
        {"long, no repeats", 3 * block, 1},
        {"long, repeats", 3 * block, 2},
        {"long, repeats make it short", 10, 3 * block},
    };
    for (const repeats_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<item> storage(c.addresses);
        std::vector<item*> items = addresses(storage);
        std::shuffle(items.begin(), items.end(), std::mt19937(3));
        list_type list;
        for (std::size_t copy = 0; copy < c.copies; ++copy)
            for (item* o : items) list.insert(o);
        EXPECT_EQ(list.drop_repeats(), c.addresses * (c.copies - 1));
        const reference distinct(items.begin(), items.end());
        expect_same(list, distinct);
        // Still a working list afterwards.
        list.insert(items.front());
        EXPECT_TRUE(list.erase_one(items.front()));
        EXPECT_TRUE(list.contains(items.front()));
        expect_same(list, distinct);
    }
}

TEST(AddressOrderedList, AListMadeInOrderAnswersAsOneFilledEntryByEntry) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, block, block + 1, 5 * block + 3}) {
        SCOPED_TRACE(size);
        std::vector<item> storage(size);
        const std::vector<item*> items = addresses(storage);
        list_type made(items);
        const reference expected(items.begin(), items.end());
        expect_same(made, expected);
        if (size == 0) continue;
        // Changes at both ends and in the middle of a list made at once.
        reference changed = expected;
        for (item* o : std::set<item*>{items.front(), items[size / 2], items.back()}) {
            made.insert(o);
            ASSERT_TRUE(made.erase_one(o));
            ASSERT_TRUE(made.erase_one(o));
            ASSERT_FALSE(made.contains(o));
            changed.erase(o);
        }
        expect_same(made, changed);
    }
}

}  // namespace

namespace {

// A long list answers for the addresses at and around both of its ends, where
// the question of an address above every entry is decided without a search.
TEST(AddressOrderedList, ALongListAnswersAtItsEnds) {
    std::vector<item> storage(4 * block);
    const std::vector<item*> items = addresses(storage);
    // Every other address, so that each entry has a free neighbour.
    std::vector<item*> held;
    for (std::size_t i = 1; i < items.size() - 1; i += 2) held.push_back(items[i]);
    list_type list;
    for (item* o : held) list.insert(o);
    struct probe_case {
        const char* where;
        item* probe;
        bool held;
    };
    const probe_case cases[] = {
        {"the lowest", held.front(), true},
        {"below the lowest", items.front(), false},
        {"the highest", held.back(), true},
        {"above the highest", items.back(), false},
        {"between the last two", held.back() - 1, false},
        {"one in the last block", held[held.size() - block / 2], true},
    };
    for (const probe_case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(list.contains(c.probe), c.held);
    }
    // One that comes above the highest is found once it is in.
    list.insert(items.back());
    EXPECT_TRUE(list.contains(items.back()));
    EXPECT_TRUE(list.erase_one(items.back()));
    EXPECT_FALSE(list.contains(items.back()));
}

}  // namespace
