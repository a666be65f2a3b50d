// The holders of one name in the names' index: the first kept in place, the
// others listed; every way of adding and taking out keeps the order the
// holders came in, and an id taken out is gone wherever it stood.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "naming/name_holders.h"

namespace {

using nbx::naming::name_holders;
using ids = std::vector<std::uint32_t>;

ids listed(const name_holders& h) {
    ids out;
    h.for_each([&](std::uint32_t id) { out.push_back(id); });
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
    for (const std::uint32_t id : c.added) h.add(id);
    EXPECT_EQ(listed(h), c.added);
    EXPECT_EQ(h.size(), c.added.size());
    EXPECT_EQ(h.remove(c.removed), c.was_there);
    EXPECT_EQ(listed(h), c.left);
    EXPECT_EQ(h.size(), c.left.size());
    EXPECT_EQ(h.empty(), c.left.empty());
    // What is left takes new holders after itself, the first place included.
    name_holders again;
    for (const std::uint32_t id : c.added) again.add(id);
    again.remove(c.removed);
    again.add(99);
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

}  // namespace
