#pragma once
// Role privileges (332): a role granted to a user or role.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Role Privilege (332), and the role privilege queries.
class NBXRolePriv {
public:
    NBXRolePriv() = delete;

    static bool isRolePriv(std::uint32_t type);
    static bool isRolePriv(const opf::object* o);
    // 1287 "Role", null when unset.
    static opf::object* roleObj(const opf::object* privilege);
    [[nodiscard]] static bool setRoleObj(opf::object* privilege, opf::object* role);

    class ns_post_prop_get;
};

class NBXRolePriv::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20750> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
