#include "opf/wrapping_change_count.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <limits>

namespace {

struct step_case {
    std::uint32_t before;
    std::uint32_t after;
};

// A reader holding 0 keeps nothing, so a step must never land on 0, also
// when the count comes round after 2^32 changes.
TEST(WrappingChangeCount, StepsOnAndNeverGivesZero) {
    constexpr std::uint32_t highest = std::numeric_limits<std::uint32_t>::max();
    const step_case cases[] = {
        {1, 2},
        {41, 42},
        {highest - 1, highest},
        {highest, 1},
    };
    for (const step_case& c : cases) {
        std::atomic<std::uint32_t> count{c.before};
        opf::step_wrapping_change_count(count);
        EXPECT_EQ(count.load(), c.after) << "from " << c.before;
    }
}

}  // namespace
