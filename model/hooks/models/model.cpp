#include "hooks/models/model.h"

#include "models/new_model.h"
#include "nbx/scripts.h"
#include "opf/object.h"

namespace nbx::models {

// A new model is filled with what every model holds.
bool NBXModel::ns_obj_create::do_it(opf::object* o) { return new_model::setUpNewModel(o); }

// Not built yet: does nothing.
bool NBXModel::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*, opf::object*) {
    return true;
}

// Not built yet: does nothing.
bool NBXModel::ns_post_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*,
                                       const opf::shared_value&, opf::object*, opf::object*) {
    return true;
}

// The model's script caches go with it. (The rest of what a model's
// deletion undoes belongs to the model operations and is not built yet.)
bool NBXModel::ns_obj_pre_delete::do_it(opf::object* o) {
    (void)NBXScriptInfo::removeModelInfo(o->model());  // false only for a model never registered
    (void)NBXDatabaseScriptInfo::removeModelInfo(o->model());
    return true;
}

// A loaded model gets its script caches and script categories. (The rest of
// the load-time work belongs to the model operations and is not built yet.)
bool NBXModel::ns_post_model_load::do_it(opf::model* m, std::int32_t major, std::int32_t minor) {
    setUpScriptsOfLoadedModel(m, major, minor);
    return true;
}

// Not built yet: does nothing.
bool NBXModel::ns_pre_add_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXModel::ns_pre_remove_child::do_it(opf::object*, opf::object*) { return true; }

// Not built yet: does nothing.
bool NBXModel::ns_post_prop_get::do_it(opf::object*, std::uint32_t, std::unique_ptr<opf::abstract_property>&) {
    return true;
}

// It reads nothing, so no read copies its value for it.
bool NBXModel::ns_post_prop_get::reads(std::uint32_t, bool) const { return false; }

// Not built yet: does nothing.
bool NBXModel::ns_read_newer_model::do_it(std::int32_t, std::int32_t) { return true; }

}  // namespace nbx::models
