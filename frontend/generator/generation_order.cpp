// The order of the generated texts within one object type: the dependency
// sorts done once after the selection, the sort of the objects of a type
// before their create pass, and the order of drop and alter entries.
#include <algorithm>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "dbf/base_schema_generation.h"
#include "dbf/context.h"
#include "nbx/generation_order.h"
#include "nbx/meta_type_ids.h"
#include "nbx/proxy_dependency.h"
#include "nbx/schema_gen_options.h"
#include "opf/delta.h"
#include "opf/filters.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/sorters.h"

namespace dbf {

namespace {

constexpr std::uint32_t order_schema_property = 54;
constexpr std::uint32_t order_relation_parent_table = 57;

const opf::object* order_referenced_object(const std::shared_ptr<opf::abstract_property>& value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value.get());
    return reference != nullptr ? reference->value() : nullptr;
}

// The parent a relation had before the span, when the change recorded one.
const opf::object* order_former_parent(const opf::delta_detail* change) {
    const auto* original = dynamic_cast<const opf::detail_base_original_properties*>(change);
    if (original == nullptr || !original->has_original_value(order_relation_parent_table)) return nullptr;
    return order_referenced_object(original->original_value(order_relation_parent_table));
}

std::vector<nbx::NBXProxyEntry> order_proxy_entries(const std::vector<entry>& entries) {
    std::vector<nbx::NBXProxyEntry> out;
    out.reserve(entries.size());
    for (const entry& e : entries) {
        if (opf::delta_detail* change = tpx::referencedChange(e))
            out.emplace_back(change);
        else
            out.emplace_back(static_cast<unsigned long>(tpx::referencedId(e)));
    }
    return out;
}

entry order_generation_entry(const nbx::NBXProxyEntry& proxy) {
    if (opf::delta_detail* const* change = boost::get<opf::delta_detail*>(&proxy)) return entry(*change);
    return entry(static_cast<std::uint32_t>(boost::get<unsigned long>(proxy)));
}

std::vector<entry> order_generation_entries(const std::vector<nbx::NBXProxyEntry>& proxies) {
    std::vector<entry> out;
    out.reserve(proxies.size());
    for (const nbx::NBXProxyEntry& proxy : proxies) out.push_back(order_generation_entry(proxy));
    return out;
}

}  // namespace

void base_schema_generation::sort_types() {
    context_->write_message("Sorting Types...\n");
    types_to_create_ = nbx::NBXTypeDependency(types_to_create_).orderedTypes();
}

void base_schema_generation::sort_roles() {
    context_->write_message("Sorting Roles...\n");
    roles_to_create_ = nbx::NBXRoleDependency(roles_to_create_).orderedRoles();
}

// Tables to drop are kept in creation order, parents first: the drop pass
// walks them from the last to the first.
void base_schema_generation::sort_tables() {
    context_->write_message("Sorting Tables...\n");
    sort_tables_to_recreate();
    const opf::guid model_id = context_->model()->model_id();
    {
        const nbx::NBXProxyTableDependency dropping(order_proxy_entries(tables_to_drop_), model_id);
        tables_to_drop_ = order_generation_entries(dropping.orderedTables());
        for (const nbx::NBXProxyEntry& table : dropping.orderedTables())
            if (dropping.tableInCycle(table)) tables_to_drop_in_cycle_.push_back(order_generation_entry(table));
    }
    if (nbx::NBXSchemaGenOptionSet::tablesInAlphaOrder(option_set_)) {
        // Every foreign key is then generated apart from its table, so no
        // table counts as one of a cycle.
        const opf::obj_sort_name by_name;
        std::sort(tables_to_create_.begin(), tables_to_create_.end(), opf::object_sorter(by_name));
        return;
    }
    const nbx::NBXTableDependency creating(tables_to_create_);
    tables_to_create_ = creating.orderedTables();
    create_cycle_set_.clear();
    for (opf::object* table : tables_to_create_) {
        if (!creating.tableInCycle(table)) continue;
        tables_to_create_in_cycle_.push_back(table);
        create_cycle_set_.insert(table);
    }
}

// The rename of a rebuilt table drops its own foreign keys, then its keys,
// then renames it; a parent's key cannot go while a child's foreign key still
// uses it. So the rebuilt tables are renamed (and their copies dropped)
// children first, whatever the order of the changes in the summary. What
// counts is what the database holds before the script: the relations the
// tables had before the span (a deleted one too, a parent changed as it
// was), not the relations the span made. A table comes after every table
// that uses its key, by the longest chain of such tables below it; equal ones
// by name, then id. A cycle of foreign keys is broken where the walk finds it.
// Linear in the tables, their relations and the summary, but for the sort.
void base_schema_generation::sort_tables_to_recreate() {
    const std::size_t count = tables_to_recreate_.size();
    if (count < 2) return;
    std::unordered_map<std::uint32_t, std::size_t> vertex;
    vertex.reserve(count);
    for (std::size_t i = 0; i < count; ++i) vertex.emplace(entry_id(tables_to_recreate_[i]), i);
    // For each table, the tables whose foreign keys use its key.
    std::vector<std::vector<std::size_t>> users(count);
    const auto uses = [&vertex, &users](std::uint32_t child, const opf::object* parent) {
        if (parent == nullptr || parent->id() == child) return;
        const auto from = vertex.find(child);
        const auto to = vertex.find(parent->id());
        if (from != vertex.end() && to != vertex.end()) users[to->second].push_back(from->second);
    };
    std::unordered_map<std::uint32_t, const opf::object*> former_parents;
    const sg_context* generation = generation_context();
    if (const std::shared_ptr<opf::delta> summary =
            generation != nullptr ? generation->transaction_summary() : nullptr) {
        for (const opf::delta_detail* change : summary->modified())
            if (change != nullptr && change->object_type() == nbx::meta_type::relation)
                if (const opf::object* parent = order_former_parent(change))
                    former_parents.emplace(change->object_id(), parent);
        for (const opf::delta_detail* change : summary->deleted()) {
            const auto* deleted = dynamic_cast<const opf::detail_delete*>(change);
            if (deleted == nullptr || change->object_type() != nbx::meta_type::relation || deleted->owner() == nullptr)
                continue;
            uses(deleted->owner()->id(), order_former_parent(change));
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const opf::object* table = live_object(tables_to_recreate_[i]);
        if (table == nullptr) continue;
        const std::size_t relations = table->num_children_of_type(nbx::meta_type::relation);
        for (std::size_t r = 0; r < relations; ++r) {
            const opf::object* relation = table->child_at(nbx::meta_type::relation, static_cast<std::uint32_t>(r));
            if (relation == nullptr || is_new_object(relation->id())) continue;
            const auto former = former_parents.find(relation->id());
            uses(table->id(), former != former_parents.end()
                                  ? former->second
                                  : order_referenced_object(relation->get_property(order_relation_parent_table)));
        }
    }
    // The longest chain of users below each table, by a depth-first walk;
    // an edge back to a table still on the walk's path closes a cycle and
    // does not count.
    constexpr int unseen = -1;
    constexpr int on_path = -2;
    std::vector<int> chain(count, unseen);
    std::vector<std::pair<std::size_t, std::size_t>> path;
    for (std::size_t start = 0; start < count; ++start) {
        if (chain[start] != unseen) continue;
        chain[start] = on_path;
        path.emplace_back(start, 0);
        while (!path.empty()) {
            const std::size_t at = path.back().first;
            const std::size_t next = path.back().second;
            if (next < users[at].size()) {
                ++path.back().second;
                const std::size_t user = users[at][next];
                if (chain[user] == unseen) {
                    chain[user] = on_path;
                    path.emplace_back(user, 0);
                }
                continue;
            }
            int longest = 0;
            for (const std::size_t user : users[at])
                if (chain[user] >= 0) longest = std::max(longest, chain[user] + 1);
            chain[at] = longest;
            path.pop_back();
        }
    }
    struct ranked {
        int below;
        std::string name;
        std::uint32_t id;
        std::size_t position;
    };
    std::vector<ranked> ranks;
    ranks.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const opf::object* table = live_object(tables_to_recreate_[i]);
        ranks.push_back({chain[i], table != nullptr ? opf::object_name(table) : std::string(),
                         entry_id(tables_to_recreate_[i]), i});
    }
    std::sort(ranks.begin(), ranks.end(), [](const ranked& a, const ranked& b) {
        return std::tie(a.below, a.name, a.id) < std::tie(b.below, b.name, b.id);
    });
    std::vector<entry> ordered;
    ordered.reserve(count);
    for (const ranked& r : ranks) ordered.push_back(tables_to_recreate_[r.position]);
    tables_to_recreate_ = std::move(ordered);
    // The look-up by id holds positions in the list.
    recreate_positions_.clear();
}

// Both lists are in creation order, referenced views first. The drop pass
// must drop views from the last to the first (dependent views first) and
// must not sort views to drop by the entry comparator: a view that another
// selects from cannot be dropped before it.
//
// The order over entries knows of a view only its recorded "View
// Dependency"; a view that still exists also has its SELECT's sources and
// its view relations, so the views that still exist come first in the order
// of the live views. A deleted view may have selected from one of them, but
// none of them from a deleted view: walked backwards, the deleted views go
// first, in the order of their entries.
void base_schema_generation::sort_views() {
    context_->write_message("Sorting Views...\n");
    views_to_create_ = nbx::NBXViewDependency(views_to_create_).orderedViews();

    std::vector<opf::object*> live_views;
    std::unordered_map<const opf::object*, entry> live_entries;
    std::vector<entry> deleted_views;
    for (const entry& e : views_to_drop_) {
        opf::object* view = live_object(e);
        if (view == nullptr) {
            deleted_views.push_back(e);
        } else if (live_entries.emplace(view, e).second) {
            live_views.push_back(view);
        }
    }
    std::vector<entry> ordered;
    ordered.reserve(views_to_drop_.size());
    const nbx::NBXViewDependency live_order(live_views);
    for (const opf::object* view : live_order.orderedViews()) {
        const auto found = live_entries.find(view);
        if (found == live_entries.end()) continue;
        ordered.push_back(found->second);
        live_entries.erase(found);
    }
    // Anything the order left out keeps its place before the deleted views.
    for (const opf::object* view : live_views) {
        const auto found = live_entries.find(view);
        if (found != live_entries.end()) ordered.push_back(found->second);
    }
    const nbx::NBXProxyViewDependency dropping(order_proxy_entries(deleted_views), context_->model()->model_id());
    for (const nbx::NBXProxyEntry& view : dropping.orderedViews()) ordered.push_back(order_generation_entry(view));
    views_to_drop_ = std::move(ordered);
}

// The table pass asks for every table; sort_tables, which fills the list,
// fills the set.
bool base_schema_generation::table_to_create_in_cycle(const opf::object* table) const {
    return !tables_to_create_in_cycle_.empty() && create_cycle_set_.count(table) != 0;
}

bool base_schema_generation::table_to_drop_in_cycle(const entry& e) const {
    return std::find(tables_to_drop_in_cycle_.begin(), tables_to_drop_in_cycle_.end(), e) !=
           tables_to_drop_in_cycle_.end();
}

// Columns group by their owner's name, then by position; other types by
// position when the option set's sort option of the type says so, else by
// name ignoring case.
void base_schema_generation::sort_objects_to_create(std::uint32_t type, std::vector<opf::object*>& objects) const {
    if (type == nbx::meta_type::column) {
        // The keys are read once: the names come from a shared buffer, and
        // the positions from one walk of each owner's columns.
        std::unordered_map<const opf::object*, std::int32_t> positions;
        std::unordered_set<const opf::object*> owners_read;
        std::vector<std::tuple<std::string, std::int32_t, opf::object*>> keyed;
        keyed.reserve(objects.size());
        for (opf::object* column : objects) {
            const opf::object* owner = column->owner();
            if (owner != nullptr && owners_read.insert(owner).second) {
                std::int32_t position = 0;
                for (const opf::object* sibling : owner->children(opf::obj_filter_type(type, false)))
                    positions.emplace(sibling, position++);
            }
            const auto position = positions.find(column);
            keyed.emplace_back(opf::fast_unsafe_object_name(owner), position != positions.end() ? position->second : -1,
                               column);
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
        });
        for (std::size_t i = 0; i < keyed.size(); ++i) objects[i] = std::get<2>(keyed[i]);
        return;
    }
    nbx::NBXSchemaGenOptionSet::SORT_TYPE order = nbx::NBXSchemaGenOptionSet::SORT_ALPHABETICAL;
    if (nbx::NBXSchemaGenOptionSet::sortObjectType(option_set_, type, order) &&
        order == nbx::NBXSchemaGenOptionSet::SORT_GENERATION_ORDER) {
        const opf::obj_sort_order by_position;
        std::sort(objects.begin(), objects.end(), opf::object_sorter(by_position));
        return;
    }
    const opf::obj_sort_name_no_case by_name;
    std::sort(objects.begin(), objects.end(), opf::object_sorter(by_name));
}

// Top-level objects by schema and name; nested ones under their owners, in
// the owners' order, and by name within one owner. Deleted objects answer
// with the names and owners their details recorded. The key is the schema
// and name of each object from the top-level one down to the entry, compared
// level by level: owners of equal names still keep their objects apart, and
// entries of different depths still compare in a strict weak order.
std::vector<std::string> base_schema_generation::entry_order_key(const entry& e) const {
    std::vector<entry> chain{e};
    entry owner;
    while (entry_owner(chain.back(), owner)) {
        const opf::meta_object* type = entry_meta_type(owner);
        if (type == nullptr || type->id() == opf::meta_type::model) break;
        chain.push_back(owner);
    }
    std::vector<std::string> key;
    key.reserve(2 * chain.size());
    for (auto level = chain.rbegin(); level != chain.rend(); ++level) {
        std::string schema;
        const opf::meta_object* type = level == chain.rbegin() ? entry_meta_type(*level) : nullptr;
        if (type != nullptr && type->has_property(order_schema_property))
            static_cast<void>(entry_property_text(*level, order_schema_property, schema));
        key.push_back(std::move(schema));
        key.push_back(entry_name(*level));
    }
    return key;
}

bool base_schema_generation::entry_less(const entry& a, const entry& b) const {
    return entry_order_key(a) < entry_order_key(b);
}

// The keys are read once per entry; equal entries keep the order the
// selection gave them.
void base_schema_generation::sort_entries(std::vector<entry>& entries) const {
    std::vector<std::pair<std::vector<std::string>, entry>> keyed;
    keyed.reserve(entries.size());
    for (const entry& e : entries) keyed.emplace_back(entry_order_key(e), e);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) entries[i] = keyed[i].second;
}

void base_schema_generation::sort_types_to_drop(std::vector<entry>& entries) const {
    sort_entries(entries);
    std::vector<entry> gone;
    std::vector<opf::object*> kept;
    for (const entry& e : entries) {
        opf::object* o = tpx::referencedChange(e) == nullptr ? live_object(e) : nullptr;
        if (o != nullptr)
            kept.push_back(o);
        else
            gone.push_back(e);
    }
    const nbx::NBXTypeDependency order(kept);
    const std::vector<opf::object*>& created = order.orderedTypes();
    entries = std::move(gone);
    for (auto type = created.rbegin(); type != created.rend(); ++type) entries.emplace_back((*type)->id());
}

}  // namespace dbf
