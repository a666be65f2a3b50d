#include "hooks/databases/database.h"

#include <map>
#include <memory>
#include <mutex>

#include "catalog/catalog_ids.h"
#include "nbx/database.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::databases {
namespace {

// The datatype catalog of a kind, built once per process. The version classes
// do not hold their catalogs as defaults of "Database Datatype" (the catalog
// builds them by kind), so a database object reads them from here.
const opf::vector_property& kind_catalog(std::uint32_t kind) {
    static std::mutex guard;
    static std::map<std::uint32_t, std::unique_ptr<opf::vector_property>> catalogs;
    const std::lock_guard<std::mutex> lock(guard);
    auto& catalog = catalogs[kind];
    if (!catalog) catalog = std::make_unique<opf::vector_property>(nbx::NBXDatabase::databaseDatatypes(kind));
    return *catalog;
}

}  // namespace

// A database object shows its version's name, datatype catalog and default
// type name unless it holds values of its own: each version class gives them
// as the defaults of its meta properties (its own or its nearest base's).
bool NBXDatabase::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                          std::unique_ptr<opf::abstract_property>& value) {
    namespace prop = catalog_property;
    if (value != nullptr || o == nullptr) return true;
    if (property_id != prop::name && property_id != prop::database_datatype && property_id != prop::default_type_name)
        return true;
    const opf::meta_object* type = opf::meta_type_of(o);
    const opf::meta_property* property = type ? type->property(property_id) : nullptr;
    if (property == nullptr) return true;
    constexpr std::uint32_t property_default_value = 7;
    if (const auto fallback = property->attribute_value(property_default_value))
        value.reset(fallback->clone());
    else if (property_id == prop::database_datatype && nbx::NBXDatabase::catalogClass(o->type()) != 0)
        value.reset(kind_catalog(o->type()).clone());
    return true;
}

}  // namespace nbx::databases
