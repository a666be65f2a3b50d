#pragma once
// Orders over objects that may no longer exist, and over types and roles.
//
// An alter script drops tables and views that a transaction summary may know
// only through the detail it keeps of them. A proxy entry stands for such an
// object: the id of an object that exists in the model, or a detail of a
// summary (opf/delta.h); the summary must outlive the orders built over its
// details. The proxy orders build the graph of the creation order
// (nbx/generation_order.h) over the entries, break its cycles and order the
// entries by level, highest first, then by name compared byte for byte,
// then by object id.
//
// Types and roles are put in a topological order: a supertype before its
// subtypes and a type before the types whose datatype it is; a role before
// the roles it is granted to. Among the objects free to come next the name
// ignoring case decides, then the object id, so the order is the same on
// every run; objects that wait on each other (a grant cycle) are taken by the
// same rule.

#include <boost/variant.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "opf/delta.h"
#include "opf/guid.h"

namespace opf {
class abstract_property;
class model;
class object;
}  // namespace opf

namespace nbx {

// 0: the id of an object of the model; 1: a detail of a transaction summary.
using NBXProxyEntry = boost::variant<unsigned long, opf::delta_detail*>;

// The graph over proxy entries that both proxy orders share.
class NBXProxyDependency_impl {
public:
    NBXProxyDependency_impl(const NBXProxyDependency_impl&) = delete;
    NBXProxyDependency_impl& operator=(const NBXProxyDependency_impl&) = delete;
    virtual ~NBXProxyDependency_impl();

    const std::vector<NBXProxyEntry>& ordered() const { return ordered_; }
    // The entries that lost an edge when a cycle was broken, once per edge.
    const std::vector<NBXProxyEntry>& inCycle() const { return inCycle_; }
    bool isInCycle(const NBXProxyEntry& entry) const;

protected:
    NBXProxyDependency_impl(const std::vector<NBXProxyEntry>& entries, const opf::guid& model);
    void addTableEdges();
    void addViewEdges();
    void removeCycles();
    void topologicalOrder();

private:
    struct graph;
    struct vertex_key;
    class entry_reader;

    // The vertex of an entry; -1 when the entry is not one of the graph's.
    std::ptrdiff_t vertexOf(const NBXProxyEntry& entry) const;
    void addEdge(std::size_t from, const NBXProxyEntry& to);

    std::unique_ptr<graph> graph_;
    std::vector<NBXProxyEntry> entries_;  // by kind, then object id: vertex i is entries_[i]
    std::vector<vertex_key> keys_;        // the sort keys of entries_, in the same order
    opf::guid model_;
    std::unique_ptr<entry_reader> reader_;
    std::vector<NBXProxyEntry> ordered_;
    std::vector<NBXProxyEntry> inCycle_;
};

// Tables: an edge from a table to the parent of each of its relations.
class NBXProxyTableDependency_impl : public NBXProxyDependency_impl {
public:
    NBXProxyTableDependency_impl(const std::vector<NBXProxyEntry>& entries, const opf::guid& model);
    const std::vector<NBXProxyEntry>& orderedTables() const { return ordered(); }
    const std::vector<NBXProxyEntry>& tablesInCycle() const { return inCycle(); }
};

// Views: an edge from a view to each view (exactly type View) it selects
// from, and to the object its "View Dependency" names while that exists.
class NBXProxyViewDependency_impl : public NBXProxyDependency_impl {
public:
    NBXProxyViewDependency_impl(const std::vector<NBXProxyEntry>& entries, const opf::guid& model);
    const std::vector<NBXProxyEntry>& orderedViews() const { return ordered(); }
    const std::vector<NBXProxyEntry>& viewsInCycle() const { return inCycle(); }
};

class NBXProxyTableDependency {
public:
    NBXProxyTableDependency(const std::vector<NBXProxyEntry>& tables, const opf::guid& model);
    ~NBXProxyTableDependency();
    NBXProxyTableDependency(const NBXProxyTableDependency&) = delete;
    NBXProxyTableDependency& operator=(const NBXProxyTableDependency&) = delete;

    const std::vector<NBXProxyEntry>& orderedTables() const;
    bool tableInCycle(const NBXProxyEntry& table) const;

private:
    std::unique_ptr<NBXProxyTableDependency_impl> impl_;
};

class NBXProxyViewDependency {
public:
    NBXProxyViewDependency(const std::vector<NBXProxyEntry>& views, const opf::guid& model);
    ~NBXProxyViewDependency();
    NBXProxyViewDependency(const NBXProxyViewDependency&) = delete;
    NBXProxyViewDependency& operator=(const NBXProxyViewDependency&) = delete;

    const std::vector<NBXProxyEntry>& orderedViews() const;
    bool viewInCycle(const NBXProxyEntry& view) const;

private:
    std::unique_ptr<NBXProxyViewDependency_impl> impl_;
};

// User-defined types in the order they must be created.
class NBXTypeDependency {
public:
    explicit NBXTypeDependency(const std::vector<opf::object*>& types);
    const std::vector<opf::object*>& orderedTypes() const { return orderedTypes_; }

private:
    std::vector<opf::object*> orderedTypes_;
};

// Roles in the order they must be created.
class NBXRoleDependency {
public:
    explicit NBXRoleDependency(const std::vector<opf::object*>& roles);
    const std::vector<opf::object*>& orderedRoles() const { return orderedRoles_; }

private:
    std::vector<opf::object*> orderedRoles_;
};

class NBXProxyObject {
public:
    NBXProxyObject() = delete;

    // The original values of summary details as the user reads them: a value
    // whose property has a display translation for the model's database kind
    // shows that text.
    class NBXProxyObjectAsStringSemantics : public opf::original_properties_as_string_semantics {
    public:
        explicit NBXProxyObjectAsStringSemantics(const opf::model* m);
        std::string do_it(const opf::detail_base_original_properties* detail, std::uint32_t property_id,
                          const opf::abstract_property* value, const std::string& text) override;

    private:
        const opf::model* model_;
    };
};

}  // namespace nbx
