// What a paste finishes once every record has had its turn: values and
// links that waited for objects pasted later, in passes until a pass
// changes nothing; then one more round marked as the last pass; objects
// whose must-exist references never resolved are deleted; the effective
// values are applied and the object order rules run.

#include "copy/copier_paste_run.h"
#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace opf {
namespace {

bool copier_resolve_is_deleted(const object& o) { return o.state() == state_deleted; }

}  // namespace

bool paste_run::resolve_deferred() {
    for (const bool last_pass : {false, true}) {
        bool changed = true;
        while (changed) {
            changed = false;
            if (!deferred_values_pass(last_pass, changed) || !deferred_inherits_pass(changed) ||
                !deferred_records_pass(last_pass, changed))
                return false;
        }
    }
    return remove_incomplete();
}

bool paste_run::deferred_values_pass(bool last_pass, bool& changed) {
    const target_lookup lookup = [this](std::uint32_t id) { return live_target(id); };
    bool pass_changed = true;
    while (pass_changed && !deferred_values_.empty()) {
        pass_changed = false;
        const std::vector<deferred_value> entries = std::move(deferred_values_);
        deferred_values_.clear();
        std::vector<deferred_value> kept;
        for (const deferred_value& entry : entries) {
            const std::pair<const object*, std::uint32_t> key{entry.o, entry.property_id};
            if (target_.find_object(entry.o->id()) == nullptr || copier_resolve_is_deleted(*entry.o)) {
                deferred_value_keys_.erase(key);
                continue;
            }
            made_value made = make_value(*entry.record, lookup);
            if (made.complete) {
                property_paste_rule* rule = copier_.property_paste_rule_of(entry.o->type());
                const int answer = rule != nullptr
                                       ? rule->do_it(entry.o, entry.property_id, made.value.get(), last_pass)
                                       : property_paste_answer::set;
                if (!alive()) return false;
                if (answer == property_paste_answer::set) {
                    if (!set_if_different(*entry.o, entry.property_id, *made.value)) return false;
                    deferred_value_keys_.erase(key);
                    pass_changed = true;
                    continue;
                }
            }
            kept.push_back(entry);
        }
        kept.insert(kept.end(), deferred_values_.begin(), deferred_values_.end());
        deferred_values_ = std::move(kept);
        changed = changed || pass_changed;
    }
    return true;
}

bool paste_run::deferred_inherits_pass(bool& changed) {
    bool pass_changed = true;
    while (pass_changed && !deferred_inherits_.empty()) {
        pass_changed = false;
        const auto entries = std::move(deferred_inherits_);
        deferred_inherits_.clear();
        std::vector<std::pair<object*, std::uint32_t>> kept;
        for (const auto& [o, source_id] : entries) {
            const auto mapped = ids_.find(source_id);
            object* parent = mapped != ids_.end() ? mapped->second : nullptr;
            if (o->state() == state_normal && parent != nullptr && target_.find_object(parent->id()) != nullptr) {
                if (copier_resolve_is_deleted(*parent)) {
                    deferred_inherit_keys_.erase({o, source_id});
                    continue;
                }
                if (parent != o && !o->inherits_from(parent, false)) {
                    if (!o->add_inherits_from(parent) || !alive()) return false;
                    deferred_inherit_keys_.erase({o, source_id});
                    pass_changed = true;
                    continue;
                }
            }
            kept.emplace_back(o, source_id);
        }
        kept.insert(kept.end(), deferred_inherits_.begin(), deferred_inherits_.end());
        deferred_inherits_ = std::move(kept);
        changed = changed || pass_changed;
    }
    return true;
}

bool paste_run::deferred_records_pass(bool last_pass, bool& changed) {
    bool pass_changed = true;
    while (pass_changed && !deferred_records_.empty()) {
        pass_changed = false;
        const auto entries = std::move(deferred_records_);
        deferred_records_.clear();
        std::vector<std::pair<const copy_record*, object*>> kept;
        for (const auto& [record, owner] : entries) {
            if (target_.find_object(owner->id()) == nullptr || copier_resolve_is_deleted(*owner) ||
                ids_.count(record->id) != 0) {
                deferred_record_keys_.erase({record, owner});
                continue;
            }
            const outcome pasted = paste_record(*record, owner, last_pass);
            if (pasted == outcome::failed) return false;
            if (pasted == outcome::done) {
                deferred_record_keys_.erase({record, owner});
                pass_changed = true;
                continue;
            }
            kept.emplace_back(record, owner);
        }
        // Records deferred while this pass ran wait for the next one.
        kept.insert(kept.end(), deferred_records_.begin(), deferred_records_.end());
        deferred_records_ = std::move(kept);
        changed = changed || pass_changed;
    }
    return true;
}

bool paste_run::remove_incomplete() {
    std::set<std::uint32_t> doomed;
    for (const deferred_value& entry : deferred_values_)
        if (property_flag(meta_type_of(entry.o), entry.property_id, meta_attr::property_must_exist))
            doomed.insert(entry.o->id());
    for (std::uint32_t id : doomed) {
        object* o = target_.find_object(id);
        if (o == nullptr) continue;  // went with an owner deleted before
        const auto source = reverse_ids_.find(o);
        report_.removed_incomplete.push_back(source != reverse_ids_.end() ? source->second : id);
        if (!framework::instance().delete_object(o) || !alive()) return false;
    }
    return true;
}

bool paste_run::apply_effective_values() {
    const target_lookup lookup = [this](std::uint32_t id) { return live_target(id); };
    for (const auto& [source_id, record] : copier_.buffer().records_by_id()) {
        if (record->effective.empty()) continue;
        const auto mapped = ids_.find(source_id);
        if (mapped == ids_.end() || copier_resolve_is_deleted(*mapped->second)) continue;
        for (const auto& [property_id, value] : record->effective) {
            made_value made = make_value(value, lookup);
            if (made.complete && !set_if_different(*mapped->second, property_id, *made.value)) return false;
        }
    }
    return true;
}

bool paste_run::apply_object_order_rules() {
    // The rules as they stand now: a rule that replaces rules while it runs
    // must not pull the list out from under this loop.
    std::vector<const copier_impl::order_rule_entry*> rules;
    for (const auto& entry : copier_.object_order_rules()) rules.push_back(&entry);
    for (const copier_impl::order_rule_entry* entry : rules) {
        for (const auto& [owner, child_type] : reorder_) {
            if (copier_resolve_is_deleted(*owner) || owner->type() != entry->owner_type ||
                child_type != entry->child_type)
                continue;
            positioned_children children;
            const std::size_t count = owner->num_children_of_type(child_type);
            for (std::size_t i = 0; i < count; ++i) {
                object* child = owner->child_at(child_type, static_cast<std::uint32_t>(i));
                const auto source = reverse_ids_.find(child);
                if (source == reverse_ids_.end()) continue;
                if (const copy_record* record = copier_.buffer().find(source->second))
                    children.emplace_back(child, record->position);
            }
            if (!entry->rule->do_it(owner, child_type, children) || !alive()) return false;
        }
    }
    return true;
}

void paste_run::collect_pasted(std::vector<object*>& out) const {
    for (const copy_record* record : copier_.buffer().top_records()) {
        if (!record->selected) continue;
        const auto mapped = ids_.find(record->id);
        if (mapped != ids_.end() && !copier_resolve_is_deleted(*mapped->second)) out.push_back(mapped->second);
    }
}

}  // namespace opf
