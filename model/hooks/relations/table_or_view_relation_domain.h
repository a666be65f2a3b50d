#pragma once
// NBXTableOrViewRelationDomain: the migrate option of relations, view
// relations and their templates.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::relations {

class NBXTableOrViewRelationDomain {
public:
    NBXTableOrViewRelationDomain() = delete;

    enum MIGRATE : std::int16_t { Key = 0, UserDefined = 1, None = 2, Index = 3 };

    static bool isTableOrViewRelationDomain(std::uint32_t type);
    static bool isTableOrViewRelationDomain(const opf::object* o);
    // 545 Migrate Option, 0 Key when unset.
    static std::int16_t migrateOption(const opf::object* relation);
    [[nodiscard]] static bool setMigrateOption(opf::object* relation, std::int16_t option);
};

}  // namespace nbx::relations
