#pragma once
// The hook classes of NBXDisplayedProp. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Displayed Property (259).
class NBXDisplayedProp {
public:
    NBXDisplayedProp() = delete;

    class ns_obj_create;
    class ns_post_prop_get;
    class ns_post_prop_set;
};

class NBXDisplayedProp::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20260> {
public:
    bool do_it(opf::object* o) override;
};

class NBXDisplayedProp::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20261> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXDisplayedProp::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20262> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

}  // namespace nbx::diagrams
