#include "catalog/database_scripts.h"

#include <string>

#include "catalog/object_queries.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::catalog {
namespace {

opf::object* category(const opf::object* owner, const std::string& name) {
    return name.empty() ? nullptr : opf::child_by_name(owner, name, meta_type::script_category, true);
}

}  // namespace

opf::object* databaseScript(opf::model* m, std::uint32_t type, std::uint32_t property_id) {
    if (m == nullptr) return nullptr;
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    const opf::meta_property* property = meta != nullptr ? meta->property(property_id) : nullptr;
    if (property == nullptr) return nullptr;
    const std::uint32_t kind = modelKind(m);
    // The root keeps one script category, whatever its name.
    const opf::object* scripts = m->as_object()->child_at(meta_type::script_category, 0);
    const opf::object* database = category(scripts, "Database");
    const opf::object* family = category(database, NBXDatabase::databaseScriptsFolder(kind));
    const opf::object* of_type = category(family, NBXDatabase::metaName(kind, *meta));
    return of_type != nullptr ? opf::child_by_name(of_type, property->name(), meta_type::script, true) : nullptr;
}

}  // namespace nbx::catalog
