// The compare engine's flat table from ids to nodes: ids with several
// nodes, erasing from the middle of a run of probed slots, reusing the gaps
// an erase leaves, and growing, checked against a plain multimap.

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/node_table.h"

namespace {

struct node {
    int n = 0;
};

using table = opf::node_table<node>;

std::vector<node*> nodes_of(const table& t, std::uint32_t id) {
    std::vector<node*> out;
    t.for_each(id, [&](node* found) { out.push_back(found); });
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<node*> nodes_of(const std::multimap<std::uint32_t, node*>& m, std::uint32_t id) {
    std::vector<node*> out;
    auto [first, last] = m.equal_range(id);
    for (auto it = first; it != last; ++it) out.push_back(it->second);
    std::sort(out.begin(), out.end());
    return out;
}

TEST(NodeTable, AnIdHoldsEachNodeEnteredUntilItIsErased) {
    node a, b, c;
    table t;
    EXPECT_EQ(t.find(7), nullptr);
    EXPECT_FALSE(t.erase(7, &a)) << "an empty table";
    t.insert(7, &a);
    t.insert(7, &b);
    t.insert(0, &c);  // an object without a model has id 0
    EXPECT_EQ(nodes_of(t, 7), (std::vector<node*>{std::min(&a, &b), std::max(&a, &b)}));
    EXPECT_EQ(t.find(0), &c);
    EXPECT_FALSE(t.erase(7, &c)) << "the id does not hold that node";
    EXPECT_TRUE(t.erase(7, &a));
    EXPECT_EQ(nodes_of(t, 7), std::vector<node*>{&b});
    EXPECT_EQ(t.size(), 2u);
    t.clear();
    EXPECT_EQ(t.size(), 0u);
    EXPECT_EQ(t.find(0), nullptr);
}

TEST(NodeTable, AssignLeavesTheIdWithOneNode) {
    node a, b, c;
    table t;
    t.assign(3, &a);
    t.assign(3, &b);
    EXPECT_EQ(nodes_of(t, 3), std::vector<node*>{&b});
    t.insert(3, &c);
    t.assign(3, &a);
    EXPECT_EQ(nodes_of(t, 3), std::vector<node*>{&a});
    EXPECT_EQ(t.size(), 1u);
}

TEST(NodeTable, AgreesWithAMultimapThroughInsertsAndErases) {
    // Many ids share home slots and runs of probed slots; erases leave gaps
    // in those runs, later inserts fill them, and the table grows and is
    // rebuilt on the way. Every id must still find exactly its nodes.
    std::vector<node> pool(4000);
    std::multimap<std::uint32_t, node*> expected;
    table t;
    std::mt19937 random(17);
    for (int round = 0; round < 20000; ++round) {
        const std::uint32_t id = random() % 600;
        node* n = &pool[random() % pool.size()];
        if (random() % 3 != 0 || expected.empty()) {
            t.insert(id, n);
            expected.emplace(id, n);
            continue;
        }
        auto victim = std::next(expected.begin(), static_cast<std::ptrdiff_t>(random() % expected.size()));
        ASSERT_TRUE(t.erase(victim->first, victim->second));
        expected.erase(victim);
    }
    EXPECT_EQ(t.size(), expected.size());
    for (std::uint32_t id = 0; id < 600; ++id) ASSERT_EQ(nodes_of(t, id), nodes_of(expected, id)) << id;
}

}  // namespace
