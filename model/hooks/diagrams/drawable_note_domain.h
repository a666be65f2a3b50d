#pragma once
// NBXDrawableNoteDomain: the defaults that diagram notes and note templates
// read when they hold and inherit no value.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Diagram Note Template (256).
class NBXDrawableNoteDomain {
public:
    NBXDrawableNoteDomain() = delete;

    class ns_post_prop_get;

    // 255 Diagram Note and 256 Diagram Note Template.
    static bool isDrawableNoteDomain(std::uint32_t type);
    static bool isDrawableNoteDomain(const opf::object* o);
};

class NBXDrawableNoteDomain::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20200> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::diagrams
