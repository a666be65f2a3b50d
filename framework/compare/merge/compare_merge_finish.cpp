// The end of a merge's post-processing: what stayed unresolved is reported,
// objects missing a reference they must have are deleted; then the
// effective values are applied, the child order rules and the post process
// rule run.

#include <map>
#include <unordered_map>

#include "merge/compare_merge_run.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/model.h"
#include "opf/object.h"

namespace opf {
namespace {

// Positions of children among their owner's children of their type, counted
// once per owner and type: asking each child's position in turn would walk
// the owner's list once per child.
class position_cache {
public:
    std::int32_t position_of(object* child) {
        object* owner = child->owner();
        if (!owner) return -1;
        auto [entry, made] = positions_.try_emplace({owner, child->type()});
        if (made) {
            const std::size_t count = owner->num_children_of_type(child->type());
            for (std::size_t i = 0; i < count; ++i)
                entry->second.emplace(owner->child_at(child->type(), static_cast<std::uint32_t>(i)),
                                      static_cast<std::int32_t>(i));
        }
        const auto found = entry->second.find(child);
        return found == entry->second.end() ? -1 : found->second;
    }

private:
    std::map<std::pair<const object*, std::uint32_t>, std::unordered_map<const object*, std::int32_t>> positions_;
};

}  // namespace

void merge_run::report_leftovers(bool source_is_left) {
    for (const pending_reference& entry : state_.pending_references)
        if (!is_deleted(entry.target))
            state_.report.unresolved_values.push_back(
                {entry.target->id(), entry.property_id, entry.source ? entry.source->id() : 0});
    for (const auto& [target, entry] : state_.pending_inherits_from) {
        // An entry whose counterpart the target inherits from by now is no
        // loss.
        object* counterpart = engine_.counterpart(entry, source_is_left);
        if (!is_deleted(target) && (!counterpart || counterpart == target))
            state_.report.unresolved_inherits_from.emplace_back(target->id(), entry->id());
    }
    for (const auto& [o, owner] : state_.pending_copies)
        if (!is_deleted(owner) && !engine_.counterpart(o, source_is_left))
            state_.report.copies_not_made.emplace_back(o->id(), owner->id());
}

bool merge_run::delete_what_must_exist(bool source_is_left) {
    std::vector<std::uint32_t> doomed;
    for (pending_reference& entry : state_.pending_references) {
        if (!is_deleted(entry.target) &&
            merge_property_flag(entry.target, entry.property_id, meta_attr::property_must_exist))
            doomed.push_back(entry.target->id());
        if (entry.owned) delete entry.value;
    }
    state_.pending_references.clear();
    state_.pending_reference_keys.clear();
    model* receiving = source_is_left ? engine_.right_model() : engine_.left_model();
    if (!receiving) return doomed.empty();
    for (const std::uint32_t id : doomed) {
        // Gone already with an owner deleted before, or listed twice.
        object* o = receiving->find_object(id);
        if (!o || is_deleted(o)) continue;
        state_.report.removed_incomplete.push_back(id);
        if (!framework::instance().delete_object(o) || !alive()) return false;
    }
    return true;
}

bool merge_run::post_process(bool source_is_left) {
    if (!post_processing(source_is_left) || !apply_effective_values(source_is_left) ||
        !apply_child_order_rules(source_is_left))
        return false;
    post_process_rule* rule = rules_.post_process.get();
    return !rule || (rule->do_it(receiving_) && alive());
}

bool merge_run::apply_effective_values(bool source_is_left) {
    // By index: setting a value runs hooks, and the list is the engine's.
    const std::uint32_t generation = state_.generation;
    for (std::size_t i = 0; i < state_.effective_values.size(); ++i) {
        if (state_.generation != generation) return false;
        const effective_value entry = state_.effective_values[i];
        if (is_deleted(entry.o) || !entry.value) continue;
        translation translated;
        const abstract_property* value = entry.value;
        if (value->may_reference_objects()) {
            translated = translate(*value, source_is_left, false);
            if (!translated.complete) continue;
            value = translated.value.get();
        }
        const value_ref current = read_value(entry.o, entry.property_id);
        if (same_merge_value(current.get(), value)) continue;
        if (!entry.o->set_property(entry.property_id, *value) || !alive()) return false;
    }
    return true;
}

bool merge_run::apply_child_order_rules(bool source_is_left) {
    // The rules and owners as they stand now: a rule may register rules or
    // start another merge step.
    std::vector<std::pair<owner_child_key, child_order_rule*>> rules;
    for (const auto& [key, rule] : rules_.child_order.entries()) rules.emplace_back(key, rule.get());
    const std::vector<std::pair<object*, std::uint32_t>> owners(state_.reorder.begin(), state_.reorder.end());
    position_cache positions;
    for (const auto& [key, rule] : rules) {
        for (const auto& [owner, child_type] : owners) {
            if (is_deleted(owner) || owner->type() != key.first || child_type != key.second) continue;
            std::vector<std::pair<object*, std::int32_t>> placed;
            const std::size_t count = owner->num_children_of_type(child_type);
            for (std::size_t i = 0; i < count; ++i) {
                object* child = owner->child_at(child_type, static_cast<std::uint32_t>(i));
                // The counterpart lies on the source side.
                if (object* counterpart = child ? engine_.counterpart(child, !source_is_left) : nullptr)
                    placed.emplace_back(child, positions.position_of(counterpart));
            }
            if (!rule->do_it(owner, child_type, placed) || !alive()) return false;
        }
    }
    return true;
}

}  // namespace opf
