#include "hooks/models/model_source.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/model_compare_filter.h"
#include "nbx/util.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace nbx::models {
namespace {

namespace source_property {
constexpr std::uint32_t file_location = 1251;
constexpr std::uint32_t source_model = 1252;
constexpr std::uint32_t prev_target_model = 1253;
constexpr std::uint32_t source_model_id = 1262;
constexpr std::uint32_t target_db_type = 1276;
constexpr std::uint32_t store_smart_compare_info = 1278;
constexpr std::uint32_t prev_source_model = 1281;
constexpr std::uint32_t last_target_trans = 1345;
}  // namespace source_property

NBXModelSource::FileChoiceCallback& sourceFileChoice() {
    static NBXModelSource::FileChoiceCallback callback;
    return callback;
}

opf::model* modelHeldIn(const opf::abstract_property* value) {
    const auto* held = dynamic_cast<const model_property*>(value);
    return held != nullptr ? held->value().model : nullptr;
}

opf::model* modelHeldBy(const opf::object* source, std::uint32_t property_id) {
    if (source == nullptr) return nullptr;
    const NBXModelProp* held = source->read_property(property_id).as<NBXModelProp>();
    return held != nullptr ? held->model : nullptr;
}

bool setTargetKind(opf::object* source, std::uint32_t kind) {
    return source->set_property(source_property::target_db_type, opf::int_property(static_cast<std::int32_t>(kind)));
}

// A stored model brings its database kind, and the source model its GUID, into the source.
bool followStoredModel(opf::object* source, const opf::abstract_property* value, bool takeGuid) {
    opf::model* m = modelHeldIn(value);
    if (m == nullptr) return true;
    const std::uint32_t kind = ::nbx::NBXModel::databaseType(m);
    if (kind != NBXModelSource::targetDatabaseType(source) && !setTargetKind(source, kind)) return false;
    if (!takeGuid || NBXModelSource::modelId(source) == m->model_id()) return true;
    return source->set_property(source_property::source_model_id, opf::model_id_property(m->model_id()));
}

// Without smart-compare information the source keeps no models.
bool dropStoredModels(opf::object* source) {
    constexpr std::array<std::uint32_t, 3> stored = {source_property::source_model, source_property::prev_target_model,
                                                     source_property::prev_source_model};
    for (const std::uint32_t id : stored)
        if (!source->delete_property(id)) return false;
    return true;
}

// The file the user chose for the source's model; empty when there is none.
std::string chosenSourceFile(const opf::object* source, const std::string& recorded) {
    const NBXModelSource::FileChoiceCallback& choose = sourceFileChoice();
    if (!choose) return {};
    return choose(source, recorded);
}

}  // namespace

bool NBXModelSource::isModelSource(std::uint32_t type) { return type == meta_type::model_source; }

bool NBXModelSource::isModelSource(const opf::object* o) { return o != nullptr && isModelSource(o->type()); }

opf::object* NBXModelSource::defaultModelCompareFilter(const opf::object* source) {
    return source != nullptr ? source->child_at(meta_type::model_compare_filter, 0) : nullptr;
}

bool NBXModelSource::setDefaultModelCompareFilter(opf::object* source, opf::object* filter) {
    if (source == nullptr || filter == nullptr) return false;
    if (source->child_position(filter) == 0) return true;
    return source->set_child_order(filter, 0);
}

opf::guid NBXModelSource::modelId(const opf::object* source) {
    if (source == nullptr) return {};
    const opf::guid* id = source->read_property(source_property::source_model_id).as<opf::guid>();
    return id != nullptr ? *id : opf::guid{};
}

std::uint32_t NBXModelSource::targetDatabaseType(const opf::object* source) {
    if (source == nullptr) return 0;
    return static_cast<std::uint32_t>(opf::value_of<std::int32_t>(*source, source_property::target_db_type, 0));
}

bool NBXModelSource::canLoadModelSource(const opf::object* source) {
    if (source == nullptr) return false;
    const std::string* path = source->read_property(source_property::file_location).as<std::string>();
    return path != nullptr && !path->empty() && NBXUtil::fileExists(path->c_str());
}

bool NBXModelSource::canRefresh(const opf::object* source) {
    return source != nullptr && static_cast<bool>(source->read_property(source_property::last_target_trans));
}

opf::model* NBXModelSourceFiles::loadedModel(const opf::object* source) {
    return modelHeldBy(source, source_property::source_model);
}

opf::model* NBXModelSource::prevTargetModel(const opf::object* source) {
    return modelHeldBy(source, source_property::prev_target_model);
}

opf::model* NBXModelSource::prevSourceModel(const opf::object* source) {
    return modelHeldBy(source, source_property::prev_source_model);
}

void NBXModelSourceFiles::setFileChoiceCallback(FileChoiceCallback callback) {
    sourceFileChoice() = std::move(callback);
}

opf::model* NBXModelSourceFiles::loadModelSource(opf::object* source) {
    if (opf::model* loaded = loadedModel(source)) return loaded;
    if (!NBXModelSource::canLoadModelSource(source)) return nullptr;
    const std::string recorded = opf::value_of<std::string>(*source, source_property::file_location, "");
    // A path a model file records is opened only once the user has chosen it.
    const std::string chosen = chosenSourceFile(source, recorded);
    if (chosen.empty()) return nullptr;
    // Either form, told by its first bytes; the model keeps the GUID its file
    // holds, so the source still names it after the load.
    opf::model* m = ::nbx::NBXModel::readModel(chosen);
    if (m == nullptr) return nullptr;
    // The source owns the model from here on, through its value and the
    // copies of it that undo and redo keep: when the last of them goes (the
    // load undone and its redo dropped, the source deleted for good, its
    // model closed) the model is closed. Declared before the transaction, so
    // that a refused load first rolls back, then closes the model.
    const model_property held(NBXModelProp::owning(m));
    opf::transaction_object transaction(source->model(), "Load Model Source");
    if (chosen != recorded && !source->set_property(source_property::file_location, opf::string_property(chosen)))
        return nullptr;
    // A refused set leaves the transaction to roll back when the handle goes.
    if (source->set_property(source_property::source_model, held) && transaction.commit()) return m;
    return nullptr;
}

namespace {

std::uint32_t sourceTargetKindOf(const opf::abstract_property* value) {
    const auto* kind = dynamic_cast<const opf::int_property*>(value);
    return kind != nullptr ? static_cast<std::uint32_t>(kind->value()) : 0;
}

// The compare filters of a source offer the types that both ends can hold:
// a new target kind rebuilds their "Meta Types", keeping the user's choices.
bool followTargetKind(opf::object* source, const opf::abstract_property* new_value,
                      const opf::abstract_property* old_value) {
    const std::uint32_t own_kind = ::nbx::NBXModel::databaseType(source->model());
    const std::uint32_t target = sourceTargetKindOf(new_value);
    if (own_kind == target) return true;
    using Filter = ::nbx::NBXModelCompareFilter;
    std::vector<opf::object*> filters;
    opf::children_by_type(source, filters, meta_type::model_compare_filter);
    for (opf::object* filter : filters) {
        Filter::FilterSettings now = Filter::readFilterSettings(filter);
        now.kind = own_kind;
        now.targetKind = target;
        Filter::FilterSettings before = now;
        before.targetKind = sourceTargetKindOf(old_value);
        if (!Filter::rebuildMetaTypes(filter, now, before)) return false;
    }
    return true;
}

}  // namespace

bool NBXModelSource::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                             const opf::abstract_property* new_value,
                                             const opf::shared_value& old_value, opf::object*, opf::object*) {
    switch (property_id) {
    case source_property::source_model: return followStoredModel(o, new_value, true);
    case source_property::prev_target_model: return followStoredModel(o, new_value, false);
    case source_property::target_db_type: return followTargetKind(o, new_value, old_value.get());
    case source_property::store_smart_compare_info: {
        const auto* on = dynamic_cast<const opf::bool_property*>(new_value);
        if (on != nullptr && on->value()) return true;
        return dropStoredModels(o);
    }
    default: return true;
    }
}

bool NBXModelSource::ns_obj_create::do_it(opf::object* o) {
    // Merges, pastes and reverse engineering bring the source's filters with it.
    if (::nbx::NBXModel::modelState(o->model()) != ::nbx::NBXModel::Normal) return true;
    // A source without its filter is still a source: the creation's result does not decide.
    (void)opf::framework::instance().create_object(meta_type::model_compare_filter, o);
    return true;
}

bool NBXModelSource::ns_pre_prop_set::do_it(opf::object*, std::uint32_t, const opf::abstract_property*, opf::object*) {
    return true;
}

bool NBXModelSource::ns_post_prop_delete::do_it(opf::object*, std::uint32_t, const opf::shared_value&, opf::object*) {
    return true;
}

bool NBXModelSource::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == source_property::store_smart_compare_info;
}

// Smart-compare information is off unless the source itself says otherwise.
bool NBXModelSource::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                             std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != source_property::store_smart_compare_info) return true;
    const bool own = opf::defines_property(o, property_id) || o->is_not_inheritable(property_id);
    if (value == nullptr || !own) value = std::make_unique<opf::bool_property>(false);
    return true;
}

}  // namespace nbx::models
