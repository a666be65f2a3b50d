#include "engine/child_matcher.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "engine/compare_detail.h"
#include "opf/compare_impl.h"
#include "opf/compare_nodes_impl.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"

namespace opf {
namespace {

// Object first, then position; std::less orders any two pointers.
bool object_then_position(const std::pair<const object*, std::size_t>& a,
                          const std::pair<const object*, std::size_t>& b) {
    if (a.first != b.first) return std::less<const object*>()(a.first, b.first);
    return a.second < b.second;
}

}  // namespace

child_matcher::child_matcher(object_node_impl& owner) : engine_(owner.engine()), owner_(owner) {}

void child_matcher::load(std::vector<object*> rights) {
    rights_.list = std::move(rights);
    rights_.taken.assign(rights_.list.size(), 0);
    rights_.positions.reserve(rights_.list.size());
    for (std::size_t i = 0; i < rights_.list.size(); ++i) rights_.positions.emplace_back(rights_.list[i], i);
    std::sort(rights_.positions.begin(), rights_.positions.end(), object_then_position);
}

std::size_t child_matcher::free_position(const object* o) const {
    const auto& positions = rights_.positions;
    for (auto it = std::lower_bound(positions.begin(), positions.end(), std::make_pair(o, std::size_t{0}),
                                    object_then_position);
         it != positions.end() && it->first == o; ++it)
        if (!rights_.taken[it->second]) return it->second;
    return none;
}

void child_matcher::match(const meta_composition& composition) {
    if (engine_.child_type_skipped(composition)) return;
    const std::uint32_t child_type = composition.id();
    std::vector<object*> lefts;
    std::vector<object*> rights;
    engine_.children_to_compare(owner_.left(), child_type, lefts);
    engine_.children_to_compare(owner_.right(), child_type, rights);
    load(std::move(rights));

    for (object* left : lefts) {
        object* found = engine_.find_match(left);
        if (!found) {
            // With the engine's own by-name rule in force, only the mapped
            // id, the node map's pairs and the right children of the same
            // name can be the same as the left child: those are found through
            // indexes. Any other rule may accept any pair, so its candidates
            // are tried one by one in order.
            const object_compare_rule* rule = engine_.object_rule(left->type());
            const bool by_name = rule && typeid(*rule) == typeid(object_compare_by_name);
            const std::size_t position = by_name ? first_same_by_name(left) : first_same_by_scan(left);
            if (position != none) found = rights_.list[position];
        }
        if (found) {
            const std::size_t position = free_position(found);
            if (position != none) rights_.taken[position] = 1;
        }
        owner_.append_matched(left, found);
    }
    for (std::size_t i = 0; i < rights_.list.size(); ++i)
        if (!rights_.taken[i]) owner_.append_matched(nullptr, rights_.list[i]);
}

std::size_t child_matcher::first_same_by_scan(object* left) {
    // Quadratic in the number of children of one type under one owner: a
    // custom object compare rule leaves no index to narrow the candidates.
    for (std::size_t i = 0; i < rights_.list.size(); ++i)
        if (!rights_.taken[i] && engine_.same_objects(left, rights_.list[i])) return i;
    return none;
}

void child_matcher::index_names() {
    rights_.names_indexed = true;
    std::string name;
    for (std::size_t i = 0; i < rights_.list.size(); ++i)
        if (compare_detail::name_text(rights_.list[i], name)) rights_.by_name.emplace_back(name, i);
    std::sort(rights_.by_name.begin(), rights_.by_name.end());
    rights_.cursor.assign(rights_.by_name.size(), 0);
}

std::size_t child_matcher::first_same_by_name(object* left) {
    std::size_t best = none;
    auto consider = [&](const object* right) {
        const std::size_t position = free_position(right);
        if (position != none && position < best && engine_.same_objects(left, rights_.list[position])) best = position;
    };
    // An id mapped by the id map: that right object or nothing.
    if (const std::uint32_t* mapped = engine_.id_map().value_of(left->id())) {
        if (model* m = owner_.right()->model()) consider(m->find_object(*mapped));
        return best;
    }
    const compare_node_map& pairs = engine_.node_map();
    for (auto it = pairs.lower_bound({left, nullptr}); it != pairs.end() && it->first.first == left; ++it)
        consider(it->first.second);

    std::string name;
    if (!compare_detail::name_text(left, name)) return best;
    if (!rights_.names_indexed) index_names();
    const auto& by_name = rights_.by_name;
    const auto first = std::lower_bound(by_name.begin(), by_name.end(), name,
                                        [](const auto& entry, const std::string& n) { return entry.first < n; });
    if (first == by_name.end() || first->first != name) return best;
    // The name's positions follow in increasing order; those before the
    // cursor are taken for good.
    std::size_t& cursor = rights_.cursor[static_cast<std::size_t>(first - by_name.begin())];
    auto it = first + static_cast<std::ptrdiff_t>(cursor);
    for (; it != by_name.end() && it->first == name && rights_.taken[it->second]; ++it) ++cursor;
    for (; it != by_name.end() && it->first == name && it->second < best; ++it) {
        const std::size_t position = it->second;
        if (!rights_.taken[position] && engine_.same_objects(left, rights_.list[position])) return position;
    }
    return best;
}

}  // namespace opf
