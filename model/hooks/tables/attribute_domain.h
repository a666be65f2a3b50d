#pragma once
// The hook classes of NBXAttributeDomain. Their bodies come with the table semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Type Attribute Template (108).
class NBXAttributeDomain {
public:
    NBXAttributeDomain() = delete;

    class ns_post_prop_get;
};

class NBXAttributeDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 10151> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::tables
