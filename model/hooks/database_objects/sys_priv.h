#pragma once
// System privileges (330): a database-wide privilege kind held by a user or
// role. The kinds index one constant keyword table.

#include <cstdint>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of System Privilege (330), and the system privilege queries.
class NBXSysPriv {
public:
    NBXSysPriv() = delete;

    // One entry of the keyword table: the keyword, then a description
    // (empty where there is none). The kind is the entry's index.
    struct NBXSysPrivInfo {
        const char* keyword;
        const char* description;
    };

    static bool isSysPriv(std::uint32_t type);
    static bool isSysPriv(const opf::object* o);
    static constexpr std::int32_t numSysPrivs() { return 260; }
    // The table entry of the kind; null for a kind outside 0 to 259 (a file
    // may hold any number there).
    static const NBXSysPrivInfo* sysPriv(std::int32_t kind);
    // 1288 "Privilege Type", 0 when unset.
    static std::int32_t type(const opf::object* privilege);
    // The first privilege of the list of that kind; null when none.
    static opf::object* containsSysPriv(const std::vector<opf::object*>& privileges, std::int32_t kind);

    class ns_post_prop_get;
};

class NBXSysPriv::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20690> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
