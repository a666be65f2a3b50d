#include "history/mark_runs.h"

#include <algorithm>
#include <new>

namespace opf {

static_assert(sizeof(mark_run_message_impl) % message_arena::alignment == 0,
              "the packed marks must start where the run ends");

mark_run_message_impl::mark_run_message_impl(opf::object* o, bool user_created) : message_impl(run_kind, o) {
    user_created_ = user_created;
}

std::uint32_t mark_run_message_impl::pack(const new_mark& mark) {
    return mark.property_id << 2 | (mark.not_inheritable ? mark_bit : 0) | (mark.user_created ? user_created_bit : 0);
}

mark_run_message_impl* mark_run_message_impl::start(message_arena& arena, const new_mark& mark) {
    if (mark.property_id > largest_property) return nullptr;
    auto* run = ::new (arena.allocate(bytes_for(1))) mark_run_message_impl(mark.object, mark.user_created);
    run->marks()[0] = pack(mark);
    run->count_ = 1;
    return run;
}

mark_run_message_impl* mark_run_message_impl::start(message_arena& arena,
                                                    const property_set_not_inheritable_message_impl& mark) {
    if (!mark.flag_a() || mark.undone()) return nullptr;
    return start(arena, new_mark{mark.object(), mark.property_id(), mark.not_inheritable(), mark.user_created()});
}

std::size_t mark_run_message_impl::append_all(message_arena& arena, std::span<const new_mark> run) {
    if (views_ != nullptr || undone_ || !flag_a_) return 0;
    // As many as the run's memory holds once grown where it lies, as far as
    // its block allows: each mark is read and packed in one pass.
    const std::size_t bytes = bytes_for(count_);
    const std::size_t fit =
        (bytes + arena.room_after(this, bytes) - sizeof(mark_run_message_impl)) / sizeof(std::uint32_t) - count_;
    const std::size_t limit = std::min(run.size(), fit);
    std::uint32_t* const out = marks() + count_;
    std::size_t n = 0;
    while (n < limit && run[n].object == object_ && run[n].property_id <= largest_property) {
        out[n] = pack(run[n]);
        ++n;
    }
    if (n == 0) return 0;
    const auto count = static_cast<std::uint32_t>(count_ + n);
    arena.extend(this, bytes, bytes_for(count));
    count_ = count;
    return n;
}

void mark_run_message_impl::copy_state(std::uint32_t k, property_set_not_inheritable_message_impl& into) const {
    into.set_user_created((marks()[k] & user_created_bit) != 0);
    into.flag_a_ = flag_a_;
    into.undone_ = undone_;
}

void mark_run_message_impl::undo_mark(std::uint32_t k) {
    if (views_ != nullptr && views_[k] != nullptr) {
        views_[k]->undo();
        return;
    }
    property_set_not_inheritable_message_impl mark(object_, property_of(k), mark_of(k));
    copy_state(k, mark);
    mark.undo();
}

void mark_run_message_impl::redo_mark(std::uint32_t k) {
    if (views_ != nullptr && views_[k] != nullptr) {
        views_[k]->redo();
        return;
    }
    property_set_not_inheritable_message_impl mark(object_, property_of(k), mark_of(k));
    copy_state(k, mark);
    mark.redo();
}

message_impl* mark_run_message_impl::view(message_arena& arena, std::uint32_t k) {
    if (views_ == nullptr) views_ = new message_impl*[count_]();
    if (views_[k] == nullptr) {
        auto* mark = new (arena) property_set_not_inheritable_message_impl(object_, property_of(k), mark_of(k));
        copy_state(k, *mark);
        views_[k] = mark;
    }
    return views_[k];
}

void mark_run_message_impl::release_values() {
    if (views_ == nullptr) return;
    for (std::uint32_t k = 0; k < count_; ++k) delete views_[k];
    delete[] views_;
    views_ = nullptr;
}

}  // namespace opf
