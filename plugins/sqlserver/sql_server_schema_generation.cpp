// The SQL Server generator's type list and its rules on alter scripts.

#include "sql_server_schema_generation.h"

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "dbf/context.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/delta.h"
#include "opf/object.h"
#include "opf/property.h"

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// Property ids the rules read.
constexpr std::uint32_t sqs_parent_to_relations_property = 100;
constexpr std::uint32_t sqs_datatype_precision_property = 232;
constexpr std::uint32_t sqs_datatype_scale_property = 233;
constexpr std::uint32_t sqs_datatype_property = 236;
constexpr std::uint32_t sqs_parent_key_property = 309;
constexpr std::uint32_t sqs_columns_property = 312;
constexpr std::uint32_t sqs_auto_increment_property = 599;
constexpr std::uint32_t sqs_schema_binding_property = 741;
constexpr std::uint32_t sqs_keys_property = 824;
constexpr std::uint32_t sqs_datatype_length_property = 874;

// Created in every script, in this order; then, in an alter script, the
// types that only change.
constexpr std::uint32_t sqs_forward_types[] = {type::schema,
                                               type::partition_function,
                                               type::partition_scheme,
                                               type::assembly,
                                               type::full_text_catalog,
                                               type::xml_schema_collection,
                                               type::default_template,
                                               type::column_check_constraint_template,
                                               type::sequence,
                                               type::type,
                                               type::table,
                                               type::view,
                                               type::synonym,
                                               type::procedure,
                                               type::function,
                                               type::trigger,
                                               type::user,
                                               type::role};
constexpr std::uint32_t sqs_alter_types[] = {type::column,
                                             type::column_check_constraint,
                                             type::default_type,
                                             type::table_check_constraint,
                                             type::key_constraint,
                                             type::index,
                                             type::full_text_index,
                                             type::index_member,
                                             type::relation,
                                             type::member,
                                             type::where,
                                             type::having,
                                             type::group_by,
                                             type::order_by,
                                             type::expression_column,
                                             type::select_from,
                                             type::system_privilege,
                                             type::object_privilege,
                                             type::role_privilege,
                                             type::view_column};

bool sqs_changed(const std::vector<std::uint32_t>& changed, std::initializer_list<std::uint32_t> wanted) {
    return std::any_of(changed.begin(), changed.end(), [&wanted](std::uint32_t id) {
        return std::find(wanted.begin(), wanted.end(), id) != wanted.end();
    });
}

// The objects a reference list property names, in its order.
std::vector<opf::object*> sqs_references(const opf::object* o, std::uint32_t property) {
    std::vector<opf::object*> out;
    if (o == nullptr) return out;
    const std::shared_ptr<opf::abstract_property> value = o->get_property(property);
    const auto* list = dynamic_cast<const opf::vector_property*>(value.get());
    if (list == nullptr) return out;
    for (const opf::abstract_property* element : list->elements())
        if (const auto* reference = dynamic_cast<const opf::reference_property*>(element);
            reference != nullptr && reference->value() != nullptr)
            out.push_back(reference->value());
    return out;
}

opf::object* sqs_reference(const opf::object* o, std::uint32_t property) {
    if (o == nullptr) return nullptr;
    const std::shared_ptr<opf::abstract_property> value = o->get_property(property);
    const auto* reference = dynamic_cast<const opf::reference_property*>(value.get());
    return reference != nullptr ? reference->value() : nullptr;
}

const opf::detail_modified* sqs_modified(const opf::delta_detail* detail) {
    if (detail == nullptr || detail->kind() != opf::detail_kind::modified) return nullptr;
    return dynamic_cast<const opf::detail_modified*>(detail);
}

}  // namespace

std::vector<std::uint32_t> sql_server_database_schema_generation::object_types() const {
    if (built_) return types_;
    built_ = true;
    types_.assign(std::begin(sqs_forward_types), std::end(sqs_forward_types));
    if (generation_context() != nullptr && generation_context()->is_alter_script_context())
        types_.insert(types_.end(), std::begin(sqs_alter_types), std::end(sqs_alter_types));
    return types_;
}

// A modified or deleted member of an index or a relation is carried by its
// owner's own change; a created one goes by the base rule.
bool sql_server_database_schema_generation::is_valid_delta(const opf::delta_detail* change) const {
    if (!base_schema_generation::is_valid_delta(change)) return false;
    const bool member = change->object_type() == type::index_member || change->object_type() == type::member;
    return !(member && change->kind() != opf::detail_kind::created);
}

// A column that gains or loses its identity cannot be altered in place:
// its table is rebuilt.
void sql_server_database_schema_generation::check_for_tables_to_recreate(const entry& change,
                                                                         std::set<std::uint32_t>& ids) const {
    const opf::delta_detail* detail = tpx::referencedChange(change);
    const opf::detail_modified* modified = sqs_modified(detail);
    if (modified == nullptr || detail->object_type() != type::column) {
        base_schema_generation::check_for_tables_to_recreate(change, ids);
        return;
    }
    if (!is_valid_delta(detail)) return;
    if (sqs_changed(modified->changed_properties(), {sqs_auto_increment_property})) {
        const opf::object* column = live_object(detail->object_id());
        const opf::object* table = column != nullptr ? column->owner(type::table) : nullptr;
        if (table != nullptr) {
            ids.insert(table->id());
            return;
        }
    }
    base_schema_generation::check_for_tables_to_recreate(change, ids);
}

void sql_server_database_schema_generation::check_for_objects_to_recreate(const entry& change,
                                                                          std::set<std::uint32_t>& ids) const {
    base_schema_generation::check_for_objects_to_recreate(change, ids);
    const opf::delta_detail* detail = tpx::referencedChange(change);
    if (detail == nullptr) return;
    const std::uint32_t changed_type = detail->object_type();
    if (changed_type != type::column && changed_type != type::index && changed_type != type::key_constraint) return;
    const opf::object* object = live_object(detail->object_id());
    if (object == nullptr) return;
    // A table type is created whole: a change of its parts re-creates it.
    if (const opf::object* table_type = object->owner(type::type); table_type != nullptr) {
        ids.insert(table_type->id());
        return;
    }
    const opf::detail_modified* modified = sqs_modified(detail);
    if (changed_type != type::column || modified == nullptr) return;
    // The server refuses to change the type of a column a key holds.
    if (!sqs_changed(modified->changed_properties(), {sqs_datatype_property, sqs_datatype_length_property,
                                                      sqs_datatype_precision_property, sqs_datatype_scale_property}))
        return;
    for (const opf::object* key : sqs_references(object, sqs_keys_property)) ids.insert(key->id());
}

bool sql_server_database_schema_generation::table_modification_forces_create(const opf::detail_modified* change) const {
    return base_schema_generation::table_modification_forces_create(change);
}

bool sql_server_database_schema_generation::object_modification_forces_create(
    const opf::detail_modified* change) const {
    if (base_schema_generation::object_modification_forces_create(change)) return true;
    const auto* detail = dynamic_cast<const opf::delta_detail*>(change);
    return change != nullptr && detail != nullptr && detail->object_type() == type::key_constraint &&
           sqs_changed(change->changed_properties(), {sqs_columns_property});
}

// The views bound to the schema of a rebuilt table must go before it and
// come back after it.
void sql_server_database_schema_generation::process_table_marked_to_recreate(const std::uint32_t& id) {
    base_schema_generation::process_table_marked_to_recreate(id);
    const opf::object* table = live_object(id);
    if (table == nullptr || (table->type() != type::table && table->type() != type::view)) return;
    for (const opf::object* relation : sqs_references(table, sqs_parent_to_relations_property)) {
        opf::object* child = relation->owner();
        if (child == nullptr || (child->type() != type::view && child->type() != type::materialized_view)) continue;
        if (nbx::NBXObject::boolProp(child, sqs_schema_binding_property, false)) append_view_to_recreate(child);
    }
}

// The foreign keys that use a re-created key as their parent key are
// dropped before it and created again after it.
void sql_server_database_schema_generation::process_object_marked_to_recreate(const std::uint32_t& id) {
    base_schema_generation::process_object_marked_to_recreate(id);
    const opf::object* key = live_object(id);
    if (key == nullptr || key->type() != type::key_constraint) return;
    for (opf::object* relation : sqs_references(key->owner(), sqs_parent_to_relations_property))
        if (relation->type() == type::relation && sqs_reference(relation, sqs_parent_key_property) == key)
            append_object_to_recreate(relation);
}

}  // namespace dbf
