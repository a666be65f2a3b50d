#include "services/object_facts.h"

#include "nbx/database.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx::services {
namespace {

constexpr std::uint32_t current_database_property = 336;  // "Current Database" of the model root

}  // namespace

std::uint32_t databaseKind(const opf::model* m) {
    if (m == nullptr) return generic_database_kind;
    const opf::object* root = const_cast<opf::model*>(m)->as_object();
    const opf::object* database = opf::value_of<opf::object*>(*root, current_database_property, nullptr);
    return database != nullptr ? database->type() : generic_database_kind;
}

std::uint32_t databaseKind(const opf::object* o) { return databaseKind(o != nullptr ? o->model() : nullptr); }

opf::meta_object* metaTypeOf(const opf::object* o) { return opf::meta_type_of(o); }

opf::meta_property* applicationMetaProperty(std::uint32_t type, std::uint32_t property_id) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(type);
    return meta != nullptr ? meta->property(property_id) : nullptr;
}

std::uint32_t propertyDatatype(const opf::object* o, std::uint32_t type, std::uint32_t property_id) {
    opf::meta_model& mm =
        (o != nullptr && o->model() != nullptr) ? o->model()->meta_model() : opf::framework::instance().meta_model();
    const opf::meta_object* meta = mm.meta_object(type);
    if (meta == nullptr) meta = opf::framework::instance().meta_model().meta_object(type);
    const opf::meta_property* property = meta != nullptr ? meta->property(property_id) : nullptr;
    return property != nullptr ? property->datatype() : 0;
}

std::string metaName(const opf::object* o) {
    const opf::meta_object* meta = metaTypeOf(o);
    return meta != nullptr ? NBXDatabase::metaName(databaseKind(o), *meta) : std::string();
}

std::string metaNameObj(const opf::model* m, std::uint32_t type, std::uint32_t kind) {
    const opf::meta_object* meta = nullptr;
    if (m != nullptr) meta = const_cast<opf::model*>(m)->meta_model().meta_object(type);
    if (meta == nullptr) meta = opf::framework::instance().meta_model().meta_object(type);
    return meta != nullptr ? NBXDatabase::metaName(kind, *meta) : std::string();
}

}  // namespace nbx::services
