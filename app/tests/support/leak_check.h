#pragma once
// The leak check of a sanitizer build, run where a window test's main asks
// for it: after the application has gone, while the process is still whole.
// Left to the process's exit, the check runs while the libraries' statics
// come down and their plug-ins are unloaded. After this check the exit
// checks nothing again; leaks fail the program as they would have there.
// Include it in a program's main only: it also gives the program the
// sanitizer's default options below.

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

// The sanitizer runtime of clang 14 (and of gcc up to 13) watches each
// thread's first use of a loaded plug-in's thread-local data. When that
// block, which the C library takes from malloc, starts 16 bytes past a page
// boundary, the runtime takes it for a block of a C library older than
// 2.19 and reads the 16 bytes before it (the allocator's own header of the
// block) as its start and size. The leak check then scans from that start,
// a small number such as the allocating thread's id and stack id, and its
// stop of the threads faults ("Tracer caught signal 11", addr= that start),
// failing a program whose cases all passed. The window programs meet it
// through the image plug-ins: the JPEG library keeps eight bytes of
// thread-local data, so each thread that reads a JPEG image has one chance
// in 128 of such a block, and the main thread lives to the check. Without
// the watch nothing is missed: the C library's own allocations (the
// threads' tables of these blocks, and the blocks) count as reachable, and
// what the blocks point to is found through them. LSAN_OPTIONS still
// overrides it.
extern "C" __attribute__((used)) inline const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

namespace qm::window_tests {

inline void checkLeaksNow() {
#ifdef QM_LEAK_CHECKED_BUILD
    __lsan_do_leak_check();
#endif
}

}  // namespace qm::window_tests
