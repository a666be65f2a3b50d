#pragma once
// The hook classes of NBXDisplayedContentsDomain. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Perspective Template (264).
class NBXDisplayedContentsDomain {
public:
    NBXDisplayedContentsDomain() = delete;

    class ns_post_prop_set;
    class ns_obj_pre_delete;
};

class NBXDisplayedContentsDomain::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20340> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXDisplayedContentsDomain::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 20341> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::diagrams
