// Sorting lists of addresses that come mostly in order: whatever the shape
// of the list, the result is what std::sort gives, duplicates kept.

#include "objects/address_sort.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct address_list_shape {
    const char* name;
    std::function<std::vector<int>(std::mt19937&)> make;
};

std::vector<int> ascending_from(int from, int count) {
    std::vector<int> v(static_cast<std::size_t>(count));
    std::iota(v.begin(), v.end(), from);
    return v;
}

std::vector<int> joined_runs(std::vector<std::vector<int>> parts) {
    std::vector<int> all;
    for (const std::vector<int>& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<address_list_shape>& address_list_shapes() {
    static const std::vector<address_list_shape> all = {
        {"empty", [](std::mt19937&) { return std::vector<int>{}; }},
        {"one", [](std::mt19937&) { return std::vector<int>{5}; }},
        {"two descending",
         [](std::mt19937&) {
             return std::vector<int>{2, 1};
         }},
        {"in order", [](std::mt19937&) { return ascending_from(0, 1000); }},
        {"descending",
         [](std::mt19937&) {
             std::vector<int> v = ascending_from(0, 1000);
             std::reverse(v.begin(), v.end());
             return v;
         }},
        // Memory reused below what came before, in a few places.
        {"three runs overlapping",
         [](std::mt19937&) {
             return joined_runs({ascending_from(100, 500), ascending_from(0, 300), ascending_from(250, 400)});
         }},
        {"an odd number of runs",
         [](std::mt19937&) {
             return joined_runs({ascending_from(40, 10), ascending_from(0, 10), ascending_from(20, 10),
                                 ascending_from(5, 3), ascending_from(1, 1)});
         }},
        {"one entry out of place",
         [](std::mt19937&) {
             std::vector<int> v = ascending_from(0, 2000);
             v.insert(v.begin() + 1500, 7);
             return v;
         }},
        {"runs of repeated entries",
         [](std::mt19937&) {
             return joined_runs({{1, 1, 2, 2, 9, 9}, {0, 0, 2, 2}, {1, 1, 9}});
         }},
        {"at the limit of runs",
         [](std::mt19937&) {
             std::vector<std::vector<int>> parts;
             for (int run = 0; run < 40; ++run) parts.push_back(ascending_from(40 - run, 32));
             return joined_runs(parts);
         }},
        {"in no order",
         [](std::mt19937& random) {
             std::vector<int> v = ascending_from(0, 3000);
             std::shuffle(v.begin(), v.end(), random);
             return v;
         }},
        {"in no order, with duplicates",
         [](std::mt19937& random) {
             std::vector<int> v(3000);
             std::uniform_int_distribution<int> pick(0, 50);
             for (int& e : v) e = pick(random);
             return v;
         }},
    };
    return all;
}

TEST(AddressSort, AnyListEndsAsStdSortLeavesIt) {
    std::mt19937 random(11);
    for (const address_list_shape& s : address_list_shapes()) {
        std::vector<int> list = s.make(random);
        std::vector<int> expected = list;
        std::sort(expected.begin(), expected.end());
        opf::sort_ascending_runs(list.begin(), list.end(), std::less<int>());
        EXPECT_EQ(list, expected) << s.name;
    }
}

// A resolve sorts one list per object with the same scratch: what an
// earlier, longer or shorter, list left in it must not leak into the next.
TEST(AddressSort, OneScratchServesListsOfEveryShapeInARow) {
    std::mt19937 random(12);
    opf::ascending_runs_scratch<std::vector<int>::iterator> scratch;
    for (int pass = 0; pass < 2; ++pass) {
        for (const address_list_shape& s : address_list_shapes()) {
            std::vector<int> list = s.make(random);
            std::vector<int> expected = list;
            std::sort(expected.begin(), expected.end());
            opf::sort_ascending_runs(list.begin(), list.end(), std::less<int>(), scratch);
            EXPECT_EQ(list, expected) << s.name << ", pass " << pass;
        }
    }
}

// Addresses in no order are sorted by their bytes: the result must be what
// std::less gives for every spread of addresses, whichever bytes they share,
// with a scratch that earlier lists left longer or shorter.
TEST(AddressSort, AddressesInNoOrderEndAsStdSortLeavesThem) {
    using address = const int*;
    static const std::vector<int> memory(100000);
    const auto at = [](std::uintptr_t value) { return reinterpret_cast<address>(value); };
    struct spread {
        const char* name;
        std::function<address(std::mt19937&)> pick;
        int count;
    };
    const std::vector<spread> spreads = {
        {"one array, shuffled",
         [&](std::mt19937& random) {
             return &memory[std::uniform_int_distribution<std::size_t>(0, memory.size() - 1)(random)];
         },
         5000},
        {"few addresses, many times each",
         [&](std::mt19937& random) { return &memory[std::uniform_int_distribution<std::size_t>(0, 6)(random) * 4099]; },
         3000},
        {"every byte differing",
         [&](std::mt19937& random) { return at(std::uniform_int_distribution<std::uintptr_t>()(random)); }, 4000},
        {"only the highest byte differing",
         [&](std::mt19937& random) {
             const std::uintptr_t high = std::uniform_int_distribution<std::uintptr_t>(0, 255)(random);
             return at((high << (8 * (sizeof(std::uintptr_t) - 1))) | 0x1234u);
         },
         600},
        // Aligned addresses differ only above their lowest bits: counted
        // from the lowest that differs, the bytes straddle the usual ones.
        {"eight-byte steps across a byte's edge",
         [&](std::mt19937& random) {
             return at(0x7F0000001000u + 8 * std::uniform_int_distribution<std::uintptr_t>(0, 1023)(random));
         },
         2500},
        {"bits differing far apart",
         [&](std::mt19937& random) {
             const std::uintptr_t low = std::uniform_int_distribution<std::uintptr_t>(0, 3)(random) << 4;
             const std::uintptr_t high = std::uniform_int_distribution<std::uintptr_t>(0, 3)(random) << 40;
             return at(0x10000000u | low | high);
         },
         700},
        {"a short list in no order",
         [&](std::mt19937& random) { return &memory[std::uniform_int_distribution<std::size_t>(0, 99)(random)]; },
         9},
    };
    std::mt19937 random(13);
    opf::ascending_runs_scratch<std::vector<address>::iterator> scratch;
    for (int pass = 0; pass < 2; ++pass) {
        for (const spread& s : spreads) {
            std::vector<address> list(static_cast<std::size_t>(s.count));
            for (address& a : list) a = s.pick(random);
            std::vector<address> expected = list;
            std::sort(expected.begin(), expected.end(), std::less<address>());
            opf::sort_ascending_runs(list.begin(), list.end(), std::less<address>(), scratch);
            EXPECT_EQ(list, expected) << s.name << ", pass " << pass;
        }
    }
}

// The comparers the lists of the library sort with: those that order
// addresses by their bytes (a back-link list compares as const objects)
// take the sort by bytes, any other keeps its own order.
TEST(AddressSort, EachComparerOfAddressesGivesItsOwnOrder) {
    using address = int*;
    static std::vector<int> memory(50000);
    std::mt19937 random(29);
    std::vector<address> shuffled(4000);
    for (address& a : shuffled)
        a = &memory[std::uniform_int_distribution<std::size_t>(0, memory.size() - 1)(random)];
    const auto sorted_by = [&](auto less) {
        std::vector<address> list = shuffled;
        opf::ascending_runs_scratch<std::vector<address>::iterator> scratch;
        opf::sort_ascending_runs(list.begin(), list.end(), less, scratch);
        std::vector<address> expected = shuffled;
        std::sort(expected.begin(), expected.end(), less);
        EXPECT_EQ(list, expected);
        return list;
    };
    const std::vector<address> ascending = sorted_by(std::less<address>());
    EXPECT_TRUE(std::is_sorted(ascending.begin(), ascending.end(), std::less<address>()));
    EXPECT_EQ(sorted_by(std::less<const int*>()), ascending);
    EXPECT_EQ(sorted_by(std::less<>()), ascending);
    const std::vector<address> descending = sorted_by(std::greater<address>());
    EXPECT_TRUE(std::equal(descending.begin(), descending.end(), ascending.rbegin()));
}

}  // namespace
