#include "hooks/models/model.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "hooks/diagrams/diagram_model_changes.h"
#include "hooks/models/model_database_change.h"
#include "hooks/models/model_post_load.h"
#include "hooks/tables/table_or_view.h"
#include "models/model_ids.h"
#include "models/new_model.h"
#include "nbx/compare_mappings.h"
#include "nbx/database_families.h"
#include "nbx/domain_values.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_value.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/notifier.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "upgrades/upgrade_sequence.h"

namespace nbx::models {
namespace {

namespace property = model_ops::property;

constexpr std::uint32_t blocksize = 119;
constexpr std::uint32_t current_diagram_as_jpeg = 587;
constexpr std::uint32_t default_collation = 767;
constexpr std::uint32_t allows_automatic_storage = 965;
constexpr std::uint32_t default_page_size = 966;
constexpr std::uint32_t sort_udps_alphabetically = 1382;
constexpr std::uint32_t display_only_udps_with_value = 1383;
// The model references of a model source.
constexpr std::array<std::uint32_t, 3> model_source_references = {1252, 1253, 1281};

const opf::object* referencedObject(const opf::abstract_property* value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value);
    return reference != nullptr ? reference->value() : nullptr;
}

// Tables and views that follow the model's setting get their physical order
// from the logical one again.
bool syncTopLevelPhysicalOrder(opf::object* root) {
    std::vector<opf::object*> objects;
    opf::children_by_type(root, objects, meta_type::table);
    opf::children_by_type(root, objects, meta_type::view);
    for (opf::object* o : objects) {
        if (o->has_local_property(property::sync_column_physical_order)) continue;
        if (!opf::value_of<bool>(*o, property::sync_column_physical_order, false)) continue;
        if (!tables::NBXTableOrView::syncPhysicalToLogicalOrder(o)) return false;
    }
    return true;
}

// Model sources of other open models that name the model lose that reference.
bool forgetModelInOtherModelSources(const opf::model* doomed) {
    for (opf::model* other : opf::framework::instance().models()) {
        if (other == doomed || other == nullptr) continue;
        std::vector<opf::object*> sources;
        opf::children_by_type(other->as_object(), sources, meta_type::model_source);
        for (opf::object* source : sources) {
            for (const std::uint32_t id : model_source_references) {
                const NBXModelProp* held = source->read_property(id).as<NBXModelProp>();
                if (held == nullptr || held->model != doomed) continue;
                if (!source->delete_property(id)) return false;
            }
        }
    }
    return true;
}

std::unique_ptr<opf::abstract_property> computedRootDefault(std::uint32_t property_id) {
    switch (property_id) {
    case blocksize: return std::make_unique<opf::long_property>(8192);
    case current_diagram_as_jpeg: {
        const std::string picture = NBXObject::objectAsJPEG(nullptr, nullptr, nullptr);
        return picture.empty() ? nullptr : std::make_unique<opf::string_property>(picture);
    }
    case default_collation: return std::make_unique<opf::string_property>("SQL_Latin1_General_CP1_CI_AS");
    case allows_automatic_storage: return std::make_unique<opf::bool_property>(true);
    case property::save_undo_stack: return std::make_unique<opf::bool_property>(false);
    case property::save_num_transactions: return std::make_unique<opf::int_property>(10);
    case sort_udps_alphabetically:
    case display_only_udps_with_value: return std::make_unique<opf::bool_property>(false);
    default: return nullptr;
    }
}

bool hasComputedRootDefault(std::uint32_t property_id) {
    switch (property_id) {
    case blocksize:
    case current_diagram_as_jpeg:
    case default_collation:
    case allows_automatic_storage:
    case property::save_undo_stack:
    case property::save_num_transactions:
    case sort_udps_alphabetically:
    case display_only_udps_with_value: return true;
    default: return false;
    }
}

}  // namespace

// A new model is filled with what every model holds.
bool NBXModel::ns_obj_create::do_it(opf::object* o) { return new_model::setUpNewModel(o); }

// Only DB2's page sizes are accepted as the model's default page size.
bool NBXModel::ns_pre_prop_set::do_it(opf::object*, std::uint32_t property_id, const opf::abstract_property* new_value,
                                      opf::object*) {
    if (property_id != default_page_size) return true;
    // A missing value counts as 0.
    std::int32_t size = 0;
    if (const auto* value = dynamic_cast<const opf::long_property*>(new_value)) size = value->value();
    if (const auto* value = dynamic_cast<const opf::int_property*>(new_value)) size = value->value();
    return NBXDatabaseDB2::validatePageSize(size);
}

// A new notation is shown again in every diagram. A new database converts
// the model to its kind, and a change from one database to another then
// reaches the diagram display model.
bool NBXModel::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                       const opf::abstract_property* new_value, const opf::shared_value& old_value,
                                       opf::object*, opf::object*) {
    constexpr std::uint32_t notation = 1197;
    switch (property_id) {
    case property::sync_column_physical_order: {
        const auto* on = dynamic_cast<const opf::bool_property*>(new_value);
        return on == nullptr || !on->value() || syncTopLevelPhysicalOrder(o);
    }
    // While a read model is repaired its diagrams keep what the file says.
    case notation: return isModelLoading() || diagrams::applyNotationToDiagrams(o);
    case property::current_database: {
        const opf::object* old_database = referencedObject(old_value.get());
        // Read before the conversion, which deletes the old database last.
        const std::uint32_t old_kind = old_database != nullptr ? old_database->type() : 0;
        if (!onModelDatabaseChanged(const_cast<opf::object*>(referencedObject(new_value)),
                                    const_cast<opf::object*>(old_database)))
            return false;
        // The first database of a new model is no change: its set-up makes what the kind needs.
        return old_database == nullptr ||
               diagrams::followDatabaseChange(o->model(), nbx::NBXModel::databaseType(o->model()), old_kind);
    }
    default: return true;
    }
}

// Other open models forget the model; its caches go with it.
bool NBXModel::ns_obj_pre_delete::do_it(opf::object* o) {
    // Values that own the model must not close it a second time.
    NBXModelProp::forgetClosedModel(o->model());
    if (!forgetModelInOtherModelSources(o->model())) return false;
    NBXDBCompareMappings::instance().removeModelMappings(o->model()->model_id());
    (void)NBXScriptInfo::removeModelInfo(o->model());  // false only for a model never registered
    (void)NBXDatabaseScriptInfo::removeModelInfo(o->model());
    return true;
}

// A loaded model is repaired and upgraded before it opens
// (model_post_load.cpp, upgrades/). What an upgrade could not do is told
// once the model opens; a refused model's reason is the loader's.
bool NBXModel::ns_post_model_load::do_it(opf::model* m, std::int32_t major, std::int32_t minor) {
    if (!repairLoadedModel(m, major, minor)) return false;
    for (const std::string& note : upgrades::takeUpgradeNotes()) opf::notify_user(note);
    return true;
}

// The root keeps exactly one top-level script category.
bool NBXModel::ns_pre_add_child::do_it(opf::object* owner, opf::object* child) {
    return child == nullptr || child->type() != meta_type::script_category ||
           owner->num_children_of_type(meta_type::script_category) == 0;
}

bool NBXModel::ns_pre_remove_child::do_it(opf::object*, opf::object* child) {
    return child == nullptr || child->type() != meta_type::script_category;
}

// Unset model-wide settings read as their defaults, which are not stored.
bool NBXModel::ns_post_prop_get::do_it(opf::object*, std::uint32_t property_id,
                                       std::unique_ptr<opf::abstract_property>& value) {
    if (value == nullptr) value = computedRootDefault(property_id);
    return true;
}

bool NBXModel::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    return !value_found && hasComputedRootDefault(property_id);
}

// The framework refuses the file; the user is told why.
bool NBXModel::ns_read_newer_model::do_it(std::int32_t version, std::int32_t minor_version) {
    opf::meta_model& application = opf::framework::instance().meta_model();
    char text[200];
    std::snprintf(text, sizeof text,
                  "Model's Meta Model version (%d.%d) newer than the current supported Meta Model version (%d.%d) ....",
                  version, minor_version, application.version(), application.minor_version());
    NBXException::showWarning(text, NBXException::MsgBoxOk);
    return true;
}

}  // namespace nbx::models
