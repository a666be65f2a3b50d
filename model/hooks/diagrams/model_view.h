#pragma once
// The hook classes of NBXModelView. Their bodies come with the diagram display model;
// until then they do nothing.

#include "hooks/domain_hook.h"

namespace nbx::diagrams {

// Hooks of Diagram (5).
class NBXModelView {
public:
    NBXModelView() = delete;

    class ns_post_add_child;
    class ns_pre_remove_child;
    class ns_post_prop_get;
    class ns_post_prop_delete;
    class ns_post_prop_set;
    class ns_validate;
    class ns_update;
    class ns_obj_create;

    // A plain read for the object services until the diagram semantics own
    // it: the drawable of the diagram whose "Model Object" is the object;
    // with `direct` among the diagram's own children only, otherwise also
    // among the drawables inside them (a column in its table's symbol).
    // Null when the diagram does not show the object.
    static opf::object* findObjectDrawable(const opf::object* diagram, const opf::object* o, bool direct);
};

class NBXModelView::ns_post_add_child final : public domain_hook<opf::post_add_child_semantic, 12603> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXModelView::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 12604> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXModelView::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 12605> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
};

class NBXModelView::ns_post_prop_delete final : public domain_hook<opf::post_prop_delete_semantic, 12606> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::shared_value& old_value,
               opf::object* originator) override;
};

class NBXModelView::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 12607> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXModelView::ns_validate final : public domain_hook<opf::validate_semantic, 12608> {
public:
    bool do_it(opf::object* o, std::string& report) override;
};

class NBXModelView::ns_update final : public domain_hook<opf::update_semantic, 12609> {
public:
    bool do_it(opf::object* o, opf::subject* sender, const opf::message& msg) override;
};

class NBXModelView::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 12610> {
public:
    bool do_it(opf::object* o) override;
};

}  // namespace nbx::diagrams
