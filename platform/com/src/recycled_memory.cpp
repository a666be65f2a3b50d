#include "qm/automation/recycled_memory.h"

#include <array>
#include <cstdint>

// Under AddressSanitizer every block takes the general heap, so that an
// object used after its release is reported instead of reading a recycled block.
#if defined(__SANITIZE_ADDRESS__)
#define QM_RECYCLING_DISABLED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_RECYCLING_DISABLED 1
#endif
#endif

namespace qm::automation::recycled_blocks {

namespace {

#ifndef QM_RECYCLING_DISABLED

// Block sizes are multiples of what ::operator new aligns to, and each block
// is one allocation of its class's full size, so every block is aligned alike.
constexpr std::size_t granule = alignof(std::max_align_t);
constexpr std::size_t size_classes = largest_recycled_size / granule;

constexpr std::size_t size_class(std::size_t size) { return size == 0 ? 0 : (size - 1) / granule; }
constexpr std::size_t block_size(std::size_t size_class) { return (size_class + 1) * granule; }

struct free_block {
    free_block* next;
};

struct free_list {
    free_block* head = nullptr;
    std::uint32_t count = 0;
};

// Trivially destructible, so that objects released while the thread's other
// thread-local objects are destroyed still find it.
struct thread_lists {
    std::array<free_list, size_classes> lists{};
    // A release may push its block onto a list not full yet: the thread's
    // retirement is armed and has not begun.
    bool pushes_freely = false;
    bool retired = false;  // the thread is ending: releases go to the heap
};

thread_local thread_lists lists_of_thread;

// Where the thread's lists are, as a plain thread-local word at a fixed
// offset from the thread pointer (the initial-exec model): the lists
// themselves are reached through a call into the loader from a shared
// library, as dear as the pop itself.
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit thread_lists* lists_at = nullptr;

[[gnu::noinline]] thread_lists& find_lists() {
    lists_at = &lists_of_thread;
    return lists_of_thread;
}

inline thread_lists& this_threads_lists() {
    thread_lists* held = lists_at;
    return held != nullptr ? *held : find_lists();
}

// Gives the thread's free blocks back to the heap when the thread ends.
struct lists_retirement {
    bool armed = false;
    lists_retirement() = default;
    lists_retirement(const lists_retirement&) = delete;
    lists_retirement& operator=(const lists_retirement&) = delete;
    ~lists_retirement() {
        for (free_list& list : lists_of_thread.lists) {
            while (free_block* block = list.head) {
                list.head = block->next;
                ::operator delete(block);
            }
            list.count = 0;
        }
        lists_of_thread.retired = true;
        lists_of_thread.pushes_freely = false;
    }
};

thread_local lists_retirement retirement;

// A release that does not simply push: onto a full list, once the thread's
// retirement began, or the thread's first push, which arms the retirement.
// Apart from release(), whose pushes then need no frame.
[[gnu::noinline]] void release_slowly(void* block, std::size_t size) noexcept {
    thread_lists& own = this_threads_lists();
    free_list& list = own.lists[size_class(size)];
    if (own.retired || list.count >= kept_per_size) {
        ::operator delete(block);
        return;
    }
    // A thread that only releases must still give its blocks back at its end.
    retirement.armed = true;
    own.pushes_freely = true;
    auto* freed = static_cast<free_block*>(block);
    freed->next = list.head;
    list.head = freed;
    ++list.count;
}

#endif

}  // namespace

void* allocate(std::size_t size) {
#ifdef QM_RECYCLING_DISABLED
    return ::operator new(size);
#else
    if (size > largest_recycled_size) return ::operator new(size);
    const std::size_t c = size_class(size);
    free_list& list = this_threads_lists().lists[c];
    if (free_block* block = list.head) {
        list.head = block->next;
        --list.count;
        return block;
    }
    return ::operator new(block_size(c));
#endif
}

void release(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
#ifdef QM_RECYCLING_DISABLED
    (void)size;
    ::operator delete(block);
#else
    if (size > largest_recycled_size) {
        ::operator delete(block);
        return;
    }
    thread_lists* own = lists_at;
    if (own == nullptr || !own->pushes_freely) {
        release_slowly(block, size);
        return;
    }
    free_list& list = own->lists[size_class(size)];
    if (list.count >= kept_per_size) {
        ::operator delete(block);
        return;
    }
    auto* freed = static_cast<free_block*>(block);
    freed->next = list.head;
    list.head = freed;
    ++list.count;
#endif
}

}  // namespace qm::automation::recycled_blocks
