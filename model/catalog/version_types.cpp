#include "catalog/version_types.h"

#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"

namespace nbx::catalog {

const opf::meta_object* versionType(std::uint32_t kind) {
    const opf::meta_object* type = opf::framework::instance().meta_model().meta_object(kind);
    if (type == nullptr) return nullptr;
    return kind == meta_type::generic_database || type->inherits_from(meta_type::generic_database, true) ? type
                                                                                                         : nullptr;
}

const opf::abstract_property* versionDefault(std::uint32_t kind, std::uint32_t property) {
    const opf::meta_object* type = versionType(kind);
    const opf::meta_property* meta = type ? type->property(property) : nullptr;
    return meta ? meta->find_attribute(opf::meta_attr::property_default_value) : nullptr;
}

const opf::meta_property* versionDefaultHolder(std::uint32_t kind, std::uint32_t property) {
    const opf::meta_object* type = versionType(kind);
    // A local override has the overridden property as its only base; the
    // first property down that chain with a default of its own holds it.
    for (const opf::meta_property* meta = type ? type->property(property) : nullptr; meta;) {
        if (meta->own_attribute(opf::meta_attr::property_default_value)) return meta;
        const auto bases = meta->bases();
        meta = bases.empty() ? nullptr : bases.front();
    }
    return nullptr;
}

std::uint32_t predecessorVersion(std::uint32_t kind) {
    const opf::meta_object* type = versionType(kind);
    if (type == nullptr) return 0;
    for (const opf::meta_object* base : type->bases())
        if (NBXDatabase::isDatabaseObject(base->id())) return base->id();
    return 0;
}

}  // namespace nbx::catalog
