// The creation orders over proxy entries: ids of objects of the model and
// details of transaction summaries.

#include "nbx/proxy_dependency.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "nbx/meta_type_ids.h"
#include "nbx/script_properties.h"
#include "nbx/scripts.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "sqlgen/dependency_graph.h"

namespace nbx {
namespace {

constexpr std::uint32_t proxy_parent_table = 57;
constexpr std::uint32_t proxy_view_dependency = 1384;
constexpr std::uint32_t proxy_under_table = 866;

const opf::delta_detail* detail_of(const NBXProxyEntry& entry) {
    const auto* detail = boost::get<opf::delta_detail*>(&entry);
    return detail != nullptr ? *detail : nullptr;
}

const opf::object* referenced_object(const std::shared_ptr<opf::abstract_property>& value) {
    const auto* reference = dynamic_cast<const opf::reference_property*>(value.get());
    return reference != nullptr ? reference->value() : nullptr;
}

}  // namespace

struct NBXProxyDependency_impl::graph {
    explicit graph(std::size_t vertices) : g(vertices) {}
    dependency_graph::graph g;
};

// Entries sort by kind, then object id: the same on every run, where the
// addresses of details would not be.
struct NBXProxyDependency_impl::vertex_key {
    int kind;
    unsigned long id;

    static vertex_key of(const NBXProxyEntry& entry) {
        const opf::delta_detail* detail = detail_of(entry);
        return {entry.which(), detail != nullptr ? detail->object_id() : boost::get<unsigned long>(entry)};
    }
    friend bool operator<(const vertex_key& a, const vertex_key& b) {
        return a.kind != b.kind ? a.kind < b.kind : a.id < b.id;
    }
};

// What the orders read of an entry, through the model the summary belongs to.
class NBXProxyDependency_impl::entry_reader {
public:
    explicit entry_reader(opf::model* m) : model_(m) {}

    unsigned long objectId(const NBXProxyEntry& entry) const { return vertex_key::of(entry).id; }

    std::string name(const NBXProxyEntry& entry) const {
        if (const opf::delta_detail* detail = detail_of(entry)) return detail->object_name();
        return opf::object_name(object(entry));
    }

    // An id, and a created or modified object, give their children in the
    // model; a deleted object gives the details of its deleted children.
    std::vector<NBXProxyEntry> children(const NBXProxyEntry& entry, std::uint32_t type) const {
        std::vector<NBXProxyEntry> out;
        if (const auto* deleted = deletedDetail(entry)) {
            for (opf::delta_detail* child : deleted->children())
                if (child->object_type() == type) out.emplace_back(child);
            return out;
        }
        const opf::object* o = object(entry);
        const std::size_t count = o != nullptr ? o->num_children_of_type(type) : 0;
        for (std::size_t i = 0; i < count; ++i)
            out.emplace_back(static_cast<unsigned long>(o->child_at(type, static_cast<std::uint32_t>(i))->id()));
        return out;
    }

    // The value a deleted object had; the effective value of any other. A
    // deleted object's script property it kept no value of reads as the
    // database's generic script text.
    std::shared_ptr<opf::abstract_property> originalValue(const NBXProxyEntry& entry, std::uint32_t property) const {
        if (deletedDetail(entry) != nullptr) {
            const opf::delta_detail* detail = detail_of(entry);
            const auto* original = dynamic_cast<const opf::detail_base_original_properties*>(detail);
            std::shared_ptr<opf::abstract_property> value =
                original != nullptr ? original->original_value(property) : nullptr;
            if (value == nullptr && model_ != nullptr && isTypeScriptProperty(property))
                value = std::make_shared<opf::string_property>(
                    NBXScript::getGenericScriptText(model_, detail->object_type(), property));
            return value;
        }
        const opf::object* o = object(entry);
        return o != nullptr ? o->get_property(property) : nullptr;
    }

    // The entry of an object referenced from `from`: its id while the model
    // has it, else the detail that the summary of `from` keeps of its deletion.
    bool referencedEntry(const NBXProxyEntry& from, const opf::object* target, NBXProxyEntry& out) {
        if (target == nullptr) return false;
        if (existing(target->id())) {
            out = static_cast<unsigned long>(target->id());
            return true;
        }
        const opf::delta_detail* detail = detail_of(from);
        opf::delta_detail* found = detail != nullptr ? deletedInSummary(detail->delta(), target->id()) : nullptr;
        if (found == nullptr) return false;
        out = found;
        return true;
    }

    bool existing(std::uint32_t id) const { return model_ != nullptr && model_->find_object(id) != nullptr; }

private:
    const opf::detail_delete* deletedDetail(const NBXProxyEntry& entry) const {
        const opf::delta_detail* detail = detail_of(entry);
        return detail != nullptr && detail->kind() == opf::detail_kind::deleted
                   ? dynamic_cast<const opf::detail_delete*>(detail)
                   : nullptr;
    }

    opf::object* object(const NBXProxyEntry& entry) const {
        if (model_ == nullptr || deletedDetail(entry) != nullptr) return nullptr;
        return model_->find_object(static_cast<std::uint32_t>(objectId(entry)));
    }

    // The deleted details of a summary by object id, indexed once per summary.
    opf::delta_detail* deletedInSummary(const opf::delta* summary, std::uint32_t id) {
        if (summary == nullptr) return nullptr;
        auto [index, made] = deletedBySummary_.try_emplace(summary);
        if (made) {
            std::vector<opf::delta_detail*> pending = summary->deleted();
            while (!pending.empty()) {
                opf::delta_detail* detail = pending.back();
                pending.pop_back();
                index->second.try_emplace(detail->object_id(), detail);
                if (const auto* deleted = dynamic_cast<const opf::detail_delete*>(detail))
                    for (opf::delta_detail* child : deleted->children()) pending.push_back(child);
            }
        }
        const auto found = index->second.find(id);
        return found != index->second.end() ? found->second : nullptr;
    }

    opf::model* model_;
    std::map<const opf::delta*, std::unordered_map<std::uint32_t, opf::delta_detail*>> deletedBySummary_;
};

NBXProxyDependency_impl::NBXProxyDependency_impl(const std::vector<NBXProxyEntry>& entries, const opf::guid& model)
    : model_(model), reader_(std::make_unique<entry_reader>(opf::framework::instance().find_model(model))) {
    std::vector<std::pair<vertex_key, NBXProxyEntry>> keyed;
    keyed.reserve(entries.size());
    for (const NBXProxyEntry& entry : entries)
        if (detail_of(entry) != nullptr || entry.which() == 0) keyed.emplace_back(vertex_key::of(entry), entry);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [key, entry] : keyed) {
        // One vertex per entry: the same entry given twice is one vertex.
        bool seen = false;
        for (std::size_t i = keys_.size(); i-- > 0 && !(keys_[i] < key);) seen = seen || entries_[i] == entry;
        if (seen) continue;
        keys_.push_back(key);
        entries_.push_back(entry);
    }
    graph_ = std::make_unique<graph>(entries_.size());
}

NBXProxyDependency_impl::~NBXProxyDependency_impl() = default;

std::ptrdiff_t NBXProxyDependency_impl::vertexOf(const NBXProxyEntry& entry) const {
    const vertex_key key = vertex_key::of(entry);
    for (auto at = std::lower_bound(keys_.begin(), keys_.end(), key); at != keys_.end() && !(key < *at); ++at) {
        const std::ptrdiff_t vertex = at - keys_.begin();
        if (entries_[static_cast<std::size_t>(vertex)] == entry) return vertex;
    }
    return -1;
}

void NBXProxyDependency_impl::addEdge(std::size_t from, const NBXProxyEntry& to) {
    const std::ptrdiff_t target = vertexOf(to);
    if (target >= 0) boost::add_edge(from, static_cast<std::size_t>(target), 1, graph_->g);
}

void NBXProxyDependency_impl::addTableEdges() {
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        const NBXProxyEntry& table = entries_[position];
        for (const NBXProxyEntry& relation : reader_->children(table, meta_type::relation)) {
            const opf::object* parent = referenced_object(reader_->originalValue(relation, proxy_parent_table));
            NBXProxyEntry parent_entry;
            if (parent == nullptr || parent->id() == reader_->objectId(table) ||
                !reader_->referencedEntry(relation, parent, parent_entry))
                continue;
            addEdge(position, parent_entry);
        }
        // A supertable is dropped after the typed tables created under it.
        const opf::object* supertable = referenced_object(reader_->originalValue(table, proxy_under_table));
        NBXProxyEntry supertable_entry;
        if (supertable != nullptr && supertable->id() != reader_->objectId(table) &&
            reader_->referencedEntry(table, supertable, supertable_entry))
            addEdge(position, supertable_entry);
    }
}

void NBXProxyDependency_impl::addViewEdges() {
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        const NBXProxyEntry& view = entries_[position];
        for (const NBXProxyEntry& select : reader_->children(view, meta_type::select))
            for (const NBXProxyEntry& from : reader_->children(select, meta_type::select_from)) {
                const opf::object* source = referenced_object(reader_->originalValue(from, proxy_parent_table));
                NBXProxyEntry source_entry;
                // Only plain views: a materialized view is dropped with the tables.
                if (source == nullptr || source->type() != meta_type::view || source->id() == reader_->objectId(view) ||
                    !reader_->referencedEntry(from, source, source_entry))
                    continue;
                addEdge(position, source_entry);
            }
        const opf::object* dependency = referenced_object(reader_->originalValue(view, proxy_view_dependency));
        if (dependency != nullptr && reader_->existing(dependency->id()))
            addEdge(position, NBXProxyEntry(static_cast<unsigned long>(dependency->id())));
        // A superview is dropped after the typed views created under it.
        const opf::object* superview = referenced_object(reader_->originalValue(view, proxy_under_table));
        NBXProxyEntry superview_entry;
        if (superview != nullptr && superview->id() != reader_->objectId(view) &&
            reader_->referencedEntry(view, superview, superview_entry))
            addEdge(position, superview_entry);
    }
}

void NBXProxyDependency_impl::removeCycles() {
    for (const dependency_graph::vertex v : dependency_graph::removeBackEdges(graph_->g))
        inCycle_.push_back(entries_[v]);
}

void NBXProxyDependency_impl::topologicalOrder() {
    const std::vector<int> level = dependency_graph::dependentLevels(graph_->g);
    struct ranked {
        std::size_t vertex;
        int level;
        std::string name;
    };
    std::vector<ranked> ranks;
    ranks.reserve(entries_.size());
    for (std::size_t v = 0; v < entries_.size(); ++v) ranks.push_back({v, level[v], reader_->name(entries_[v])});
    // Names byte for byte: upper case before lower case.
    std::sort(ranks.begin(), ranks.end(), [](const ranked& a, const ranked& b) {
        if (a.level != b.level) return a.level > b.level;
        if (a.name != b.name) return a.name < b.name;
        return a.vertex < b.vertex;
    });
    ordered_.reserve(ranks.size());
    for (const ranked& r : ranks) ordered_.push_back(entries_[r.vertex]);
}

bool NBXProxyDependency_impl::isInCycle(const NBXProxyEntry& entry) const {
    return std::find(inCycle_.begin(), inCycle_.end(), entry) != inCycle_.end();
}

NBXProxyTableDependency_impl::NBXProxyTableDependency_impl(const std::vector<NBXProxyEntry>& entries,
                                                           const opf::guid& model)
    : NBXProxyDependency_impl(entries, model) {
    addTableEdges();
    removeCycles();
    topologicalOrder();
}

NBXProxyViewDependency_impl::NBXProxyViewDependency_impl(const std::vector<NBXProxyEntry>& entries,
                                                         const opf::guid& model)
    : NBXProxyDependency_impl(entries, model) {
    addViewEdges();
    removeCycles();
    topologicalOrder();
}

NBXProxyTableDependency::NBXProxyTableDependency(const std::vector<NBXProxyEntry>& tables, const opf::guid& model)
    : impl_(std::make_unique<NBXProxyTableDependency_impl>(tables, model)) {}
NBXProxyTableDependency::~NBXProxyTableDependency() = default;
const std::vector<NBXProxyEntry>& NBXProxyTableDependency::orderedTables() const { return impl_->orderedTables(); }
bool NBXProxyTableDependency::tableInCycle(const NBXProxyEntry& table) const { return impl_->isInCycle(table); }

NBXProxyViewDependency::NBXProxyViewDependency(const std::vector<NBXProxyEntry>& views, const opf::guid& model)
    : impl_(std::make_unique<NBXProxyViewDependency_impl>(views, model)) {}
NBXProxyViewDependency::~NBXProxyViewDependency() = default;
const std::vector<NBXProxyEntry>& NBXProxyViewDependency::orderedViews() const { return impl_->orderedViews(); }
bool NBXProxyViewDependency::viewInCycle(const NBXProxyEntry& view) const { return impl_->isInCycle(view); }

}  // namespace nbx
