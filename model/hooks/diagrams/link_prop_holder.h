#pragma once
// The hook classes of NBXLinkPropHolder. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Shortcut Link Prop Holder (205).
class NBXLinkPropHolder {
public:
    NBXLinkPropHolder() = delete;

    class ns_post_prop_get;
    class ns_post_prop_delete;
    class ns_post_prop_set;
    class ns_update;
    class ns_pre_prop_set;
    class ns_pre_prop_delete;
};

class NBXLinkPropHolder::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19600> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXLinkPropHolder::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 19601> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXLinkPropHolder::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19602> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXLinkPropHolder::ns_update final : public domain_hook<opf::update_semantic, 19603> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXLinkPropHolder::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 19606> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXLinkPropHolder::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 19607> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

}  // namespace nbx::diagrams
