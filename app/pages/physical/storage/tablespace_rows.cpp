#include "tablespace_rows.h"

namespace qm::pages::storage {

const std::vector<std::uint32_t>& tablespaceRows(bool db2) {
    static const std::vector<std::uint32_t> db2Rows{948, 964, 946, 947, 956, 957, 958, 959,
                                                    949, 950, 951, 952, 953, 954, 955};
    static const std::vector<std::uint32_t> otherRows{420, 125, 119, 127, 419, 186, 128,
                                                      129, 438, 130, 423, 425, 748, 415};
    return db2 ? db2Rows : otherRows;
}

std::string tablespaceCategoryDescription(bool db2) {
    return db2 ? "relate to the treatment of the storage characteristics of the tablespace"
               : "relate to the treatment of extents and segments and to the storage characteristics of the "
                 "tablespace";
}

std::vector<TablespaceRowState> tablespaceRowStates(std::int32_t type, std::int32_t extent, std::int32_t allocation) {
    constexpr std::int32_t permanent = 0;
    constexpr std::int32_t temporary = 1;
    constexpr std::int32_t undo = 2;
    constexpr std::int32_t dictionary = 1;
    constexpr std::int32_t local = 2;
    constexpr std::int32_t uniform = 2;
    const bool isPermanent = type == permanent;
    const bool notTemporary = type != temporary;
    return {
        {127, isPermanent, isPermanent},
        {419, isPermanent, isPermanent},
        {423, isPermanent, isPermanent},
        {defaultStorageCategory, notTemporary, extent == dictionary && notTemporary},
        {415, notTemporary, notTemporary},
        {119, notTemporary, notTemporary},
        {125, isPermanent, isPermanent && extent == dictionary},
        {129, std::nullopt, extent == local},
        {438, std::nullopt, allocation == uniform},
        {130, isPermanent, isPermanent && extent == local},
        {425, type == undo, type == undo},
        {748, type == temporary, type == temporary},
    };
}

}  // namespace qm::pages::storage
