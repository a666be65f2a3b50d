#pragma once
// The hook classes of NBXDisplayedOption. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Displayed Option (263).
class NBXDisplayedOption {
public:
    NBXDisplayedOption() = delete;

    class ns_post_prop_get;
};

class NBXDisplayedOption::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20300> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::diagrams
