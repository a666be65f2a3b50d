#include "values/value_pool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#include "opf/large_blocks.h"
#include "opf/property.h"

namespace opf::value_pool {

namespace {

// Block sizes are multiples of the granule, which keeps every block aligned
// for the members values hold.
constexpr std::size_t granule = 8;
constexpr std::size_t size_classes = largest_pooled_size / granule;
constexpr std::size_t areas = 2;
// One huge page of the x86-64 and arm64 kernels' usual configuration.
constexpr std::size_t chunk_size = std::size_t{2} * 1024 * 1024;

struct free_block {
    free_block* next;
};

using free_lists = std::array<free_block*, size_classes>;

constexpr std::size_t size_class(std::size_t size) { return size == 0 ? 0 : (size - 1) / granule; }
constexpr std::size_t block_size(std::size_t size_class) { return (size_class + 1) * granule; }
constexpr std::size_t index_of(area a) { return static_cast<std::size_t>(a); }

// Chunks are cut one after another from mappings of this size: a new mapping
// mostly lies below the one before, and chunks mapped one by one would hand
// out descending addresses every 2 MiB, where the lists a file read gathers
// in address order (observers, back-links) expect the objects it makes one
// after another to ascend. Pages of it never touched cost nothing.
constexpr std::size_t chunks_per_mapping = 32;

// What threads share: every mapping ever taken, the part of the last one
// not cut into chunks yet, and the free blocks of threads that ended. Made
// once and never destroyed: values held by static objects are released
// after every other static is gone.
struct shared_reserve {
    std::mutex mutex;
    std::vector<void*> mappings;
    char* next_chunk = nullptr;
    char* mapping_end = nullptr;
    std::array<free_lists, areas> spare{};
};

shared_reserve& reserve() {
    static shared_reserve* const instance = new shared_reserve;
    return *instance;
}

// A thread's free lists of one area and the rest of its current chunk there.
struct area_cache {
    free_lists free{};
    char* next = nullptr;
    char* end = nullptr;
};

// A thread's areas. Trivially destructible, so that values released while
// the thread's other thread-local objects are destroyed still find it.
struct thread_cache {
    std::array<area_cache, areas> in{};
    bool retired = false;  // the thread is ending: releases go to the reserve
    // The retirement below is armed: asked here, a release into an empty
    // list (every release after a take of the list's last block) needs no
    // call into the loader for the retirement's own thread-local object.
    bool retirement_armed = false;
};

thread_local thread_cache cache;

// Where the thread's cache is, as a plain thread-local word read at a fixed
// offset from the thread pointer (the initial-exec model): the cache itself
// is reached through a call into the loader in a shared library, about a
// third of the instructions of making and releasing a value. One word fits
// the static room the loader keeps for libraries opened after the program
// started.
#if defined(__GNUC__)
__attribute__((tls_model("initial-exec")))
#endif
thread_local constinit thread_cache* cache_at = nullptr;

[[gnu::noinline]] thread_cache& find_cache() {
    cache_at = &cache;
    return cache;
}

inline thread_cache& this_threads_cache() {
    thread_cache* held = cache_at;
    return held != nullptr ? *held : find_cache();
}

void push(free_block*& list, void* block) {
    auto* b = static_cast<free_block*>(block);
    b->next = list;
    list = b;
}

// Joins a list to another. The walk to the list's end is skipped while the
// other is empty, which it is unless another thread has ended: a thread that
// freed a large model at its end would otherwise touch every block again.
void splice(free_block*& into, free_block* list) {
    if (!list) return;
    if (!into) {
        into = list;
        return;
    }
    free_block* last = list;
    while (last->next) last = last->next;
    last->next = into;
    into = list;
}

// Hands the thread's free blocks to the reserve when the thread ends.
struct cache_retirement {
    bool armed = false;
    cache_retirement() = default;
    cache_retirement(const cache_retirement&) = delete;
    cache_retirement& operator=(const cache_retirement&) = delete;
    ~cache_retirement() {
        shared_reserve& r = reserve();
        const std::lock_guard lock(r.mutex);
        for (std::size_t a = 0; a < areas; ++a) {
            area_cache& own = cache.in[a];
            for (std::size_t c = 0; c < size_classes; ++c) {
                splice(r.spare[a][c], own.free[c]);
                own.free[c] = nullptr;
            }
            give_back_rest_of_chunk(own, r.spare[a]);
        }
        cache.retired = true;
    }

    // The part of the current chunk not handed out yet, as blocks of the
    // largest size and one smaller block for what remains: a program that
    // starts many short threads does not lose a part of a chunk to each.
    static void give_back_rest_of_chunk(area_cache& own, free_lists& spare) {
        constexpr std::size_t largest = size_classes - 1;
        while (static_cast<std::size_t>(own.end - own.next) >= block_size(largest)) {
            push(spare[largest], own.next);
            own.next += block_size(largest);
        }
        if (own.next != own.end) push(spare[size_class(static_cast<std::size_t>(own.end - own.next))], own.next);
        own.next = own.end = nullptr;
    }
};

thread_local cache_retirement retirement;

// A new chunk, kept by the reserve for good. Called with the reserve locked.
char* new_chunk(shared_reserve& r) {
    if (r.next_chunk == r.mapping_end) {
        constexpr std::size_t mapping_size = chunks_per_mapping * chunk_size;
        r.mappings.reserve(r.mappings.size() + 1);
        // Aligned to a huge page and asking for them (large_blocks.h).
        r.next_chunk = static_cast<char*>(large_blocks::allocate(mapping_size));
        r.mapping_end = r.next_chunk + mapping_size;
        r.mappings.push_back(r.next_chunk);
    }
    char* chunk = r.next_chunk;
    r.next_chunk += chunk_size;
    return chunk;
}

// The slow way: blocks other threads left, else a block from a new chunk.
// Out of line, so that the fast way saves no registers for it.
[[gnu::noinline]] void* refill(std::size_t a, std::size_t c) {
    // Makes sure the thread hands its blocks back, unless it already did.
    if (!cache.retired) retirement.armed = true;
    shared_reserve& r = reserve();
    const std::lock_guard lock(r.mutex);
    free_lists& spare = r.spare[a];
    free_lists& lists = cache.retired ? spare : cache.in[a].free;
    if (free_block* b = spare[c]) {
        spare[c] = nullptr;
        lists[c] = b->next;
        return b;
    }
    char* chunk = new_chunk(r);
    const std::size_t size = block_size(c);
    if (cache.retired) {
        // The thread is ending: the whole chunk goes to the reserve's blocks.
        for (char* b = chunk + size; b + size <= chunk + chunk_size; b += size) push(spare[c], b);
        return chunk;
    }
    // The few bytes left of the previous chunk are given up.
    cache.in[a].next = chunk + size;
    cache.in[a].end = chunk + chunk_size;
    return chunk;
}

// Makes sure the thread hands its blocks back when it ends; once a thread.
[[gnu::noinline]] void arm_retirement(thread_cache& own) {
    retirement.armed = true;
    own.retirement_armed = true;
}

// A release on a thread that is ending.
[[gnu::noinline]] void give_back_to_reserve(void* block, std::size_t a, std::size_t c) {
    shared_reserve& r = reserve();
    const std::lock_guard lock(r.mutex);
    push(r.spare[a][c], block);
}

// The pool's ways in, inlined into the entry points below.
inline void* take(std::size_t size, area from) {
    if (size > largest_pooled_size) return ::operator new(size);
    const std::size_t c = size_class(size);
    area_cache& own = this_threads_cache().in[index_of(from)];
    if (free_block* b = own.free[c]) {
        own.free[c] = b->next;
        return b;
    }
    if (static_cast<std::size_t>(own.end - own.next) >= block_size(c)) {
        void* block = own.next;
        own.next += block_size(c);
        return block;
    }
    return refill(index_of(from), c);
}

inline void give_back(void* block, std::size_t size, area from) noexcept {
    if (!block) return;
    if (size > largest_pooled_size) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = size_class(size);
    thread_cache& own = this_threads_cache();
    if (own.retired) {
        give_back_to_reserve(block, index_of(from), c);
        return;
    }
    free_block*& list = own.in[index_of(from)].free[c];
    // A thread that only releases must still hand its blocks back.
    if (!list && !own.retirement_armed) arm_retirement(own);
    push(list, block);
}

}  // namespace

void* allocate_pooled(std::size_t size, area from) { return take(size, from); }

void release_pooled(void* block, std::size_t size, area from) noexcept { give_back(block, size, from); }

void* allocate(std::size_t size, area from) {
    if constexpr (general_heap_only)
        return ::operator new(size);
    else
        return take(size, from);
}

void release(void* block, std::size_t size, area from) noexcept {
    if constexpr (general_heap_only)
        ::operator delete(block);
    else
        give_back(block, size, from);
}

}  // namespace opf::value_pool

namespace opf {

void* abstract_property::operator new(std::size_t size) { return value_pool::allocate(size, value_pool::area::values); }

void* abstract_property::operator new(std::size_t size, std::align_val_t alignment) {
    return ::operator new(size, alignment);
}

void abstract_property::operator delete(void* p, std::size_t size) noexcept {
    value_pool::release(p, size, value_pool::area::values);
}

void abstract_property::operator delete(void* p, std::size_t size, std::align_val_t alignment) noexcept {
    (void)size;  // the unsized form: not every compiler declares the sized one by default
    ::operator delete(p, alignment);
}

}  // namespace opf
