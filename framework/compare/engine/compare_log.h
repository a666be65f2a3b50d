#pragma once
// The compare log: one undo and redo list for the steps taken while a
// compare is open, in the order they happened: model transactions of either
// side, manual matches and manual unmatches. Entries before the cursor can be
// undone, entries from the cursor on redone.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace opf {

class model;

namespace compare_log_kind {
inline constexpr std::int32_t model_transaction = 1;
inline constexpr std::int32_t match = 2;
inline constexpr std::int32_t unmatch = 3;
}  // namespace compare_log_kind

struct compare_log_entry {
    std::int32_t kind = 0;
    model* owner = nullptr;            // model transaction: its model
    std::uint32_t transaction_id = 0;  // model transaction: its id
    // Unmatch: the pair and whether its ids were mapped to each other.
    std::uint32_t unmatched_left_id = 0;
    std::uint32_t unmatched_right_id = 0;
    bool were_mapped = false;
    // Match: the pair, the partners each object had before (0: none) and
    // whether each was mapped to that partner in the id map.
    std::uint32_t left_id = 0;
    std::uint32_t right_id = 0;
    std::uint32_t previous_right_partner = 0;
    std::uint32_t previous_left_partner = 0;
    bool left_was_mapped = false;
    bool right_was_mapped = false;
};

class compare_log {
public:
    // Drops what could be redone, appends, and moves the cursor to the end.
    void append(const compare_log_entry& entry);
    bool can_undo() const { return cursor_ > 0; }
    bool can_redo() const { return cursor_ < entries_.size(); }
    std::size_t cursor() const { return cursor_; }
    std::size_t size() const { return entries_.size(); }
    const compare_log_entry& at(std::size_t index) const { return entries_[index]; }
    void set_cursor(std::size_t cursor) { cursor_ = cursor; }

    // A model undid or redid one of its transactions without the engine:
    // the entry of that transaction moves to the cursor, onto the side of
    // the cursor where it now belongs, so that the log keeps each model's
    // transactions in the model's own undo and redo order. A redone
    // transaction the log no longer holds comes in again before the cursor.
    void follow_outside_undo(const model* m, std::uint32_t transaction_id);
    void follow_outside_redo(model* m, std::uint32_t transaction_id);
    // Drops the entry of a transaction that can be neither undone nor redone.
    void forget(const model* m, std::uint32_t transaction_id);

private:
    std::size_t find(const model* m, std::uint32_t transaction_id, std::size_t from, std::size_t to) const;

    std::vector<compare_log_entry> entries_;
    std::size_t cursor_ = 0;
};

}  // namespace opf
