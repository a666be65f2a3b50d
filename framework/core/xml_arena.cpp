#include "xml_arena.h"

#include <new>
#include <utility>

namespace opf {
namespace {

// Large enough that a model file needs few blocks, small enough that a tiny
// document (a record, a copied value) stays cheap. Blocks of this size come
// from the ordinary heap, so the memory of a document that went is used
// again by the next one instead of being touched afresh.
constexpr std::size_t block_size = 64 * 1024;

std::size_t aligned(std::size_t size) { return (size + xml_arena::alignment - 1) & ~(xml_arena::alignment - 1); }

}  // namespace

std::byte* xml_arena::new_block(std::size_t size) {
    std::unique_ptr<std::byte, release> block(static_cast<std::byte*>(std::malloc(size)));
    if (block == nullptr) throw std::bad_alloc();
    std::byte* start = block.get();
    blocks_.push_back(std::move(block));
    return start;
}

void* xml_arena::allocate(std::size_t size) {
    size = aligned(size);
    if (size > left_) {
        // A piece that would waste much of a block gets a block of its own,
        // and the current block stays in use for the small pieces.
        if (size > block_size / 4) return new_block(size);
        next_ = new_block(block_size);
        left_ = block_size;
    }
    std::byte* piece = next_;
    next_ += size;
    left_ -= size;
    return piece;
}

}  // namespace opf
