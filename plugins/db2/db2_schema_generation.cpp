// The DB2 generator's type list and its rule on the changes of an alter script.

#include "db2_schema_generation.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "db2_generation_rules.h"
#include "dbf/context.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/delta.h"
#include "opf/filters.h"
#include "opf/object.h"
#include "opf/property.h"
#include "tpx/object_reference.h"

namespace dbf {
namespace {

namespace type = nbx::meta_type;

// Created in every script, in this order; then, in an alter script, the
// types that only change. Sequences come before the tables whose defaults
// and triggers use them.
constexpr std::uint32_t db2_forward_types[] = {
    type::tablespace,        type::schema,  type::type,      type::sequence, type::table,  type::view,
    type::materialized_view, type::synonym, type::procedure, type::function, type::trigger};
constexpr std::uint32_t db2_alter_types[] = {type::type_attribute,
                                             type::column,
                                             type::column_check_constraint,
                                             type::default_type,
                                             type::table_check_constraint,
                                             type::key_constraint,
                                             type::index,
                                             type::index_member,
                                             type::relation,
                                             type::member,
                                             // Never altered themselves: their table is built again.
                                             type::dimension,
                                             type::key_sequence,
                                             type::where,
                                             type::having,
                                             type::group_by,
                                             type::order_by,
                                             type::expression_column,
                                             type::select_from,
                                             type::system_privilege,
                                             type::object_privilege,
                                             type::role_privilege};

constexpr std::uint32_t db2_name_property = 1;
// The relations whose parent a table is.
constexpr std::uint32_t db2_parent_to_relations_property = 100;
constexpr std::uint32_t db2_parent_table_property = 57;

constexpr std::uint32_t db2_organization_property = 371;
constexpr std::uint32_t db2_pctfree_property = 145;
constexpr std::uint32_t db2_allow_overflow_property = 885;
constexpr std::int16_t db2_organized_by_key_sequence = 6;

bool db2_changed(const opf::detail_modified* change, std::uint32_t property) {
    if (change == nullptr) return false;
    const std::vector<std::uint32_t> changed = change->changed_properties();
    return std::find(changed.begin(), changed.end(), property) != changed.end();
}

bool db2_renamed_table(const opf::delta_detail* detail) {
    if (detail == nullptr || detail->object_type() != type::table) return false;
    const auto* modification = dynamic_cast<const opf::detail_modified*>(detail);
    if (modification == nullptr) return false;
    const std::vector<std::uint32_t> changed = modification->changed_properties();
    return std::find(changed.begin(), changed.end(), db2_name_property) != changed.end();
}

// The relations of which the table is the child or the parent.
std::vector<opf::object*> db2_relations_of(const opf::object* table) {
    std::vector<opf::object*> relations = table->children(opf::obj_filter_type(type::relation, false));
    const std::shared_ptr<opf::abstract_property> list = table->get_property(db2_parent_to_relations_property);
    if (const auto* parents = dynamic_cast<const opf::vector_property*>(list.get())) {
        for (const opf::abstract_property* element : parents->elements()) {
            const auto* reference = dynamic_cast<const opf::reference_property*>(element);
            opf::object* relation = reference != nullptr ? reference->value() : nullptr;
            if (relation != nullptr && relation->type() == type::relation) relations.push_back(relation);
        }
    }
    return relations;
}

}  // namespace

std::vector<std::uint32_t> db2_database_schema_generation::object_types() const {
    if (built_) return types_;
    built_ = true;
    types_.assign(std::begin(db2_forward_types), std::end(db2_forward_types));
    if (generation_context() != nullptr && generation_context()->is_alter_script_context())
        types_.insert(types_.end(), std::begin(db2_alter_types), std::end(db2_alter_types));
    return types_;
}

bool db2_database_schema_generation::is_valid_delta(const opf::delta_detail* change) const {
    if (!base_schema_generation::is_valid_delta(change) || !db2_member_change_is_own(change)) return false;
    db2_report_unsafe_change(change, db2_family::luw, generation_context(), reported_);
    return true;
}

void db2_database_schema_generation::check_for_objects_to_recreate(const entry& change,
                                                                   std::set<std::uint32_t>& ids) const {
    base_schema_generation::check_for_objects_to_recreate(change, ids);
    relations_around_renames(change, &ids, nullptr);
}

void db2_database_schema_generation::check_for_objects_to_create_again(const entry& change,
                                                                       std::set<std::uint32_t>& ids) const {
    base_schema_generation::check_for_objects_to_create_again(change, ids);
    relations_around_renames(change, nullptr, &ids);
}

// Asked for the rename of a table and for the change of one of its
// relations: a relation changed itself is taken at its own change, so that
// the run drops it under its name of before; a relation moved to another
// table is left to its own alter script, which drops it from the table it
// left.
void db2_database_schema_generation::relations_around_renames(const entry& change,
                                                              std::set<std::uint32_t>* child_keeps_name,
                                                              std::set<std::uint32_t>* child_renamed) const {
    const opf::delta_detail* detail = tpx::referencedChange(change);
    if (detail == nullptr || detail->kind() != opf::detail_kind::modified) return;
    const db2_renames& renames = renames_of_run();
    std::vector<opf::object*> relations;
    if (detail->object_type() == type::table && renames.in_place.count(detail->object_id()) != 0) {
        if (const opf::object* table = live_object(detail->object_id())) relations = db2_relations_of(table);
        relations.erase(
            std::remove_if(relations.begin(), relations.end(),
                           [&renames](const opf::object* r) { return renames.modified.count(r->id()) != 0; }),
            relations.end());
    } else if (detail->object_type() == type::relation) {
        const auto* modification = dynamic_cast<const opf::detail_modified*>(detail);
        opf::object* relation = live_object(detail->object_id());
        if (relation != nullptr && modification != nullptr && modification->old_owner() == nullptr)
            relations.push_back(relation);
    }
    for (const opf::object* relation : relations) {
        if (is_new_object(relation->id()) || !nbx::NBXDatabase::canGenerateObject(database_type_, relation)) continue;
        const opf::object* child = relation->owner(type::table);
        const opf::object* parent = nbx::NBXObject::referenceProp(relation, db2_parent_table_property);
        const bool child_renamed_here = child != nullptr && renames.in_place.count(child->id()) != 0;
        const bool parent_renamed_here = parent != nullptr && renames.in_place.count(parent->id()) != 0;
        std::set<std::uint32_t>* list = child_renamed_here ? child_renamed : child_keeps_name;
        if (list != nullptr && (child_renamed_here || parent_renamed_here)) list->insert(relation->id());
    }
}

// By the longest chain of renamed tables whose foreign keys refer to a table,
// the children first (a cycle is broken where the walk finds it); equal ones
// keep the order by schema and name.
void db2_database_schema_generation::sort_objects_to_alter(std::uint32_t type, std::vector<entry>& changes) const {
    if (type != type::table || changes.size() < 2) return;
    const db2_renames& renames = renames_of_run();
    std::map<std::uint32_t, int> depth;
    std::set<std::uint32_t> walking;
    // The renamed tables whose foreign keys refer to the table.
    const auto renamed_children = [&](const opf::object* table) {
        std::vector<const opf::object*> children;
        for (const opf::object* relation : db2_relations_of(table)) {
            const opf::object* child = relation->owner(type::table);
            if (child != nullptr && child != table && renames.in_place.count(child->id()) != 0 &&
                nbx::NBXObject::referenceProp(relation, db2_parent_table_property) == table)
                children.push_back(child);
        }
        return children;
    };
    const std::function<int(const opf::object*)> depth_of = [&](const opf::object* table) -> int {
        const auto known = depth.find(table->id());
        if (known != depth.end()) return known->second;
        if (!walking.insert(table->id()).second) return 0;
        int deepest = 0;
        for (const opf::object* child : renamed_children(table)) deepest = std::max(deepest, depth_of(child) + 1);
        walking.erase(table->id());
        depth.emplace(table->id(), deepest);
        return deepest;
    };
    std::vector<std::pair<int, entry>> ranked;
    ranked.reserve(changes.size());
    for (const entry& e : changes) {
        const opf::object* table = live_object(entry_id(e));
        ranked.emplace_back(table != nullptr && renames.in_place.count(table->id()) != 0 ? depth_of(table) : 0, e);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < changes.size(); ++i) changes[i] = ranked[i].second;
}

bool db2_database_schema_generation::table_modification_forces_create(const opf::detail_modified* change) const {
    if (base_schema_generation::table_modification_forces_create(change)) return true;
    if (db2_changed(change, db2_organization_property)) return true;
    if (!db2_changed(change, db2_pctfree_property) && !db2_changed(change, db2_allow_overflow_property)) return false;
    const auto* detail = dynamic_cast<const opf::delta_detail*>(change);
    const opf::object* table = detail != nullptr ? live_object(detail->object_id()) : nullptr;
    return table != nullptr &&
           nbx::NBXObject::shortProp(table, db2_organization_property, 0) == db2_organized_by_key_sequence;
}

void db2_database_schema_generation::check_for_tables_to_recreate(const entry& change,
                                                                  std::set<std::uint32_t>& ids) const {
    base_schema_generation::check_for_tables_to_recreate(change, ids);
    const opf::delta_detail* detail = tpx::referencedChange(change);
    if (detail == nullptr ||
        (detail->object_type() != type::dimension && detail->object_type() != type::key_sequence))
        return;
    const opf::object* owner = nullptr;
    if (detail->kind() == opf::detail_kind::deleted) {
        // Gone with its table, or under a table still there.
        const auto* removal = dynamic_cast<const opf::detail_delete*>(detail);
        owner = removal != nullptr ? removal->owner() : nullptr;
    } else if (const opf::object* part = live_object(detail->object_id())) {
        owner = part->owner();
    }
    if (owner != nullptr && owner->type() == type::table && !is_new_object(owner->id())) ids.insert(owner->id());
}

void db2_database_schema_generation::reset() {
    base_schema_generation::reset();
    renames_ = db2_renames{};
}

// Read once per summary: the hooks ask for every change of the run.
const db2_database_schema_generation::db2_renames& db2_database_schema_generation::renames_of_run() const {
    const sg_context* generation = generation_context();
    const std::shared_ptr<opf::delta> summary = generation != nullptr ? generation->transaction_summary() : nullptr;
    if (summary.get() == renames_.summary) return renames_;
    renames_ = db2_renames{};
    renames_.summary = summary.get();
    if (summary == nullptr) return renames_;
    std::set<std::uint32_t> rebuilt;
    for (opf::delta_detail* modified : summary->modified()) {
        renames_.modified.insert(modified->object_id());
        check_for_tables_to_recreate(entry(modified), rebuilt);
        if (!db2_renamed_table(modified)) continue;
        if (table_modification_forces_create(dynamic_cast<const opf::detail_modified*>(modified)))
            rebuilt.insert(modified->object_id());
        else
            renames_.in_place.insert(modified->object_id());
    }
    for (opf::delta_detail* created : summary->created()) check_for_tables_to_recreate(entry(created), rebuilt);
    for (const std::uint32_t table : rebuilt) renames_.in_place.erase(table);
    return renames_;
}

}  // namespace dbf
