#pragma once
// Marks of not-inheritable properties recorded one after another for the
// same object, kept as one record. Creating a column sets the mark of most
// of its properties in a row, so a large edit records more marks than all
// other messages together; as messages of their own each took 32 bytes and
// a slot in the history's list, in a run each takes four bytes.
//
// The run is an internal storage form: the history answers every question
// about its messages one mark at a time (history_message, the model files'
// records, transaction summaries), and a run is undone and redone as the
// marks it holds would be, newest first, one by one. It is only ever
// undone or redone whole: a run sits inside one transaction, and the history
// undoes whole transactions only.
//
// A caller that asks for one of the marks by its place gets a message of
// its own, made on first request and kept as long as the run; a run that
// has such a message takes no more marks.

#include <cstddef>
#include <cstdint>
#include <span>

#include "history/message_impl.h"
#include "history/messages.h"

namespace opf {

class mark_run_message_impl final : public message_impl {
public:
    // The kind the history knows a run by; no message outside the history
    // ever has it.
    static constexpr std::uint32_t run_kind = 0xF0;
    // The bytes a run takes for `count` marks.
    static constexpr std::size_t bytes_for(std::uint32_t count) {
        return (sizeof(mark_run_message_impl) + std::size_t{count} * sizeof(std::uint32_t) + message_arena::alignment -
                1) /
               message_arena::alignment * message_arena::alignment;
    }

    // A mark made now (sent, not undone), as the history records it: a
    // mark nobody hears of is recorded without a message of its own.
    struct new_mark {
        opf::object* object;
        std::uint32_t property_id;
        bool not_inheritable;
        bool user_created;
    };
    // A run holding the mark, made in the arena; null when the mark cannot
    // go into a run (a property id too large for the packed form).
    static mark_run_message_impl* start(message_arena& arena, const new_mark& mark);
    // The same for a mark's message; null too for one undone or not sent.
    static mark_run_message_impl* start(message_arena& arena, const property_set_not_inheritable_message_impl& mark);
    // Takes marks from the front of `run` as the run's newest while they are
    // about the run's object, the run has no message made for one of its
    // marks and the run can grow where it lies (the caller starts a new run
    // for the rest); answers how many it took.
    std::size_t append_all(message_arena& arena, std::span<const new_mark> run);

    std::uint32_t size() const { return count_; }
    // The property of mark k.
    std::uint32_t property_at(std::uint32_t k) const { return property_of(k); }
    // Every mark, newest first (undo) or oldest first (redo), each as its
    // own message would be, calling `after_each` after each: the history
    // moves the model's change stamp there, as it does for every message.
    template <class F>
    void undo_each(F&& after_each) {
        for (std::uint32_t k = count_; k-- > 0;) {
            undo_mark(k);
            after_each();
        }
        undone_ = true;
    }
    template <class F>
    void redo_each(F&& after_each) {
        for (std::uint32_t k = 0; k < count_; ++k) {
            redo_mark(k);
            after_each();
        }
        flag_a_ = false;
        undone_ = false;
    }
    bool undo() override {
        undo_each([] {});
        return true;
    }
    bool redo() override {
        redo_each([] {});
        return true;
    }
    // Calls `f` with mark k as a message of its own that lives for the call.
    template <class F>
    void with_mark(std::uint32_t k, F&& f) const {
        if (views_ != nullptr && views_[k] != nullptr) {
            f(static_cast<const message_impl&>(*views_[k]));
            return;
        }
        property_set_not_inheritable_message_impl mark(object_, property_of(k), mark_of(k));
        copy_state(k, mark);
        f(static_cast<const message_impl&>(mark));
    }
    // Mark k as a message of its own, kept until the run goes.
    message_impl* view(message_arena& arena, std::uint32_t k);
    // Frees the messages made for single marks.
    void release_values() override;
    ~mark_run_message_impl() override = default;

private:
    mark_run_message_impl(opf::object* o, bool user_created);

    // A mark packed: the property id above two bits, the mark and whether
    // the user made it.
    static constexpr std::uint32_t mark_bit = 1;
    static constexpr std::uint32_t user_created_bit = 2;
    static constexpr std::uint32_t largest_property = 0x3FFFFFFF;
    static std::uint32_t pack(const new_mark& mark);
    void undo_mark(std::uint32_t k);
    void redo_mark(std::uint32_t k);

    std::uint32_t* marks() { return reinterpret_cast<std::uint32_t*>(this + 1); }
    const std::uint32_t* marks() const { return reinterpret_cast<const std::uint32_t*>(this + 1); }
    std::uint32_t property_of(std::uint32_t k) const { return marks()[k] >> 2; }
    bool mark_of(std::uint32_t k) const { return (marks()[k] & mark_bit) != 0; }
    // The state a mark's own message would have: the run's undone and
    // flag_a (all its marks are undone and redone together), the mark's
    // user-created flag.
    void copy_state(std::uint32_t k, property_set_not_inheritable_message_impl& into) const;

    std::uint32_t count_ = 0;
    // Null until a caller asks for a mark by its place; then one slot per
    // mark.
    message_impl** views_ = nullptr;
    // The packed marks follow the run in its memory.
};

}  // namespace opf
