#pragma once
// The hook classes of NBXDB2Dimension. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Dimension (219).
class NBXDB2Dimension {
public:
    NBXDB2Dimension() = delete;

    class ns_post_prop_get_semantic;
};

class NBXDB2Dimension::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 19900> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::database_objects
