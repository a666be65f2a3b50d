#pragma once
// The hook classes of NBXSQSDataspaceUser. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of SQS Dataspace User (195).
class NBXSQSDataspaceUser {
public:
    NBXSQSDataspaceUser() = delete;

    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_replace_inherits_from;
    class ns_validate;
    class ns_post_prop_get_as_string_semantic;
    class ns_post_prop_set_not_inheritable;
    class ns_post_prop_get;
};

class NBXSQSDataspaceUser::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 19520> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXSQSDataspaceUser::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 19521> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXSQSDataspaceUser::ns_pre_replace_inherits_from final
    : public domain_hook<opf::pre_replace_inherits_from_semantic, 19522> {
public:
    bool do_it(opf::object* o, opf::object* new_parent, opf::object* replaced_parent) override;
};

class NBXSQSDataspaceUser::ns_validate final : public domain_hook<opf::validate_semantic, 19523> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXSQSDataspaceUser::ns_post_prop_get_as_string_semantic final
    : public domain_hook<opf::post_prop_get_as_string_semantic, 19524> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::string& text, opf::shared_value& value) override;
};

class NBXSQSDataspaceUser::ns_post_prop_set_not_inheritable final
    : public domain_hook<opf::post_prop_set_not_inheritable_semantic, 19524> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& value_before, bool mark,
               opf::object* originator) override;
};

class NBXSQSDataspaceUser::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 19525> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
