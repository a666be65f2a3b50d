#pragma once
// The domain's meta types as the builder registers them: id, name, definition
// text and alternative name (empty where the type has none).

#include <cstdint>
#include <span>

namespace nbx {

struct meta_type_row {
    std::uint32_t id;
    const char* name;
    const char* definition;
    const char* alternative_name;
};

// The 302 rows in id order.
std::span<const meta_type_row> domainMetaTypes();

}  // namespace nbx
