// The compare engine: the matching test, counterparts, the exclusion tests
// and what the nodes ask while they build the tree; the full compare.

#include <algorithm>

#include "engine/compare_detail.h"
#include "engine/compare_node_index.h"
#include "engine/compare_operation.h"
#include "engine/name_order.h"
#include "opf/compare_impl.h"
#include "opf/compare_nodes_impl.h"
#include "opf/filters.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object_names.h"
#include "opf/sorters.h"

namespace opf {
namespace {

template <class Meta>
bool flagged(const Meta& meta, std::initializer_list<std::uint32_t> attributes) {
    for (std::uint32_t id : attributes)
        if (compare_detail::is_true(meta.find_attribute(id))) return true;
    return false;
}

void append_unique(std::vector<object*>& out, object* o) {
    if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
}

object* partner_in(const std::map<object*, object*>& pairs, const object* o) {
    auto it = pairs.find(const_cast<object*>(o));
    return it != pairs.end() && compare_detail::is_live(it->second) ? it->second : nullptr;
}

// Sets the engine's compare flag for the length of a full compare, and
// drops what the engine cached for it at its end.
template <class ClearCaches>
class compare_depth_scope {
public:
    compare_depth_scope(int& depth, ClearCaches clear_caches) : depth_(depth), clear_caches_(clear_caches) { ++depth_; }
    ~compare_depth_scope() {
        if (--depth_ == 0) clear_caches_();
    }
    compare_depth_scope(const compare_depth_scope&) = delete;
    compare_depth_scope& operator=(const compare_depth_scope&) = delete;

private:
    int& depth_;
    ClearCaches clear_caches_;
};

}  // namespace

object* compare_impl::live_partner(const object* o, bool is_left) const {
    object* partner = index_->partners(is_left).find(o);
    return compare_detail::is_live(partner) ? partner : nullptr;
}

bool compare_impl::same_objects(object* left, object* right) {
    if (!left || !right) return false;
    if (const std::uint32_t* mapped = id_map_.value_of(left->id())) return *mapped == right->id();
    if (id_map_.has_value(right->id())) return false;
    if (node_map_.count({left, right})) return true;
    if (live_partner(left, true) || live_partner(right, false)) return false;
    if (known_pair(left, right)) return true;
    object_compare_rule* rule = object_rule(left->type());
    return rule && rule->do_it(left, right, *this);
}

bool compare_impl::known_pair(const object* left, const object* right) const {
    if (!known_pairs_ || !left || !right) return false;
    const auto [first, last] = known_pairs_->equal_range(left->id());
    return std::any_of(first, last, [right](const auto& entry) { return entry.second == right->id(); });
}

void compare_impl::known_partners(const object* left, std::vector<object*>& out) const {
    if (!known_pairs_ || !left || !right_model_) return;
    const auto [first, last] = known_pairs_->equal_range(left->id());
    for (auto it = first; it != last; ++it) {
        object* found = it->second != 0 ? right_model_->find_object(it->second) : nullptr;
        if (compare_detail::is_live(found)) append_unique(out, found);
    }
}

bool compare_impl::match_key(object* o, bool is_left, std::string& key) {
    if (!o) return false;
    // The steps of same_objects, in its order. An id map pairs exactly the
    // mapped ids: both sides' keys name the right id.
    if (is_left) {
        if (const std::uint32_t* mapped = id_map_.value_of(o->id())) {
            key = "i" + std::to_string(*mapped);
            return true;
        }
    } else if (id_map_.has_value(o->id())) {
        key = "i" + std::to_string(o->id());
        return true;
    }
    // A matched object corresponds to its partner alone: both keys name the
    // right one. A left object with a node map pair other than its partner
    // has no key (its pairs are looked up apart).
    object* partner = live_partner(o, is_left);
    if (is_left) {
        for (auto it = node_map_.lower_bound({o, nullptr}); it != node_map_.end() && it->first.first == o; ++it)
            if (it->first.second != partner || live_partner(partner, false) != o) return false;
    }
    if (partner) {
        key = "p" + std::to_string((is_left ? partner : o)->id());
        return true;
    }
    object_compare_rule* rule = object_rule(o->type());
    if (!rule || !rule->match_key(o, is_left, *this, key)) return false;
    key.insert(0, 1, 'k');
    return true;
}

bool compare_impl::same_objects_by_id_or_rule(object* left, object* right) {
    if (!left || !right) return false;
    if (const std::uint32_t* mapped = id_map_.value_of(left->id())) return *mapped == right->id();
    if (id_map_.has_value(right->id())) return false;
    if (known_pair(left, right)) return true;
    object_compare_rule* rule = object_rule(left->type());
    return rule && rule->do_it(left, right, *this);
}

object* compare_impl::counterpart(const object* o, bool is_left) const {
    if (!o) return nullptr;
    if (object* partner = live_partner(o, is_left)) return partner;
    if (object* partner = partner_in(is_left ? merge_.uncommitted_left_right : merge_.uncommitted_right_left, o))
        return partner;
    const std::uint32_t* mapped = is_left ? id_map_.value_of(o->id()) : id_map_.key_of(o->id());
    const model* other = is_left ? right_model_ : left_model_;
    if (!mapped || !other) return nullptr;
    object* found = other->find_object(*mapped);
    return compare_detail::is_live(found) ? found : nullptr;
}

bool compare_impl::object_excluded(const object* o) const {
    object_exclude_rule* rule = o ? rules_.object_exclude.lookup(o->type()) : nullptr;
    return rule && rule->do_it(o);
}

bool compare_impl::composition_excluded(const meta_composition& composition) const {
    if (flagged(composition, {meta_attr::internal, meta_attr::skip_in_compare, meta_attr::skip_in_compare_other}))
        return true;
    return meta_filter_ && !meta_filter_->evaluate(composition);
}

bool compare_impl::child_type_skipped(const meta_composition& composition) const {
    if (composition_excluded(composition)) return true;
    meta_object_exclude_rule* rule = rules_.meta_object_exclude.lookup(composition.id());
    return rule && rule->do_it(composition);
}

bool compare_impl::property_excluded(const meta_object& owner, const meta_property& property) const {
    property_exclude_rule* rule = rules_.property_exclude.lookup({owner.id(), property.id()});
    if (rule && rule->do_it(owner.id(), property.id())) return true;
    if (flagged(property, {meta_attr::internal, meta_attr::skip_in_compare, meta_attr::skip_in_compare_other,
                           meta_attr::deprecated}))
        return true;
    return meta_filter_ && !meta_filter_->evaluate(property);
}

void compare_impl::compared_properties(const meta_object& meta, std::vector<meta_property*>& out) {
    if (compare_depth_ > 0) {
        if (auto it = property_cache_.find(&meta); it != property_cache_.end()) {
            out = it->second;
            return;
        }
    }
    out = meta.properties();
    std::stable_sort(out.begin(), out.end(), meta_property_name_sorter(false));
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const meta_property* p) { return !p || property_excluded(meta, *p); }),
              out.end());
    if (compare_depth_ > 0) property_cache_[&meta] = out;
}

const std::vector<meta_property*>& compare_impl::properties_to_compare(const meta_object& meta,
                                                                       std::vector<meta_property*>& scratch) {
    if (compare_depth_ > 0) {
        if (auto it = property_cache_.find(&meta); it != property_cache_.end()) return it->second;
        compared_properties(meta, scratch);
        return property_cache_.find(&meta)->second;
    }
    compared_properties(meta, scratch);
    return scratch;
}

const std::vector<char>& compare_impl::right_has_properties(const meta_object& left_meta, const meta_object* right_meta,
                                                            const std::vector<meta_property*>& properties,
                                                            std::vector<char>& scratch) {
    auto fill = [&](std::vector<char>& flags) {
        flags.clear();
        flags.reserve(properties.size());
        for (const meta_property* property : properties)
            flags.push_back(right_meta && right_meta->has_property(property->id()) ? 1 : 0);
    };
    if (compare_depth_ == 0) {
        fill(scratch);
        return scratch;
    }
    auto [entry, made] = right_has_cache_.try_emplace({&left_meta, right_meta});
    if (made) fill(entry->second);
    return entry->second;
}

const sorter& compare_impl::child_sorter(std::uint32_t child_type, const sorter& fallback) const {
    object_sorter_rule* rule = rules_.object_sorter.lookup(child_type);
    const sorter* chosen = rule ? rule->do_it() : nullptr;
    return chosen ? *chosen : fallback;
}

void compare_impl::children_to_compare(object* owner, std::uint32_t child_type, std::vector<object*>& out) {
    out.clear();
    if (!owner) return;
    obj_sort_name_no_case fallback;
    const sorter& order = child_sorter(child_type, fallback);
    if (object_get_children_rule* rule = rules_.get_children.lookup({owner->type(), child_type})) {
        rule->do_it(owner, child_type, out, order);
    } else {
        owner->children(out, obj_filter_type(child_type, false));
        // The engine's own order is the common case and sorts the most
        // children (every table of a model under its root): each name is
        // read once instead of at every comparison.
        if (&order == &fallback)
            sort_by_name_no_case(out);
        else
            std::stable_sort(out.begin(), out.end(), object_sorter(order));
    }
    out.erase(std::remove_if(out.begin(), out.end(), [this](const object* o) { return !o || object_excluded(o); }),
              out.end());
}

std::vector<object*> compare_impl::children_named(object* owner, std::uint32_t type, const std::string& name) {
    auto [entry, made] = names_by_owner_.try_emplace({owner, type});
    if (made) {
        std::vector<object*> children;
        owner->children(children, obj_filter_type(type, false));
        std::string child_name;
        for (object* child : children)
            if (compare_detail::name_text(child, child_name)) entry->second[child_name].push_back(child);
    }
    auto found = entry->second.find(name);
    std::vector<object*> named = found == entry->second.end() ? std::vector<object*>{} : found->second;
    // Outside an operation nothing would drop the index.
    if (operation_depth_ == 0) names_by_owner_.clear();
    return named;
}

void compare_impl::node_map_partners(const object* o, bool is_left, std::vector<object*>& out) const {
    if (is_left) {
        auto* left = const_cast<object*>(o);
        for (auto it = node_map_.lower_bound({left, nullptr}); it != node_map_.end() && it->first.first == left; ++it)
            out.push_back(it->first.second);
    } else if (object* partner = index_->right_partners.find(o)) {
        out.push_back(partner);
    }
}

object* compare_impl::find_match(object* left_child) {
    if (object_find_match_rule* first = rules_.find_match.fallback.get())
        if (object* found = first->do_it(left_child, *this)) return found;
    if (object_find_match_rule* own = rules_.find_match.per_key.find(left_child->type()))
        return own->do_it(left_child, *this);
    return nullptr;
}

bool compare_impl::outside_types_filter(const object* o) const {
    if (!o || types_filter_.no_set()) return false;
    std::vector<std::uint32_t> path;
    for (const object* x = o; x && x->type() != meta_type::model; x = x->owner()) path.push_back(x->type());
    const meta_types_filter::filter_item* item = &types_filter_.top_item();
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        item = item->child(*it);
        if (!item) return true;
    }
    return false;
}

bool compare_impl::unmatched_references(object* o, bool is_left, std::vector<object*>& inherited_from,
                                        std::vector<object*>& referenced) {
    if (!o) return false;
    auto unmatched = [&](const object* x) { return x && !counterpart(x, is_left) && !outside_types_filter(x); };
    std::vector<object*> entries;
    o->inherits_from_list(entries);
    for (object* entry : entries)
        if (unmatched(entry)) append_unique(inherited_from, entry);
    for (object* target : o->referenced_objects())
        if (unmatched(target)) append_unique(referenced, target);
    return true;
}

bool compare_impl::has_differences(object* a, object* b) {
    if (!a || !b) return false;
    const bool a_is_left = a->model() == left_model_;
    object* left = a_is_left ? a : b;
    object* right = a_is_left ? b : a;
    if (b->state() == state_deleted) return false;
    const object_node* node = find_node(left, right);
    if (!node) return false;
    // The pair's own values count too: a changed value is a difference.
    for (const property_node_impl& p : static_cast<const object_node_impl*>(node)->own_property_nodes())
        if (!p.is_same()) return true;
    for (const object_node* child : static_cast<const object_node_impl*>(node)->fast_object_differences()) {
        if (child->has_both()) {
            if (!child->is_same() && has_differences(child->left(), child->right())) return true;
        } else if ((a_is_left ? child->right() : child->left()) != nullptr) {
            return true;
        }
    }
    return false;
}

void compare_impl::rebuild_id_map() {
    for (const auto& [pair, node] : node_map_) {
        (void)node;
        if (!id_map_.mapped_to_each_other(pair.first->id(), pair.second->id()))
            id_map_.insert(pair.first->id(), pair.second->id());
    }
}

void compare_impl::compare_trees() {
    if (!left_root_ || !right_root_ || !root_) return;
    operation_scope operation(*this);
    // Name reads use the names just taken, held for this run only; the
    // switch is put back on every way out, also when a rule throws.
    cached_names names;
    names.refresh(left_model_ ? left_model_->as_object() : left_root_);
    if (right_model_ != left_model_) names.refresh(right_model_ ? right_model_->as_object() : right_root_);
    const name_cache_scope cached(names);
    compare_depth_scope comparing(compare_depth_, [this] {
        property_cache_.clear();
        right_has_cache_.clear();
    });
    if (!root_->has_both()) return;
    // The old tree goes before the new one is built.
    root_->clear();
    if (operation_depth_ == 1) flush_retired();
    root_->compute();
}

}  // namespace opf
