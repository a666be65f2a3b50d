#pragma once
// The hook classes of NBXDeepInh; the work they start is in
// edit_services/deep_inheritance.cpp.

#include <utility>
#include <vector>

#include "hooks/domain_hook.h"

namespace nbx::editing {

// One child type that follows deep inheritance, as a type definition lists
// it for the deep-inheritance hooks.
struct NBXDeepInhEntry {
    std::uint32_t inherited_child_type = 0;   // looked up under the object inherited from
    std::uint32_t inheriting_child_type = 0;  // looked up under the inheriting object
    bool flag1 = false;
    bool flag2 = false;
    bool flag3 = false;  // such a child is deleted only when it is an unused Default (206)
};

// A deep-inheritance hook: it keeps its own copy of the entries it was made
// with.
template <class Interface, int Id>
class deep_inh_hook : public domain_hook<Interface, Id> {
public:
    explicit deep_inh_hook(std::vector<NBXDeepInhEntry> entries) : entries_(std::move(entries)) {}
    const std::vector<NBXDeepInhEntry>& entries() const { return entries_; }

private:
    std::vector<NBXDeepInhEntry> entries_;
};

// Hooks of Column Template (15), Table Template (97), Displayed Child Type Owner (262), Column (7), Key Constraint
// (65), Index (11), Lob Storage (64) and User or Role Template (334).
class NBXDeepInh {
public:
    NBXDeepInh() = delete;

    class ns_deep_post_replace_inherits_from;
    class ns_deep_post_add_inherits_from;
    class ns_deep_pre_replace_inherits_from;
    class ns_deep_pre_cancel_inherits_from;
    class ns_deep_update;
    class ns_deep_validate;
    class ns_deep_child_pre_prop_set;
    class ns_deep_child_update;
};

class NBXDeepInh::ns_deep_post_replace_inherits_from final
    : public deep_inh_hook<opf::post_replace_inherits_from_semantic, 20310> {
public:
    using deep_inh_hook::deep_inh_hook;
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXDeepInh::ns_deep_post_add_inherits_from final
    : public deep_inh_hook<opf::post_add_inherits_from_semantic, 20311> {
public:
    using deep_inh_hook::deep_inh_hook;
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXDeepInh::ns_deep_pre_replace_inherits_from final
    : public deep_inh_hook<opf::pre_replace_inherits_from_semantic, 20312> {
public:
    using deep_inh_hook::deep_inh_hook;
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXDeepInh::ns_deep_pre_cancel_inherits_from final
    : public deep_inh_hook<opf::pre_cancel_inherits_from_semantic, 20313> {
public:
    using deep_inh_hook::deep_inh_hook;
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXDeepInh::ns_deep_update final : public deep_inh_hook<opf::update_semantic, 20314> {
public:
    using deep_inh_hook::deep_inh_hook;
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXDeepInh::ns_deep_validate final : public deep_inh_hook<opf::validate_semantic, 20315> {
public:
    using deep_inh_hook::deep_inh_hook;
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXDeepInh::ns_deep_child_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 20316> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXDeepInh::ns_deep_child_update final : public domain_hook<opf::update_semantic, 20317> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

}  // namespace nbx::editing
