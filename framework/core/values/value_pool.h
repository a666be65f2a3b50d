#pragma once
// The memory of property values. A model holds millions of small values
// (an integer, a short string, a reference), each its own object because
// values move one by one between objects and the messages that record their
// changes. Taken from the general heap, each costs an allocator header and
// a minimum chunk twice the size of most values, and a large model's values
// freed at once keep the heap merging its free lists for a long while.
//
// The pool hands out blocks of a few fixed sizes from 64 KiB chunks, each
// size with a free list of its own: taking and giving back a block is a
// pointer push or pop. Each thread keeps its own free lists, so no lock is
// taken but once per chunk; a block freed on another thread than the one
// that took it simply joins that thread's list. A thread that ends hands its
// free blocks to the other threads. Chunks are never given back to the
// system: the blocks of a closed model serve the next one.
//
// Larger values (vectors of many elements keep their elements elsewhere;
// only the value object itself is pooled) and over-aligned ones take the
// general heap. Sanitizer builds take the general heap for every value, so
// that a value used after its release is still reported.

#include <cstddef>

namespace opf::value_pool {

// The largest value the pool serves; larger ones take the general heap.
inline constexpr std::size_t largest_pooled_size = 64;

// Room for a value of `size` bytes, aligned for a pointer, a double and a
// 64-bit integer. Throws std::bad_alloc when no memory is left.
void* allocate(std::size_t size);
// Gives back a block that allocate handed out for the same `size`.
void release(void* block, std::size_t size) noexcept;

}  // namespace opf::value_pool
