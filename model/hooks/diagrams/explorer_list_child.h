#pragma once
// The hook classes of NBXExplorerListChild. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Explorer List Object Type (271).
class NBXExplorerListChild {
public:
    NBXExplorerListChild() = delete;

    class ns_post_prop_get;
    class ns_post_prop_set;
    class ns_obj_pre_delete;
};

class NBXExplorerListChild::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20380> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXExplorerListChild::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20381> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXExplorerListChild::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 20383> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::diagrams
