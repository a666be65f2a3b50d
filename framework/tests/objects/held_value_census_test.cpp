// The census of held values, kept by the stores themselves: a value of the
// watched property counts from the moment a store makes its entry until the
// store erases it, clears, or goes; no other id counts, nor the id that
// stands for "nothing watched".

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "objects/property_store.h"
#include "opf/held_value_census.h"

namespace {

using opf::property_store;
namespace census = opf::held_value_census;

constexpr std::uint32_t watched_id = 60'001;
constexpr std::uint32_t other_id = 60'002;

TEST(HeldValueCensus, CountsTheWatchedValuesAStoreHoldsWhicheverWayTheyLeave) {
    // Nothing in this program watches before: the first watch is taken, and
    // a watch of another property is refused.
    EXPECT_TRUE(census::may_be_held(watched_id)) << "nothing is known before the watch";
    property_store before_watching;
    before_watching.try_emplace(std::numeric_limits<std::uint32_t>::max());
    ASSERT_TRUE(census::watch(watched_id));
    EXPECT_TRUE(census::watch(watched_id));
    EXPECT_FALSE(census::watch(other_id));
    EXPECT_TRUE(census::may_be_held(other_id)) << "nothing is known of an unwatched id";
    EXPECT_FALSE(census::may_be_held(watched_id));

    enum class leaves { erased, cleared, destroyed };
    for (const leaves how : {leaves::erased, leaves::cleared, leaves::destroyed}) {
        SCOPED_TRACE(static_cast<int>(how));
        auto first = std::make_unique<property_store>();
        property_store second;
        first->try_emplace(other_id);
        first->try_emplace(std::numeric_limits<std::uint32_t>::max());
        EXPECT_FALSE(census::may_be_held(watched_id));
        first->try_emplace(watched_id);
        (*first)[watched_id];  // found, not made again
        second.try_emplace(watched_id);
        EXPECT_TRUE(census::may_be_held(watched_id));
        second.erase(second.find(watched_id));
        EXPECT_TRUE(census::may_be_held(watched_id)) << "the first store still holds one";
        first->erase(first->find(other_id));
        EXPECT_TRUE(census::may_be_held(watched_id));
        switch (how) {
        case leaves::erased: first->erase(first->find(watched_id)); break;
        case leaves::cleared: first->clear(); break;
        case leaves::destroyed: first.reset(); break;
        }
        EXPECT_FALSE(census::may_be_held(watched_id));
    }
}

}  // namespace
