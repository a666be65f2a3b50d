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
#include "opf/filters.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/sorters.h"

namespace dbf {

namespace {

constexpr std::uint32_t schema_name_property = 54;

std::vector<nbx::NBXProxyEntry> as_proxy_entries(const std::vector<entry>& entries) {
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

entry as_generation_entry(const nbx::NBXProxyEntry& proxy) {
    if (opf::delta_detail* const* change = boost::get<opf::delta_detail*>(&proxy)) return entry(*change);
    return entry(static_cast<std::uint32_t>(boost::get<unsigned long>(proxy)));
}

std::vector<entry> as_generation_entries(const std::vector<nbx::NBXProxyEntry>& proxies) {
    std::vector<entry> out;
    out.reserve(proxies.size());
    for (const nbx::NBXProxyEntry& proxy : proxies) out.push_back(as_generation_entry(proxy));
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
    const opf::guid model_id = context_->model()->model_id();
    {
        const nbx::NBXProxyTableDependency dropping(as_proxy_entries(tables_to_drop_), model_id);
        tables_to_drop_ = as_generation_entries(dropping.orderedTables());
        for (const nbx::NBXProxyEntry& table : dropping.orderedTables())
            if (dropping.tableInCycle(table)) tables_to_drop_in_cycle_.push_back(as_generation_entry(table));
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

// Both lists are in creation order, referenced views first. The drop pass
// must drop views from the last to the first (dependent views first) and
// must not sort views to drop by the entry comparator: a view that another
// selects from cannot be dropped before it.
void base_schema_generation::sort_views() {
    context_->write_message("Sorting Views...\n");
    views_to_create_ = nbx::NBXViewDependency(views_to_create_).orderedViews();
    const nbx::NBXProxyViewDependency dropping(as_proxy_entries(views_to_drop_), context_->model()->model_id());
    views_to_drop_ = as_generation_entries(dropping.orderedViews());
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
        if (type != nullptr && type->has_property(schema_name_property))
            static_cast<void>(entry_property_text(*level, schema_name_property, schema));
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

}  // namespace dbf
