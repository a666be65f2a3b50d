// Which rows of a tablespace's grid show and take edits for its type,
// extent management and allocation type, row by row.

#include <gtest/gtest.h>

#include <map>

#include "storage/tablespace_rows.h"

namespace qm::pages::storage {
namespace {

constexpr std::int32_t permanent = 0, temporary = 1, undo = 2;
constexpr std::int32_t dictionary = 1, local = 2;
constexpr std::int32_t autoallocate = 1, uniform = 2;
constexpr int unchanged = -1;

struct RowCase {
    const char* what;
    std::int32_t type, extent, allocation;
    // property (0: DEFAULT STORAGE) -> shown (1, 0 or unchanged), editable
    std::map<std::uint32_t, std::pair<int, bool>> expected;
};

const RowCase kCases[] = {
    {"a permanent, dictionary-managed tablespace",
     permanent,
     dictionary,
     autoallocate,
     {{127, {1, true}},
      {419, {1, true}},
      {423, {1, true}},
      {defaultStorageCategory, {1, true}},
      {415, {1, true}},
      {119, {1, true}},
      {125, {1, true}},
      {129, {unchanged, false}},
      {438, {unchanged, false}},
      {130, {1, false}},
      {425, {0, false}},
      {748, {0, false}}}},
    {"a permanent, locally managed, uniform tablespace",
     permanent,
     local,
     uniform,
     {{127, {1, true}},
      {defaultStorageCategory, {1, false}},
      {125, {1, false}},
      {129, {unchanged, true}},
      {438, {unchanged, true}},
      {130, {1, true}}}},
    {"a temporary tablespace: no logging, default storage or block size; its group",
     temporary,
     local,
     autoallocate,
     {{127, {0, false}},
      {419, {0, false}},
      {423, {0, false}},
      {defaultStorageCategory, {0, false}},
      {415, {0, false}},
      {119, {0, false}},
      {125, {0, false}},
      {130, {0, false}},
      {425, {0, false}},
      {748, {1, true}}}},
    {"an undo tablespace: its retention",
     undo,
     dictionary,
     autoallocate,
     {{127, {0, false}},
      {defaultStorageCategory, {1, true}},
      {415, {1, true}},
      {125, {0, false}},
      {130, {0, false}},
      {425, {1, true}},
      {748, {0, false}}}},
};

TEST(TablespaceRowsTest, TheTypeAndTheExtentSettingsShowAndLockTheirRows) {
    for (const RowCase& c : kCases) {
        SCOPED_TRACE(c.what);
        std::map<std::uint32_t, TablespaceRowState> got;
        for (const TablespaceRowState& state : tablespaceRowStates(c.type, c.extent, c.allocation))
            got.emplace(state.propertyId, state);
        for (const auto& [propertyId, expected] : c.expected) {
            SCOPED_TRACE(propertyId);
            ASSERT_TRUE(got.contains(propertyId));
            const TablespaceRowState& state = got.at(propertyId);
            if (expected.first == unchanged)
                EXPECT_FALSE(state.shown.has_value());
            else
                EXPECT_EQ(state.shown, std::optional<bool>(expected.first == 1));
            EXPECT_EQ(state.editable, expected.second);
        }
    }
}

}  // namespace
}  // namespace qm::pages::storage
