#pragma once
// The hook classes of NBXFunctionParam. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Param (241).
class NBXFunctionParam {
public:
    NBXFunctionParam() = delete;

    class ns_post_prop_get;
};

class NBXFunctionParam::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20100> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
