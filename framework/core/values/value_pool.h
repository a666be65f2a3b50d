#pragma once
// The memory of the small pieces a model is made of: property values, the
// objects themselves and their stores of values, back-link lists. A model
// holds millions of them (an integer, a short string, a reference, an
// object of 152 bytes), each its own allocation because they move one by
// one between objects and the messages that record their changes. Taken
// from the general heap, each costs an allocator header and a minimum chunk
// twice the size of most values, and a large model's pieces freed at once
// keep the heap merging its free lists for a long while.
//
// The pool hands out blocks of a few fixed sizes from chunks of 2 MiB, each
// size with a free list of its own: taking and giving back a block is a
// pointer push or pop. Each thread keeps its own free lists, so no lock is
// taken but once per chunk; a block freed on another thread than the one
// that took it simply joins that thread's list. A thread that ends hands its
// free blocks to the other threads. Chunks are never given back to the
// system: the blocks of a closed model serve the next one.
//
// Blocks are cut from two areas, each with its own chunks and free lists.
// A read of a property touches an object, its store and the value, each in
// a cache line of its own, and a walk over many objects misses the cache on
// each. Objects and their stores come from one area, cut one after the
// other as they are made, so an object's store lies right behind it (where
// the general heap put it too) and objects made in turn follow each other
// in memory, which the processor's prefetching follows; values and every
// other piece come from the other area, in the order they are made. Cut
// from one area, the values spread an object and its store apart: reading
// a property of each of 200,000 objects took 1.5 to 1.8 times as long as
// from the general heap.
//
// A chunk is aligned to 2 MiB and asked to be backed by one huge page: a
// file of 10,000 tables fills some 150 MiB of them, and touching that
// memory for the first time a 4 KiB page at a time cost more than reading
// the file (a fault per page, tens of thousands of them).
//
// Larger pieces (vectors of many elements keep their elements elsewhere;
// only the value object itself is pooled) and over-aligned ones take the
// general heap. Sanitizer builds take the general heap for every block, so
// that a piece used after its release is still reported.

#include <cstddef>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define OPF_VALUE_POOL_HEAP_ONLY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OPF_VALUE_POOL_HEAP_ONLY 1
#endif
#endif
#ifndef OPF_VALUE_POOL_HEAP_ONLY
#define OPF_VALUE_POOL_HEAP_ONLY 0
#endif

namespace opf::value_pool {

// The largest block the pool serves; larger ones take the general heap.
inline constexpr std::size_t largest_pooled_size = 256;

// Where a block is cut: model objects and their stores of values, or
// anything else (values, observers' arrays, back-link lists).
enum class area : unsigned char { values, objects };

// Whether allocate and release below take the general heap for every block:
// under AddressSanitizer, so that a block read after its release is
// reported instead of reading a recycled block.
inline constexpr bool general_heap_only = OPF_VALUE_POOL_HEAP_ONLY != 0;

// Room for a piece of `size` bytes from the area, aligned for a pointer, a
// double and a 64-bit integer. Throws std::bad_alloc when no memory is left.
void* allocate(std::size_t size, area from);
// Gives back a block that allocate handed out for the same `size` and area.
void release(void* block, std::size_t size, area from) noexcept;

// The pool itself, in every build: allocate and release above go through
// it unless general_heap_only, and a sanitizer build's tests reach it here.
void* allocate_pooled(std::size_t size, area from);
void release_pooled(void* block, std::size_t size, area from) noexcept;

}  // namespace opf::value_pool

namespace opf {

// A standard container's memory from the pool, for the small arrays each
// object keeps (its values). Elements must not need more than the pool's
// alignment; arrays above the pool's largest block take the general heap.
template <class T, value_pool::area From>
struct pooled_allocator {
    static_assert(alignof(T) <= 8, "the pool aligns blocks to 8 bytes");
    using value_type = T;
    // Other element types keep the area (the default rebinding knows only
    // templates of types).
    template <class U>
    struct rebind {
        using other = pooled_allocator<U, From>;
    };

    pooled_allocator() noexcept = default;
    template <class U>
    pooled_allocator(const pooled_allocator<U, From>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(value_pool::allocate(count * sizeof(T), From));
    }
    void deallocate(T* block, std::size_t count) noexcept { value_pool::release(block, count * sizeof(T), From); }

    template <class U>
    bool operator==(const pooled_allocator<U, From>&) const noexcept {
        return true;
    }
};

}  // namespace opf
