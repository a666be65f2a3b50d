// A model compare filter keeps "Meta Types" in step with its options: the
// types it offers are computed when it is made and recomputed when an option
// changes, and the objects chosen under "Instances" follow the types that
// "Meta Types" keeps.

#include "hooks/models/model_compare_filter.h"

#include <memory>

#include "models/model_ids.h"
#include "nbx/domain_values.h"
#include "nbx/model.h"
#include "nbx/model_compare_filter.h"
#include "opf/meta_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::models {
namespace {

using Filter = nbx::NBXModelCompareFilter;

namespace filter_hook_ids = model_ops::property;
constexpr std::uint32_t filter_model_type = 1;

// The Boolean value; false when there is none.
bool filterOptionValue(const opf::abstract_property* value) {
    const auto* flag = dynamic_cast<const opf::bool_property*>(value);
    return flag != nullptr && flag->value();
}

// The option of the settings that the property sets; null for other properties.
bool* filterOptionOf(Filter::FilterSettings& settings, std::uint32_t property_id) {
    switch (property_id) {
    case filter_hook_ids::compare_filter_only_database_objects: return &settings.onlyDatabaseObjects;
    case filter_hook_ids::compare_filter_inherits_related: return &settings.inheritsRelated;
    case filter_hook_ids::compare_filter_script_related: return &settings.scriptRelated;
    case filter_hook_ids::compare_filter_graphics_related: return &settings.graphicsRelated;
    default: return nullptr;
    }
}

// "Instances" keeps only the types that the new "Meta Types" keeps directly
// below its top item.
bool pruneFilterInstances(opf::object* o, const opf::abstract_property* new_value) {
    Filter::Instances instances = Filter::idMap(o);
    if (instances.empty()) return true;
    const auto* types = dynamic_cast<const meta_filter_property*>(new_value);
    const opf::meta_types_filter::filter_item* top = types != nullptr ? &types->value().filter.top_item() : nullptr;
    const std::size_t before = instances.size();
    std::erase_if(instances, [top](const auto& entry) { return top == nullptr || !top->has_child(entry.first); });
    if (instances.size() == before) return true;
    return o->set_property(filter_hook_ids::compare_filter_instances,
                           ids_filter_property(NBXObjectIdsFilter{std::move(instances)}));
}

}  // namespace

// A filter made by a merge, a paste or a reverse-engineering run keeps the
// "Meta Types" it arrives with.
bool NBXModelCompareFilter::ns_obj_create::do_it(opf::object* o) {
    opf::model* m = o->model();
    if (m == nullptr || nbx::NBXModel::modelState(m) != nbx::NBXModel::Normal) return true;
    const opf::meta_object* model_type = nbx::NBXModel::metaObject(m, filter_model_type);
    if (model_type == nullptr) return true;
    opf::meta_types_filter::filter_item item;
    item.type = filter_model_type;
    const std::unique_ptr<opf::meta_filter> types = Filter::metaModelFilter(o, false);
    const std::unique_ptr<opf::meta_filter> properties = Filter::metaModelFilter(o, true);
    item.mergeFilterContainer(*model_type, *types, nullptr, *properties, nullptr, {filter_model_type});
    return o->set_property(filter_hook_ids::compare_filter_meta_types,
                           meta_filter_property(NBXMetaFilter{opf::meta_types_filter(item)}));
}

bool NBXModelCompareFilter::ns_post_prop_set::do_it(opf::object* o, std::uint32_t property_id,
                                                    const opf::abstract_property* new_value,
                                                    const opf::shared_value& old_value, opf::object*, opf::object*) {
    if (property_id == filter_hook_ids::compare_filter_meta_types) return pruneFilterInstances(o, new_value);
    Filter::FilterSettings unused;
    if (filterOptionOf(unused, property_id) == nullptr) return true;
    // The old value of the graphics option is what a read gave: true when
    // the filter had none of its own.
    const bool old_flag = filterOptionValue(old_value.get());
    if (filterOptionValue(new_value) == old_flag) return true;
    const Filter::FilterSettings now = Filter::readFilterSettings(o);
    Filter::FilterSettings before = now;
    *filterOptionOf(before, property_id) = old_flag;
    return Filter::rebuildMetaTypes(o, now, before);
}

bool NBXModelCompareFilter::ns_post_prop_get::reads(std::uint32_t property_id, bool) const {
    return property_id == filter_hook_ids::compare_filter_graphics_related;
}

// The graphics types are compared unless the filter says otherwise.
bool NBXModelCompareFilter::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                                    std::unique_ptr<opf::abstract_property>& value) {
    if (property_id != filter_hook_ids::compare_filter_graphics_related) return true;
    if (value == nullptr || (!opf::defines_property(o, property_id) && !o->is_not_inheritable(property_id)))
        value = std::make_unique<opf::bool_property>(true);
    return true;
}

}  // namespace nbx::models
