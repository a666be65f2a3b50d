#include "engine/compare_log.h"

#include <algorithm>

namespace opf {

void compare_log::append(const compare_log_entry& entry) {
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(cursor_), entries_.end());
    entries_.push_back(entry);
    cursor_ = entries_.size();
}

std::size_t compare_log::find(const model* m, std::uint32_t transaction_id, std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to; ++i) {
        const compare_log_entry& e = entries_[i];
        if (e.kind == compare_log_kind::model_transaction && e.owner == m && e.transaction_id == transaction_id)
            return i;
    }
    return entries_.size();
}

void compare_log::follow_outside_undo(const model* m, std::uint32_t transaction_id) {
    const std::size_t found = find(m, transaction_id, 0, cursor_);
    if (found == entries_.size()) return;
    // Now the first entry that redo would take.
    std::rotate(entries_.begin() + static_cast<std::ptrdiff_t>(found),
                entries_.begin() + static_cast<std::ptrdiff_t>(found) + 1,
                entries_.begin() + static_cast<std::ptrdiff_t>(cursor_));
    --cursor_;
}

void compare_log::follow_outside_redo(model* m, std::uint32_t transaction_id) {
    const std::size_t found = find(m, transaction_id, cursor_, entries_.size());
    if (found == entries_.size()) {
        compare_log_entry entry;
        entry.kind = compare_log_kind::model_transaction;
        entry.owner = m;
        entry.transaction_id = transaction_id;
        entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(cursor_), entry);
        ++cursor_;
        return;
    }
    // Now the last entry that undo would take.
    std::rotate(entries_.begin() + static_cast<std::ptrdiff_t>(cursor_),
                entries_.begin() + static_cast<std::ptrdiff_t>(found),
                entries_.begin() + static_cast<std::ptrdiff_t>(found) + 1);
    ++cursor_;
}

void compare_log::forget(const model* m, std::uint32_t transaction_id) {
    const std::size_t found = find(m, transaction_id, 0, entries_.size());
    if (found == entries_.size()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(found));
    if (found < cursor_) --cursor_;
}

}  // namespace opf
