#pragma once
// The default of "Database Datatype" (118) that a database version type gives
// itself: the datatype catalog the database catalog builds for that very type,
// so that every entry names the version type that holds it.

#include <cstdint>
#include <memory>

#include "nbx/database_families.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/property.h"

namespace nbx::definitions {

using catalog_builder = datatype_catalog (*)(const opf::meta_object* versionClass);

// A value factory for default_made_by: the catalog of `Build`, built for the
// version type `VersionType`. The definer stores a copy as the default and
// releases the built one.
template <catalog_builder Build, std::uint32_t VersionType>
std::unique_ptr<opf::abstract_property> catalog_of() {
    return Build(opf::framework::instance().meta_model().meta_object(VersionType));
}

}  // namespace nbx::definitions
