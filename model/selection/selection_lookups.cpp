// Finding objects among a selection, and what a selection says about the
// objects other objects exist for.

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace nbx {
namespace {

constexpr std::uint32_t selection_lookups_name_property = 1;
constexpr std::uint32_t identifier_property = 53;

bool isSingletonHolder(const opf::object* o) {
    if (o == nullptr) return false;
    if (o->type() == meta_type::singleton_property_holder) return true;
    const opf::meta_object* holder =
        opf::framework::instance().meta_model().meta_object(meta_type::singleton_property_holder);
    return holder != nullptr && holder->is_base_of(o->type());
}

// The object is the singleton, or lies above it with only singleton holders between.
bool holdsSingleton(const opf::object* o, const opf::object* singleton) {
    for (const opf::object* at = singleton; at != nullptr; at = at->owner()) {
        if (at == o) return true;
        if (!isSingletonHolder(at)) return false;
    }
    return false;
}

bool matches(const opf::object* o, const std::string& name, const std::string* ownerName, std::int32_t id) {
    if (id != 0) {
        const opf::value_ref value = o->read_property(identifier_property);
        const std::int32_t* identifier = value.as<std::int32_t>();
        return identifier != nullptr && *identifier == id;
    }
    const opf::value_ref value = o->read_property(selection_lookups_name_property);
    const std::string* own = value.as<std::string>();
    if (own == nullptr || *own != name) return false;
    if (ownerName == nullptr) return true;
    const opf::object* schema = dbOwner(o);
    return schema != nullptr && opf::value_of<std::string>(*schema, selection_lookups_name_property) == *ownerName;
}

}  // namespace

bool NBXObjects::isExistenceDependent(const selection& objs) {
    for (const opf::object* o : objs)
        if (NBXObject::isExistenceDependent(o)) return true;
    return false;
}

opf::object* NBXObjects::isAncestorOfSingleton(const selection& objs, const opf::object* singleton) {
    if (!isSingletonHolder(singleton)) return nullptr;
    for (opf::object* o : objs)
        if (holdsSingleton(o, singleton)) return o;
    return nullptr;
}

bool NBXObjects::childrenById(const selection* objs, selection& out, std::uint32_t type, bool firstOnly,
                              const std::string& name, const std::string* ownerName, std::int32_t id) {
    if (objs == nullptr) return false;
    bool found = false;
    for (opf::object* o : *objs) {
        if (o == nullptr || o->type() != type || !matches(o, name, ownerName, id)) continue;
        out.push_back(o);
        found = true;
        if (firstOnly) return true;
    }
    return found;
}

opf::object* NBXObjects::findChild(const selection* objs, std::uint32_t type, const std::string& name,
                                   const std::string* ownerName, std::int32_t id) {
    selection found;
    return childrenById(objs, found, type, true, name, ownerName, id) ? found.front() : nullptr;
}

}  // namespace nbx
