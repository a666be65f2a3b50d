#pragma once
// The entries of a partitioning key (221 Partitioning Key Column): each
// names one column of its owner through "Column" (882); their order among
// the owner's entries is the order of the key.

#include <cstdint>
#include <string>

namespace opf {
class object;
}

namespace nbx::database_objects {

class NBXPartitioningKeyColumn {
public:
    NBXPartitioningKeyColumn() = delete;

    static bool isPartitioningKeyColumn(std::uint32_t type);
    static bool isPartitioningKeyColumn(const opf::object* o);
    // The column the entry names, or null.
    static opf::object* column(const opf::object* entry);
    // The entry names that column (an entry without one matches only null).
    static bool usesColumn(const opf::object* entry, const opf::object* column);
    // Sets "Column" through the entry's hooks; false when refused.
    [[nodiscard]] static bool setColumn(opf::object* entry, opf::object* column);
    // An entry without a column is incomplete: "Partitioning Key Column
    // <path> has not been assigned a Column".
    static bool isComplete(const opf::object* entry, std::string* message);
};

}  // namespace nbx::database_objects
