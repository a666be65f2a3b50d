// The back-links of an object: whatever order links come and go in, the
// list answers like a multiset of addresses and shows them in address order,
// across the point where waiting links join the sorted part.

#include "objects/back_link_list.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

using opf::back_link_list;
using opf::object;

// Distinct addresses, never dereferenced.
std::vector<object*> back_link_addresses(std::vector<char>& storage) {
    std::vector<object*> found;
    for (char& c : storage) found.push_back(reinterpret_cast<object*>(&c));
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
};

TEST(BackLinkList, AnswersLikeAMultisetInAddressOrder) {
    const back_link_case cases[] = {
        {"few, shuffled", 8, 40, 30, false},
        {"many, shuffled", 3000, 20000, 30, false},
        {"many, shuffled, few erased", 5000, 20000, 5, false},
        {"many, ascending", 5000, 5000, 0, true},
    };
    for (const back_link_case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> storage(c.links);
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
            // changes, joins the waiting links early.
            if (step % 997 == 0) {
                ASSERT_EQ(list.in_order(), expected_back_link_order(expected));
            }
        }
        EXPECT_EQ(list.in_order(), expected_back_link_order(expected));
        EXPECT_EQ(list.empty(), expected.empty());
        // Emptied in a shuffled order, one occurrence at a time.
        std::vector<object*> left = expected_back_link_order(expected);
        std::shuffle(left.begin(), left.end(), random);
        for (object* o : left) ASSERT_TRUE(list.erase_one(o));
        EXPECT_TRUE(list.empty());
        EXPECT_FALSE(list.erase_one(objects.front()));
    }
}

TEST(BackLinkList, KeepsEveryDuplicate) {
    std::vector<char> storage(3);
    const std::vector<object*> o = back_link_addresses(storage);
    back_link_list list;
    for (object* each : {o[2], o[0], o[2], o[1], o[2]}) list.insert(each);
    EXPECT_EQ(list.in_order(), (std::vector<object*>{o[0], o[1], o[2], o[2], o[2]}));
    EXPECT_TRUE(list.erase_one(o[2]));
    EXPECT_TRUE(list.contains(o[2]));
    EXPECT_EQ(list.in_order(), (std::vector<object*>{o[0], o[1], o[2], o[2]}));
}

}  // namespace
