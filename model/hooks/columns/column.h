#pragma once
// The hook classes of NBXColumn. Their bodies come with the column semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::columns {

// Hooks of Column (7).
class NBXColumn {
public:
    NBXColumn() = delete;

    class ns_pre_prop_delete_vecprop;
    class ns_post_prop_insert_vecprop;
    class ns_post_add_inherits_from;
    class ns_post_replace_inherits_from;
    class ns_validate;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get_semantic;
    class ns_pre_add_inherits_from;
};

class NBXColumn::ns_pre_prop_delete_vecprop final : public domain_hook<opf::pre_prop_delete_vecprop_semantic, 10201> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::uint32_t index, opf::object* originator) override;
};

class NBXColumn::ns_post_prop_insert_vecprop final : public domain_hook<opf::post_prop_insert_vecprop_semantic, 10202> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* element, std::uint32_t position,
               opf::object* originator) override;
};

class NBXColumn::ns_post_add_inherits_from final : public domain_hook<opf::post_add_inherits_from_semantic, 10203> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXColumn::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 10204> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXColumn::ns_validate final : public domain_hook<opf::validate_semantic, 10205> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXColumn::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10206> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXColumn::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10207> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXColumn::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 10208> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXColumn::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 10209> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXColumn::ns_post_prop_get_semantic final : public domain_hook<opf::post_prop_get_semantic, 10210> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXColumn::ns_pre_add_inherits_from final : public domain_hook<opf::pre_add_inherits_from_semantic, 10211> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

}  // namespace nbx::columns
