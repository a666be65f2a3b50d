#pragma once
// The hook classes of NBXExpressionColumn. Their bodies come with the view and SQL text services;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Expression Column (42).
class NBXExpressionColumn {
public:
    NBXExpressionColumn() = delete;

    class ns_post_prop_get;
    class ns_update;
    class ns_post_prop_set;
    class ns_obj_pre_delete;
};

class NBXExpressionColumn::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 11001> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXExpressionColumn::ns_update final : public domain_hook<opf::update_semantic, 11002> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXExpressionColumn::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 11003> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXExpressionColumn::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 11005> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::views
