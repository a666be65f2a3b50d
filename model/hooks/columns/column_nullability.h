#pragma once
// Nullability of anything column-like (columns, view and MView columns and
// their templates) and of a set of columns.

#include <cstdint>
#include <vector>

namespace opf {
class object;
}

namespace nbx::columns {

class NBXBaseColumnDomain {
public:
    NBXBaseColumnDomain() = delete;

    // 7, 15, 63, 78, 79 and 119.
    static bool isBaseColumnDomain(std::uint32_t type);
    static bool isBaseColumnDomain(const opf::object* o);
    // "Not Null", false when unset.
    static bool isNotNull(const opf::object* o);
    [[nodiscard]] static bool setNotNull(opf::object* o, bool not_null);
};

class NBXColumns {
public:
    NBXColumns() = delete;

    // True for no columns or when some column allows NULLs.
    static bool nulls_allowed_rel(const std::vector<opf::object*>& columns);
};

}  // namespace nbx::columns
