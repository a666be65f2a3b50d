// The holders of the names in the names' index: the first kept in place,
// the others listed; every way of adding and taking out keeps the order the
// holders came in, and an id taken out is gone wherever it stood. The keys
// share one open-addressed table: keys whose slots collide, runs that wrap
// past the table's end and keys taken out of the middle of a run are all
// found as a plain map finds them.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "naming/name_holders.h"

namespace {

using nbx::naming::name_holders;
using ids = std::vector<std::uint32_t>;

constexpr std::uint64_t key = 0x9E3779B97F4A7C15ULL;

ids listed(const name_holders& h, std::uint64_t k = key) {
    ids out;
    h.for_each(k, [&](std::uint32_t id) { out.push_back(id); });
    return out;
}

struct holders_case {
    std::string name;
    ids added;
    std::uint32_t removed;
    bool was_there;
    ids left;
};

class NameHolders : public ::testing::TestWithParam<holders_case> {};

TEST_P(NameHolders, TakingOneOutKeepsTheOthersInOrder) {
    const holders_case& c = GetParam();
    name_holders h;
    for (const std::uint32_t id : c.added) h.add(key, id);
    EXPECT_EQ(listed(h), c.added);
    EXPECT_EQ(h.count(key), c.added.size());
    EXPECT_EQ(h.remove(key, c.removed), c.was_there);
    EXPECT_EQ(listed(h), c.left);
    EXPECT_EQ(h.count(key), c.left.size());
    EXPECT_EQ(h.keys(), c.left.empty() ? 0u : 1u);
    // What is left takes new holders after itself, the first place included.
    name_holders again;
    for (const std::uint32_t id : c.added) again.add(key, id);
    again.remove(key, c.removed);
    again.add(key, 99);
    ids expected = c.left;
    expected.push_back(99);
    EXPECT_EQ(listed(again), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameHolders,
    ::testing::Values(holders_case{"none_taken_from_nothing", {}, 5, false, {}},
                      holders_case{"the_only_one", {5}, 5, true, {}},
                      holders_case{"one_not_holding", {5}, 6, false, {5}},
                      holders_case{"the_first_of_two", {5, 6}, 5, true, {6}},
                      holders_case{"the_second_of_two", {5, 6}, 6, true, {5}},
                      holders_case{"the_first_of_three", {5, 6, 7}, 5, true, {6, 7}},
                      holders_case{"the_middle_of_three", {5, 6, 7}, 6, true, {5, 7}},
                      holders_case{"one_not_among_three", {5, 6, 7}, 8, false, {5, 6, 7}},
                      holders_case{"an_id_listed_twice", {5, 6, 5, 7}, 5, true, {6, 7}},
                      holders_case{"a_listed_id_listed_twice", {4, 6, 7, 6}, 6, true, {4, 7}}),
    [](const ::testing::TestParamInfo<holders_case>& info) { return info.param.name; });

// Keys of one slot (the same low bits), keys of the last slot (their runs
// wrap to the table's start) and keys spread over the table, added and
// taken out at random while the table grows: every key holds what a map
// of lists holds after every step.
TEST(NameHolderTable, CollidingAndWrappingKeysAreFoundAsAMapFindsThem) {
    std::vector<std::uint64_t> keys;
    for (std::uint64_t i = 1; i <= 40; ++i) {
        keys.push_back(i << 32 | 7);            // one home at every size
        keys.push_back(i << 32 | 0xFFFFFFFFu);  // the last slot at every size
        keys.push_back(i * key);                // spread
    }
    std::mt19937 random(38);
    name_holders table;
    std::map<std::uint64_t, ids> expected;
    for (int step = 0; step < 4000; ++step) {
        const std::uint64_t k = keys[random() % keys.size()];
        const auto id = static_cast<std::uint32_t>(1 + random() % 3);
        if (random() % 5 < 3) {
            table.add(k, id);
            expected[k].push_back(id);
        } else {
            ids& held = expected[k];
            const bool there = std::erase(held, id) != 0;
            ASSERT_EQ(table.remove(k, id), there) << "step " << step;
        }
        if (expected[k].empty()) expected.erase(k);
        for (const std::uint64_t each : keys) {
            const auto found = expected.find(each);
            ASSERT_EQ(listed(table, each), found != expected.end() ? found->second : ids{}) << "step " << step;
        }
        ASSERT_EQ(table.keys(), expected.size()) << "step " << step;
    }
    table.clear();
    EXPECT_EQ(table.keys(), 0u);
    EXPECT_TRUE(listed(table, keys.front()).empty());
    table.add(keys.front(), 5);  // usable again after clear
    EXPECT_EQ(listed(table, keys.front()), ids{5});
}

}  // namespace
