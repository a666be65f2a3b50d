#pragma once
// The ordered record of the change messages of one model, grouped into named
// transactions that nest. It decides the structure of transactions, undoes
// and redoes whole outermost transactions, rolls back open ones, trims old
// transactions beyond the undo depth and counts executed transactions.

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "history/change_watch.h"
#include "history/entry_list.h"
#include "history/mark_runs.h"
#include "history/message_arena.h"
#include "opf/message_history.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/observer.h"

namespace opf {

namespace detail {
// The change stamp last drawn by any history of the process (change_stamp).
extern std::atomic<std::uint64_t> last_change_stamp;
}  // namespace detail

class delta_impl;
class message;
class message_impl;
class model_impl;
class tran_begin_message_impl;
class tran_end_message_impl;
class xml_writer;

class message_history_impl final : public message_history, public subject_impl {
public:
    message_history_impl();
    ~message_history_impl();
    message_history_impl(const message_history_impl&) = delete;
    message_history_impl& operator=(const message_history_impl&) = delete;

    // Where the messages of this history's model are made.
    message_arena& arena() { return arena_; }

    void set_model(model_impl* m) { model_ = m; }

    bool attach(observer* o) override { return subject_impl::attach(o); }
    bool detach(observer* o) override { return subject_impl::detach(o); }

    // Records a message; the history owns it from then on. False when an end
    // closed an empty transaction (both messages deleted) or found no open
    // begin. Inline but for the transaction brackets: a large edit records
    // millions of messages, each simply put at the end of the list.
    bool add_message(message_impl* msg) {
        const std::uint32_t kind = msg->message_impl::kind();
        if (kind == message_kind::tran_begin || kind == message_kind::tran_end) [[unlikely]]
            return add_bracket(msg);
        change_watch::recorded(msg);
        // Recorded once the change is made and before the observers hear it.
        note_change();
        clear_redo();
        push_entry(msg);
        return true;
    }
    // Records a mark, copied: a mark that follows another of the same
    // object joins its run (mark_runs.h) and takes no message of its own.
    void add_mark(const mark_run_message_impl::new_mark& mark);
    // Marks made one after another (a replayed take's), as add_mark each.
    void add_marks(std::span<const mark_run_message_impl::new_mark> marks);

    // The begin of the undone transaction, or null when refused.
    tran_begin_message_impl* undo();
    // The end of the re-applied transaction, or null when refused.
    tran_end_message_impl* redo();
    // Rolls back the innermost open transaction, or every open one. Objects
    // created in it are kept until the model frees them at a safe moment
    // (see take_rolled_back_objects).
    void rollback_transaction(bool all);
    // Undoes and drops the last closed outermost transaction; it cannot be
    // redone.
    void discard_last_transaction();

    bool can_undo() const;
    bool can_redo() const;
    void undo_names(transaction_names& out, std::int32_t count) const;
    void redo_names(transaction_names& out, std::int32_t count) const;
    void trim();
    void clear_redo() {
        if (!redo_list_.empty()) [[unlikely]]
            drop_redo();
        // Nothing is left to redo, so nothing counts as undone any more.
        undone_count_ = 0;
    }
    // Releases and deletes every message of both lists.
    void clear();

    std::int32_t undo_depth() const { return undo_off_ ? 0 : undo_depth_; }
    void set_undo_depth(std::int32_t depth);
    std::int32_t level() const { return level_; }
    // Undos not yet redone, as the undo depth counts them. The compare
    // engine's revert to its start lifts the depth for its run of undos and
    // puts the count back afterwards.
    std::int32_t undone_count() const { return undone_count_; }
    void set_undone_count(std::int32_t count) { undone_count_ = count; }
    std::int32_t executed_count() const { return executed_count_; }
    void reset_executed_count() { executed_count_ = 0; }
    bool in_undo() const { return in_undo_; }
    bool in_redo() const { return in_redo_; }
    bool in_rollback() const { return in_rollback_; }
    bool in_transaction() const;

    // A number that moves on every change this history sees (a recorded
    // message, an undo, a redo, a rollback) and whenever note_change is
    // called: it never takes a value any history, of this model or another,
    // has had before, so a reader that kept it knows the model is unchanged
    // while it stays the same.
    std::uint64_t change_stamp() const { return change_stamp_; }
    // For changes made without messages (a model file read into the model).
    void note_change() { change_stamp_ = detail::last_change_stamp.fetch_add(1, std::memory_order_relaxed) + 1; }

    // The recorded entries: messages, and runs of marks (mark_runs.h) that
    // stand for a message per mark.
    std::span<message_impl* const> messages() const { return messages_.view(); }
    std::span<message_impl* const> redo_list() const { return redo_list_.view(); }
    // The recorded messages one by one, a run's marks each on its own: how
    // many, the one at `index` (null past the end) and its kind (0 past the
    // end). A mark of a run is made a message of its own on first request,
    // kept as long as the run, which the kind alone does not need.
    std::uint32_t message_count() const { return message_count_; }
    message* message_at(std::uint32_t index) const;
    std::uint32_t kind_at(std::uint32_t index) const;
    // `index` counts the messages one by one, as message_at does.
    tran_begin_message_impl* find_transaction(std::uint32_t id, std::uint32_t* index) const;
    // The begin of the transaction that the last message ends; null when the
    // last message is no end.
    tran_begin_message_impl* last_transaction() const;
    // The begin of the innermost open transaction and its index (counted as
    // message_at counts); null when none is open.
    tran_begin_message_impl* innermost_open_begin(std::uint32_t* index = nullptr) const;
    // The begin of the outermost open transaction; null when none is open.
    tran_begin_message_impl* outermost_open_begin() const;

    // Objects that a rolled-back transaction created: they are in no list
    // any more; the model frees them when no caller can still be using them.
    std::vector<std::unique_ptr<opf::object>> take_rolled_back_objects();

    // --- the history record of the model files (history_record*.cpp) -------
    void write(binary_output& out, bool save, std::int32_t count, xml_element* parent) const override;
    void write_transactions(xml_element* element, binary_output& out, std::int32_t count,
                            bool user_created_only) const override;
    // The XML record as a child of the writer's current element; nothing
    // unless `save`.
    void write_xml(xml_writer& out, bool save, std::int32_t count) const;
    // Reads the record into this history, which must be empty: `parent` is
    // the model file's element (the record is its "message_history_impl"
    // child) or null for the binary form. The deleted objects read are
    // appended to `deleted`; the history's deletion messages own them. On
    // false (a damaged record, with `reason`) nothing read is kept.
    bool read(binary_input& in, io_reference_manager& refs, std::vector<opf::object*>& deleted, std::int32_t version,
              std::int32_t minor_version, const xml_element* parent, std::string& reason);
    void set_executed_count(std::int32_t count) { executed_count_ = count; }

    // Transaction summaries: the begin's transaction and every message
    // recorded after it, summed up; the caller owns the result. Null when the
    // begin is not in the history or nothing is left after the net changes.
    // `reads_on_demand`: see delta_impl.
    delta_impl* make_delta(const message* begin, bool reads_on_demand = false) const;
    // As make_delta; a null begin stands for the first message (the whole
    // history). Null for an empty history.
    delta_impl* make_delta_from(const message* begin) const;

private:
    // The transactions into the writer (XML), or to the stream when there is
    // no writer.
    void write_transaction_records(xml_writer* xml, binary_output& out, std::int32_t count,
                                   bool user_created_only) const;
    // add_message for a transaction's begin or end.
    bool add_bracket(message_impl* msg);
    void drop_redo();
    void release_and_delete(message_impl* msg);
    // The messages an entry stands for: a run's marks, else one. Asked a
    // few times for every lookup by place: the kind is read where
    // message_impl keeps it (no message class gives its own), without the
    // virtual call through the message's virtual base.
    static std::uint32_t length_of(const message_impl* entry) {
        return entry->message_impl::kind() == mark_run_message_impl::run_kind
                   ? static_cast<const mark_run_message_impl*>(entry)->size()
                   : 1;
    }
    // Every change of messages_ goes through these, which keep the count of
    // messages and the places where entries start.
    void push_entry(message_impl* entry) {
        if (messages_.size() % entry_step == 0) [[unlikely]]
            note_step_start();
        messages_.push_back(entry);
        message_count_ += length_of(entry);
    }
    void note_step_start();
    message_impl* pop_entry();
    void recount();
    // The entry that holds the message at `index` (< message_count_), and
    // the message's place in it.
    std::size_t locate(std::uint32_t index, std::uint32_t& offset) const;
    // Undoes and drops messages from the newest back to `stop` (included),
    // keeping what they created for freeing later.
    void undo_and_drop_through(const message_impl* stop);
    void notify_model(const message& msg);

    // First, so that it goes last, after every message. Mutable: a mark
    // of a run asked for by its place is made on request (message_at).
    mutable message_arena arena_;
    model_impl* model_ = nullptr;
    entry_list messages_;
    // The messages that messages_ stands for, and the index of the first
    // message of every entry_step-th entry: with runs in the list, a message
    // is found from its index by a search there and a short walk.
    static constexpr std::size_t entry_step = 64;
    std::uint32_t message_count_ = 0;
    std::vector<std::uint32_t> step_starts_;
    // Places answered before (an entry and the index of its first message),
    // so that a lookup at one of them or at the entry after it needs no
    // search. Readers come back to two places in turn: the names' index
    // reads the begin of the transaction it follows and then the messages
    // recorded since it last read, in order. The newest entry is answered
    // from the count alone (a caller asking about what it just recorded)
    // and moves neither. Any other lookup walks from whichever of the step
    // before it, the places and the newest entry lies nearest. Only entries
    // after a place ever change, but for trim, which forgets them.
    struct place {
        std::size_t entry = 0;
        std::uint32_t start = 0;
    };
    mutable place places_[2];
    // The place answered last, which the next search that finds neither
    // leaves alone.
    mutable std::size_t latest_place_ = 0;
    void forget_places();
    entry_list redo_list_;
    std::int32_t undo_depth_ = -1;
    std::int32_t undone_count_ = 0;
    std::int32_t level_ = -1;
    std::int32_t executed_count_ = 0;
    bool undo_off_ = false;
    bool in_undo_ = false;
    bool in_redo_ = false;
    bool in_rollback_ = false;
    std::uint64_t change_stamp_ = 0;
    // The open begins, outermost first: index i holds the begin of level i,
    // and open_begin_starts_[i] its index as message_at counts.
    std::vector<tran_begin_message_impl*> open_begins_;
    std::vector<std::uint32_t> open_begin_starts_;
    std::vector<std::unique_ptr<opf::object>> rolled_back_objects_;
};

}  // namespace opf
