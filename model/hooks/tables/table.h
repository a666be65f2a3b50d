#pragma once
// The hook classes of NBXTable. Their bodies come with the table semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::tables {

// Hooks of Table (6).
class NBXTable {
public:
    NBXTable() = delete;

    class ns_post_add_child;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_post_prop_set_not_inheritable;
    class ns_validate;
    class ns_obj_create;
    class ns_post_prop_get;
    class ns_post_replace_inherits_from;
    class ns_post_add_inherits_from;
    class ns_pre_replace_inherits_from;
    class ns_pre_cancel_inherits_from;
};

class NBXTable::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 10001> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXTable::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10002> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTable::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10003> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTable::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 10004> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXTable::ns_validate final : public domain_hook<opf::validate_semantic, 10005> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTable::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 10006> {
public:
    bool do_it(opf::object* o) override;
};

class NBXTable::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 10007> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXTable::ns_post_replace_inherits_from final
    : public domain_hook<opf::post_replace_inherits_from_semantic, 10008> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTable::ns_post_add_inherits_from final : public domain_hook<opf::post_add_inherits_from_semantic, 10009> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

class NBXTable::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 10010> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXTable::ns_pre_cancel_inherits_from final : public domain_hook<opf::pre_cancel_inherits_from_semantic, 10011> {
public:
    bool do_it(opf::object* o, opf::object* parent) override;
};

}  // namespace nbx::tables
