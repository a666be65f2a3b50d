// Which properties hold a script text of their type: exactly the listed
// ones, the first and last of the list included, and no id around them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "nbx/script_properties.h"
#include "values/text_property_ids.h"

namespace {

TEST(TypeScriptProperties, ExactlyTheListedIdsAreScriptProperties) {
    const auto& ids = nbx::values::type_script_property_ids;
    const std::uint32_t beyond = *std::max_element(std::begin(ids), std::end(ids)) + 130;
    for (std::uint32_t id = 0; id <= beyond; ++id) {
        const bool listed = std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
        EXPECT_EQ(nbx::isTypeScriptProperty(id), listed) << id;
    }
    for (const std::uint32_t far : {100000u, 0xFFFFFFFFu}) EXPECT_FALSE(nbx::isTypeScriptProperty(far)) << far;
}

}  // namespace
