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

namespace opf::value_pool {

// The largest block the pool serves; larger ones take the general heap.
inline constexpr std::size_t largest_pooled_size = 256;

// Room for a piece of `size` bytes, aligned for a pointer, a double and a
// 64-bit integer. Throws std::bad_alloc when no memory is left.
void* allocate(std::size_t size);
// Gives back a block that allocate handed out for the same `size`.
void release(void* block, std::size_t size) noexcept;

}  // namespace opf::value_pool

namespace opf {

// A standard container's memory from the pool, for the small arrays each
// object keeps (its values). Elements must not need more than the pool's
// alignment; arrays above the pool's largest block take the general heap.
template <class T>
struct pooled_allocator {
    static_assert(alignof(T) <= 8, "the pool aligns blocks to 8 bytes");
    using value_type = T;

    pooled_allocator() noexcept = default;
    template <class U>
    pooled_allocator(const pooled_allocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(value_pool::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { value_pool::release(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const pooled_allocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace opf
