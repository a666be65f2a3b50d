// Building a filter item tree from the meta model, and bringing a stored one
// up to date after the set of selectable types and properties changed.

#include <algorithm>

#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/meta_types_filter.h"

namespace opf {
namespace {

using filter_item = meta_types_filter::filter_item;

void sort_childs(std::vector<filter_item>& childs) {
    std::sort(childs.begin(), childs.end(), [](const filter_item& a, const filter_item& b) { return a.type < b.type; });
}

// The compositions of the meta type that lead to a type objects can have.
template <class Visit>
void for_each_concrete_composition(const meta_object& meta, Visit visit) {
    for (meta_composition* composition : meta.compositions()) {
        meta_object* child = composition ? composition->child_meta_object() : nullptr;
        if (child && !child->is_abstract()) visit(*composition, *child);
    }
}

bool contains(const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void filter_item::build(const meta_object& meta, const meta_filter& compositions, const meta_filter& properties,
                        std::vector<std::uint32_t> path) {
    type = meta.id();
    for (meta_property* property : meta.properties())
        if (property && properties.evaluate(*property)) props.push_back(property->id());
    std::sort(props.begin(), props.end());
    // A type already among the ancestors is not expanded again: that ends
    // the recursion for types that contain themselves.
    if (contains(path, meta.id())) return;
    path.push_back(meta.id());
    for_each_concrete_composition(meta, [&](const meta_composition& composition, const meta_object& child_meta) {
        if (!compositions.evaluate(composition)) return;
        filter_item child;
        child.build(child_meta, compositions, properties, path);
        childs.push_back(std::move(child));
    });
    sort_childs(childs);
}

void filter_item::mergeFilterContainer(const meta_object& meta, const meta_filter& new_compositions,
                                       const meta_filter* previous_compositions, const meta_filter& new_properties,
                                       const meta_filter* previous_properties, std::vector<std::uint32_t> path) {
    const std::vector<meta_property*> properties = meta.properties();
    // Properties no longer selectable go.
    if (previous_properties) {
        for (meta_property* p : properties) {
            if (!p || !previous_properties->evaluate(*p) || new_properties.evaluate(*p)) continue;
            auto it = std::lower_bound(props.begin(), props.end(), p->id());
            if (it != props.end() && *it == p->id()) props.erase(it);
        }
    }
    // Newly selectable properties come in; a property that was selectable
    // before keeps the user's choice.
    for (meta_property* p : properties) {
        if (!p || !new_properties.evaluate(*p)) continue;
        if (previous_properties && previous_properties->evaluate(*p)) continue;
        if (!contains(props, p->id())) props.push_back(p->id());
    }
    std::sort(props.begin(), props.end());

    // Child types no longer selectable go.
    if (previous_compositions) {
        for_each_concrete_composition(meta, [&](const meta_composition& composition, const meta_object&) {
            if (!previous_compositions->evaluate(composition)) return;
            const meta_composition* current = meta.composition(composition.id());
            if (!current || !new_compositions.evaluate(*current)) remove_child(composition.id());
        });
    }
    // Child types still or newly selectable.
    for_each_concrete_composition(meta, [&](const meta_composition& composition, const meta_object& child_meta) {
        if (!new_compositions.evaluate(composition)) return;
        const std::uint32_t child_type = child_meta.id();
        const meta_composition* current = meta.composition(child_type);
        if (previous_compositions && current && previous_compositions->evaluate(*current)) {
            // Selectable before: merge the user's item; a missing item means
            // the user had removed that type, and so it stays.
            auto existing = std::lower_bound(childs.begin(), childs.end(), child_type,
                                             [](const filter_item& item, std::uint32_t t) { return item.type < t; });
            if (existing == childs.end() || existing->type != child_type) return;
            filter_item merged = *existing;
            std::vector<std::uint32_t> extended = path;
            extended.push_back(child_type);
            merged.mergeFilterContainer(child_meta, new_compositions, previous_compositions, new_properties,
                                        previous_properties, std::move(extended));
            remove_child(child_type);
            childs.push_back(std::move(merged));
            sort_childs(childs);
            return;
        }
        if (has_child(child_type)) return;
        filter_item built;
        built.build(child_meta, new_compositions, new_properties, path);
        childs.push_back(std::move(built));
        sort_childs(childs);
    });
}

}  // namespace opf
