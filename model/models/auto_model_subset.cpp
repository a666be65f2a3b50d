// A model subset whose content a property decides: for each listed type, the
// objects whose property holds the value (the objects of one schema, say).

#include <cstdint>
#include <string>
#include <vector>

#include "hooks/diagrams/model_subset.h"
#include "models/model_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object_filters.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx {

namespace {

// The attached type's filter tests the property against the value, and the
// filter then decides what the subset holds of the type.
bool attachByProperty(opf::object* attached, std::uint32_t propertyId, const opf::abstract_property& value) {
    opf::object* filter = attached->child_at(meta_type::filter, 0);
    if (filter == nullptr) return true;
    return filter->set_property(model_ops::property::property_type,
                                opf::int_property(static_cast<std::int32_t>(propertyId))) &&
           NBXObjectFilter::setFilterPropertyValue(filter, value) &&
           attached->set_property(model_ops::property::content_defined_by_filter, opf::bool_property(true));
}

}  // namespace

opf::object* NBXModel::createAutoModelSubset(opf::model* m, const std::string& name,
                                             const std::vector<std::uint32_t>& types, std::uint32_t propertyId,
                                             const opf::abstract_property& value) {
    if (m == nullptr) return nullptr;
    // A refused creation or set rolls the caller's transaction back, taking
    // what was made here with it: nothing may be touched after one.
    opf::object* subset = opf::framework::instance().create_object(meta_type::model_subset, m->as_object());
    if (subset == nullptr || !subset->set_property(model_ops::property::name, opf::string_property(name)))
        return nullptr;
    for (const std::uint32_t type : types) {
        const opf::meta_object* meta = metaObject(m, type);
        if (meta == nullptr || !meta->has_property(propertyId)) continue;
        opf::object* attached = diagrams::NBXModelSubset::createAttachedType(subset, type);
        if (attached == nullptr || !attachByProperty(attached, propertyId, value)) return nullptr;
    }
    return subset;
}

}  // namespace nbx
