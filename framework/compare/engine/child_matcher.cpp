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
    rights_.next_free.resize(rights_.list.size() + 1);
    for (std::size_t i = 0; i < rights_.next_free.size(); ++i) rights_.next_free[i] = i;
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
            std::string key;
            std::size_t position = none;
            if (by_name)
                position = std::min(first_same_by_name(left), first_known_partner(left));
            else if (engine_.match_key(left, true, key))
                position = std::min(first_same_by_key(left, key), first_known_partner(left));
            else
                position = first_same_by_scan(left);
            if (position != none) found = rights_.list[position];
        }
        if (found) {
            const std::size_t position = free_position(found);
            if (position != none) take(position);
        }
        owner_.append_matched(left, found);
    }
    for (std::size_t i = 0; i < rights_.list.size(); ++i)
        if (!rights_.taken[i]) owner_.append_matched(nullptr, rights_.list[i]);
}

std::size_t child_matcher::first_same_by_scan(object* left) {
    // A custom object compare rule leaves no index to narrow the candidates,
    // so each free right child is asked in order. Taken ones are skipped in
    // runs: children that come in the same order on both sides are found at
    // once, and only a left child without a partner asks every free one.
    const std::size_t end = rights_.list.size();
    for (std::size_t i = next_free_from(0); i < end; i = next_free_from(i + 1))
        if (engine_.same_objects(left, rights_.list[i])) return i;
    return none;
}

std::size_t child_matcher::first_known_partner(object* left) {
    // The caller's known pairs make two objects the same whatever their
    // names or keys, so the indexes do not find them.
    std::size_t best = none;
    if (!engine_.known_pairs_map()) return best;
    std::vector<object*> partners;
    engine_.known_partners(left, partners);
    for (const object* right : partners) {
        const std::size_t position = free_position(right);
        if (position != none && position < best && engine_.same_objects(left, rights_.list[position])) best = position;
    }
    return best;
}

std::size_t child_matcher::next_free_from(std::size_t from) {
    std::vector<std::size_t>& next = rights_.next_free;
    std::size_t root = from;
    while (next[root] != root) root = next[root];
    while (next[from] != root) from = std::exchange(next[from], root);
    return root;
}

void child_matcher::take(std::size_t position) {
    rights_.taken[position] = 1;
    rights_.next_free[position] = position + 1;
}

void child_matcher::index_keys() {
    rights_.keys_indexed = true;
    std::string key;
    for (std::size_t i = 0; i < rights_.list.size(); ++i) {
        if (rights_.taken[i]) continue;
        if (engine_.match_key(rights_.list[i], false, key))
            rights_.by_key.emplace_back(key, i);
        else
            rights_.unkeyed.push_back(i);
    }
    std::sort(rights_.by_key.begin(), rights_.by_key.end());
}

std::size_t child_matcher::first_same_by_key(object* left, const std::string& key) {
    if (!rights_.keys_indexed) index_keys();
    const auto& by_key = rights_.by_key;
    auto keyed = std::lower_bound(by_key.begin(), by_key.end(), key,
                                  [](const auto& entry, const std::string& k) { return entry.first < k; });
    // Unkeyed children taken at the front are passed for good.
    const std::vector<std::size_t>& unkeyed = rights_.unkeyed;
    std::size_t& front = rights_.unkeyed_cursor;
    while (front < unkeyed.size() && rights_.taken[unkeyed[front]]) ++front;
    std::size_t u = front;
    // Both candidate lists in increasing position, merged: the first that
    // holds is the one a scan in order would find.
    while (true) {
        const bool has_keyed = keyed != by_key.end() && keyed->first == key;
        const bool has_unkeyed = u < unkeyed.size();
        if (!has_keyed && !has_unkeyed) return none;
        std::size_t position;
        if (has_keyed && (!has_unkeyed || keyed->second < unkeyed[u]))
            position = (keyed++)->second;
        else
            position = unkeyed[u++];
        if (!rights_.taken[position] && engine_.same_objects(left, rights_.list[position])) return position;
    }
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
