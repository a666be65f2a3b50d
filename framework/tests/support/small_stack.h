#pragma once
// Runs a job on a thread with a stack of the given size, for tests that show
// a walk of the deepest trees stays far from the end of the usual 8 MB
// stack: a walk that needed more would crash the test program.

#include <pthread.h>

#include <cstddef>
#include <functional>

#include <gtest/gtest.h>

namespace opf_test {

inline void on_stack_of(std::size_t bytes, const std::function<void()>& job) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, bytes), 0);
    pthread_t thread;
    const int made = pthread_create(
        &thread, &attributes,
        [](void* p) -> void* {
            (*static_cast<const std::function<void()>*>(p))();
            return nullptr;
        },
        const_cast<std::function<void()>*>(&job));
    pthread_attr_destroy(&attributes);
    ASSERT_EQ(made, 0);
    pthread_join(thread, nullptr);
}

// A quarter of the usual stack: every walk of a tree as deep as objects may
// nest must fit in it, in a sanitizer build too.
inline constexpr std::size_t quarter_stack = 2 * 1024 * 1024;

}  // namespace opf_test
