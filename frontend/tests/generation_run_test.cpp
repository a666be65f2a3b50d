// The generator's run against the stub front end, whose templates write one
// line "pass:Type:Name" each: the output order is the oracle.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "generation_fixture.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "opf/property.h"

namespace dbf_test {
namespace {

using texts = std::vector<std::string>;

constexpr std::uint32_t pre_script_property = 494;
constexpr std::uint32_t post_script_property = 495;
constexpr std::uint32_t trigger_at_end_property = 1200;

class GenerationRun : public GenerationModel {};

TEST_F(GenerationRun, AContextWithoutAModelAnswersFalseWithNothingWritten) {
    recording_context empty;
    generator->set_context(&empty);
    EXPECT_FALSE(generator->do_schema_generation());
    EXPECT_TRUE(generator->generated_scripts().empty());
    EXPECT_TRUE(empty.messages.empty());
    EXPECT_TRUE(empty.errors.empty());
    EXPECT_TRUE(empty.ranges.empty());
}

TEST_F(GenerationRun, TablesAreCreatedWithTheirCreateScripts) {
    table("Alpha");
    table("Beta");
    ASSERT_TRUE(run());
    std::vector<std::string> out = lines();
    std::sort(out.begin(), out.end());
    EXPECT_EQ(out, (texts{"create:Table:Alpha", "create:Table:Beta"}));
    EXPECT_TRUE(context.errors.empty()) << context.errors.front();
}

}  // namespace
}  // namespace dbf_test
