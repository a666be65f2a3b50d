#pragma once
// The hook classes of NBXRelationBase. Their bodies come with the relation semantics;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::relations {

// Hooks of Relation Base (116).
class NBXRelationBase {
public:
    NBXRelationBase() = delete;

    class ns_obj_pre_delete;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_post_prop_get;
    class ns_pre_prop_delete;
};

class NBXRelationBase::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 13201> {
public:
    bool do_it(opf::object* o) override;
};

class NBXRelationBase::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 13202> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXRelationBase::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 13203> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXRelationBase::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 13205> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXRelationBase::ns_pre_prop_delete final : public domain_hook<opf::pre_prop_delete_semantic, 13206> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, opf::object* originator) override;
};

}  // namespace nbx::relations
