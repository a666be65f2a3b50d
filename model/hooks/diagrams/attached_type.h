#pragma once
// The hook classes of NBXAttachedType. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Attached Type (261).
class NBXAttachedType {
public:
    NBXAttachedType() = delete;

    class ns_pre_prop_delete_vecprop;
    class ns_post_prop_insert_vecprop;
    class ns_post_prop_set;
    class ns_obj_pre_delete;
    class ns_post_prop_get;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_delete_vecprop;
};

class NBXAttachedType::ns_pre_prop_delete_vecprop final
    : public domain_hook<opf::pre_prop_delete_vecprop_semantic, 20220> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, opf::object* originator) override;
};

class NBXAttachedType::ns_post_prop_insert_vecprop final
    : public domain_hook<opf::post_prop_insert_vecprop_semantic, 20221> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t position,
               opf::object* originator) override;
};

class NBXAttachedType::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20222> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXAttachedType::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 20223> {
public:
    bool do_it(opf::object* o) override;
};

// Its id is its own (the Object Filter Owner hook of this kind has 20224):
// attached types inherit that hook from their second base, and both run.
class NBXAttachedType::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20234> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

// Its id is its own (the Object Filter Owner hook of this kind has 20225):
// attached types inherit that hook from their second base, and both run.
class NBXAttachedType::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20235> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

// Its id is its own (the Object Filter Owner hook of this kind has 20226):
// attached types inherit that hook from their second base, and both run.
class NBXAttachedType::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 20236> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXAttachedType::ns_post_prop_delete_vecprop final
    : public domain_hook<opf::post_prop_delete_vecprop_semantic, 20227> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, const opf::shared_value& old_element,
               opf::object* originator) override;
};

}  // namespace nbx::diagrams
