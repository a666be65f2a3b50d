// The filter cache: building a kind's filter walks its version chain and
// allocates a tree of nodes, while the questions come at every model query,
// so each filter is built once per process.

#include "nbx/model_filters.h"

#include "models/model_ids.h"
#include "nbx/database.h"
#include "opf/property.h"

namespace nbx {

NBXModelFilters& NBXModelFilters::instance() {
    static NBXModelFilters cache;
    return cache;
}

NBXModelFilters::~NBXModelFilters() { destroy(); }

const opf::meta_filter* NBXModelFilters::metaFilter(std::uint32_t key) const {
    if (const auto found = filters_.find(key); found != filters_.end()) return found->second.get();
    opf::meta_filter_ptr built =
        key == model_ops::attribute::database_object
            ? opf::factor(model_ops::attribute::database_object, opf::bool_property(true), false)
            : NBXDatabase::databaseMetaFilter(key, true);
    return filters_.emplace(key, std::move(built)).first->second.get();
}

void NBXModelFilters::destroy() { filters_.clear(); }

}  // namespace nbx
