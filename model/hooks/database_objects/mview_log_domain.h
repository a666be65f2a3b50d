#pragma once
// The hook classes of NBXMViewLogDomain. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Materialized View Log Template (122).
class NBXMViewLogDomain {
public:
    NBXMViewLogDomain() = delete;

    class ns_post_prop_get;
};

class NBXMViewLogDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 18302> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
