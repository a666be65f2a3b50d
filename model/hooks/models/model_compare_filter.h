#pragma once
// The hook classes of a model compare filter (nbx/model_compare_filter.h):
// "Meta Types" follows the options, "Instances" follows "Meta Types", and the
// graphics option reads true until the filter sets it.

#include "hooks/domain_hook.h"

namespace nbx::models {

// Hooks of Model Compare Filter (183).
class NBXModelCompareFilter {
public:
    NBXModelCompareFilter() = delete;

    class ns_obj_create;
    class ns_post_prop_set;
    class ns_post_prop_get;
};

class NBXModelCompareFilter::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 20670> {
public:
    bool do_it(opf::object* o) override;
};

class NBXModelCompareFilter::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20671> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXModelCompareFilter::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20672> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::models
