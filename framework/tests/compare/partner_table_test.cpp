// The compare engine's flat table of live partners: replacing a partner,
// erasing only the pair it was asked to, reusing the gaps erases leave,
// growing, and listing the pairs in address order, checked against an
// ordered map.

#include <cstddef>
#include <iterator>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/partner_table.h"

namespace {

using opf::object;
using opf::partner_table;

// Stand-ins for objects: the table only compares and hashes the addresses.
struct fake_objects {
    explicit fake_objects(std::size_t count) : storage(count) {}
    object* operator[](std::size_t i) { return reinterpret_cast<object*>(&storage[i]); }
    struct alignas(16) cell {
        char bytes[48];
    };
    std::vector<cell> storage;
};

TEST(PartnerTable, AnObjectHasTheLastPartnerAssignedUntilItsPairIsErased) {
    fake_objects o(4);
    partner_table t;
    EXPECT_EQ(t.find(o[0]), nullptr) << "an empty table";
    EXPECT_EQ(t.find(nullptr), nullptr);
    EXPECT_FALSE(t.erase_if_paired_with(o[0], o[1])) << "an empty table";
    t.assign(o[0], o[1]);
    t.assign(o[0], o[2]);
    EXPECT_EQ(t.find(o[0]), o[2]);
    EXPECT_EQ(t.size(), 1u);
    EXPECT_FALSE(t.erase_if_paired_with(o[0], o[1])) << "the object has another partner by now";
    EXPECT_EQ(t.find(o[0]), o[2]);
    EXPECT_TRUE(t.erase_if_paired_with(o[0], o[2]));
    EXPECT_EQ(t.find(o[0]), nullptr);
    EXPECT_EQ(t.size(), 0u);
    t.assign(o[3], o[0]);
    t.clear();
    EXPECT_EQ(t.find(o[3]), nullptr);
    EXPECT_EQ(t.size(), 0u);
}

TEST(PartnerTable, AgreesWithAnOrderedMapThroughAssignsAndErases) {
    // Many keys share runs of probed slots; erases leave gaps in those runs,
    // later assigns fill them, and the table grows and is rebuilt on the
    // way. Every object must still find exactly its partner, and the pairs
    // list in the map's order.
    fake_objects o(3000);
    std::map<object*, object*> expected;
    partner_table t;
    std::mt19937 random(23);
    for (int round = 0; round < 30000; ++round) {
        object* key = o[random() % 1500];
        object* partner = o[1500 + random() % 1500];
        if (random() % 3 != 0 || expected.empty()) {
            t.assign(key, partner);
            expected[key] = partner;
            continue;
        }
        auto victim = std::next(expected.begin(), static_cast<std::ptrdiff_t>(random() % expected.size()));
        ASSERT_TRUE(t.erase_if_paired_with(victim->first, victim->second));
        expected.erase(victim);
    }
    EXPECT_EQ(t.size(), expected.size());
    for (std::size_t i = 0; i < 1500; ++i) {
        auto it = expected.find(o[i]);
        ASSERT_EQ(t.find(o[i]), it == expected.end() ? nullptr : it->second) << i;
    }
    EXPECT_EQ(t.sorted_pairs(), (std::vector<std::pair<object*, object*>>(expected.begin(), expected.end())));
}

}  // namespace
