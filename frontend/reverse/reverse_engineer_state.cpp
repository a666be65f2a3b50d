// The engine's state: construction, the context, the object map by meta type
// and qualified name, the objects that existed before the run, schemas.

#include <vector>

#include "dbf/base_reverse_engineer.h"
#include "dbf/re_context.h"
#include "nbx/database.h"
#include "nbx/object.h"
#include "opf/filter.h"
#include "opf/framework.h"
#include "opf/log.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"

namespace dbf {
namespace {

constexpr std::uint32_t state_model_type = 1;
constexpr std::uint32_t state_schema_type = 9;
constexpr std::uint32_t state_name_property = 1;
constexpr std::uint32_t state_generate_property = 76;
constexpr std::uint32_t state_schema_property = 54;
constexpr std::uint32_t state_catalog_property = 753;

// The types whose existing objects enter the map, in the order they are added.
constexpr std::uint32_t state_map_types[] = {9, 55, 6, 14, 17, 18, 8, 7, 11, 65, 57, 63};

bool state_type_has_property(const opf::object* owner, unsigned type, std::uint32_t property) {
    opf::model* m = owner != nullptr ? owner->model() : nullptr;
    const opf::meta_object* meta = m != nullptr ? m->meta_model().meta_object(type) : nullptr;
    return meta != nullptr && meta->has_property(property);
}

}  // namespace

bool base_reverse_engineer::map_key_less::operator()(const std::pair<std::uint32_t, std::string>& a,
                                                     const std::pair<std::uint32_t, std::string>& b) const {
    if (a.first != b.first) return a.first < b.first;
    return opf::compare_no_case(a.second, b.second) < 0;
}

base_reverse_engineer::base_reverse_engineer() = default;

base_reverse_engineer::base_reverse_engineer(const base_reverse_engineer& other)
    : reverse_engineer(other),
      last_error_(other.last_error_),
      object_map(other.object_map),
      pending_relations(other.pending_relations),
      pending_references(other.pending_references),
      pending_view_relations(other.pending_view_relations),
      pending_sql_expressions(other.pending_sql_expressions),
      existing_object_ids(other.existing_object_ids),
      map_types(other.map_types),
      context_(other.context_),
      logging_(other.logging_) {}

base_reverse_engineer& base_reverse_engineer::operator=(const base_reverse_engineer& other) {
    if (this == &other) return *this;
    last_error_ = other.last_error_;
    object_map = other.object_map;
    pending_relations = other.pending_relations;
    pending_references = other.pending_references;
    pending_view_relations = other.pending_view_relations;
    pending_sql_expressions = other.pending_sql_expressions;
    existing_object_ids = other.existing_object_ids;
    map_types = other.map_types;
    context_ = other.context_;
    logging_ = other.logging_;
    return *this;
}

base_reverse_engineer::~base_reverse_engineer() = default;

void base_reverse_engineer::set_context(context* new_context) {
    context_ = dynamic_cast<re_context*>(new_context);
    opf::model* m = context_ != nullptr ? context_->model() : nullptr;
    reset();
    if (m != nullptr && !context_->into_new_model()) build_model_map(m);
}

void base_reverse_engineer::reset() {
    object_map.clear();
    pending_relations.clear();
    pending_references.clear();
    pending_view_relations.clear();
    pending_sql_expressions.clear();
    existing_object_ids.clear();
}

void base_reverse_engineer::logging_on(bool on) { logging_ = on; }

bool base_reverse_engineer::query_object_type_names(opf::object*, unsigned, std::vector<std::string>&) { return true; }

const std::string& base_reverse_engineer::last_error() const { return last_error_; }

void base_reverse_engineer::add_object_types_for_map() {}

void base_reverse_engineer::build_model_map(opf::model* m) {
    map_types.clear();
    std::vector<opf::object*> all;
    m->all_objects(all);
    for (const opf::object* o : all) existing_object_ids.insert(o->id());
    map_types.insert(std::begin(state_map_types), std::end(state_map_types));
    add_object_types_for_map();

    // Depth first from the root, children in their order; an object of
    // another type is not entered but its children are visited.
    std::vector<opf::object*> stack{m->as_object()};
    std::vector<opf::object*> children;
    while (!stack.empty()) {
        opf::object* o = stack.back();
        stack.pop_back();
        if (o->type() != state_model_type && map_types.count(o->type()) != 0)
            add_object_to_map(o->type(), nbx::NBXObject::qualifiedName(o, true, false), o);
        children.clear();
        o->children(children);
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
}

void base_reverse_engineer::add_object_to_map(unsigned type, const std::string& name, opf::object* object) {
    object_map[{type, name}] = object;
}

bool base_reverse_engineer::is_object_in_map(unsigned type, const std::string& name) const {
    return object_map.count({type, name}) != 0;
}

void base_reverse_engineer::remove_object_from_map(unsigned type, const std::string& name) {
    object_map.erase({type, name});
}

opf::object* base_reverse_engineer::object_from_map(unsigned type, const std::string& name) const {
    const auto found = object_map.find({type, name});
    return found != object_map.end() ? found->second : nullptr;
}

opf::object* base_reverse_engineer::retrieve_object(unsigned type, const std::string& name) {
    return object_from_map(type, name);
}

opf::object* base_reverse_engineer::find_in_map_by_id(const std::string& text) {
    for (const auto& [key, object] : object_map)
        if (key.second == text) return object;
    return nullptr;
}

bool base_reverse_engineer::original_object(opf::object* object) {
    return object != nullptr && existing_object_ids.count(object->id()) != 0;
}

opf::object* base_reverse_engineer::is_object_in_model(opf::object* owner, unsigned type, const std::string& schema,
                                                       const std::string& name) const {
    if (context_ == nullptr || context_->into_new_model()) return nullptr;
    if (map_types.count(type) == 0) return nbx::NBXObject::hasChildWithQualifiedName(owner, type, schema, name);
    if (state_type_has_property(owner, type, state_schema_property)) return object_from_map(type, schema + "." + name);
    return object_from_map(type, name);
}

opf::object* base_reverse_engineer::is_object_in_model(opf::object* owner, unsigned type, const std::string& catalog,
                                                       const std::string& schema, const std::string& name) const {
    if (context_ == nullptr || context_->into_new_model()) return nullptr;
    if (map_types.count(type) == 0)
        return nbx::NBXObject::hasChildWithQualifiedName(owner, type, catalog, schema, name);
    const bool odbc = state_type_has_property(owner, type, state_catalog_property) && nbx::NBXObject::isODBC(owner);
    if (state_type_has_property(owner, type, state_schema_property))
        return object_from_map(type, odbc ? catalog + "." + schema + "." + name : schema + "." + name);
    return object_from_map(type, odbc ? odbc_catalog_key(catalog, name) : name);
}

std::string base_reverse_engineer::odbc_catalog_key(const std::string& catalog, const std::string& name) {
    // Catalog and object names travel as C strings: a NUL is in neither, so
    // catalog "db1" with name "T" and catalog "db" with name "1T" stay apart.
    std::string key = catalog;
    key += '\0';
    key += name;
    return key;
}

opf::object* base_reverse_engineer::add_schema(unsigned database_type, const char* name) {
    opf::model* m = context_ != nullptr ? context_->model() : nullptr;
    if (m == nullptr || name == nullptr) return nullptr;
    opf::object* schema = opf::framework::instance().create_object(state_schema_type, m->as_object());
    if (schema == nullptr) return nullptr;
    // A refused name takes the open transaction back, the new schema with it.
    if (!schema->set_property(state_name_property, opf::string_property(name))) return nullptr;
    if (nbx::NBXDatabase::isSystemSchema(database_type, name)) {
        const bool kept = schema->set_property(state_generate_property, opf::bool_property(false));
        (void)kept;
    }
    add_object_to_map(state_schema_type, name, schema);
    return schema;
}

opf::object* base_reverse_engineer::add_schema(unsigned database_type, std::string& name) {
    return add_schema(database_type, name.c_str());
}

bool base_reverse_engineer::set_schema(std::string& schema_name, opf::object* object) {
    if (schema_name.empty()) return true;
    if (object == nullptr) return false;
    opf::object* schema = object_from_map(state_schema_type, schema_name);
    if (schema == nullptr) {
        schema = opf::framework::instance().create_object(state_schema_type, object->model()->as_object());
        if (schema == nullptr) return false;
        if (!schema->set_property(state_name_property, opf::string_property(schema_name))) return false;
        add_object_to_map(state_schema_type, schema_name, schema);
    }
    return nbx::NBXObject::setPropertyIfDifferent(object, state_schema_property, opf::reference_property(schema));
}

void base_reverse_engineer::add_filtered_objects_to_map(opf::object* owner, opf::filter& filter) {
    if (owner == nullptr) return;
    std::vector<opf::object*> children;
    owner->children(children, filter);
    for (opf::object* child : children) {
        const std::string name = opf::object_name(child);
        if (!is_object_in_map(child->type(), name)) add_object_to_map(child->type(), name, child);
    }
}

base_reverse_engineer::relation_info* base_reverse_engineer::find_rel_info(const opf::object* relation) {
    for (relation_info& record : pending_relations)
        if (record.relation == relation) return &record;
    return nullptr;
}

void base_reverse_engineer::log(const std::string& text) const {
    if (run_log_ != nullptr) run_log_->log(text);
}

}  // namespace dbf
