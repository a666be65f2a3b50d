#pragma once
// Semantic hooks: behaviour attached to meta types. Each hook belongs to one
// event kind (0 to 44) and carries an id; a meta type holds at most one hook
// per kind with a given id, and derived meta types inherit hooks by id.

#include <array>
#include <memory>
#include <vector>

namespace opf {

class semantic {
public:
    semantic() = default;
    semantic(const semantic&) = default;
    semantic& operator=(const semantic&) = default;
    virtual ~semantic() = default;

    // The event kind, 0 to 44.
    virtual int type() const = 0;
    // Identifies the hook implementation.
    virtual int id() const = 0;
};

using semantic_ptr = std::shared_ptr<semantic>;

inline constexpr int semantic_kind_count = 45;

// One hook list per kind, each in run order.
using semantics_table = std::array<std::vector<semantic_ptr>, semantic_kind_count>;

}  // namespace opf
