#pragma once
// Which rows of a tablespace's physical grid show and take edits, from the
// tablespace's type (0 permanent, 1 temporary, 2 undo), its extent
// management (1 dictionary, 2 local) and its allocation type (2 uniform):
// a temporary tablespace has no logging, an undo one keeps a retention, a
// dictionary-managed one takes a minimum extent and default storage. The
// rows of a DB2 tablespace never change. Pure, so the table is tested as
// data.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm::pages::storage {

// The grid's rows of a tablespace, in order: DB2's, or every other database's.
const std::vector<std::uint32_t>& tablespaceRows(bool db2);
// The category's description.
std::string tablespaceCategoryDescription(bool db2);

struct TablespaceRowState {
    std::uint32_t propertyId;  // 0: the DEFAULT STORAGE category
    std::optional<bool> shown;  // none: left as it is
    bool editable;
    bool operator==(const TablespaceRowState&) const = default;
};

inline constexpr std::uint32_t defaultStorageCategory = 0;

// The rows that follow the type and extent settings (the others keep the
// grid's own rule).
std::vector<TablespaceRowState> tablespaceRowStates(std::int32_t type, std::int32_t extentManagement,
                                                    std::int32_t allocationType);

}  // namespace qm::pages::storage
