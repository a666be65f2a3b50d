// The dependency graph over tables and views and the orders read from it.

#include "nbx/generation_order.h"

#include <algorithm>
#include <string>

#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/string_utils.h"
#include "sqlgen/dependency_graph.h"

namespace nbx {
namespace {

constexpr std::uint32_t generation_order_parent_table = 57;
constexpr std::uint32_t view_dependency = 1384;
constexpr std::uint32_t under_table = 866;

using dependency_graph::sourcesFirst;
using vertex_descriptor = dependency_graph::vertex;

}  // namespace

struct NBXObjectDependency_impl::graph {
    explicit graph(std::size_t vertices) : g(vertices) {}
    dependency_graph::graph g;
};

bool NBXObjectDependency_impl::isTableKind(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case meta_type::table:
    case meta_type::materialized_view:
    case meta_type::internal_table:
    case meta_type::type_table: return true;
    default: return false;
    }
}

bool NBXObjectDependency_impl::isViewKind(const opf::object* o) {
    if (o == nullptr) return false;
    switch (o->type()) {
    case meta_type::view:
    case meta_type::materialized_view:
    case meta_type::common_table_expression:
    case meta_type::internal_view: return true;
    default: return false;
    }
}

NBXObjectDependency_impl::NBXObjectDependency_impl(const std::vector<opf::object*>& objects, DEPENDENCY_TYPE type)
    : type_(type) {
    // Each id is read once: sorting by reading the objects again would touch
    // scattered memory for every comparison.
    std::vector<std::pair<std::uint32_t, opf::object*>> by_id;
    by_id.reserve(objects.size());
    for (opf::object* o : objects)
        if (o != nullptr) by_id.emplace_back(o->id(), o);
    std::sort(by_id.begin(), by_id.end());
    // One vertex per object: the same object given twice is one vertex.
    by_id.erase(std::unique(by_id.begin(), by_id.end()), by_id.end());
    objects_.reserve(by_id.size());
    ids_.reserve(by_id.size());
    for (const auto& [id, o] : by_id) {
        ids_.push_back(id);
        objects_.push_back(o);
    }
    graph_ = std::make_unique<graph>(objects_.size());
    if (type_ != VIEW_DEPENDENCY) addTableEdges();
    if (type_ != TABLE_DEPENDENCY) addViewEdges();
    removeCycles();
    if (type_ == LAYOUT_DEPENDENCY)
        levelOrder();
    else
        topologicalOrder();
}

NBXObjectDependency_impl::~NBXObjectDependency_impl() = default;

std::ptrdiff_t NBXObjectDependency_impl::vertexOf(const opf::object* o) const {
    if (o == nullptr) return -1;
    // The ids lie side by side: the search reads no object but the one asked about.
    const auto found = std::lower_bound(ids_.begin(), ids_.end(), o->id());
    if (found == ids_.end() || objects_[static_cast<std::size_t>(found - ids_.begin())] != o) return -1;
    return found - ids_.begin();
}

void NBXObjectDependency_impl::addEdge(std::size_t from, const opf::object* to, int weight) {
    const std::ptrdiff_t target = vertexOf(to);
    if (target < 0) return;
    boost::add_edge(from, static_cast<std::size_t>(target), weight, graph_->g);
}

// Edges that count one level in the layout weigh 1, the others 0; the weights
// matter in the layout mode only.
void NBXObjectDependency_impl::addTableViewRelations(std::size_t position, std::uint32_t relation_type) {
    const opf::object* o = objects_[position];
    const std::size_t count = o->num_children_of_type(relation_type);
    for (std::size_t i = 0; i < count; ++i) {
        const opf::object* relation = o->child_at(relation_type, static_cast<std::uint32_t>(i));
        opf::object* parent = nullptr;
        if (!getObjectPropValue(relation, generation_order_parent_table, parent) || parent == nullptr || parent == o)
            continue;
        addEdge(position, parent, 1);
    }
}

void NBXObjectDependency_impl::addTableInheritsRelations(std::size_t position) {
    const opf::object* o = objects_[position];
    for (opf::object* parent : o->inherits_from_list(o->type()))
        if (parent != nullptr) addEdge(position, parent, 0);
}

void NBXObjectDependency_impl::addTableEdges() {
    for (std::size_t position = 0; position < objects_.size(); ++position) {
        if (!isTableKind(objects_[position])) continue;
        addTableViewRelations(position, meta_type::relation);
        addTableViewRelations(position, meta_type::ref_relation);
        addTableInheritsRelations(position);
        // A typed table is created under its supertable, which must exist by then.
        opf::object* supertable = nullptr;
        if (getObjectPropValue(objects_[position], under_table, supertable) && supertable != objects_[position])
            addEdge(position, supertable, 0);
    }
}

void NBXObjectDependency_impl::addViewEdges() {
    for (std::size_t position = 0; position < objects_.size(); ++position) {
        const opf::object* view = objects_[position];
        if (!isViewKind(view)) continue;
        const std::size_t selects = view->num_children_of_type(meta_type::select);
        for (std::size_t s = 0; s < selects; ++s) {
            const opf::object* select = view->child_at(meta_type::select, static_cast<std::uint32_t>(s));
            const std::size_t froms = select->num_children_of_type(meta_type::select_from);
            for (std::size_t f = 0; f < froms; ++f) {
                const opf::object* from = select->child_at(meta_type::select_from, static_cast<std::uint32_t>(f));
                opf::object* parent = nullptr;
                // A table a view reads is ordered with the tables, not here.
                if (!getObjectPropValue(from, generation_order_parent_table, parent) || parent == view ||
                    !isViewKind(parent))
                    continue;
                addEdge(position, parent, 1);
            }
        }
        addTableViewRelations(position, meta_type::view_relation);
        opf::object* dependency = nullptr;
        if (getObjectPropValue(view, view_dependency, dependency)) addEdge(position, dependency, 0);
        // A typed view is created under its superview, which must exist by then.
        opf::object* superview = nullptr;
        if (getObjectPropValue(view, under_table, superview) && superview != view) addEdge(position, superview, 0);
    }
}

void NBXObjectDependency_impl::removeCycles() {
    for (const vertex_descriptor v : dependency_graph::removeBackEdges(graph_->g)) {
        opf::object* source = objects_[v];
        if (isTableKind(source))
            tablesInCycle_.push_back(source);
        else if (isViewKind(source))
            viewsInCycle_.push_back(source);
    }
}

void NBXObjectDependency_impl::topologicalOrder() {
    // A vertex's level is one more than the highest level of the objects that depend on it.
    const std::vector<int> level = dependency_graph::dependentLevels(graph_->g);
    struct entry {
        opf::object* object;
        int level;
        std::string name;
    };
    std::vector<entry> entries;
    entries.reserve(objects_.size());
    for (std::size_t v = 0; v < objects_.size(); ++v)
        entries.push_back({objects_[v], level[v], opf::object_name(objects_[v])});
    std::sort(entries.begin(), entries.end(), [](const entry& a, const entry& b) {
        if (a.level != b.level) return a.level > b.level;
        const int names = opf::compare_no_case(a.name, b.name);
        if (names != 0) return names < 0;
        return a.object->id() < b.object->id();
    });
    std::vector<opf::object*>& ordered = type_ == TABLE_DEPENDENCY ? orderedTables_ : orderedViews_;
    ordered.reserve(entries.size());
    for (const entry& e : entries) ordered.push_back(e.object);
}

void NBXObjectDependency_impl::levelOrder() {
    const dependency_graph::graph& g = graph_->g;
    // The longest weighted path from an object that nothing depends on.
    std::vector<int> level(objects_.size(), 0);
    for (const vertex_descriptor v : sourcesFirst(g))
        for (auto [e, end] = boost::out_edges(v, g); e != end; ++e) {
            const vertex_descriptor target = boost::target(*e, g);
            level[target] = std::max(level[target], level[v] + boost::get(boost::edge_weight, g, *e));
        }
    orderedObjectsByLevel_.reserve(objects_.size());
    for (std::size_t v = 0; v < objects_.size(); ++v) orderedObjectsByLevel_.emplace_back(objects_[v], level[v]);
    // Equal levels keep the vertex order, which is the order of object ids.
    std::stable_sort(orderedObjectsByLevel_.begin(), orderedObjectsByLevel_.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
}

bool NBXObjectDependency_impl::tableInCycle(const opf::object* o) const {
    return std::find(tablesInCycle_.begin(), tablesInCycle_.end(), o) != tablesInCycle_.end();
}

bool NBXObjectDependency_impl::viewInCycle(const opf::object* o) const {
    return std::find(viewsInCycle_.begin(), viewsInCycle_.end(), o) != viewsInCycle_.end();
}

NBXTableDependency::NBXTableDependency(const std::vector<opf::object*>& tables)
    : impl_(std::make_unique<NBXObjectDependency_impl>(tables, NBXObjectDependency_impl::TABLE_DEPENDENCY)) {}
NBXTableDependency::~NBXTableDependency() = default;
const std::vector<opf::object*>& NBXTableDependency::orderedTables() const { return impl_->orderedTables(); }
bool NBXTableDependency::tableInCycle(const opf::object* table) const { return impl_->tableInCycle(table); }

NBXViewDependency::NBXViewDependency(const std::vector<opf::object*>& views)
    : impl_(std::make_unique<NBXObjectDependency_impl>(views, NBXObjectDependency_impl::VIEW_DEPENDENCY)) {}
NBXViewDependency::~NBXViewDependency() = default;
const std::vector<opf::object*>& NBXViewDependency::orderedViews() const { return impl_->orderedViews(); }
bool NBXViewDependency::viewInCycle(const opf::object* view) const { return impl_->viewInCycle(view); }

namespace {

std::vector<opf::object*> layout_objects(opf::model* m) {
    std::vector<opf::object*> objects;
    const opf::object* root = m != nullptr ? m->as_object() : nullptr;
    if (root == nullptr) return objects;
    for (const std::uint32_t type : {meta_type::table, meta_type::view}) {
        const std::size_t count = root->num_children_of_type(type);
        for (std::size_t i = 0; i < count; ++i) objects.push_back(root->child_at(type, static_cast<std::uint32_t>(i)));
    }
    return objects;
}

}  // namespace

NBXModelLayoutDependency::NBXModelLayoutDependency(opf::model* m)
    : impl_(
          std::make_unique<NBXObjectDependency_impl>(layout_objects(m), NBXObjectDependency_impl::LAYOUT_DEPENDENCY)) {}
NBXModelLayoutDependency::~NBXModelLayoutDependency() = default;
const std::vector<std::pair<opf::object*, int>>& NBXModelLayoutDependency::orderedObjectsByLevel() const {
    return impl_->orderedObjectsByLevel();
}
bool NBXModelLayoutDependency::objectInCycle(const opf::object* o) const {
    if (NBXObjectDependency_impl::isTableKind(o)) return impl_->tableInCycle(o);
    if (NBXObjectDependency_impl::isViewKind(o)) return impl_->viewInCycle(o);
    return false;
}

}  // namespace nbx
