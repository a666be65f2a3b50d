#include <algorithm>
#include <unordered_set>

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

namespace dbf {

namespace {
constexpr std::uint32_t table_type = 6;
constexpr std::uint32_t role_type = 10;
constexpr std::uint32_t view_type = 14;
constexpr std::uint32_t user_type_type = 55;
constexpr std::uint32_t index_member_type = 25;
constexpr std::uint32_t materialized_view_type = 75;

constexpr std::uint32_t create_script_property = 242;
constexpr std::uint32_t drop_script_property = 299;
constexpr std::uint32_t alter_script_property = 320;
// Changes of a table or view that its relations, keys and column order
// already carry into the DDL of other objects.
constexpr std::uint32_t parent_to_relations_property = 100;
constexpr std::uint32_t primary_key_property = 314;
constexpr std::uint32_t column_pk_order_property = 225;
constexpr std::uint32_t auto_generated_by_key_property = 325;

bool is_table_or_view_kind(std::uint32_t type) {
    return type == table_type || type == view_type || type == materialized_view_type;
}

}  // namespace

void base_schema_generation::initialize_objects() {
    if (is_alter())
        initialize_objects_alter_script();
    else
        initialize_objects_forward_engineer();
    const opf::model* model = context_->model();
    if (nbx::NBXDatabaseOracle::isOracleDatabase(nbx::NBXModel::databaseType(model))) sort_types();
    sort_tables();
    sort_views();
    if (nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, role_type)) sort_roles();
}

std::uint32_t base_schema_generation::objects_of_type(std::vector<opf::object*>& out, std::uint32_t type,
                                                      const std::set<const opf::object*>& selected) const {
    const auto count = static_cast<std::uint32_t>(
        std::count_if(selected.begin(), selected.end(), [type](const opf::object* o) { return o->type() == type; }));
    out.reserve(out.size() + count);
    for (const opf::object* o : selected)
        if (o->type() == type) out.push_back(const_cast<opf::object*>(o));
    return count;
}

// A forward script drops and creates the same selected objects when both
// options of their type are on; the model subset only reaches the templates.
void base_schema_generation::initialize_objects_forward_engineer() {
    const std::set<const opf::object*>& selected = generation_context()->objects();
    for (const std::uint32_t type : object_types()) {
        std::vector<opf::object*>* create_list = &objects_to_create_;
        std::vector<entry>* drop_list = &objects_to_drop_;
        switch (type) {
        case table_type:
            create_list = &tables_to_create_;
            drop_list = &tables_to_drop_;
            break;
        case view_type:
            create_list = &views_to_create_;
            drop_list = &views_to_drop_;
            break;
        case user_type_type:
            create_list = &types_to_create_;
            drop_list = &types_to_drop_;
            break;
        case role_type:
            create_list = &roles_to_create_;
            drop_list = &roles_to_drop_;
            break;
        default: break;
        }
        const bool creates = nbx::NBXSchemaGenOptionSet::createObjectType(option_set_, type);
        const std::size_t first_created = create_list->size();
        if (creates) objects_of_type(*create_list, type, selected);
        if (!nbx::NBXSchemaGenOptionSet::dropObjectType(option_set_, type)) continue;
        const bool own_lists = create_list != &objects_to_create_;
        if (own_lists && creates) {
            for (std::size_t i = first_created; i < create_list->size(); ++i)
                drop_list->emplace_back((*create_list)[i]->id());
        } else {
            std::vector<opf::object*> dropped;
            objects_of_type(dropped, type, selected);
            for (const opf::object* o : dropped) drop_list->emplace_back(o->id());
        }
    }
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
    return type_has_property(type, create_script_property);
}

bool base_schema_generation::can_drop_object_type(std::uint32_t type) const {
    return type_has_property(type, drop_script_property);
}

bool base_schema_generation::can_alter_object_type(std::uint32_t type) const {
    return type_has_property(type, alter_script_property);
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
    if (change->kind() == opf::detail_kind::modified && is_table_or_view_kind(type)) {
        if (const auto* modification = dynamic_cast<const opf::detail_modified*>(change)) {
            if (!modification->child_order_changes().empty() || modification->old_owner() != nullptr) return true;
            std::vector<std::uint32_t> changed = modification->changed_properties();
            for (const std::uint32_t carried :
                 {parent_to_relations_property, primary_key_property, column_pk_order_property}) {
                const auto found = std::find(changed.begin(), changed.end(), carried);
                if (found != changed.end()) changed.erase(found);
            }
            if (changed.empty()) return false;
        }
    }
    // The key constraint's DDL makes the index it generates, members included.
    if (change->kind() == opf::detail_kind::created && type == index_member_type) {
        const opf::object* member = live_object(change->object_id());
        const opf::object* index = member != nullptr ? member->owner() : nullptr;
        if (index != nullptr && nbx::NBXObject::boolProp(index, auto_generated_by_key_property, false)) return false;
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
        case table_type: tables_to_drop_.push_back(change); break;
        case view_type: views_to_drop_.push_back(change); break;
        case user_type_type: types_to_drop_.push_back(change); break;
        case role_type: roles_to_drop_.push_back(change); break;
        default:
            if (type_has_property(deleted->object_type(), drop_script_property)) objects_to_drop_.push_back(change);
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
        case table_type: tables_to_create_.push_back(object); break;
        case view_type: views_to_create_.push_back(object); break;
        case user_type_type: types_to_create_.push_back(object); break;
        case role_type: roles_to_create_.push_back(object); break;
        default:
            if (type_has_property(created->object_type(), create_script_property)) objects_to_create_.push_back(object);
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
        if (type_has_property(modified->object_type(), alter_script_property)) append_to_alter(change);
        const auto* modification = dynamic_cast<const opf::detail_modified*>(modified);
        if (modified->object_type() == table_type) {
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
