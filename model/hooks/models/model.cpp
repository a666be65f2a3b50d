#include "hooks/models/model.h"

#include "hooks/diagrams/diagram_model_changes.h"
#include "models/new_model.h"
#include "nbx/model.h"
#include "nbx/scripts.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx::models {

// A new model is filled with what every model holds.
bool NBXModel::ns_obj_create::do_it(opf::object* o) { return new_model::setUpNewModel(o); }

// Not built yet: does nothing.
bool NBXModel::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*, opf::object*) {
    return true;
}

// A new notation is shown again in every diagram; a change from one
// database to another reaches the diagram display model. (The rest of the
// database change belongs to the model operations and is not built yet.)
bool NBXModel::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id, const opf::abstract_property*,
                                       const opf::shared_value& old_value, opf::object*, opf::object*) {
    constexpr std::uint32_t notation = 1197;
    constexpr std::uint32_t current_database = 336;
    if (property_id == notation) return diagrams::reapplyNotation(o);
    if (property_id != current_database) return true;
    // The first database of a new model is no change: its set-up makes what the kind needs.
    const auto* before = dynamic_cast<const opf::reference_property*>(old_value.get());
    const opf::object* old_database = before != nullptr ? before->value() : nullptr;
    if (old_database == nullptr) return true;
    return diagrams::followDatabaseChange(o->model(), nbx::NBXModel::databaseType(o->model()), old_database->type());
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
