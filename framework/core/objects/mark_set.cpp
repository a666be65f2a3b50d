#include "objects/mark_set.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

namespace opf {

class mark_set : public mark_set_lookup {
public:
    mark_set(std::vector<std::uint32_t>&& sorted_ids, std::size_t ids_hash)
        : ids(std::move(sorted_ids)), hash(ids_hash), holders(1) {
        if (ids.empty()) return;
        first = ids.front();
        span = std::uint64_t{ids.back()} - first + 1;
        // Every inherited read asks whether its id is marked: a bit per id
        // between the first and the last answers without a search. A set
        // spread too wide for that (user-defined ids far above the rest) is
        // searched.
        if (span > max_bit_span) return;
        bit_words.assign((span + 63) / 64, 0);
        for (const std::uint32_t id : ids) bit_words[(id - first) >> 6] |= std::uint64_t{1} << ((id - first) & 63);
        bits = bit_words.data();
    }

    static constexpr std::uint32_t max_bit_span = 8192;

    std::vector<std::uint32_t> ids;
    std::size_t hash = 0;
    std::size_t holders = 0;
    // What `bits` points into; never changed once made.
    std::vector<std::uint64_t> bit_words;
    // The sets this one became with one id added, as objects marked one id
    // at a time go the same way: the next one is found without making the
    // list it holds. Not held: forgotten whenever idle sets are freed.
    std::vector<std::pair<std::uint32_t, mark_set*>> added;
    // The same with one id taken away. Undoing a build takes every mark off
    // again, back along the ways it was added: each of those is known here
    // from the add, so the undo makes no list and looks up no set.
    std::vector<std::pair<std::uint32_t, mark_set*>> removed;
};

namespace {

std::size_t hash_of_ids(std::span<const std::uint32_t> ids) {
    std::size_t h = 1469598103934665603ull;
    for (const std::uint32_t id : ids) h = (h ^ id) * 1099511628211ull;
    return h;
}

// The sets' lock. A step under it is a few loads and stores, taken two
// dozen times for every column a build makes, where a mutex's lock and
// unlock cost more than the step itself. A thread that finds it taken
// yields until it is let go: only making or freeing sets holds it longer.
class step_lock {
public:
    void lock() noexcept {
        while (taken_.exchange(true, std::memory_order_acquire))
            while (taken_.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
    void unlock() noexcept { taken_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> taken_{false};
};

// Every distinct set, by the hash of its ids. Sets are made and freed only
// here, under the lock; a held set is never changed, so reading its ids
// needs no lock.
class mark_set_table {
public:
    // The kept set with these ids (sorted, without duplicates), made when
    // there is none, with one more holder; the ids are copied only when the
    // set is new.
    const mark_set* hold(std::span<const std::uint32_t> ids) {
        const std::lock_guard<step_lock> lock(lock_);
        if (mark_set* kept = find_locked(ids, hash_of_ids(ids))) return kept;
        return hold_locked(std::vector<std::uint32_t>(ids.begin(), ids.end()));
    }

    // The set `from` (null: none) becomes with `id` added (not in it): the
    // caller's hold on `from` passes to the set answered. One lock for the
    // whole step: a column's rules mark a few dozen properties one at a
    // time, and taking the lock again to let go of the set left was as
    // dear as the step itself.
    const mark_set* move_to_added(const mark_set* from, std::uint32_t id) {
        const std::lock_guard<step_lock> lock(lock_);
        const mark_set* to = hold_added_locked(from, id);
        if (from != nullptr) release_locked(from);
        return to;
    }

    // The set `from` becomes with `id` (one of its ids, not the only one)
    // taken away; the caller's hold passes on as above.
    const mark_set* move_to_removed(const mark_set* from, std::uint32_t id) {
        const std::lock_guard<step_lock> lock(lock_);
        const mark_set* to = hold_removed_locked(from, id);
        release_locked(from);
        return to;
    }

    // The kept set with these ids (sorted, without duplicates), made when
    // there is none, in place of `from` (null: none).
    const mark_set* move_to(const mark_set* from, std::vector<std::uint32_t>&& ids) {
        const std::lock_guard<step_lock> lock(lock_);
        const mark_set* to = hold_locked(std::move(ids));
        if (from != nullptr) release_locked(from);
        return to;
    }

    // A set that is held already, in place of `from` (null: none).
    const mark_set* move_to_held(const mark_set* from, const mark_set* held) {
        const std::lock_guard<step_lock> lock(lock_);
        ++const_cast<mark_set*>(held)->holders;
        if (from != nullptr) release_locked(from);
        return held;
    }

    void release(const mark_set* held) {
        const std::lock_guard<step_lock> lock(lock_);
        release_locked(held);
    }

    std::size_t count() {
        const std::lock_guard<step_lock> lock(lock_);
        return sets_.size();
    }

private:
    static constexpr std::size_t idle_limit = 512;

    // Sets are distinct, so one id leads one way: a way known already stays.
    static void remember_way(std::vector<std::pair<std::uint32_t, mark_set*>>& ways, std::uint32_t id, mark_set* to) {
        for (const auto& way : ways)
            if (way.first == id) return;
        ways.emplace_back(id, to);
    }

    // The set `from` (null: none) becomes with `id` added, with one more
    // holder.
    mark_set* hold_added_locked(const mark_set* from, std::uint32_t id) {
        auto& ways = from != nullptr ? const_cast<mark_set*>(from)->added : added_to_none_;
        for (const auto& [added_id, to] : ways) {
            if (added_id != id) continue;
            if (to->holders++ == 0) --idle_;
            return to;
        }
        std::vector<std::uint32_t> ids;
        if (from != nullptr) {
            ids.reserve(from->ids.size() + 1);
            ids = from->ids;
        }
        ids.insert(std::lower_bound(ids.begin(), ids.end(), id), id);
        mark_set* to = hold_locked(std::move(ids));
        ways.emplace_back(id, to);
        if (from != nullptr) remember_way(to->removed, id, const_cast<mark_set*>(from));
        return to;
    }

    // The set `from` becomes with `id` taken away, with one more holder.
    mark_set* hold_removed_locked(const mark_set* from, std::uint32_t id) {
        auto* source = const_cast<mark_set*>(from);
        for (const auto& [removed_id, to] : source->removed) {
            if (removed_id != id) continue;
            if (to->holders++ == 0) --idle_;
            return to;
        }
        std::vector<std::uint32_t> ids;
        ids.reserve(from->ids.size() - 1);
        for (const std::uint32_t kept : from->ids)
            if (kept != id) ids.push_back(kept);
        mark_set* to = hold_locked(std::move(ids));
        source->removed.emplace_back(id, to);
        remember_way(to->added, id, source);
        return to;
    }

    void release_locked(const mark_set* held) {
        auto* set = const_cast<mark_set*>(held);
        if (--set->holders != 0) return;
        // Kept for the next object passing through it; freed with the other
        // idle ones once they outnumber what a model's few sets need.
        if (++idle_ > idle_limit && idle_ * 2 > sets_.size()) free_idle();
    }

    // The kept set with these ids, with one more holder; null when there is
    // none.
    mark_set* find_locked(std::span<const std::uint32_t> ids, std::size_t hash) {
        const auto [first, last] = sets_.equal_range(hash);
        for (auto it = first; it != last; ++it) {
            mark_set* set = it->second;
            if (!std::ranges::equal(set->ids, ids)) continue;
            if (set->holders++ == 0) --idle_;
            return set;
        }
        return nullptr;
    }

    mark_set* hold_locked(std::vector<std::uint32_t>&& ids) {
        const std::size_t hash = hash_of_ids(ids);
        if (mark_set* kept = find_locked(ids, hash)) return kept;
        auto* set = new mark_set(std::move(ids), hash);
        sets_.emplace(hash, set);
        return set;
    }

    void free_idle() {
        for (auto it = sets_.begin(); it != sets_.end();) {
            if (it->second->holders == 0) {
                delete it->second;
                it = sets_.erase(it);
            } else {
                ++it;
            }
        }
        idle_ = 0;
        // The ways may lead to freed sets.
        for (auto& entry : sets_) {
            entry.second->added.clear();
            entry.second->removed.clear();
        }
        added_to_none_.clear();
    }

    step_lock lock_;
    std::unordered_multimap<std::size_t, mark_set*> sets_;
    std::size_t idle_ = 0;
    std::vector<std::pair<std::uint32_t, mark_set*>> added_to_none_;
};

mark_set_table& table() {
    // Never destroyed: objects that outlive static destruction still let go
    // of their sets.
    static auto* const t = new mark_set_table;
    return *t;
}

}  // namespace

mark_set_handle& mark_set_handle::operator=(mark_set_handle&& other) noexcept {
    if (this != &other) {
        reset();
        set_ = std::exchange(other.set_, nullptr);
    }
    return *this;
}

const mark_set* mark_set_handle::held_set() const { return static_cast<const mark_set*>(set_); }

std::span<const std::uint32_t> mark_set_handle::ids() const {
    if (set_ == nullptr) return {};
    return held_set()->ids;
}

bool mark_set_handle::contains_searched(std::uint32_t id) const {
    const std::vector<std::uint32_t>& ids = held_set()->ids;
    return std::binary_search(ids.begin(), ids.end(), id);
}

bool mark_set_handle::add(std::uint32_t id) {
    if (contains(id)) return false;
    set_ = table().move_to_added(held_set(), id);
    return true;
}

bool mark_set_handle::remove(std::uint32_t id) {
    const std::span<const std::uint32_t> all = ids();
    const auto at = std::lower_bound(all.begin(), all.end(), id);
    if (at == all.end() || *at != id) return false;
    if (all.size() == 1) {
        reset();
        return true;
    }
    set_ = table().move_to_removed(held_set(), id);
    return true;
}

void mark_set_handle::add_all(const std::vector<std::uint32_t>& ids) {
    if (ids.empty()) return;
    // An object read from a file takes a whole set at once, already in
    // order: found by its ids without a list of its own.
    if (set_ == nullptr && std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) == ids.end()) {
        set_ = table().hold(std::span<const std::uint32_t>(ids));
        return;
    }
    const std::span<const std::uint32_t> held = this->ids();
    std::vector<std::uint32_t> next(held.begin(), held.end());
    next.insert(next.end(), ids.begin(), ids.end());
    std::sort(next.begin(), next.end());
    next.erase(std::unique(next.begin(), next.end()), next.end());
    if (next.size() == held.size()) return;
    set_ = table().move_to(held_set(), std::move(next));
}

void mark_set_handle::share(const mark_set_handle& other) {
    if (other.set_ == set_) return;
    if (other.set_ == nullptr) {
        reset();
        return;
    }
    set_ = table().move_to_held(held_set(), other.held_set());
}

void mark_set_handle::reset() {
    if (set_ == nullptr) return;
    table().release(static_cast<const mark_set*>(std::exchange(set_, nullptr)));
}

namespace mark_sets {

std::size_t kept_count() { return table().count(); }

}  // namespace mark_sets

}  // namespace opf
