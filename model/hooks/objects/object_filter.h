#pragma once
// The hook classes of NBXObjectFilter; their bodies keep the filter lists current
// (nbx/object_filters.h).

#include "hooks/domain_hook.h"

namespace nbx::objects {

// Hooks of Filter (268).
class NBXObjectFilter {
public:
    NBXObjectFilter() = delete;

    class ns_post_prop_get;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_update;
    class ns_obj_pre_delete;
    class ns_post_prop_delete_vecprop;
    class ns_post_prop_insert_vecprop;
    class ns_post_prop_set_vecprop;
    class ns_obj_create;
};

class NBXObjectFilter::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20360> {
public:
    bool reads(std::uint32_t property_id, bool value_found) const override;
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXObjectFilter::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20361> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXObjectFilter::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20362> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXObjectFilter::ns_post_prop_set_not_inheritable final : public mark_rules_hook<20363> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXObjectFilter::ns_update final : public domain_hook<opf::update_semantic, 20364> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXObjectFilter::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 20365> {
public:
    bool do_it(opf::object* o) override;
};

class NBXObjectFilter::ns_post_prop_delete_vecprop final
    : public domain_hook<opf::post_prop_delete_vecprop_semantic, 20366> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, const opf::shared_value& old_element,
               opf::object* originator) override;
};

class NBXObjectFilter::ns_post_prop_insert_vecprop final
    : public domain_hook<opf::post_prop_insert_vecprop_semantic, 20367> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t position,
               opf::object* originator) override;
};

class NBXObjectFilter::ns_post_prop_set_vecprop final : public domain_hook<opf::post_prop_set_vecprop_semantic, 20368> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t index,
               const opf::shared_value& old_element, opf::object* originator) override;
};

class NBXObjectFilter::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20369> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::objects
