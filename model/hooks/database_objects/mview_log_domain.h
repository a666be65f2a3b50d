#pragma once
// Materialized view logs and their templates: the options they may take
// and the CACHE they show.

#include <cstdint>

#include "hooks/domain_hook.h"

namespace opf {
class object;
}

namespace nbx::database_objects {

// Hooks of Materialized View Log Template (122).
class NBXMViewLogDomain {
public:
    NBXMViewLogDomain() = delete;

    static bool isMViewLogDomain(const opf::object* o);
    // The partitionable-template rules, and in Oracle the segment rules.
    static bool allowsPropToBeSet(const opf::object* o, std::uint32_t property_id);

    class ns_post_prop_get;
};

class NBXMViewLogDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 18302> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
