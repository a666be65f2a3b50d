#pragma once
// The hook classes of NBXRolePriv. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Role Privilege (332).
class NBXRolePriv {
public:
    NBXRolePriv() = delete;

    class ns_post_prop_get;
};

class NBXRolePriv::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20750> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
