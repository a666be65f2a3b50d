#pragma once
// The hook classes of NBXTableOrViewRelation. Their bodies come with the relation semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::relations {

// Hooks of Table Or View Relation (113).
class NBXTableOrViewRelation {
public:
    NBXTableOrViewRelation() = delete;

    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_post_set_owner;
    class ns_pre_set_owner;
    class ns_pre_remove_child;
    class ns_pre_prop_delete;
    class ns_post_prop_delete;
    class ns_update;
    class ns_validate;
    class ns_post_prop_get;
};

class NBXTableOrViewRelation::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 13302> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXTableOrViewRelation::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13303> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXTableOrViewRelation::ns_post_set_owner final : public domain_hook<opf::post_set_owner_semantic, 13305> {
public:
    bool do_it(opf::object* o, opf::object* new_owner, opf::object* old_owner) override;
};

class NBXTableOrViewRelation::ns_pre_set_owner final : public domain_hook<opf::pre_set_owner_semantic, 13306> {
public:
    bool do_it(opf::object* o, opf::object* new_owner) override;
};

class NBXTableOrViewRelation::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 13307> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXTableOrViewRelation::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 13308> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

class NBXTableOrViewRelation::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 13309> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXTableOrViewRelation::ns_update final : public domain_hook<opf::update_semantic, 13310> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXTableOrViewRelation::ns_validate final : public domain_hook<opf::validate_semantic, 13311> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXTableOrViewRelation::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 13312> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

}  // namespace nbx::relations
