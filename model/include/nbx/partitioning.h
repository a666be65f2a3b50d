#pragma once
// What the window asks of an object's partitioning and of a user-defined
// type's kind to decide which child categories its explorers show.

#include <cstdint>

namespace opf {
class object;
}  // namespace opf

namespace nbx {

class NBXPartitioning {
public:
    NBXPartitioning() = delete;

    // "Partitioning Type" and "Subpartitioning Type": 0 none, 1 range,
    // 2 list, 3 hash, 4 key, 5 size.
    static std::int16_t partitionType(const opf::object* o);
    static std::int16_t subpartitionType(const opf::object* o);
    // Hash partitions given by their number rather than one by one.
    static bool hashPartitionsByQuantity(const opf::object* o);
    static bool canBeSubPartitioned(const opf::object* o);
    // The kind of a user-defined type: 1 scalar, 2 object, 3 varray,
    // 4 table, 5 alias, 6 enum, 7 external; 0 for anything else.
    static std::int32_t userTypeKind(const opf::object* type);
};

}  // namespace nbx
