// The database kind of an object's model and the meta-model questions about
// an object's type.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "nbx/database.h"
#include "nbx/database_families.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_property_ids.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace nbx {

namespace type = meta_type;

namespace {

// The meta type of the model's "Current Database"; false when the object
// lies in no model or the model names no database.
bool modelKind(const opf::object* o, std::uint32_t& kind) {
    if (o == nullptr || o->model() == nullptr) return false;
    const opf::object* database = NBXObject::referenceProp(o->model()->as_object(), object_property::current_database);
    if (database == nullptr) return false;
    kind = database->type();
    return true;
}

template <class Test>
bool kindIs(const opf::object* o, Test test) {
    std::uint32_t kind = 0;
    return modelKind(o, kind) && test(kind);
}

bool oneOf(std::uint32_t kind, std::initializer_list<std::uint32_t> kinds) {
    for (std::uint32_t k : kinds) {
        if (k == kind) return true;
    }
    return false;
}

opf::meta_object* databaseKindApplicationMeta(std::uint32_t type_id) {
    return opf::framework::instance().meta_model().meta_object(type_id);
}

}  // namespace

std::uint32_t NBXObject::databaseType(const opf::object* o) {
    std::uint32_t kind = type::generic_database;
    return modelKind(o, kind) ? kind : type::generic_database;
}

void NBXObject::parentDatabaseTypes(std::uint32_t kind, std::vector<std::uint32_t>& out) {
    out.push_back(kind);
    const opf::meta_object* current = databaseKindApplicationMeta(kind);
    // Each version derives from its predecessor first; the walk ends at the
    // family's first version. A bound on the steps guards against a cycle in
    // a damaged meta model.
    for (std::size_t steps = 0; current != nullptr && steps < 1024; ++steps) {
        const opf::meta_object* next = nullptr;
        for (const opf::meta_object* base : current->bases()) {
            if (NBXDatabase::isDatabaseObject(base->id())) {
                next = base;
                break;
            }
        }
        if (next != nullptr) out.push_back(next->id());
        current = next;
    }
}

bool NBXObject::isOracle(const opf::object* o) {
    return kindIs(o, [](std::uint32_t k) { return oneOf(k, {53, 35, 61, 62, 343, 358, 359}); });
}
bool NBXObject::isMySQL(const opf::object* o) {
    return kindIs(o, [](std::uint32_t k) { return oneOf(k, {166, 167, 305, 196, 357}); });
}
bool NBXObject::isSQLServer(const opf::object* o) { return kindIs(o, NBXDatabaseSQLServer::isSQLServerDatabase); }
bool NBXObject::isSQLServer2012(const opf::object* o) {
    return kindIs(o, [](std::uint32_t k) { return oneOf(k, {306, 348, 349, 350, 351}); });
}
bool NBXObject::isSQLServerAzure(const opf::object* o) {
    return kindIs(o, [](std::uint32_t k) { return k == 276; });
}
bool NBXObject::isSQLServerCE(const opf::object* o) {
    return kindIs(o, [](std::uint32_t k) { return k == 253 || k == 254; });
}
bool NBXObject::isDB2(const opf::object* o) { return kindIs(o, NBXDatabaseDB2::isDB2Database); }
bool NBXObject::isDB2zOS(const opf::object* o) {
    return kindIs(o, [](std::uint32_t k) { return oneOf(k, {228, 229, 230}); });
}
bool NBXObject::isAccess(const opf::object* o) {
    return kindIs(o, [](std::uint32_t k) { return oneOf(k, {214, 215, 277}); });
}
bool NBXObject::isPSQL(const opf::object* o) { return kindIs(o, NBXDatabasePSQL::isPSQLDatabase); }
bool NBXObject::isODBC(const opf::object* o) {
    return kindIs(o, [](std::uint32_t k) { return k == 168; });
}
bool NBXObject::isLogical(const opf::object* o) {
    return kindIs(o, [](std::uint32_t k) { return k == 321 || k == 322; });
}
bool NBXObject::isCtree(const opf::object* o) {
    return kindIs(o, [](std::uint32_t k) { return k == 337; });
}

std::string NBXObject::metaName(const opf::object* o) {
    const opf::meta_object* meta = opf::meta_type_of(o);
    if (meta == nullptr) return {};
    return NBXDatabase::metaName(databaseType(o), *meta);
}

// The meta type an owner's containment rule names for the object; a model
// root's own meta type in its instance meta model. An object outside any
// tree falls back to its plain meta type.
opf::meta_object* NBXObject::metaObject(const opf::object* o) {
    if (o == nullptr) return nullptr;
    opf::model* m = o->model();
    if (m != nullptr && m->as_object() == o) return m->meta_model().meta_object(o->type());
    // Climb iteratively: the owners from the object up to the root, then the
    // compositions down again.
    std::vector<const opf::object*> path;
    const opf::object* top = o;
    while (top->owner() != nullptr && !(m != nullptr && top == m->as_object())) {
        path.push_back(top);
        top = top->owner();
    }
    opf::meta_object* meta =
        (m != nullptr && top == m->as_object()) ? m->meta_model().meta_object(top->type()) : opf::meta_type_of(top);
    for (auto it = path.rbegin(); it != path.rend() && meta != nullptr; ++it) {
        const opf::meta_composition* rule = meta->composition((*it)->type());
        meta = rule != nullptr ? rule->child_meta_object() : nullptr;
    }
    return meta;
}

opf::meta_property* NBXObject::metaProp(const opf::object* o, std::uint32_t property_id) {
    const opf::meta_object* meta = metaObject(o);
    return meta != nullptr ? meta->property(property_id) : nullptr;
}

bool NBXObject::userCanCreateNewObj(const opf::object* o, std::uint32_t child_type) {
    if (o == nullptr || o->model() == nullptr) return false;
    const opf::meta_object* meta = metaObject(o);
    if (meta == nullptr) return false;
    // The type's own child rules, its bases' included.
    const std::vector<opf::meta_composition*>& rules = meta->all_compositions();
    return std::any_of(rules.begin(), rules.end(),
                       [child_type](const opf::meta_composition* rule) { return rule != nullptr && rule->id() == child_type; });
}

bool NBXObject::isSingleton(const opf::meta_object* meta) {
    return meta != nullptr && meta->find_attribute(meta_attr::singleton_object) != nullptr;
}

bool NBXObject::isSingleton(const opf::object* o) { return isSingleton(metaObject(o)); }

bool NBXObject::isPhysical(const opf::object* o) {
    if (o == nullptr) return false;
    if (o->type() == type::generic_physical_object) return true;
    const opf::meta_object* meta = databaseKindApplicationMeta(o->type());
    return meta != nullptr && meta->inherits_from(type::generic_physical_object, true);
}

bool NBXObject::supportsSchemas(const opf::object* o) {
    if (o == nullptr) return false;
    const opf::meta_object* meta = databaseKindApplicationMeta(o->type());
    if (meta == nullptr || meta->property(object_property::schema) == nullptr) return false;
    const std::uint32_t kind = databaseType(o);
    return kind != type::logical && kind != type::conceptual;
}

bool NBXObject::isSQLObject(const opf::object* o) {
    if (o == nullptr) return false;
    if (o->type() == opf::meta_type::model) return true;
    const opf::meta_object* meta = opf::meta_type_of(o);
    if (meta == nullptr) return false;
    if (meta->property(object_property::create_script) == nullptr &&
        meta->property(object_property::details_script) == nullptr) {
        return false;
    }
    const opf::abstract_property* flag = meta->find_attribute(NBXDatabase::databaseAttribute(databaseType(o)));
    if (flag == nullptr) return true;
    const auto* typed = dynamic_cast<const opf::bool_property*>(flag);
    return typed != nullptr && typed->value();
}

namespace {

NBXObject::ObjectAsJPEGCallback& pictureWriter() {
    static NBXObject::ObjectAsJPEGCallback writer;
    return writer;
}

}  // namespace

void NBXObject::setObjectAsJPEGCallback(ObjectAsJPEGCallback writer) { pictureWriter() = std::move(writer); }

std::string NBXObject::objectAsJPEG(opf::object* o, int* width, int* height) {
    const ObjectAsJPEGCallback& writer = pictureWriter();
    if (!writer) return {};
    return writer(o, width, height);
}

}  // namespace nbx
