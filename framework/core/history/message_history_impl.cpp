#include "history/message_history_impl.h"

#include <algorithm>
#include <atomic>
#include <iterator>

#include "history/change_watch.h"
#include "history/delta_impl.h"
#include "history/mark_runs.h"
#include "history/messages.h"
#include "model/model_impl.h"
#include "model/semantics_flag.h"
#include "opf/framework.h"

namespace opf {

// Stamps are drawn from one sequence for every model of the process, so a
// model closed and another opened in its place never repeat a stamp.
std::atomic<std::uint64_t> detail::last_change_stamp{0};

namespace {

tran_begin_message_impl* as_begin(message_impl* m) {
    return m && m->kind() == message_kind::tran_begin ? dynamic_cast<tran_begin_message_impl*>(m) : nullptr;
}

tran_end_message_impl* as_end(message_impl* m) {
    return m && m->kind() == message_kind::tran_end ? dynamic_cast<tran_end_message_impl*>(m) : nullptr;
}

// The begin of a closed outermost transaction that `m` ends, or null.
tran_begin_message_impl* closed_outermost_begin(message_impl* m) {
    tran_end_message_impl* end = as_end(m);
    if (!end || !end->begin() || end->begin()->level() != 0) return nullptr;
    return end->begin();
}

void set_hooks_running(bool on) { detail::semantics_suspended_flag = on; }

// Sets a running mark for the length of an operation, on every way out.
class running_mark {
public:
    explicit running_mark(bool& mark) : mark_(mark) { mark_ = true; }
    ~running_mark() { mark_ = false; }
    running_mark(const running_mark&) = delete;
    running_mark& operator=(const running_mark&) = delete;

private:
    bool& mark_;
};

// Undoes or redoes one entry of the list, noting a change after each message
// (after each mark of a run): an observer may read the model half way.
template <typename NoteChange>
void undo_entry(message_impl* entry, NoteChange note_change) {
    if (entry->kind() == mark_run_message_impl::run_kind) {
        static_cast<mark_run_message_impl*>(entry)->undo_each(note_change);
    } else {
        entry->undo();
        note_change();
    }
}

template <typename NoteChange>
void redo_entry(message_impl* entry, NoteChange note_change) {
    if (entry->kind() == mark_run_message_impl::run_kind) {
        static_cast<mark_run_message_impl*>(entry)->redo_each(note_change);
    } else {
        entry->redo();
        note_change();
    }
}

}  // namespace

message_history_impl::message_history_impl() {
    note_change();
    messages_.reserve(10000);
    redo_list_.reserve(1000);
}

message_history_impl::~message_history_impl() { clear(); }

void message_history_impl::release_and_delete(message_impl* msg) {
    msg->release_values();
    delete msg;
}

void message_history_impl::note_step_start() { step_starts_.push_back(message_count_); }

message_impl* message_history_impl::pop_entry() {
    message_impl* entry = messages_.back();
    messages_.pop_back();
    message_count_ -= length_of(entry);
    if (messages_.size() % entry_step == 0) step_starts_.pop_back();
    for (place& p : places_)
        if (p.entry >= messages_.size()) p = place{};
    return entry;
}

void message_history_impl::forget_places() {
    for (place& p : places_) p = place{};
    latest_place_ = 0;
}

void message_history_impl::recount() {
    message_count_ = 0;
    step_starts_.clear();
    open_begin_starts_.assign(open_begins_.size(), 0);
    std::size_t open = 0;
    for (std::size_t i = 0; i < messages_.size(); ++i) {
        if (i % entry_step == 0) step_starts_.push_back(message_count_);
        // The open begins come in the list's order, outermost first.
        if (open < open_begins_.size() && messages_[i] == open_begins_[open])
            open_begin_starts_[open++] = message_count_;
        message_count_ += length_of(messages_[i]);
    }
    forget_places();
}

std::size_t message_history_impl::locate(std::uint32_t index, std::uint32_t& offset) const {
    if (message_count_ == messages_.size()) {
        // No run holds more than one mark: an entry per message.
        offset = 0;
        return index;
    }
    const place last{messages_.size() - 1, message_count_ - length_of(messages_.back())};
    if (index >= last.start) {
        offset = index - last.start;
        return last.entry;
    }
    // A place answered before, or the entry after it (reading in order).
    for (std::size_t k = 0; k < std::size(places_); ++k) {
        place& p = places_[k];
        const std::uint32_t length = length_of(messages_[p.entry]);
        if (index >= p.start && index < p.start + length) {
            latest_place_ = k;
            offset = index - p.start;
            return p.entry;
        }
        const std::size_t next = p.entry + 1;
        const std::uint32_t next_start = p.start + length;
        if (index >= next_start && next < messages_.size() && index < next_start + length_of(messages_[next])) {
            p = place{next, next_start};
            latest_place_ = k;
            offset = index - next_start;
            return next;
        }
    }
    // A walk from the nearest of the step before the index, the places and
    // the newest entry, counted in messages (an entry holds one or more):
    // a caller that asks about a transaction begun a moment ago finds it a
    // few entries back from where it reads, not up to a step's length on
    // from the step before it.
    const auto step = std::upper_bound(step_starts_.begin(), step_starts_.end(), index) - 1;
    place from{static_cast<std::size_t>(step - step_starts_.begin()) * entry_step, *step};
    std::uint32_t distance = index - from.start;
    auto consider = [&](const place& p) {
        const std::uint32_t d = p.start <= index ? index - p.start : p.start - index;
        if (d < distance) {
            distance = d;
            from = p;
        }
    };
    for (const place& p : places_) consider(p);
    consider(last);
    while (index < from.start) from.start -= length_of(messages_[--from.entry]);
    while (index >= from.start + length_of(messages_[from.entry])) from.start += length_of(messages_[from.entry++]);
    latest_place_ = 1 - latest_place_;
    places_[latest_place_] = from;
    offset = index - from.start;
    return from.entry;
}

message* message_history_impl::message_at(std::uint32_t index) const {
    if (index >= message_count_) return nullptr;
    std::uint32_t offset = 0;
    message_impl* entry = messages_[locate(index, offset)];
    if (entry->kind() != mark_run_message_impl::run_kind) return entry;
    return static_cast<mark_run_message_impl*>(entry)->view(arena_, offset);
}

std::uint32_t message_history_impl::kind_at(std::uint32_t index) const {
    if (index >= message_count_) return 0;
    std::uint32_t offset = 0;
    const message_impl* entry = messages_[locate(index, offset)];
    return entry->kind() == mark_run_message_impl::run_kind ? message_kind::property_set_not_inheritable
                                                            : entry->kind();
}

void message_history_impl::add_mark(const mark_run_message_impl::new_mark& mark) { add_marks({&mark, 1}); }

void message_history_impl::add_marks(std::span<const mark_run_message_impl::new_mark> marks) {
    if (marks.empty()) return;
    note_change();
    clear_redo();
    change_watch::recorded(marks);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (!messages_.empty() && messages_.back()->message_impl::kind() == mark_run_message_impl::run_kind) {
            const std::size_t taken =
                static_cast<mark_run_message_impl*>(messages_.back())->append_all(arena_, marks.subspan(i));
            if (taken != 0) {
                message_count_ += static_cast<std::uint32_t>(taken);
                i += taken - 1;
                continue;
            }
        }
        const mark_run_message_impl::new_mark& mark = marks[i];
        if (mark_run_message_impl* run = mark_run_message_impl::start(arena_, mark)) {
            push_entry(run);
            continue;
        }
        auto* own =
            new (arena_) property_set_not_inheritable_message_impl(mark.object, mark.property_id, mark.not_inheritable);
        own->set_user_created(mark.user_created);
        push_entry(own);
    }
}

void message_history_impl::notify_model(const message& msg) {
    if (model_) static_cast<subject&>(*model_->as_object()).notify(msg);
}

bool message_history_impl::add_bracket(message_impl* msg) {
    change_watch::recorded(msg);
    // Recorded once the change is made and before the observers hear it.
    note_change();
    clear_redo();

    if (tran_begin_message_impl* begin = as_begin(msg)) {
        ++level_;
        begin->set_level(level_);
        if (level_ == 0) {
            ++executed_count_;
            set_hooks_running(false);
        }
        push_entry(msg);
        open_begins_.push_back(begin);
        open_begin_starts_.push_back(message_count_ - 1);
        return true;
    }

    tran_end_message_impl* end = as_end(msg);
    if (end && open_begins_.empty()) {
        // An end without an open transaction would pair with nothing.
        release_and_delete(msg);
        return false;
    }

    if (end && !messages_.empty() && messages_.back() == open_begins_.back()) {
        // An empty transaction leaves no trace; observers of an outermost one
        // hear its begin and its end.
        tran_begin_message_impl* begin = open_begins_.back();
        const int begin_level = begin->level();
        if (begin_level == 0) {
            --executed_count_;
            end->set_level(0);
            end->set_begin(begin);
            begin->set_end(end);
            push_entry(end);
            notify_model(*end);
            pop_entry();
            set_hooks_running(false);
        }
        pop_entry();
        open_begins_.pop_back();
        open_begin_starts_.pop_back();
        release_and_delete(end);
        release_and_delete(begin);
        --level_;
        return false;
    }

    push_entry(msg);
    if (!end) return true;

    end->set_level(level_);
    --level_;
    tran_begin_message_impl* begin = open_begins_.back();
    open_begins_.pop_back();
    open_begin_starts_.pop_back();
    begin->set_end(end);
    end->set_begin(begin);
    if (begin->level() == 0) {
        notify_model(*end);
        if (undo_depth_ != -1) trim();
    }
    subject_impl::notify(*end);
    return true;
}

bool message_history_impl::can_undo() const {
    if (undo_off_) return false;
    if (undo_depth_ != -1 && undone_count_ >= undo_depth_) return false;
    return !messages_.empty() && closed_outermost_begin(messages_.back()) != nullptr;
}

bool message_history_impl::can_redo() const {
    if (undo_off_ || redo_list_.empty()) return false;
    tran_begin_message_impl* begin = as_begin(redo_list_.back());
    return begin && begin->end() && begin->level() == 0;
}

tran_begin_message_impl* message_history_impl::undo() {
    change_watch::history_moved();
    if (!can_undo()) return nullptr;
    tran_begin_message_impl* begin = closed_outermost_begin(messages_.back());
    // Room for the whole transaction first: a transaction of millions of
    // changes would otherwise make the redo list grow, copying itself, a
    // couple of dozen times.
    std::size_t transaction_size = 1;
    const std::span<message_impl* const> entries = messages_.view();
    for (auto m = entries.rbegin(); m != entries.rend() && *m != begin; ++m) ++transaction_size;
    redo_list_.reserve(redo_list_.size() + transaction_size);
    {
        running_mark mark(in_undo_);
        --executed_count_;
        for (;;) {
            message_impl* m = messages_.back();
            undo_entry(m, [this] { note_change(); });
            redo_list_.push_back(m);
            pop_entry();
            if (m == begin) break;
        }
        ++undone_count_;
    }
    set_hooks_running(false);
    return begin;
}

tran_end_message_impl* message_history_impl::redo() {
    change_watch::history_moved();
    if (!can_redo()) return nullptr;
    tran_end_message_impl* end = as_begin(redo_list_.back())->end();
    {
        running_mark mark(in_redo_);
        ++executed_count_;
        for (;;) {
            message_impl* m = redo_list_.back();
            push_entry(m);
            redo_list_.pop_back();
            redo_entry(m, [this] { note_change(); });
            if (m == end) break;
        }
        --undone_count_;
    }
    set_hooks_running(false);
    return end;
}

void message_history_impl::undo_and_drop_through(const message_impl* stop) {
    change_watch::history_moved();
    for (;;) {
        message_impl* m = messages_.back();
        undo_entry(m, [this] { note_change(); });
        pop_entry();
        if (m->kind() == message_kind::obj_create) {
            // The created object stays allocated until the model frees it at
            // a safe moment: callers up the stack may still hold it.
            auto* create = dynamic_cast<obj_create_message_impl*>(m);
            create->set_keep_object(true);
            if (opf::object* created = create->object()) rolled_back_objects_.emplace_back(created);
        } else if (m->kind() == message_kind::child_add) {
            // Likewise a Library that came into being with its placement.
            if (opf::object* library = dynamic_cast<child_add_message_impl*>(m)->take_undone_library())
                rolled_back_objects_.emplace_back(library);
        }
        if (m == stop) return;
        release_and_delete(m);
    }
}

void message_history_impl::rollback_transaction(bool all) {
    set_hooks_running(false);
    // Only what an open transaction recorded is undone, never closed work.
    if (open_begins_.empty()) return;
    const std::size_t target_level = all ? 0 : open_begins_.size() - 1;
    tran_begin_message_impl* target = open_begins_[target_level];
    {
        running_mark mark(in_rollback_);
        undo_and_drop_through(target);
        open_begins_.resize(target_level);
        open_begin_starts_.resize(target_level);
        target->release_values();
        if (target_level > 0) {
            level_ = static_cast<std::int32_t>(target_level) - 1;
        } else {
            tran_rollback_message_impl rollback(model_ ? model_->as_object() : nullptr, false, target);
            rollback.set_flag_a(true);
            notify_model(rollback);
            --executed_count_;
            level_ = -1;
        }
    }
    delete target;
}

void message_history_impl::discard_last_transaction() {
    change_watch::history_moved();
    if (messages_.empty() || !as_end(messages_.back())) return;
    tran_begin_message_impl* begin = as_end(messages_.back())->begin();
    if (!begin) return;
    {
        running_mark mark(in_rollback_);
        undo_and_drop_through(begin);
        begin->release_values();
        tran_rollback_message_impl rollback(model_ ? model_->as_object() : nullptr, true, begin);
        notify_model(rollback);
        --executed_count_;
        level_ = -1;
    }
    delete begin;
}

void message_history_impl::set_undo_depth(std::int32_t depth) {
    const std::int32_t previous = undo_depth_;
    undo_off_ = depth == 0;
    undo_depth_ = depth == 0 ? 1 : depth;
    if (undo_depth_ != -1 && (previous == -1 ? false : undo_depth_ < previous)) trim();
}

void message_history_impl::trim() {
    if (undo_depth_ < 1) return;
    std::int32_t outermost = 0;
    for (std::size_t i = messages_.size(); i-- > 0;) {
        tran_begin_message_impl* begin = as_begin(messages_[i]);
        if (!begin || begin->level() != 0) continue;
        if (++outermost < undo_depth_) continue;
        for (std::size_t k = 0; k < i; ++k) release_and_delete(messages_[k]);
        messages_.erase_front(i);
        recount();
        return;
    }
}

void message_history_impl::drop_redo() {
    while (!redo_list_.empty()) {
        message_impl* m = redo_list_.back();
        redo_list_.pop_back();
        release_and_delete(m);
    }
}

void message_history_impl::clear() {
    change_watch::history_moved();
    while (!messages_.empty()) {
        message_impl* m = messages_.back();
        messages_.pop_back();
        release_and_delete(m);
    }
    open_begins_.clear();
    recount();
    level_ = -1;
    clear_redo();
    rolled_back_objects_.clear();
}

void message_history_impl::undo_names(transaction_names& out, std::int32_t count) const {
    if (!can_undo()) return;
    std::int32_t taken = 0;
    for (std::size_t i = messages_.size(); i-- > 0;) {
        tran_begin_message_impl* begin = as_begin(messages_[i]);
        if (!begin || begin->level() != 0) continue;
        out.emplace_back(begin->transaction_id(), begin->name());
        if (count > 0 && ++taken == count) return;
    }
}

void message_history_impl::redo_names(transaction_names& out, std::int32_t count) const {
    if (!can_redo()) return;
    std::int32_t taken = 0;
    for (std::size_t i = redo_list_.size(); i-- > 0;) {
        tran_begin_message_impl* begin = as_begin(redo_list_[i]);
        if (!begin || begin->level() != 0) continue;
        out.emplace_back(begin->transaction_id(), begin->name());
        if (count > 0 && ++taken == count) return;
    }
}

bool message_history_impl::in_transaction() const {
    if (messages_.empty() || in_undo_ || in_redo_ || in_rollback_) return false;
    tran_end_message_impl* end = as_end(messages_.back());
    return !(end && end->level() == 0);
}

tran_begin_message_impl* message_history_impl::find_transaction(std::uint32_t id, std::uint32_t* index) const {
    std::uint32_t start = message_count_;
    for (std::size_t i = messages_.size(); i-- > 0;) {
        start -= length_of(messages_[i]);
        tran_begin_message_impl* begin = as_begin(messages_[i]);
        if (begin && begin->transaction_id() == id) {
            if (index) *index = start;
            return begin;
        }
    }
    return nullptr;
}

tran_begin_message_impl* message_history_impl::last_transaction() const {
    if (messages_.empty()) return nullptr;
    tran_end_message_impl* end = as_end(messages_.back());
    return end ? end->begin() : nullptr;
}

tran_begin_message_impl* message_history_impl::innermost_open_begin(std::uint32_t* index) const {
    if (open_begins_.empty()) return nullptr;
    if (index != nullptr) *index = open_begin_starts_.back();
    return open_begins_.back();
}

tran_begin_message_impl* message_history_impl::outermost_open_begin() const {
    return open_begins_.empty() ? nullptr : open_begins_.front();
}

std::vector<std::unique_ptr<opf::object>> message_history_impl::take_rolled_back_objects() {
    return std::move(rolled_back_objects_);
}

// --- transaction summaries ---------------------------------------------------------

delta_impl* message_history_impl::make_delta(const message* begin, bool reads_on_demand) const {
    if (!begin) return nullptr;
    std::size_t first = messages_.size();
    while (first > 0 && static_cast<const message*>(messages_[first - 1]) != begin) --first;
    if (first == 0) return nullptr;
    --first;

    // Newest first: each message takes back one change. Transaction brackets,
    // pre-delete and pre-remove notices and observer changes change no state.
    auto summary = std::make_unique<delta_impl>(model_, reads_on_demand);
    for (std::size_t i = messages_.size(); i-- > first;) {
        switch (messages_[i]->kind()) {
        case message_kind::tran_begin:
        case message_kind::tran_end:
        case message_kind::obj_pre_delete:
        case message_kind::child_pre_remove:
        case message_kind::observer_add:
        case message_kind::observer_remove: continue;
        case mark_run_message_impl::run_kind: {
            const auto& run = *static_cast<const mark_run_message_impl*>(messages_[i]);
            for (std::uint32_t k = run.size(); k-- > 0;)
                run.with_mark(k, [&](const message_impl& mark) { summary->add_message(mark); });
            continue;
        }
        default: summary->add_message(*messages_[i]);
        }
    }
    summary->finish();
    return summary->empty() ? nullptr : summary.release();
}

delta_impl* message_history_impl::make_delta_from(const message* begin) const {
    if (messages_.empty()) return nullptr;
    return make_delta(begin ? begin : messages_.front());
}

}  // namespace opf
