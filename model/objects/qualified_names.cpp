// Names qualified by their owners and schema, lookups of children by such a
// name, and the walks to an object's table and top-level owner. They read
// the tree and change nothing.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "objects/object_property_ids.h"
#include "objects/object_rules.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/sorters.h"
#include "opf/string_utils.h"

namespace nbx {

namespace {

bool isModelRoot(const opf::object* o) { return o != nullptr && o->model() != nullptr && o->model()->as_object() == o; }

bool isSchema(const opf::object* o) { return o->type() == meta_type::schema; }

}  // namespace

bool NBXObject::dbOwner(const opf::object* o, std::string& text) {
    text.clear();
    const opf::object* schema = referenceProp(o, object_property::schema);
    if (schema != nullptr) text = opf::object_name(schema);
    return !text.empty();
}

std::string NBXObject::schemaName(const opf::object* o) {
    std::string text;
    dbOwner(o, text);
    return text;
}

// The inner levels always keep their schema slot, so that a column of a
// table without schema reads ".T.C" with the schema flag on.
std::string NBXObject::qualifiedName(const opf::object* o, bool with_schema, bool keep_empty_schema) {
    if (o == nullptr || o->type() == opf::meta_type::model || isModelRoot(o)) return {};
    // The owners up to the first that is top-level or owner-less, collected
    // first so that a deep tree is walked without recursion.
    std::vector<const opf::object*> chain;
    const opf::object* current = o;
    while (true) {
        chain.push_back(current);
        const opf::object* owner = current->owner();
        if (owner == nullptr || isSchema(current) || isModelRoot(owner)) break;
        current = owner;
    }
    std::string text;
    bool keep_empty = keep_empty_schema;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const opf::object* level = *it;
        // Every level but the object itself is an owner, asked with the
        // keep-empty-schema flag on.
        keep_empty = (level == o) ? keep_empty_schema : true;
        const std::string name = opf::object_name(level);
        if (it == chain.rbegin()) {
            const opf::object* owner = level->owner();
            if (owner != nullptr && !isSchema(level) && isModelRoot(owner) && with_schema) {
                std::string schema;
                dbOwner(level, schema);
                text = (!schema.empty() || keep_empty) ? schema + "." + name : name;
            } else {
                text = name;
            }
        } else {
            text = text.empty() ? name : text + "." + name;
        }
    }
    return text;
}

std::string NBXObject::qualifiedDbName(const opf::object* o) {
    if (o == nullptr) return {};
    const std::string name = opf::object_name(o);
    const opf::meta_object* meta = opf::meta_type_of(o);
    std::string schema;
    if (meta != nullptr && meta->property(object_property::schema) != nullptr && dbOwner(o, schema))
        return schema + "." + name;
    return name;
}

std::string NBXObject::leafNameFirstQualifiedName(const opf::object* o, bool with_schema) {
    if (o == nullptr) return {};
    const std::string name = opf::object_name(o);
    const opf::object* owner = o->owner();
    if (owner == nullptr || isModelRoot(owner)) {
        if (!with_schema) return name;
        return name + "." + schemaName(o);
    }
    return name + "." + qualifiedName(owner, with_schema, true);
}

opf::object* NBXObject::hasChildWithQualifiedName(const opf::object* owner, std::uint32_t type,
                                                  const std::string& db_owner, const std::string& name) {
    if (owner == nullptr) return nullptr;
    const std::size_t count = owner->num_children_of_type(type);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* child = owner->child_at(type, static_cast<std::uint32_t>(i));
        if (child == nullptr || !opf::equals_no_case(opf::object_name(child), name)) continue;
        if (db_owner.empty() || opf::equals_no_case(schemaName(child), db_owner)) return child;
    }
    return nullptr;
}

opf::object* NBXObject::hasChildWithQualifiedName(const opf::object* owner, std::uint32_t type,
                                                  const std::string& catalog, const std::string& db_owner,
                                                  const std::string& name) {
    if (owner == nullptr) return nullptr;
    const std::size_t count = owner->num_children_of_type(type);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* child = owner->child_at(type, static_cast<std::uint32_t>(i));
        if (child == nullptr) continue;
        if (opf::equals_no_case(opf::object_name(child), name) && opf::equals_no_case(schemaName(child), db_owner) &&
            opf::equals_no_case(stringProp(child, object_rules::catalog), catalog)) {
            return child;
        }
    }
    return nullptr;
}

void NBXObject::filterInModelDatabaseNames(const opf::object* owner, std::vector<std::string>& out,
                                           const std::vector<std::string>* candidates, std::uint32_t type) {
    if (owner == nullptr || candidates == nullptr) return;
    for (const std::string& candidate : *candidates) {
        const std::size_t dot = candidate.rfind('.');
        const std::string schema = dot == std::string::npos ? std::string() : candidate.substr(0, dot);
        const std::string name = dot == std::string::npos ? candidate : candidate.substr(dot + 1);
        if (hasChildWithQualifiedName(owner, type, schema, name) == nullptr) out.push_back(candidate);
    }
}

opf::object* NBXObject::topLevelObject(opf::object* o) {
    if (o == nullptr) return nullptr;
    opf::object* current = o;
    while (current->owner() != nullptr && !isModelRoot(current->owner())) current = current->owner();
    return current;
}

opf::object* NBXObject::ownerTable(const opf::object* o) {
    if (o == nullptr) return nullptr;
    for (opf::object* owner = o->owner(); owner != nullptr; owner = owner->owner()) {
        if (object_rules::isTableOrViewDomain(owner->type())) return owner;
    }
    return nullptr;
}

opf::object* NBXObject::tableDomainOwner(const opf::object* o) {
    if (o == nullptr || o->owner() == nullptr) return nullptr;
    opf::object* owner = o->owner();
    return object_rules::isTableOrViewDomain(owner->type()) ? owner : ownerTable(owner);
}

opf::object* NBXObject::tableOrTableDomainOwner(const opf::object* o) {
    if (o == nullptr || o->owner() == nullptr) return nullptr;
    opf::object* owner = o->owner();
    if (object_rules::isTableBase(owner->type()) || object_rules::isTableOrViewDomain(owner->type())) return owner;
    return ownerTable(owner);
}

void NBXObject::childObjs(const opf::object* o, std::vector<opf::object*>& out, std::uint32_t type) {
    out.clear();
    if (o == nullptr) return;
    opf::children_by_type(o, out, type);
    const opf::obj_sort_name_no_case by_name;
    std::stable_sort(out.begin(), out.end(),
                     [&](const opf::object* a, const opf::object* b) { return by_name.do_it(a, b); });
}

}  // namespace nbx
