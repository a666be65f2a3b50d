// Object nodes: the edits the engine asks for when an object is added on one
// side, when the user matches or unmatches two children, and when matches
// change underneath other pairs.

#include <algorithm>
#include <typeinfo>

#include "engine/compare_detail.h"
#include "engine/compare_operation.h"
#include "opf/compare_impl.h"
#include "opf/compare_nodes_impl.h"
#include "opf/filters.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/sorters.h"

namespace opf {
namespace {

// The candidates that can be the same as the object under the engine's own
// by-name rule, in child order: the object its id is mapped to, else the
// partner the node map gives it and the children of the object's name. Any
// other child fails the matching test.
std::vector<object*> by_name_candidates(compare_impl& engine, object* o, bool o_is_left, object* other_owner) {
    std::vector<object*> candidates;
    auto belongs = [&](const object* x) { return x && x->owner() == other_owner && x->type() == o->type(); };
    const compare_id_map& ids = engine.id_map();
    if (const std::uint32_t* mapped = o_is_left ? ids.value_of(o->id()) : ids.key_of(o->id())) {
        const model* other_model = other_owner->model();
        object* x = other_model ? other_model->find_object(*mapped) : nullptr;
        if (belongs(x)) candidates.push_back(x);
        return candidates;
    }
    std::string name;
    if (compare_detail::name_text(o, name)) candidates = engine.children_named(other_owner, o->type(), name);
    std::vector<object*> partners;
    engine.node_map_partners(o, o_is_left, partners);
    bool extra = false;
    for (object* x : partners)
        if (belongs(x) && std::find(candidates.begin(), candidates.end(), x) == candidates.end()) {
            candidates.push_back(x);
            extra = true;
        }
    if (extra)
        std::sort(candidates.begin(), candidates.end(), [other_owner](const object* a, const object* b) {
            return other_owner->child_position(a) < other_owner->child_position(b);
        });
    return candidates;
}

// The first of the other side's children of the object's type, in sorter
// order (ties: child order), that the engine holds to be the same as the
// object. Each candidate is looked at once, in child order: the first in
// sorter order is the least of the accepted ones, which spares sorting the
// children for every object added. With the by-name rule in force only the
// few candidates that can pass are looked at; any other rule has to be asked
// about every child of the type.
object* first_partner(compare_impl& engine, object* o, bool o_is_left, object* other_owner) {
    if (!other_owner) return nullptr;
    const object_compare_rule* rule = engine.object_rule(o->type());
    std::vector<object*> candidates;
    // Pairs the caller knows may join children of any names.
    if (rule && typeid(*rule) == typeid(object_compare_by_name) && !engine.known_pairs_map())
        candidates = by_name_candidates(engine, o, o_is_left, other_owner);
    else
        other_owner->children(candidates, obj_filter_type(o->type(), false));
    obj_sort_name_no_case fallback;
    const sorter& order = engine.child_sorter(o->type(), fallback);
    object* best = nullptr;
    for (object* candidate : candidates) {
        if (best && !order.do_it(candidate, best)) continue;
        const bool same = o_is_left ? engine.same_objects(o, candidate) : engine.same_objects(candidate, o);
        if (same) best = candidate;
    }
    return best;
}

}  // namespace

object_node_impl* object_node_impl::insert_child_for(object* o, bool left_side) {
    compare_impl::operation_scope operation(*engine_);
    if (!o || engine_->object_excluded(o)) return nullptr;
    const meta_object* owner_meta = compare_detail::meta_of(o->owner());
    const meta_composition* composition = owner_meta ? owner_meta->composition(o->type()) : nullptr;
    // A child type the compare skips gets no nodes later either.
    if (!composition || engine_->child_type_skipped(*composition)) return nullptr;

    object_node_impl* node = nullptr;
    if (object* partner = first_partner(*engine_, o, left_side, left_side ? right_ : left_)) {
        engine_->remove_node_of(o, left_side);
        engine_->remove_node_of(partner, !left_side);
        node = left_side ? new_child(o, partner, true) : new_child(partner, o, true);
    } else {
        if (find_child(o, left_side)) return nullptr;
        engine_->remove_node_of(o, left_side);
        node = left_side ? new_child(o, nullptr, true) : new_child(nullptr, o, true);
    }
    insert_child(node);
    return node;
}

object_node_impl* object_node_impl::seek_partner(object_node_impl* child) {
    compare_impl::operation_scope operation(*engine_);
    if (!child || child->has_both() || !has_both()) return child;
    const bool left_side = child->left_ != nullptr;
    object* o = left_side ? child->left_ : child->right_;
    if (!o) return child;
    object* partner = first_partner(*engine_, o, left_side, left_side ? right_ : left_);
    if (!partner) return child;
    engine_->remove_node_of(o, left_side);
    engine_->remove_node_of(partner, !left_side);
    object_node_impl* pair = left_side ? new_child(o, partner, true) : new_child(partner, o, true);
    insert_child(pair);
    engine_->record_created(pair->id_);
    return pair;
}

object_node_impl* object_node_impl::match_children(object* left, object* right) {
    compare_impl::operation_scope operation(*engine_);
    if (object_node* existing = engine_->find_node(left, right)) return static_cast<object_node_impl*>(existing);
    if (!left || !right) return nullptr;
    invalidate_upwards();
    // Takes out the node holding the object on its side and answers the
    // partner it had there, whose dependents are re-matched.
    auto take_out = [this](object* o, bool left_side) -> object* {
        object_node_impl* held = find_child(o, left_side);
        if (!held) return nullptr;
        remove_child(held);
        object* partner = left_side ? held->right_ : held->left_;
        engine_->record_deleted(held->id_);
        engine_->retire(held);
        if (partner) engine_->rematch_dependents(partner, !left_side);
        return partner;
    };
    object* old_right = take_out(left, true);
    object* old_left = take_out(right, false);
    object_node_impl* pair = new_child(left, right, true);
    engine_->record_created(pair->id_);
    engine_->rematch_dependents(left, true);
    engine_->rematch_dependents(right, false);
    std::size_t position = insert_child(pair);
    if (old_left) {
        object_node_impl* alone = new_child(old_left, nullptr, true);
        insert_child_at(alone, ++position);
        engine_->record_created(alone->id_);
    }
    if (old_right) {
        object_node_impl* alone = new_child(nullptr, old_right, true);
        insert_child_at(alone, ++position);
        engine_->record_created(alone->id_);
    }
    // The pair's children are matched now: what refers to them may compare
    // differently.
    pair->rematch_children();
    return pair;
}

void object_node_impl::unmatch_children(object* left, object* right) {
    compare_impl::operation_scope operation(*engine_);
    if (!engine_->find_node(left, right)) return;
    invalidate_upwards();
    if (object_node_impl* held = find_child(left, true)) {
        remove_child(held);
        std::set<object_side> sides;
        held->collect_sides(left, true, sides);
        held->collect_sides(right, false, sides);
        engine_->record_deleted(held->id_);
        engine_->retire(held);
        for (const object_side& side : sides) engine_->rematch_dependents(side.first, side.second);
    }
    std::size_t position = 0;
    bool left_added = false;
    if (!find_child(left, true)) {
        object_node_impl* alone = new_child(left, nullptr, true);
        engine_->record_created(alone->id_);
        position = insert_child(alone);
        left_added = true;
    }
    if (!find_child(right, false)) {
        object_node_impl* alone = new_child(nullptr, right, true);
        engine_->record_created(alone->id_);
        if (left_added)
            insert_child_at(alone, position + 1);
        else
            insert_child(alone);
    }
}

void object_node_impl::rematch_children() {
    compare_impl::operation_scope operation(*engine_);
    const std::vector<object_node*> snapshot = children_;
    auto still_mine = [this](const object_node_impl* child) { return child->parent_ == this && child->in_tree_; };
    for (object_node* entry : snapshot) {
        auto* child = static_cast<object_node_impl*>(entry);
        if (!still_mine(child) || !child->has_both()) continue;
        engine_->rematch_dependents(child->left_, true);
        if (child->right_) engine_->rematch_dependents(child->right_, false);
        if (still_mine(child)) child->rematch_children();
    }
}

void object_node_impl::collect_sides(object* o, bool left_side, std::set<object_side>& out) {
    // Each object is collected once: the walk of a pair visits every child
    // from both sides.
    if (!o || !out.insert({o, left_side}).second) return;
    const meta_object* meta = compare_detail::meta_of(o);
    if (!meta) return;
    std::vector<object*> children;
    for (const meta_composition* composition : meta->compositions()) {
        if (!composition || engine_->composition_excluded(*composition)) continue;
        children.clear();
        o->children(children, obj_filter_type(composition->id(), false));
        for (object* child : children) {
            if (engine_->object_excluded(child)) continue;
            object_node_impl* node = find_child(child, left_side);
            if (!node) continue;
            node->collect_sides(node->left_, true, out);
            node->collect_sides(node->right_, false, out);
        }
    }
}

}  // namespace opf
