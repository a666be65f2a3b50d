#include "hooks/databases/database.h"

#include <memory>

#include "catalog/catalog_ids.h"
#include "catalog/version_types.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx::databases {

// A database object shows its version's name, datatype catalog and default
// type name unless it holds values of its own: each version class gives them
// as the defaults of its meta properties (its own or its nearest base's).
// A name, datatype catalog or default type name the database holds no
// value of reads as its meta default.
bool NBXDatabase::ns_post_prop_get::reads(std::uint32_t property_id, bool value_found) const {
    namespace prop = catalog_property;
    // The catalog also when the model's meta model answered a default: that
    // of a model read from a file is empty.
    return property_id == prop::database_datatype ||
           (!value_found && (property_id == prop::name || property_id == prop::default_type_name));
}

bool NBXDatabase::ns_post_prop_get::do_it(opf::object* o, std::uint32_t property_id,
                                          std::unique_ptr<opf::abstract_property>& value) {
    namespace prop = catalog_property;
    if (o == nullptr) return true;
    // The datatype catalog is the program's own: a model file keeps no
    // catalog entries (their values are not stored), so the meta model a
    // file brings answers an empty one.
    if (property_id == prop::database_datatype) {
        if (o->has_local_property(property_id)) return true;
        if (const opf::abstract_property* catalog = catalog::versionDefault(o->type(), property_id))
            value.reset(catalog->clone());
        return true;
    }
    if (value != nullptr) return true;
    if (property_id != prop::name && property_id != prop::default_type_name) return true;
    const opf::meta_object* type = opf::meta_type_of(o);
    const opf::meta_property* property = type ? type->property(property_id) : nullptr;
    if (property == nullptr) return true;
    if (const opf::abstract_property* fallback = property->find_attribute(opf::meta_attr::property_default_value))
        value.reset(fallback->clone());
    return true;
}

}  // namespace nbx::databases
