// Pasting the buffer: the top records in type order under the first owner
// that may hold them, each record with its values, inherits-from links and
// children; what cannot be set yet waits for the passes of
// copier_resolve.cpp.

#include <algorithm>

#include "copy/copier_paste_run.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/value_read.h"

namespace opf {
namespace {

constexpr const char* paste_transaction_name = "Paste Objects";

bool is_deleted(const object& o) { return o.state() == state_deleted; }

}  // namespace

bool copier_impl::paste(model* target, const std::vector<object*>& owners, std::vector<object*>* pasted,
                        paste_report* report) {
    // One paste at a time: a rule that pastes again would pull the id maps
    // out from under the paste that called it.
    if (target == nullptr || running_ != nullptr) return false;
    paste_run run(*this, *target);
    struct running_mark {
        paste_run*& slot;
        ~running_mark() { slot = nullptr; }
    } mark{running_};
    running_ = &run;
    return run.run(owners, pasted, report);
}

paste_run::paste_run(copier_impl& owner, model& target) : copier_(owner), target_(target) {
    deferred_values_.reserve(100);
}

// An unfinished transaction (an exception on the way) is rolled back by the
// transaction handle.
paste_run::~paste_run() = default;

guid paste_run::target_model_id() const { return target_.model_id(); }

bool paste_run::run(const std::vector<object*>& owners, std::vector<object*>* pasted, paste_report* report) {
    transaction_.open(&target_, paste_transaction_name);
    bool ok = alive() && paste_top_records(owners) && resolve_deferred() && apply_effective_values() &&
              apply_object_order_rules();
    for (const auto& [record, owner] : deferred_records_) report_.records_left_deferred.push_back(record->id);
    if (end_transaction_rule* rule = copier_.end_rule())
        if (!rule->do_it(&target_)) ok = false;
    if (ok) ok = alive() && transaction_.commit();
    if (!ok) transaction_.rollback();
    // After a failure the objects of the paste are gone: none is handed out.
    if (ok && pasted != nullptr) copier_.pasted_objects(*pasted);
    if (report != nullptr) *report = std::move(report_);
    return ok;
}

bool paste_run::paste_top_records(const std::vector<object*>& owners) {
    const std::vector<std::uint32_t>& order = copier_.buffer().type_order;
    std::map<std::uint32_t, std::size_t> rank;
    for (std::size_t i = 0; i < order.size(); ++i) rank.emplace(order[i], i);
    const auto rank_of = [&](const copy_record* r) {
        const auto found = rank.find(r->type);
        return found == rank.end() ? order.size() : found->second;
    };
    std::vector<copy_record*> records = copier_.buffer().top_records();
    std::stable_sort(records.begin(), records.end(),
                     [&](const copy_record* a, const copy_record* b) { return rank_of(a) < rank_of(b); });

    for (const copy_record* record : records) {
        const auto accepts = [&](const object* owner) {
            if (owner == nullptr || is_deleted(*owner)) return false;
            const meta_object* meta = target_.meta_model().meta_object(owner->type());
            return meta != nullptr && meta->has_composition(record->type);
        };
        const auto owner = std::find_if(owners.begin(), owners.end(), accepts);
        if (owner == owners.end()) {
            report_.records_without_owner.push_back(record->id);
            continue;
        }
        if (paste_record(*record, *owner, false) == outcome::failed) return false;
    }
    return true;
}

paste_run::rule_step paste_run::ask_paste_rule(paste_rule& rule, const copy_record& record, object* owner,
                                               bool last_pass, made_values& made, object*& pasted) {
    const target_lookup lookup = [this](std::uint32_t id) { return live_target(id); };
    made.asked = true;
    for (const auto& [property_id, value] : record.values) {
        made_value m = make_value(value, lookup);
        made.complete[property_id] = m.complete;
        made.values.emplace(property_id, std::move(m.value));
    }
    std::vector<object*> parents;
    parents.reserve(record.inherits_from.size());
    for (std::uint32_t id : record.inherits_from) parents.push_back(live_target(id));

    const int answer = rule.do_it(owner, record.type, made.values, parents, last_pass, record.id);
    if (!alive()) return rule_step::failed;
    switch (answer) {
    case paste_answer::delete_result:
        if (object* doomed = rule.result_object()) {
            const bool deleted = framework::instance().delete_object(doomed);
            if (!alive()) return rule_step::failed;
            if (!deleted) return rule_step::finished;  // the record is skipped
        }
        return rule_step::paste;
    case paste_answer::use_result:
        pasted = rule.result_object();
        // A rule that names no object to use cannot be followed.
        return pasted != nullptr ? rule_step::paste : rule_step::failed;
    case paste_answer::defer:
        if (deferred_record_keys_.emplace(&record, owner).second) deferred_records_.emplace_back(&record, owner);
        return rule_step::deferred;
    case paste_answer::mapped_result:
        if (object* stand_in = rule.result_object()) {
            map_ids(record.id, stand_in);
            map_sub_tree(stand_in);
        }
        return rule_step::finished;
    case paste_answer::fail: return rule_step::failed;
    default: return rule_step::paste;
    }
}

paste_run::outcome paste_run::paste_record(const copy_record& record, object* owner, bool last_pass) {
    made_values made;
    object* o = nullptr;
    if (paste_rule* rule = copier_.paste_rule_of(record.type)) {
        switch (ask_paste_rule(*rule, record, owner, last_pass, made, o)) {
        case rule_step::failed: return outcome::failed;
        case rule_step::finished: return outcome::done;
        case rule_step::deferred: return outcome::deferred;
        case rule_step::paste: break;
        }
    }
    if (o == nullptr) {
        o = framework::instance().create_object(record.type, owner);
        if (o == nullptr || !alive()) return outcome::failed;
        if (record.values.count(property_id::name) == 0) {
            if (!o->delete_property(property_id::name) || !alive()) return outcome::failed;
        }
    }
    if (is_deleted(*o)) return outcome::done;
    map_ids(record.id, o);

    if (owner != nullptr && copier_.has_object_order_rule(owner->type(), o->type()) &&
        reorder_keys_.emplace(owner, o->type()).second)
        reorder_.emplace_back(owner, o->type());

    for (std::uint32_t property_id : record.not_inheritable) {
        const bool marked = o->set_not_inheritable(property_id, true);
        if (!alive()) return outcome::failed;
        if (!marked || is_deleted(*o)) return outcome::done;
    }

    for (std::uint32_t source_id : record.inherits_from) {
        const auto mapped = ids_.find(source_id);
        if (mapped == ids_.end()) {
            if (deferred_inherit_keys_.emplace(o, source_id).second) deferred_inherits_.emplace_back(o, source_id);
            continue;
        }
        object* parent = mapped->second;
        if (is_deleted(*parent) || parent == o || o->inherits_from(parent, false)) continue;
        const bool added = o->add_inherits_from(parent);
        if (!alive()) return outcome::failed;
        if (!added || is_deleted(*o)) return outcome::done;
    }

    bool ended = false;
    if (!paste_local_values(record, *o, last_pass, made, ended)) return outcome::failed;
    if (ended) return outcome::done;

    for (const auto& child : record.children) {
        if (paste_record(*child, o, last_pass) == outcome::failed) return outcome::failed;
        if (is_deleted(*o)) break;
    }
    return outcome::done;
}

bool paste_run::paste_local_values(const copy_record& record, object& o, bool last_pass, const made_values& made,
                                   bool& ended) {
    const target_lookup lookup = [this](std::uint32_t id) { return live_target(id); };
    for (const auto& [property_id, value_rec] : record.values) {
        property_paste_rule* rule = copier_.property_paste_rule_of(o.type());
        made_value fresh;
        const abstract_property* value = nullptr;
        if (value_rec.code == datatype::object_reference || value_rec.code == datatype::vector) {
            if (made.asked) {
                const auto found = made.values.find(property_id);
                if (found != made.values.end() && made.complete.at(property_id)) value = found->second.get();
            } else {
                fresh = make_value(value_rec, lookup);
                if (fresh.complete) value = fresh.value.get();
            }
        } else {
            value = value_rec.value.get();
        }
        const int answer =
            rule != nullptr ? rule->do_it(&o, property_id, value, last_pass) : property_paste_answer::set;
        if (!alive()) return false;
        if (answer == property_paste_answer::handled) continue;
        if (value == nullptr || answer != property_paste_answer::set) {
            defer_value(&o, property_id, &value_rec);
            continue;
        }
        if (!set_if_different(o, property_id, *value)) return false;
        if (is_deleted(o)) {
            ended = true;
            return true;
        }
    }
    return true;
}

bool paste_run::set_if_different(object& o, std::uint32_t property_id, const abstract_property& value) {
    const value_ref current = o.read_property(property_id);
    if (same_value(current.get(), &value)) return true;
    return o.set_property(property_id, value) && alive();
}

void paste_run::map_ids(std::uint32_t source_id, object* o) {
    ids_[source_id] = o;
    reverse_ids_[o] = source_id;
}

// The stand-in's descendants keep their own ids.
void paste_run::map_sub_tree(object* root) {
    std::vector<object*> pending = root->children();
    while (!pending.empty()) {
        object* o = pending.back();
        pending.pop_back();
        map_ids(o->id(), o);
        for (object* child : o->children()) pending.push_back(child);
    }
}

object* paste_run::live_target(std::uint32_t source_id) const {
    const auto found = ids_.find(source_id);
    if (found == ids_.end()) return nullptr;
    object* o = found->second;
    return target_.find_object(o->id()) != nullptr && !is_deleted(*o) ? o : nullptr;
}

void paste_run::defer_value(object* o, std::uint32_t property_id, const value_record* record) {
    if (deferred_value_keys_.emplace(o, property_id).second) deferred_values_.push_back({o, property_id, record});
}

}  // namespace opf
