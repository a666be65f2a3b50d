#pragma once
// The hook classes of NBXDrawable. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Graphics (23).
class NBXDrawable {
public:
    NBXDrawable() = delete;

    class ns_post_prop_get;
    class ns_update;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_post_prop_delete;
    class ns_obj_pre_delete;
    class ns_post_add_child;
    class ns_validate;

    // A plain read for the object services until the diagram semantics own
    // it: the drawable type that shows objects of the meta type on a
    // diagram; 0 when objects of the type have no drawable type of their own.
    static std::uint32_t drawableTypeFromObjectType(std::uint32_t object_type);
};

class NBXDrawable::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 10801> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXDrawable::ns_update final : public domain_hook<opf::update_semantic, 10802> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXDrawable::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 10803> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXDrawable::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 10804> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXDrawable::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 10805> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXDrawable::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 10806> {
public:
    bool do_it(opf::object* o) override;
};

class NBXDrawable::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 10807> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXDrawable::ns_validate final : public domain_hook<opf::validate_semantic, 10808> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

}  // namespace nbx::diagrams
