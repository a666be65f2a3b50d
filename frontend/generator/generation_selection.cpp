#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dbf/base_schema_generation.h"
#include "dbf/context.h"
#include "nbx/database_families.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/schema_gen_options.h"
#include "opf/delta.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace dbf {

namespace {
constexpr std::uint32_t selected_table_type = 6;
constexpr std::uint32_t selected_role_type = 10;
constexpr std::uint32_t selected_view_type = 14;
constexpr std::uint32_t selected_user_type_type = 55;
constexpr std::uint32_t selected_index_member_type = 25;
constexpr std::uint32_t selected_materialized_view_type = 75;
constexpr std::uint32_t selected_internal_table_type = 245;
constexpr std::uint32_t selected_model_type = 1;

constexpr std::uint32_t selection_create_script = 242;
constexpr std::uint32_t selection_drop_script = 299;
constexpr std::uint32_t selection_alter_script = 320;
// Changes of a table or view that its relations, keys and column order
// already carry into the DDL of other objects.
constexpr std::uint32_t selection_parent_to_relations = 100;
constexpr std::uint32_t selection_primary_key = 314;
constexpr std::uint32_t selection_column_pk_order = 225;
constexpr std::uint32_t selection_generated_by_key = 325;
constexpr std::uint32_t selection_built_in = 471;

// A built-in Type is the database's own, no object a script makes or drops:
// a change of database replaces the old one's by the new one's in the model.
bool selection_is_built_in_type(const opf::delta_detail* change, const opf::object* live) {
    if (change->object_type() != selected_user_type_type) return false;
    if (change->kind() == opf::detail_kind::deleted) {
        const auto* record = dynamic_cast<const opf::detail_base_original_properties*>(change);
        if (record == nullptr || !record->has_original_value(selection_built_in)) return false;
        // The value is held while it is read.
        const std::shared_ptr<opf::abstract_property> value = record->original_value(selection_built_in);
        const auto* flag = dynamic_cast<const opf::bool_property*>(value.get());
        return flag != nullptr && flag->value();
    }
    return live != nullptr && nbx::NBXObject::boolProp(live, selection_built_in, false);
}

bool selection_is_table_or_view_kind(std::uint32_t type) {
    return type == selected_table_type || type == selected_view_type || type == selected_materialized_view_type;
}

// The selected objects of each of the types, in the selection's order. One
// walk over the selection: in a large model it holds hundreds of thousands of
// objects, too many to walk once per type.
std::unordered_map<std::uint32_t, std::vector<opf::object*>> selection_by_type(
    const std::set<const opf::object*>& selected, const std::vector<std::uint32_t>& types) {
    std::unordered_map<std::uint32_t, std::vector<opf::object*>> by_type;
    for (const std::uint32_t type : types) by_type.try_emplace(type);
    for (const opf::object* o : selected) {
        const auto list = by_type.find(o->type());
        if (list != by_type.end()) list->second.push_back(const_cast<opf::object*>(o));
    }
    return by_type;
}

}  // namespace

void base_schema_generation::initialize_objects() {
    if (is_alter())
        initialize_objects_alter_script();
    else
        initialize_objects_forward_engineer();
    const opf::model* model = context_->model();
    // DB2 creates a structured type only under a supertype that exists, as
    // Oracle does.
    const std::uint32_t database = nbx::NBXModel::databaseType(model);
    if (nbx::NBXDatabaseOracle::isOracleDatabase(database) || nbx::NBXDatabaseDB2::isDB2Database(database))
        sort_types();
    sort_tables();
    sort_views();
    if (nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, selected_role_type)) sort_roles();
}

// A forward script drops and creates the same selected objects when both
// options of their type are on; the model subset only reaches the templates.
void base_schema_generation::initialize_objects_forward_engineer() {
    const std::vector<std::uint32_t> types = object_types();
    const std::unordered_map<std::uint32_t, std::vector<opf::object*>> selected =
        selection_by_type(generation_context()->objects(), types);
    for (const std::uint32_t type : types) {
        std::vector<opf::object*>* create_list = &objects_to_create_;
        std::vector<entry>* drop_list = &objects_to_drop_;
        switch (type) {
        case selected_table_type:
            create_list = &tables_to_create_;
            drop_list = &tables_to_drop_;
            break;
        case selected_view_type:
            create_list = &views_to_create_;
            drop_list = &views_to_drop_;
            break;
        case selected_user_type_type:
            create_list = &types_to_create_;
            drop_list = &types_to_drop_;
            break;
        case selected_role_type:
            create_list = &roles_to_create_;
            drop_list = &roles_to_drop_;
            break;
        default: break;
        }
        const std::vector<opf::object*>& of_type = selected.at(type);
        const bool creates = nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, type);
        if (creates) create_list->insert(create_list->end(), of_type.begin(), of_type.end());
        if (!nbx::NBXSchemaGenOptionSet::dropObjectType(option_set_, type)) continue;
        for (const opf::object* o : of_type) drop_list->emplace_back(o->id());
    }
}

// An internal table stands for how tables are drawn, not for a table of the
// database: nothing in it has DDL, also when a change of database changes
// its columns' types.
bool base_schema_generation::in_internal_table(const entry& e) const {
    entry current = e;
    entry owner;
    while (entry_owner(current, owner)) {
        const opf::meta_object* meta = entry_meta_type(owner);
        if (meta == nullptr || meta->id() == selected_model_type) return false;
        if (meta->id() == selected_internal_table_type) return true;
        current = owner;
    }
    return false;
}

bool base_schema_generation::type_has_property(std::uint32_t type, std::uint32_t property) const {
    opf::model* model = context_ != nullptr ? context_->model() : nullptr;
    if (model == nullptr) return false;
    const opf::meta_object* meta = model->meta_model().meta_object(type);
    return meta != nullptr && meta->has_property(property);
}

bool base_schema_generation::can_be_generated(std::uint32_t type) const {
    const std::vector<std::uint32_t> types = object_types();
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool base_schema_generation::can_create_object_type(std::uint32_t type) const {
    return type_has_property(type, selection_create_script);
}

bool base_schema_generation::can_drop_object_type(std::uint32_t type) const {
    return type_has_property(type, selection_drop_script);
}

bool base_schema_generation::can_alter_object_type(std::uint32_t type) const {
    return type_has_property(type, selection_alter_script);
}

// The created ids are read once per summary: the re-create decisions ask
// for every moved column.
bool base_schema_generation::is_new_object(std::uint32_t id) const {
    const sg_context* generation = generation_context();
    const std::shared_ptr<opf::delta> summary = generation != nullptr ? generation->transaction_summary() : nullptr;
    if (summary == nullptr) return false;
    if (created_ids_of_.lock() != summary) {
        created_ids_.clear();
        for (const opf::delta_detail* created : summary->created())
            if (created != nullptr) created_ids_.insert(created->object_id());
        created_ids_of_ = summary;
    }
    return created_ids_.count(id) != 0;
}

bool base_schema_generation::is_valid_delta(const opf::delta_detail* change) const {
    if (change == nullptr) return false;
    const std::uint32_t type = change->object_type();
    if (!can_be_generated(type)) return false;
    if (selection_is_built_in_type(change, live_object(change->object_id()))) return false;
    if (in_internal_table(entry(const_cast<opf::delta_detail*>(change)))) return false;
    if (change->kind() == opf::detail_kind::modified && selection_is_table_or_view_kind(type)) {
        if (const auto* modification = dynamic_cast<const opf::detail_modified*>(change)) {
            if (!modification->child_order_changes().empty() || modification->old_owner() != nullptr) return true;
            std::vector<std::uint32_t> changed = modification->changed_properties();
            for (const std::uint32_t carried :
                 {selection_parent_to_relations, selection_primary_key, selection_column_pk_order}) {
                const auto found = std::find(changed.begin(), changed.end(), carried);
                if (found != changed.end()) changed.erase(found);
            }
            if (changed.empty()) return false;
        }
    }
    // The key constraint's DDL makes the index it generates, members included.
    if (change->kind() == opf::detail_kind::created && type == selected_index_member_type) {
        const opf::object* member = live_object(change->object_id());
        const opf::object* index = member != nullptr ? member->owner() : nullptr;
        if (index != nullptr && nbx::NBXObject::boolProp(index, selection_generated_by_key, false)) return false;
    }
    opf::model* model = context_ != nullptr ? context_->model() : nullptr;
    if (model == nullptr) return false;
    const opf::meta_object* meta = model->meta_model().meta_object(type);
    if (meta == nullptr) return false;
    // A generator its factory gave no meta filter takes every type it generates.
    return meta_filter_ == nullptr || meta_filter_->evaluate(*meta);
}

// The changes of the summary that need DDL. The option set's create and drop
// options play no part here; the passes consult some of them.
void base_schema_generation::initialize_objects_alter_script() {
    const sg_context* generation = generation_context();
    const std::shared_ptr<opf::delta> summary = generation != nullptr ? generation->transaction_summary() : nullptr;
    if (summary == nullptr) return;
    struct selecting_scope {
        explicit selecting_scope(base_schema_generation& g) : g(g) {
            g.selecting_alter_ = true;
            g.alter_positions_.clear();
        }
        ~selecting_scope() {
            g.selecting_alter_ = false;
            g.alter_positions_.clear();
        }
        selecting_scope(const selecting_scope&) = delete;
        selecting_scope& operator=(const selecting_scope&) = delete;
        base_schema_generation& g;
    } scope(*this);

    std::vector<opf::delta_detail*> valid;
    for (opf::delta_detail* deleted : summary->deleted()) {
        if (!is_valid_delta(deleted)) continue;
        const entry change(deleted);
        switch (deleted->object_type()) {
        case selected_table_type: tables_to_drop_.push_back(change); break;
        case selected_view_type: views_to_drop_.push_back(change); break;
        case selected_user_type_type: types_to_drop_.push_back(change); break;
        case selected_role_type: roles_to_drop_.push_back(change); break;
        default:
            if (type_has_property(deleted->object_type(), selection_drop_script)) objects_to_drop_.push_back(change);
            break;
        }
        valid.push_back(deleted);
    }
    for (opf::delta_detail* deleted : valid) {
        add_tables_to_recreate(entry(deleted));
        add_objects_to_recreate(entry(deleted));
    }

    valid.clear();
    for (opf::delta_detail* created : summary->created()) {
        if (!is_valid_delta(created)) continue;
        opf::object* object = live_object(created->object_id());
        if (object == nullptr) continue;
        switch (created->object_type()) {
        case selected_table_type: tables_to_create_.push_back(object); break;
        case selected_view_type: views_to_create_.push_back(object); break;
        case selected_user_type_type: types_to_create_.push_back(object); break;
        case selected_role_type: roles_to_create_.push_back(object); break;
        default:
            if (type_has_property(created->object_type(), selection_create_script))
                objects_to_create_.push_back(object);
            break;
        }
        valid.push_back(created);
    }
    for (opf::delta_detail* created : valid) {
        add_tables_to_recreate(entry(created));
        add_objects_to_recreate(entry(created));
    }

    for (opf::delta_detail* modified : summary->modified()) {
        if (!is_valid_delta(modified)) continue;
        const std::uint32_t id = modified->object_id();
        if (table_marked_to_recreate(id)) continue;
        const entry change(modified);
        if (type_has_property(modified->object_type(), selection_alter_script)) append_to_alter(change);
        const auto* modification = dynamic_cast<const opf::detail_modified*>(modified);
        if (modified->object_type() == selected_table_type) {
            if (modification != nullptr && table_modification_forces_create(modification)) {
                append_to_recreate(change);
                process_table_marked_to_recreate(id);
                remove_from_alter(id);
                continue;
            }
        } else if (modification != nullptr && object_modification_forces_create(modification)) {
            add_object_to_recreate(id);
            continue;
        }
        add_tables_to_recreate(change);
        add_objects_to_recreate(change);
    }

    // A re-created table is created again, once.
    std::unordered_set<const opf::object*> creating(tables_to_create_.begin(), tables_to_create_.end());
    for (const entry& recreated : tables_to_recreate_) {
        opf::object* table = live_object(entry_id(recreated));
        if (table != nullptr && creating.insert(table).second) tables_to_create_.push_back(table);
    }
    remove_table_for_recreate_dependent_objects();
}

}  // namespace dbf
