// An object's value store keeps one entry per property id, in ascending id
// order, whatever order the values come in: files and builds mostly bring
// them ascending, edits in any order.

#include "objects/property_store.h"

#include <algorithm>
#include <cstdint>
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

}  // namespace
