// An object's value store keeps one entry per property id, in ascending id
// order, whatever order the values come in: files and builds mostly bring
// them ascending, edits in any order.

#include "objects/property_store.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {

using opf::property_store;

std::vector<std::uint32_t> ids_of(const property_store& store) {
    std::vector<std::uint32_t> ids;
    for (const auto& entry : store) ids.push_back(entry.first);
    return ids;
}

struct insertion_case {
    const char* name;
    std::vector<std::uint32_t> inserted;
    std::vector<std::uint32_t> stored;
};

TEST(PropertyStore, EntriesStayUniqueAndAscendingWhateverTheInsertionOrder) {
    const insertion_case cases[] = {
        {"ascending", {3, 5, 9, 12}, {3, 5, 9, 12}},
        {"descending", {12, 9, 5, 3}, {3, 5, 9, 12}},
        {"mixed", {9, 3, 12, 5}, {3, 5, 9, 12}},
        {"last id again", {3, 5, 9, 9}, {3, 5, 9}},
        {"first id again after larger ones", {3, 5, 9, 3}, {3, 5, 9}},
        {"below the last after an ascending run", {3, 9, 12, 5}, {3, 5, 9, 12}},
        {"more than the first room", {1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}},
    };
    for (const insertion_case& c : cases) {
        property_store store;
        std::vector<std::uint32_t> seen;
        for (const std::uint32_t id : c.inserted) {
            const bool known = std::find(seen.begin(), seen.end(), id) != seen.end();
            const auto [entry, made] = store.try_emplace(id);
            EXPECT_EQ(made, !known) << c.name << ", id " << id;
            EXPECT_EQ(entry->first, id) << c.name;
            seen.push_back(id);
        }
        EXPECT_EQ(ids_of(store), c.stored) << c.name;
        for (const std::uint32_t id : c.stored) EXPECT_NE(store.find(id), store.end()) << c.name << ", id " << id;
    }
}

// The search finds every stored id at its entry and no id between, before or
// after them, for every size around the halvings' edges, the extreme ids
// included; a linear scan is the reference.
TEST(PropertyStore, FindAgreesWithALinearScanForEverySize) {
    const std::uint32_t highest = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t size = 0; size <= 19; ++size) {
        property_store store;
        std::vector<std::uint32_t> stored;
        for (std::size_t k = 0; k < size; ++k) stored.push_back(static_cast<std::uint32_t>(3 * k + 1));
        if (size >= 2) {
            stored.front() = 0;
            stored.back() = highest;
        }
        for (const std::uint32_t id : stored) store.try_emplace(id);
        ASSERT_EQ(ids_of(store), stored);
        std::vector<std::uint32_t> asked = {0, 1, 2, highest - 1, highest};
        for (std::uint32_t id = 0; id <= 3 * size + 2; ++id) asked.push_back(id);
        for (const std::uint32_t id : asked) {
            const auto expected =
                std::find_if(store.begin(), store.end(), [&](const auto& e) { return e.first == id; });
            const property_store& read_only = store;
            EXPECT_EQ(store.find(id), expected) << "size " << size << ", id " << id;
            EXPECT_EQ(read_only.find(id), read_only.begin() + (expected - store.begin()))
                << "size " << size << ", id " << id;
            EXPECT_EQ(store.count(id), expected != store.end() ? 1u : 0u) << "size " << size << ", id " << id;
        }
    }
}

}  // namespace
