#pragma once
// The hook classes of NBXColumnBase. Their bodies come with the column semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Column Or View Column (109).
class NBXColumnBase {
public:
    NBXColumnBase() = delete;

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_add_child;
};

class NBXColumnBase::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10401> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXColumnBase::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10402> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXColumnBase::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 10403> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

}  // namespace nbx::columns
