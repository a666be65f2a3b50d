// A model read from a file: its built-in Types get their catalog entries
// back. The entry (property 235) is not stored in the file, and the display
// text of every datatype (its length, precision and scale) is read from it,
// so without this step a loaded model would show "varchar" where it holds
// varchar(80), and the DDL written from it would lose the sizes.

#include <vector>

#include "models/model_ids.h"
#include "nbx/domain_values.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"

namespace nbx {

namespace {

namespace property = model_ops::property;

bool isBuiltInType(const opf::object* type) { return opf::value_of<bool>(*type, property::built_in, false); }

// A refused set answers false; the step ends there.
bool bindToCatalogEntry(opf::object* type, const opf::vector_property* catalog, bool nameOnly, bool& bound) {
    NBXMetaDatatype entry;
    bound = findDatatype(catalog, opf::object_name(type), entry, nameOnly);
    return !bound || type->set_property(property::meta_datatype, meta_datatype_property(entry));
}

}  // namespace

// By name first; a Type that no datatype's name matches is tried again among
// the alternative names, after all the others. One that matches neither
// keeps what it has.
bool NBXModel::rebindBuiltinTypesToCatalog(opf::model* m) {
    opf::object* database = NBXModel::database(m);
    if (database == nullptr) return true;
    // The catalog is computed on the read: keep the answer while it is used.
    const opf::value_ref catalog_value = database->read_property(property::database_datatype);
    const opf::vector_property* catalog = catalog_value.as_vector();
    std::vector<opf::object*> types;
    opf::children_by_type(m->as_object(), types, meta_type::type);
    std::vector<opf::object*> unmatched;
    for (opf::object* type : types) {
        if (!isBuiltInType(type)) continue;
        bool bound = false;
        if (!bindToCatalogEntry(type, catalog, true, bound)) return false;
        if (!bound) unmatched.push_back(type);
    }
    for (opf::object* type : unmatched) {
        bool bound = false;
        if (!bindToCatalogEntry(type, catalog, false, bound)) return false;
    }
    return true;
}

}  // namespace nbx
