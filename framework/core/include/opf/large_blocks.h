#pragma once
// Memory for the few large tables a model keeps or a file read builds (the
// id map, the file's bytes, the tables a resolve groups a million links
// in): blocks of 256 KiB and more are mapped on their own, aligned to 2 MiB
// and asked to be backed by huge pages. Taken from the general heap, each
// such table was touched a 4 KiB page at a time, a fault per page (tens of
// thousands for a file of 10,000 tables), and the heap maps and unmaps
// blocks of this size anew each time, so a table made again faults again.
// Smaller blocks, and every block of a sanitizer build (so that an overrun is
// reported), take the general heap.

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>

namespace opf::large_blocks {

// Room for `bytes` bytes, aligned for any fundamental type. Throws
// std::bad_alloc when no memory is left.
void* allocate(std::size_t bytes);
// Gives back a block that allocate handed out for the same `bytes`.
void release(void* block, std::size_t bytes) noexcept;

// A standard container's memory from here.
template <class T>
struct allocator {
    using value_type = T;

    allocator() noexcept = default;
    template <class U>
    allocator(const allocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > std::size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(large_blocks::allocate(count * sizeof(T)));
    }
    void deallocate(T* block, std::size_t count) noexcept { large_blocks::release(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const allocator<U>&) const noexcept {
        return true;
    }
};

// An array of elements that need no destructor.
template <class T>
class array_deleter {
public:
    array_deleter() noexcept = default;
    explicit array_deleter(std::size_t count) noexcept : count_(count) {}
    void operator()(T* block) const noexcept { release(block, count_ * sizeof(T)); }

private:
    std::size_t count_ = 0;
};

template <class T>
using array = std::unique_ptr<T[], array_deleter<T>>;

// `count` elements left as the memory had them, for a reader that fills
// them all.
template <class T>
array<T> make_array_for_overwrite(std::size_t count) {
    static_assert(std::is_trivially_destructible_v<T>, "the deleter runs no destructors");
    static_assert(std::is_trivially_default_constructible_v<T>, "the elements are left as they are");
    return array<T>(allocator<T>().allocate(count), array_deleter<T>(count));
}

// `count` value-initialised elements.
template <class T>
array<T> make_array(std::size_t count) {
    static_assert(std::is_trivially_destructible_v<T>, "the deleter runs no destructors");
    T* block = allocator<T>().allocate(count);
    std::uninitialized_value_construct_n(block, count);
    return array<T>(block, array_deleter<T>(count));
}

}  // namespace opf::large_blocks
