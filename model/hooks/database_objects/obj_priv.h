#pragma once
// The hook classes of NBXObjPriv. Their bodies come with the database object semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::database_objects {

// Hooks of Object Privilege (331).
class NBXObjPriv {
public:
    NBXObjPriv() = delete;

    class ns_post_prop_get;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_pre_prop_set;
    class ns_update;
};

class NBXObjPriv::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 20710> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXObjPriv::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 20711> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXObjPriv::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 20712> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXObjPriv::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 20713> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXObjPriv::ns_update final : public domain_hook<opf::update_semantic, 20714> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

}  // namespace nbx::database_objects
