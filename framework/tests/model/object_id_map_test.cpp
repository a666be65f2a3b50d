#include "model/object_id_map.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

namespace {

using opf::object;
using opf::object_id_map;

// A distinct non-null pointer per number; the map never looks behind it.
object* tag(std::uint32_t n) { return reinterpret_cast<object*>((static_cast<std::uintptr_t>(n) + 1) * 16); }

// The map holds exactly what the reference holds: every id found with its
// object, a walk visits each entry once, and the size agrees.
void expect_same(const object_id_map& map, const std::unordered_map<std::uint32_t, object*>& reference) {
    ASSERT_EQ(map.size(), reference.size());
    for (const auto& [id, o] : reference) {
        ASSERT_EQ(map.object_of(id), o) << id;
        const auto found = map.find(id);
        ASSERT_NE(found, map.end()) << id;
        EXPECT_EQ(found->first, id);
    }
    std::vector<std::uint32_t> walked;
    for (const auto& entry : map) {
        walked.push_back(entry.first);
        const auto expected = reference.find(entry.first);
        ASSERT_NE(expected, reference.end()) << entry.first;
        EXPECT_EQ(entry.second, expected->second);
    }
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(std::adjacent_find(walked.begin(), walked.end()), walked.end()) << "an entry walked twice";
    EXPECT_EQ(walked.size(), reference.size());
}

struct id_pattern {
    std::string name;
    std::vector<std::uint32_t> ids;
};

std::vector<std::uint32_t> run_of(std::uint32_t first, std::uint32_t count, std::uint32_t step) {
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < count; ++i) ids.push_back(first + i * step);
    return ids;
}

std::vector<id_pattern> patterns() {
    std::vector<id_pattern> all = {
        {"ids in order from 1", run_of(1, 5000, 1)},
        {"ids in order near the top", run_of(0xFFFFFFFFu - 4999, 5000, 1)},
        {"strides of 1024", run_of(7, 3000, 1024)},
        {"strides of 65536", run_of(0, 3000, 65536)},
        {"strides of 2^20", run_of(3, 4000, 1u << 20)},
        {"zero and the largest id", {0, 0xFFFFFFFFu, 1, 0xFFFFFFFEu}},
    };
    std::mt19937 random(20261215);
    std::vector<std::uint32_t> scattered;
    for (int i = 0; i < 5000; ++i) scattered.push_back(static_cast<std::uint32_t>(random()));
    std::sort(scattered.begin(), scattered.end());
    scattered.erase(std::unique(scattered.begin(), scattered.end()), scattered.end());
    std::shuffle(scattered.begin(), scattered.end(), random);
    all.push_back({"scattered ids", scattered});
    std::vector<std::uint32_t> backwards = run_of(1, 5000, 1);
    std::reverse(backwards.begin(), backwards.end());
    all.push_back({"ids in reverse order", backwards});
    return all;
}

// Each pattern inserted, erased in part, inserted again, erased through an
// iterator and cleared, checked against std::unordered_map at each stage.
TEST(ObjectIdMap, HoldsWhatAReferenceMapHoldsForEachPatternOfIds) {
    for (const id_pattern& pattern : patterns()) {
        SCOPED_TRACE(pattern.name);
        object_id_map map;
        std::unordered_map<std::uint32_t, object*> reference;
        for (std::uint32_t id : pattern.ids) {
            ASSERT_TRUE(map.emplace(id, tag(id))) << id;
            reference.emplace(id, tag(id));
        }
        expect_same(map, reference);

        // A present id keeps its first object.
        EXPECT_FALSE(map.emplace(pattern.ids.front(), tag(1)));
        EXPECT_EQ(map.object_of(pattern.ids.front()), tag(pattern.ids.front()));

        for (std::size_t i = 0; i < pattern.ids.size(); i += 3) {
            EXPECT_EQ(map.erase(pattern.ids[i]), 1u);
            EXPECT_EQ(map.erase(pattern.ids[i]), 0u);
            reference.erase(pattern.ids[i]);
        }
        expect_same(map, reference);
        for (std::size_t i = 0; i < pattern.ids.size(); i += 3) {
            EXPECT_EQ(map.object_of(pattern.ids[i]), nullptr);
            EXPECT_EQ(map.find(pattern.ids[i]), map.end());
        }

        for (std::size_t i = 0; i < pattern.ids.size(); i += 6) {
            ASSERT_TRUE(map.emplace(pattern.ids[i], tag(pattern.ids[i] + 1)));
            reference.emplace(pattern.ids[i], tag(pattern.ids[i] + 1));
        }
        expect_same(map, reference);

        const std::uint32_t last = pattern.ids.back();
        if (reference.count(last)) {
            map.erase(map.find(last));
            reference.erase(last);
            expect_same(map, reference);
        }

        map.clear();
        reference.clear();
        expect_same(map, reference);
        EXPECT_TRUE(map.empty());
        EXPECT_TRUE(map.emplace(pattern.ids.front(), tag(9)));
        EXPECT_EQ(map.object_of(pattern.ids.front()), tag(9));
    }
}

// Random inserts and erases over a small range of ids, so that runs of
// occupied slots form, wrap round the table's end and break up again.
TEST(ObjectIdMap, RandomChurnKeepsEveryEntryReachable) {
    std::mt19937 random(7);
    object_id_map map;
    std::unordered_map<std::uint32_t, object*> reference;
    for (int step = 0; step < 40000; ++step) {
        // Ids of a few table sizes apart land on the same slots.
        const std::uint32_t id = static_cast<std::uint32_t>(random() % 64) * 97 + (random() % 3) * (1u << 16);
        if (random() % 3 == 0) {
            EXPECT_EQ(map.erase(id), reference.erase(id)) << id;
        } else {
            EXPECT_EQ(map.emplace(id, tag(id)), reference.emplace(id, tag(id)).second) << id;
        }
        if (step % 1000 == 0) expect_same(map, reference);
    }
    expect_same(map, reference);
}

TEST(ObjectIdMap, NullObjectsAndReserveChangeNothingSeen) {
    object_id_map map;
    EXPECT_EQ(map.object_of(0), nullptr);
    EXPECT_EQ(map.find(5), map.end());
    EXPECT_EQ(map.begin(), map.end());
    EXPECT_EQ(map.erase(5), 0u);
    EXPECT_FALSE(map.emplace(5, nullptr));
    EXPECT_TRUE(map.empty());

    map.reserve(100000);
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
    std::unordered_map<std::uint32_t, object*> reference;
    for (std::uint32_t id = 1; id <= 1000; ++id) {
        ASSERT_TRUE(map.emplace(id * 7, tag(id)));
        reference.emplace(id * 7, tag(id));
    }
    map.reserve(10);  // never shrinks
    expect_same(map, reference);
}

}  // namespace
