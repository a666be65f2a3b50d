#pragma once
// NBXAttributeDomain: the templates of a Type's attributes. The built-in
// attribute template follows the built-in column template's datatype.

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Type Attribute Template (108).
class NBXAttributeDomain {
public:
    NBXAttributeDomain() = delete;

    // 57 Type Attribute and 108 Type Attribute Template.
    static bool isAttributeDomain(const opf::object* o);

    class ns_post_prop_get;
};

class NBXAttributeDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 10151> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::tables
