#pragma once
// The hook classes of the model root (NBXModel): its script category, the
// page-size check, the reactions to a new database, notation and column
// order option, computed defaults, clean-up before deletion, and the work
// after a model was read.

#include "hooks/domain_hook.h"

namespace nbx::models {

// Hooks of Model (1).
class NBXModel {
public:
    NBXModel() = delete;

    class ns_obj_create;
    class ns_pre_prop_set;
    class ns_post_prop_set;
    class ns_obj_pre_delete;
    class ns_post_model_load;
    class ns_pre_add_child;
    class ns_pre_remove_child;
    class ns_post_prop_get;
    class ns_read_newer_model;
};

class NBXModel::ns_obj_create final : public domain_hook<opf::obj_create_semantic, 12402> {
public:
    bool do_it(opf::object* o) override;
};

class NBXModel::ns_pre_prop_set final : public domain_hook<opf::pre_prop_set_semantic, 12403> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               opf::object* originator) override;
};

class NBXModel::ns_post_prop_set final : public domain_hook<opf::post_prop_set_semantic, 12404> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
               const opf::shared_value& old_value, opf::object* originator, opf::object* old_holder) override;
};

class NBXModel::ns_obj_pre_delete final : public domain_hook<opf::obj_pre_delete_semantic, 12405> {
public:
    bool do_it(opf::object* o) override;
};

class NBXModel::ns_post_model_load final : public domain_hook<opf::post_model_load_semantic, 12406> {
public:
    bool do_it(opf::model* m, std::int32_t version, std::int32_t minor_version) override;
};

class NBXModel::ns_pre_add_child final : public domain_hook<opf::pre_add_child_semantic, 12407> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXModel::ns_pre_remove_child final : public domain_hook<opf::pre_remove_child_semantic, 12408> {
public:
    bool do_it(opf::object* owner, opf::object* child) override;
};

class NBXModel::ns_post_prop_get final : public domain_hook<opf::post_prop_get_semantic, 12409> {
public:
    bool do_it(opf::object* o, std::uint32_t property_id, std::unique_ptr<opf::abstract_property>& value) override;
    bool reads(std::uint32_t property_id, bool value_found) const override;
};

class NBXModel::ns_read_newer_model final : public domain_hook<opf::read_newer_model_semantic, 12410> {
public:
    bool do_it(std::int32_t version, std::int32_t minor_version) override;
};

}  // namespace nbx::models
