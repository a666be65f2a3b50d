#pragma once
// The hook classes of NBXTypeUser. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Type User (102) and Cluster Column (16).
class NBXTypeUser {
public:
    NBXTypeUser() = delete;

    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_pre_prop_delete;
    class ns_post_prop_delete;
    class ns_update;
    class ns_validate;
    class ns_pre_replace_inherits_from;
};

class NBXTypeUser::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 15002> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXTypeUser::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 15003> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTypeUser::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 15004> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXTypeUser::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 15005> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTypeUser::ns_update final : public domain_hook<opf::update_semantic, 15006> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTypeUser::ns_validate final : public domain_hook<opf::validate_semantic, 15007> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTypeUser::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 15008> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

}  // namespace nbx::database_objects
