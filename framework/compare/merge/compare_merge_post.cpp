// The post-processing loop of a merge: pending references, inherits-from
// entries and copies are retried while any of them makes progress; then once
// more as the second pass, where lists of references that allow it are set
// without their unresolved elements. Each retry walks the pending lists once:
// the loop ends as soon as a walk resolves nothing, so it costs as many walks
// as the longest chain of values waiting for one another.

#include <algorithm>

#include "merge/compare_merge_run.h"
#include "opf/meta_attribute.h"
#include "opf/object.h"

namespace opf {
namespace {

// Entries of a pending list marked done during a walk are taken out when it
// ends, on every way out: what was added meanwhile stays, after the rest. A
// list emptied under the walk (its merge state cleared by a transaction that
// a rule or hook began) is left alone, and the walk ends.
template <class Entry>
class walk_of {
public:
    walk_of(std::vector<Entry>& list, const std::uint32_t& generation)
        : list_(list), generation_(generation), started_(generation), size_(list.size()), done_(list.size(), false) {}
    ~walk_of() {
        if (cleared()) return;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list_.size(); ++i)
            if (i >= size_ || !done_[i]) list_[kept++] = list_[i];
        list_.resize(kept);
    }
    walk_of(const walk_of&) = delete;
    walk_of& operator=(const walk_of&) = delete;

    std::size_t size() const { return size_; }
    void done(std::size_t i) { done_[i] = true; }
    bool cleared() const { return generation_ != started_; }

private:
    std::vector<Entry>& list_;
    const std::uint32_t& generation_;
    std::uint32_t started_;
    std::size_t size_;
    std::vector<bool> done_;
};

}  // namespace

bool merge_run::post_processing(bool source_is_left) {
    state_.report = merge_report{};
    bool second_pass = false;
    for (;;) {
        bool progress = false;
        if (!resolve_pending_references(source_is_left, second_pass, progress) ||
            !resolve_pending_inherits_from(source_is_left, progress) ||
            !perform_pending_copies(source_is_left, second_pass, progress))
            return false;
        if (progress) continue;
        if (second_pass) break;
        second_pass = true;
    }
    report_leftovers(source_is_left);
    // Replaying by ids leaves what did not resolve pending.
    if (engine_.id_map_mode()) return true;
    return delete_what_must_exist(source_is_left);
}

bool merge_run::resolve_pending_references(bool source_is_left, bool second_pass, bool& progress) {
    bool walk_progress = true;
    while (walk_progress && !state_.pending_references.empty()) {
        walk_progress = false;
        walk_of<pending_reference> walk(state_.pending_references, state_.generation);
        for (std::size_t i = 0; i < walk.size(); ++i) {
            pending_reference entry = state_.pending_references[i];
            auto drop = [&] {
                state_.pending_reference_keys.erase({entry.target, entry.property_id});
                if (entry.owned) delete entry.value;
                state_.pending_references[i].value = nullptr;
                walk.done(i);
            };
            if (is_deleted(entry.target)) {
                drop();
                continue;
            }
            const bool skip_unresolved = second_pass && merge_property_flag(entry.target, entry.property_id,
                                                                            meta_attr::use_in_compare_if_incomplete);
            const translation t = translate(*entry.value, source_is_left, skip_unresolved);
            if (!t.complete) continue;
            deferred_property_rule* deferral = rules_.deferred_property.find(entry.target->type());
            const bool wait = deferral && deferral->do_it(entry.target, entry.property_id, t.value.get(), second_pass);
            if (!alive() || walk.cleared()) return false;
            if (wait) continue;
            const value_ref current = read_value(entry.target, entry.property_id);
            if (!same_merge_value(current.get(), t.value.get()) &&
                !set_through_rule(entry.source, entry.target, entry.property_id, source_is_left, *t.value))
                return false;
            if (walk.cleared()) return false;
            drop();
            walk_progress = true;
        }
        progress = progress || walk_progress;
    }
    return true;
}

bool merge_run::resolve_pending_inherits_from(bool source_is_left, bool& progress) {
    bool walk_progress = true;
    while (walk_progress && !state_.pending_inherits_from.empty()) {
        walk_progress = false;
        walk_of<std::pair<object*, object*>> walk(state_.pending_inherits_from, state_.generation);
        for (std::size_t i = 0; i < walk.size(); ++i) {
            const std::pair<object*, object*> pending = state_.pending_inherits_from[i];
            object* const target = pending.first;
            object* const entry = pending.second;
            auto drop = [&] {
                state_.pending_inherits_from_keys.erase(pending);
                walk.done(i);
            };
            if (is_deleted(target)) {
                drop();
                continue;
            }
            object* counterpart = engine_.counterpart(entry, source_is_left);
            if (!counterpart || counterpart == target || target->inherits_from(counterpart, true)) continue;
            if (!target->add_inherits_from(counterpart) || !alive() || walk.cleared()) return false;
            drop();
            walk_progress = true;
        }
        progress = progress || walk_progress;
    }
    return true;
}

bool merge_run::perform_pending_copies(bool source_is_left, bool second_pass, bool& progress) {
    bool walk_progress = true;
    while (walk_progress && !state_.pending_copies.empty()) {
        walk_progress = false;
        walk_of<std::pair<object*, object*>> walk(state_.pending_copies, state_.generation);
        for (std::size_t i = 0; i < walk.size(); ++i) {
            // A copy of the pair: inserting may add to the list.
            const std::pair<object*, object*> pending = state_.pending_copies[i];
            object* const o = pending.first;
            object* const owner = pending.second;
            auto drop = [&] {
                state_.pending_copy_keys.erase(pending);
                walk.done(i);
            };
            if (is_deleted(owner) || engine_.counterpart(o, source_is_left)) {
                drop();
                continue;
            }
            const insert_result inserted = insert(o, owner, source_is_left, second_pass);
            if (!inserted.ok || walk.cleared()) return false;
            if (inserted.deferred) continue;
            drop();
            walk_progress = true;
        }
        progress = progress || walk_progress;
    }
    return true;
}

}  // namespace opf
