#include "opf/large_blocks.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

// Under AddressSanitizer every block takes the general heap, where an
// access past its end is reported.
#if defined(__SANITIZE_ADDRESS__)
#define OPF_LARGE_BLOCKS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OPF_LARGE_BLOCKS_ON_HEAP 1
#endif
#endif

namespace opf::large_blocks {

namespace {

#ifndef OPF_LARGE_BLOCKS_ON_HEAP
// Smaller blocks are not worth a mapping of their own (the heap maps blocks
// from 128 KiB up at first, and from where its threshold has grown later).
constexpr std::size_t smallest_mapped = std::size_t{256} << 10;
// One huge page of the kernels' usual configuration.
constexpr std::size_t huge_page = std::size_t{2} << 20;

std::size_t mapped_size(std::size_t bytes) { return (bytes + huge_page - 1) & ~(huge_page - 1); }
#endif

}  // namespace

void* allocate(std::size_t bytes) {
#ifndef OPF_LARGE_BLOCKS_ON_HEAP
    if (bytes >= smallest_mapped) {
        const std::size_t size = mapped_size(bytes);
        // A huge page more than needed, so that an aligned block lies
        // inside; the rest on either side is given back at once.
        void* mapped = ::mmap(nullptr, size + huge_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (mapped == MAP_FAILED) throw std::bad_alloc();
        const auto start = reinterpret_cast<std::uintptr_t>(mapped);
        const std::uintptr_t aligned = (start + huge_page - 1) & ~std::uintptr_t{huge_page - 1};
        if (aligned != start) ::munmap(mapped, aligned - start);
        const std::uintptr_t tail = start + size + huge_page - (aligned + size);
        if (tail != 0) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
        void* block = reinterpret_cast<void*>(aligned);
#ifdef MADV_HUGEPAGE
        // Only a request: refused, the block still works with small pages.
        (void)::madvise(block, size, MADV_HUGEPAGE);
#endif
        return block;
    }
#endif
    return ::operator new(bytes);
}

void release(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) return;
#ifndef OPF_LARGE_BLOCKS_ON_HEAP
    if (bytes >= smallest_mapped) {
        ::munmap(block, mapped_size(bytes));
        return;
    }
#else
    (void)bytes;
#endif
    ::operator delete(block);
}

}  // namespace opf::large_blocks
