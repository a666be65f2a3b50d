// The argument buffer of a call: values pushed past the room reserved for
// them move to the heap with the ones before them, in order, instead of
// ending the process.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "interpreter.h"

namespace qm::vbscript::detail {
namespace {

struct BufferCase {
    const char* name;
    std::size_t reserved;
    std::size_t pushed;
};

void PrintTo(const BufferCase& c, std::ostream* out) { *out << c.name; }

class ArgumentBufferTest : public ::testing::TestWithParam<BufferCase> {};

// Strings long enough to live on the heap, so a value moved wrongly shows
// (and the sanitizer build sees a write past the room).
std::string valueAt(std::size_t i) { return "argument number " + std::to_string(i) + " of the call, kept whole"; }

TEST_P(ArgumentBufferTest, KeepsEveryPushedValueInOrder) {
    ArgumentBuffer buffer;
    buffer.reserve(GetParam().reserved);
    for (std::size_t i = 0; i < GetParam().pushed; ++i) buffer.push() = automation::Variant::ofString(valueAt(i));
    const auto values = buffer.view();
    ASSERT_EQ(values.size(), GetParam().pushed);
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i].string(), valueAt(i)) << "at " << i;
}

const BufferCase kBufferCases[] = {
    {"AsReserved", 3, 3},
    {"OnePastInlineRoom", 2, 3},
    {"PastInlineIntoHeap", 4, 9},
    {"NothingReserved", 0, 2},
    {"PastHeapRoom", 8, 20},
};
INSTANTIATE_TEST_SUITE_P(Pushes, ArgumentBufferTest, ::testing::ValuesIn(kBufferCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::vbscript::detail
