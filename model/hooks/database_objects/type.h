#pragma once
// The hook classes of NBXType. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Type (55).
class NBXType {
public:
    NBXType() = delete;

    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_pre_prop_delete;
    class ns_update;
    class ns_post_prop_delete;
    class ns_validate;
    class ns_post_prop_get;
};

class NBXType::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 14001> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXType::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 14002> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXType::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 14003> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXType::ns_update final : public domain_hook<opf::update_semantic, 14004> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXType::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 14005> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXType::ns_validate final : public domain_hook<opf::validate_semantic, 14006> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXType::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 14007> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

}  // namespace nbx::database_objects
