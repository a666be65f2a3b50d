// The settings and "Meta Types" of a model compare filter. "Meta Types" is
// rebuilt by merging, so that a change of settings keeps what the user chose
// among the types offered before and after.

#include "nbx/model_compare_filter.h"

#include <utility>

#include "models/model_ids.h"
#include "nbx/compare.h"
#include "nbx/domain_values.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/meta_filter.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace nbx {
namespace {

namespace filter_ids = model_ops::property;
constexpr std::uint32_t compare_filter_model_type = 1;

// The target kind of the nearest model source the filter lies in; 0 outside one.
std::uint32_t compareFilterTargetKind(const opf::object* o) {
    for (const opf::object* owner = o->owner(); owner != nullptr; owner = owner->owner())
        if (owner->type() == meta_type::model_source)
            return static_cast<std::uint32_t>(
                opf::value_of<std::int32_t>(*owner, filter_ids::model_source_target_kind, 0));
    return 0;
}

std::unique_ptr<opf::meta_filter> compareFilterFor(const NBXModelCompareFilter::FilterSettings& s,
                                                   bool onlyDatabaseObjects) {
    return NBXCompare::compareFilter(s.kind, s.targetKind, onlyDatabaseObjects, s.scriptRelated, s.graphicsRelated,
                                     s.inheritsRelated);
}

bool setCompareFilterMetaTypes(opf::object* o, const opf::meta_types_filter::filter_item& item) {
    return o->set_property(filter_ids::compare_filter_meta_types,
                           meta_filter_property(NBXMetaFilter{opf::meta_types_filter(item)}));
}

}  // namespace

bool NBXModelCompareFilter::isModelCompareFilter(std::uint32_t type) { return type == meta_type::model_compare_filter; }

bool NBXModelCompareFilter::isModelCompareFilter(const opf::object* o) {
    return o != nullptr && isModelCompareFilter(o->type());
}

bool NBXModelCompareFilter::readMetaTypes(const opf::object* o, opf::meta_types_filter& out) {
    if (o == nullptr) return false;
    const opf::value_ref value = o->read_property(filter_ids::compare_filter_meta_types);
    const NBXMetaFilter* filter = value.as<NBXMetaFilter>();
    if (filter == nullptr) return false;
    out = filter->filter;
    return true;
}

bool NBXModelCompareFilter::readInstances(const opf::object* o, Instances& out) {
    if (o == nullptr) return false;
    const opf::value_ref value = o->read_property(filter_ids::compare_filter_instances);
    const NBXObjectIdsFilter* ids = value.as<NBXObjectIdsFilter>();
    if (ids == nullptr) return false;
    out = ids->typeIds;
    return true;
}

opf::meta_types_filter::filter_item NBXModelCompareFilter::metaTypes(const opf::object* o) {
    opf::meta_types_filter filter;
    if (!readMetaTypes(o, filter)) return {};
    return filter.top_item();
}

NBXModelCompareFilter::Instances NBXModelCompareFilter::idMap(const opf::object* o) {
    Instances instances;
    if (!readInstances(o, instances)) return {};
    return instances;
}

NBXModelCompareFilter::FilterSettings NBXModelCompareFilter::readFilterSettings(const opf::object* o) {
    FilterSettings s;
    if (o == nullptr) return s;
    s.kind = NBXModel::databaseType(o->model());
    s.targetKind = compareFilterTargetKind(o);
    // Ordinary reads: the graphics option reads true until the filter sets it.
    s.onlyDatabaseObjects = opf::value_of<bool>(*o, filter_ids::compare_filter_only_database_objects, false);
    s.scriptRelated = opf::value_of<bool>(*o, filter_ids::compare_filter_script_related, false);
    s.graphicsRelated = opf::value_of<bool>(*o, filter_ids::compare_filter_graphics_related, false);
    s.inheritsRelated = opf::value_of<bool>(*o, filter_ids::compare_filter_inherits_related, false);
    return s;
}

std::unique_ptr<opf::meta_filter> NBXModelCompareFilter::metaModelFilter(const opf::object* o,
                                                                         bool ignoreOnlyDatabaseObjects) {
    if (o == nullptr) return nullptr;
    const FilterSettings s = readFilterSettings(o);
    return compareFilterFor(s, s.onlyDatabaseObjects && !ignoreOnlyDatabaseObjects);
}

bool NBXModelCompareFilter::rebuildMetaTypes(opf::object* o, const FilterSettings& now, const FilterSettings& before) {
    if (o == nullptr || o->model() == nullptr) return false;
    const opf::meta_object* model_type = NBXModel::metaObject(o->model(), compare_filter_model_type);
    if (model_type == nullptr) return false;
    opf::meta_types_filter::filter_item item = metaTypes(o);
    const std::unique_ptr<opf::meta_filter> types_now = compareFilterFor(now, now.onlyDatabaseObjects);
    const std::unique_ptr<opf::meta_filter> properties_now = compareFilterFor(now, false);
    const std::unique_ptr<opf::meta_filter> types_before = compareFilterFor(before, before.onlyDatabaseObjects);
    const std::unique_ptr<opf::meta_filter> properties_before = compareFilterFor(before, false);
    item.mergeFilterContainer(*model_type, *types_now, types_before.get(), *properties_now, properties_before.get(),
                              {compare_filter_model_type});
    return setCompareFilterMetaTypes(o, item);
}

}  // namespace nbx
