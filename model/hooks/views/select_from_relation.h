#pragma once
// The hook classes of NBXSelectFromRelation. Their bodies come with the view and SQL text services;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::views {

// Hooks of Select From (43).
class NBXSelectFromRelation {
public:
    NBXSelectFromRelation() = delete;

    class ns_post_prop_set;
    class ns_pre_prop_set;
    class ns_post_set_owner;
    class ns_pre_set_owner;
    class ns_update;
};

class NBXSelectFromRelation::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 14301> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXSelectFromRelation::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 14302> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXSelectFromRelation::ns_post_set_owner final : public domain_hook<opf::post_set_owner_semantic, 14305> {
public:
    bool do_it(opf::object* o, opf::object* new_owner, opf::object* old_owner) override;
};

class NBXSelectFromRelation::ns_pre_set_owner final : public domain_hook<opf::pre_set_owner_semantic, 14306> {
public:
    bool do_it(opf::object* o, opf::object* new_owner) override;
};

class NBXSelectFromRelation::ns_update final : public domain_hook<opf::update_semantic, 14307> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

}  // namespace nbx::views
