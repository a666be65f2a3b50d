#pragma once
// The hook classes of NBXTableOrViewGraphic. Their bodies come with the table semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Table Or View Graphics (139).
class NBXTableOrViewGraphic {
public:
    NBXTableOrViewGraphic() = delete;

    class ns_post_prop_get;
};

class NBXTableOrViewGraphic::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19100> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::tables
