#include "naming/name_holders.h"

#include <algorithm>
#include <utility>

namespace nbx::naming {

const name_holders::slot* name_holders::find(std::uint64_t key) const {
    if (used_ == 0) return nullptr;
    for (std::size_t at = home(key);; at = (at + 1) & (slots_.size() - 1)) {
        const slot& s = slots_[at];
        if (s.first == 0) return nullptr;
        if (s.key == key) return &s;
    }
}

void name_holders::grow() {
    // At most three slots in four taken: a search for a name nobody holds
    // (the usual question) walks a short run.
    std::vector<slot> old;
    old.swap(slots_);
    slots_.assign(old.empty() ? 16 : old.size() * 2, slot{});
    for (const slot& s : old) {
        if (s.first == 0) continue;
        std::size_t at = home(s.key);
        while (slots_[at].first != 0) at = (at + 1) & (slots_.size() - 1);
        slots_[at] = s;
    }
}

void name_holders::add(std::uint64_t key, std::uint32_t id) {
    if ((used_ + 1) * 4 > slots_.size() * 3) grow();
    std::size_t at = home(key);
    for (; slots_[at].first != 0; at = (at + 1) & (slots_.size() - 1)) {
        slot& s = slots_[at];
        if (s.key != key) continue;
        if (s.more == 0) {
            if (free_lists_.empty()) {
                lists_.emplace_back();
                s.more = static_cast<std::uint32_t>(lists_.size());
            } else {
                s.more = free_lists_.back();
                free_lists_.pop_back();
            }
        }
        lists_[s.more - 1].push_back(id);
        return;
    }
    slots_[at] = slot{key, id, 0};
    ++used_;
}

void name_holders::release_list(std::uint32_t more) {
    std::vector<std::uint32_t>().swap(lists_[more - 1]);
    free_lists_.push_back(more);
}

bool name_holders::remove(std::uint64_t key, std::uint32_t id) {
    if (used_ == 0) return false;
    std::size_t at = home(key);
    for (; slots_[at].key != key || slots_[at].first == 0; at = (at + 1) & (slots_.size() - 1))
        if (slots_[at].first == 0) return false;
    slot& s = slots_[at];
    bool removed = false;
    if (s.more != 0) removed = std::erase(lists_[s.more - 1], id) != 0;
    if (s.first == id) {
        removed = true;
        s.first = 0;
        if (s.more != 0 && !lists_[s.more - 1].empty()) {
            std::vector<std::uint32_t>& list = lists_[s.more - 1];
            s.first = list.front();
            list.erase(list.begin());
        }
    }
    if (s.more != 0 && lists_[s.more - 1].empty()) {
        release_list(s.more);
        s.more = 0;
    }
    if (s.first == 0) vacate(at);
    return removed;
}

void name_holders::vacate(std::size_t at) {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t next = (at + 1) & mask; slots_[next].first != 0; next = (next + 1) & mask) {
        // A slot whose home lies cyclically in (at, next] is still found
        // from its home with `at` empty; any other moves back into the gap.
        const std::size_t h = home(slots_[next].key);
        const bool stays = at <= next ? (at < h && h <= next) : (at < h || h <= next);
        if (stays) continue;
        slots_[at] = slots_[next];
        at = next;
    }
    slots_[at] = slot{};
    --used_;
}

void name_holders::clear() {
    std::vector<slot>().swap(slots_);
    std::vector<std::vector<std::uint32_t>>().swap(lists_);
    std::vector<std::uint32_t>().swap(free_lists_);
    used_ = 0;
}

}  // namespace nbx::naming
