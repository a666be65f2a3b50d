// The containment chains of the object types a model can hold.

#include "nbx/type_paths.h"

#include <algorithm>
#include <unordered_set>

#include "nbx/drawables.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/framework.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"

namespace nbx {
namespace {

struct PathWalk {
    opf::model* model;
    const opf::meta_filter* filter;
    std::uint32_t kind;
    // The types of the chain being walked: a type that owns its own kind
    // (a folder in a folder) is not offered again below itself.
    std::unordered_set<std::uint32_t> inChain;
    std::vector<NBXTypePath> out;

    // Types that hold no objects of their own to list.
    static bool leftOut(const opf::meta_object& meta) {
        const std::uint32_t id = meta.id();
        return meta.is_abstract() || id == meta_type::singleton_property_holder ||
               meta.inherits_from(meta_type::singleton_property_holder, true) ||
               diagrams::NBXDrawableDomainTypes::isDrawableDomain(id, true) || id == meta_type::generic_database ||
               meta.inherits_from(meta_type::generic_database, true);
    }

    void walk(const opf::meta_object& owner, std::vector<std::uint32_t>& types, const std::string& text) {
        struct Child {
            opf::meta_object* meta;
            std::string name;
        };
        std::vector<Child> children;
        for (const opf::meta_composition* c : owner.all_child_types()) {
            opf::meta_object* child = c->child_meta_object();
            if (child == nullptr || inChain.count(child->id()) != 0 || leftOut(*child)) continue;
            if (filter != nullptr && !filter->evaluate(*child)) continue;
            children.push_back({child, NBXModel::metaNameObj(model, child->id(), kind)});
        }
        std::stable_sort(children.begin(), children.end(),
                         [](const Child& a, const Child& b) { return a.name < b.name; });
        for (const Child& c : children) {
            types.push_back(c.meta->id());
            inChain.insert(c.meta->id());
            const std::string joined = text.empty() ? c.name : text + "." + c.name;
            out.push_back({types, joined});
            walk(*c.meta, types, joined);
            inChain.erase(c.meta->id());
            types.pop_back();
        }
    }
};

}  // namespace

std::vector<NBXTypePath> NBXTypePaths::containmentPaths(opf::model* m, const opf::meta_filter* filter) {
    if (m == nullptr) return {};
    const opf::meta_object* root = m->meta_model().meta_object(opf::meta_type::model);
    if (root == nullptr) return {};
    PathWalk walk{m, filter, NBXModel::databaseType(m), {opf::meta_type::model}, {}};
    std::vector<std::uint32_t> types{opf::meta_type::model};
    walk.walk(*root, types, {});
    return std::move(walk.out);
}

}  // namespace nbx
