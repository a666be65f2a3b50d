#pragma once
// The history tells two kinds of reader of every change it records: the
// replay of template takes (objects/template_take.cpp), for which a change
// of an object that a recorded take read makes the recording stale and a
// take being recorded collects its own changes, and the recorded-change
// listeners (opf/recorded_change_listener.h). Undo, redo, a rollback and a
// history cleared or read make every recording stale and tell the
// listeners that the history moved. Outside a recording, and while nothing
// recorded is kept and nobody listens, the check is one load of a
// per-thread flag and a branch.

#include <span>

#include "history/mark_runs.h"

namespace opf {

class message_impl;

namespace change_watch {

// Either reader wants the changes; each keeps its own flag and `active` is
// brought up to date from both (refresh_active).
extern thread_local constinit bool active __attribute__((tls_model("initial-exec")));
extern thread_local constinit bool takes_watching __attribute__((tls_model("initial-exec")));
extern thread_local constinit bool listening __attribute__((tls_model("initial-exec")));
inline void refresh_active() { active = takes_watching || listening; }

void message_recorded(message_impl* msg);
void marks_recorded(std::span<const mark_run_message_impl::new_mark> marks);
// The template takes' side of the two above.
void take_message_recorded(message_impl* msg);
void take_marks_recorded(std::span<const mark_run_message_impl::new_mark> marks);
// Every template take recording forgotten (also for reasons of the takes'
// own, which are no news to the listeners).
void forget_all();
// The history went back, was replaced or goes away: the recordings are
// forgotten and the listeners told.
void history_moved();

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
