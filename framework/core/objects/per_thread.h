#pragma once
// A thread's own object of type T, made on the thread's first use and
// destroyed at its end, reached through a plain thread-local word in the
// initial-exec model: read at a fixed offset from the thread pointer, where
// a thread-local object with a constructor or destructor is reached, in a
// shared library, through a call into the loader on every use (the library
// is loaded with the program, and a word fits the static room the loader
// keeps for libraries opened later). `Tag` tells apart two users of one T.

namespace opf {

template <class T, class Tag>
class per_thread {
public:
    static T& get() {
        T* held = at_;
        return held != nullptr ? *held : first_use();
    }
    // Null until the thread's first get().
    static T* if_used() { return at_; }

private:
    [[gnu::noinline]] static T& first_use() {
        thread_local T object;
        at_ = &object;
        return object;
    }

#if defined(__GNUC__)
    __attribute__((tls_model("initial-exec")))
#endif
    static thread_local constinit T* at_;
};

template <class T, class Tag>
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit T* per_thread<T, Tag>::at_ = nullptr;

}  // namespace opf
