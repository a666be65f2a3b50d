#pragma once
// The leak check of a sanitizer build, run where a window test's main asks
// for it: after the application has gone and its threads have been joined,
// while the process is still whole. Left to the process's exit, the check
// runs while the libraries' statics come down and their plug-ins are
// unloaded, and the sanitizer's own stop of the remaining threads can then
// fault ("Tracer caught signal 11"), failing a run whose cases all passed.
// After this check the exit checks nothing again; leaks fail the program as
// they would have there.

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define QM_LEAK_CHECKED_BUILD 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(QM_LEAK_CHECKED_BUILD)
#define QM_LEAK_CHECKED_BUILD 1
#endif

#ifdef QM_LEAK_CHECKED_BUILD
#include <sanitizer/lsan_interface.h>
#endif

namespace qm::window_tests {

inline void checkLeaksNow() {
#ifdef QM_LEAK_CHECKED_BUILD
    __lsan_do_leak_check();
#endif
}

}  // namespace qm::window_tests
