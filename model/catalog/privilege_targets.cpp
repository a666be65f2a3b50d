// Finding the object an object privilege names, by its name and schema.

#include <string>
#include <vector>

#include "catalog/object_queries.h"
#include "nbx/database.h"
#include "nbx/property_access.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/string_utils.h"

namespace nbx {
namespace {

// The name of the object's schema; empty when it has none.
std::string schema_name(const opf::object* o) { return catalog::nameOf(dbOwner(o)); }

bool names_it(const opf::object* o, const std::string& name, bool qualified, const char* schemaName) {
    const std::string own = catalog::nameOf(o);
    if (!qualified) return opf::equals_no_case(own, name);
    return own == name && schema_name(o) == (schemaName != nullptr ? schemaName : "");
}

}  // namespace

opf::object* NBXDatabase::findObjectPrivObjByName(std::uint32_t kind, opf::model* model, const char* schemaName,
                                                  const std::string& objectName,
                                                  const std::vector<std::uint32_t>* types,
                                                  object_type_uses_schema usesSchema) {
    if (model == nullptr) return nullptr;
    std::vector<std::uint32_t> kind_types;
    if (types == nullptr) {
        objectPrivilegeTargetTypes(kind, kind_types);
        types = &kind_types;
    }
    opf::object* root = model->as_object();
    for (const std::uint32_t type : *types) {
        const bool qualified = usesSchema != nullptr && usesSchema(model, type);
        if (!qualified && schemaName != nullptr) continue;
        // A privilege on the database itself names the model.
        if (root->type() == type && names_it(root, objectName, qualified, schemaName)) return root;
        const std::size_t count = root->num_children_of_type(type);
        for (std::uint32_t i = 0; i < count; ++i) {
            opf::object* candidate = root->child_at(type, i);
            if (candidate != nullptr && names_it(candidate, objectName, qualified, schemaName)) return candidate;
        }
    }
    return nullptr;
}

}  // namespace nbx
