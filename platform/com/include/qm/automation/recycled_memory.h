#pragma once
// The memory of the small objects a script host hands out by the hundred
// thousand and drops a statement later: a template reads a property, gets a
// value object, asks it AsString and lets it go. From the general heap each
// costs an allocation and a release that together outweigh the object's own
// work.
//
// Blocks of a few fixed sizes are kept on a free list per size and thread
// once released, and the next object of that size takes one back: a pointer
// pop and push. Each list keeps at most a few hundred blocks (what a script
// holds at once is small); beyond that a released block goes back to the
// heap, so a script that once held a million values does not keep their
// memory. A block released on another thread joins that thread's list; a
// thread that ends gives its blocks back to the heap.
//
// Sanitizer builds take the general heap for every block, so that an object
// used after its release is still reported.

#include <cstddef>
#include <new>

namespace qm::automation {

namespace recycled_blocks {

// The largest block recycled; larger ones take the general heap.
inline constexpr std::size_t largest_recycled_size = 256;
// How many free blocks of one size a thread keeps at most.
inline constexpr std::size_t kept_per_size = 512;

// Room for an object of `size` bytes, aligned as ::operator new aligns.
// Throws std::bad_alloc when no memory is left.
void* allocate(std::size_t size);
// Gives back a block that allocate handed out for the same `size`.
void release(void* block, std::size_t size) noexcept;

}  // namespace recycled_blocks

// A base that gives a class its objects' memory from the recycled blocks.
// The class's deleting destructor finds the sized delete here, so a class
// destroyed through a virtual destructor of another base gives back the
// size of the whole object.
class RecycledMemory {
public:
    static void* operator new(std::size_t size) { return recycled_blocks::allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { recycled_blocks::release(block, size); }
};

// A standard allocator over the recycled blocks, for std::allocate_shared of
// the small values a host hands out.
template <class T>
struct RecycledAllocator {
    static_assert(alignof(T) <= alignof(std::max_align_t), "recycled blocks are aligned as operator new aligns");
    using value_type = T;

    RecycledAllocator() noexcept = default;
    template <class U>
    RecycledAllocator(const RecycledAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(recycled_blocks::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { recycled_blocks::release(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const RecycledAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace qm::automation
