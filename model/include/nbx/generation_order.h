#pragma once
// The order in which DDL creates tables and views: a table after the tables
// it references, a view after the views it selects from. A graph is built over
// the given objects (an edge from the dependent object to the object it
// depends on), every cycle is broken by removing the back edges of one
// depth-first search, and the objects are ordered by level: the length of the
// longest chain of objects that depend on them, highest first, then by name
// ignoring case, then by object id.
//
// Vertices follow object ids, never addresses, so the edge a cycle loses and
// the order of equal names are the same on every run and every machine.
// Everything is computed when the holder is made; the readers only read. The
// work is linear in the number of objects and edges (plus the sorts).

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx {

class NBXObjectDependency_impl {
public:
    enum DEPENDENCY_TYPE { TABLE_DEPENDENCY = 0, VIEW_DEPENDENCY = 1, LAYOUT_DEPENDENCY = 2 };

    NBXObjectDependency_impl(const std::vector<opf::object*>& objects, DEPENDENCY_TYPE type);
    ~NBXObjectDependency_impl();
    NBXObjectDependency_impl(const NBXObjectDependency_impl&) = delete;
    NBXObjectDependency_impl& operator=(const NBXObjectDependency_impl&) = delete;

    // The result of the mode; the other one is empty.
    const std::vector<opf::object*>& orderedTables() const { return orderedTables_; }
    const std::vector<opf::object*>& orderedViews() const { return orderedViews_; }
    // Layout mode: each object with its level, lowest level first.
    const std::vector<std::pair<opf::object*, int>>& orderedObjectsByLevel() const { return orderedObjectsByLevel_; }
    // The objects that lost an edge when a cycle was broken, once per edge.
    const std::vector<opf::object*>& tablesInCycle() const { return tablesInCycle_; }
    const std::vector<opf::object*>& viewsInCycle() const { return viewsInCycle_; }
    bool tableInCycle(const opf::object* o) const;
    bool viewInCycle(const opf::object* o) const;

    // Table, materialized view, internal table or type table.
    static bool isTableKind(const opf::object* o);
    // View, materialized view, common table expression or internal view.
    static bool isViewKind(const opf::object* o);

private:
    struct graph;

    void addTableEdges();
    void addViewEdges();
    void removeCycles();
    void topologicalOrder();
    void levelOrder();
    // An edge from the object at `position` to the parent of each of its
    // children of exactly `relation_type`.
    void addTableViewRelations(std::size_t position, std::uint32_t relation_type);
    void addTableInheritsRelations(std::size_t position);
    // The vertex of an object of the graph; -1 when it is not one of them.
    std::ptrdiff_t vertexOf(const opf::object* o) const;
    void addEdge(std::size_t from, const opf::object* to, int weight);

    std::unique_ptr<graph> graph_;
    std::vector<opf::object*> objects_;  // by ascending object id: vertex i is objects_[i]
    std::vector<std::uint32_t> ids_;     // the ids of objects_, in the same order
    std::vector<opf::object*> orderedTables_;
    std::vector<opf::object*> tablesInCycle_;
    std::vector<opf::object*> orderedViews_;
    std::vector<opf::object*> viewsInCycle_;
    std::vector<std::pair<opf::object*, int>> orderedObjectsByLevel_;
    DEPENDENCY_TYPE type_;
};

// The creation order of tables (materialized views count as tables here).
class NBXTableDependency {
public:
    explicit NBXTableDependency(const std::vector<opf::object*>& tables);
    ~NBXTableDependency();
    NBXTableDependency(const NBXTableDependency&) = delete;
    NBXTableDependency& operator=(const NBXTableDependency&) = delete;

    const std::vector<opf::object*>& orderedTables() const;
    bool tableInCycle(const opf::object* table) const;

private:
    std::unique_ptr<NBXObjectDependency_impl> impl_;
};

// The creation order of views.
class NBXViewDependency {
public:
    explicit NBXViewDependency(const std::vector<opf::object*>& views);
    ~NBXViewDependency();
    NBXViewDependency(const NBXViewDependency&) = delete;
    NBXViewDependency& operator=(const NBXViewDependency&) = delete;

    const std::vector<opf::object*>& orderedViews() const;
    bool viewInCycle(const opf::object* view) const;

private:
    std::unique_ptr<NBXObjectDependency_impl> impl_;
};

// Levels of the model root's tables (exactly type 6) and views (exactly type
// 14) together: 0 for what nothing depends on, growing towards what they use.
class NBXModelLayoutDependency {
public:
    explicit NBXModelLayoutDependency(opf::model* m);
    ~NBXModelLayoutDependency();
    NBXModelLayoutDependency(const NBXModelLayoutDependency&) = delete;
    NBXModelLayoutDependency& operator=(const NBXModelLayoutDependency&) = delete;

    const std::vector<std::pair<opf::object*, int>>& orderedObjectsByLevel() const;
    bool objectInCycle(const opf::object* o) const;

private:
    std::unique_ptr<NBXObjectDependency_impl> impl_;
};

}  // namespace nbx
