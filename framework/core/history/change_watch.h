#pragma once
// The history tells the replay of template takes (objects/template_take.cpp)
// of every change it records: a change of an object that a recorded take
// read makes the recording stale, and a take being recorded collects its
// own changes here. Undo, redo, a rollback and a history cleared or read
// make every recording stale. Outside a recording, and while nothing
// recorded is kept, the check is one load of a per-thread flag and a branch.

#include <span>

#include "history/mark_runs.h"

namespace opf {

class message_impl;

namespace change_watch {

extern thread_local constinit bool active __attribute__((tls_model("initial-exec")));

void message_recorded(message_impl* msg);
void marks_recorded(std::span<const mark_run_message_impl::new_mark> marks);
void forget_all();

inline void recorded(message_impl* msg) {
    if (active) [[unlikely]]
        message_recorded(msg);
}
// A run of marks at once: a replayed take hands the history a few dozen of
// one object, which is asked after once.
inline void recorded(std::span<const mark_run_message_impl::new_mark> marks) {
    if (active) [[unlikely]]
        marks_recorded(marks);
}

}  // namespace change_watch
}  // namespace opf
