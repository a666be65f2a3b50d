#include "xml/xml_arena.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

namespace opf {
namespace {

// A small document (a record, a copied value) lives in its first block,
// taken from the heap. A large one (a model file, hundreds of megabytes)
// continues in blocks mapped from the system: they never mix with the heap
// memory of the objects read from the document meanwhile, and they go back
// to the system as a whole when the document goes.
constexpr std::size_t first_block_size = 16 * 1024;
constexpr std::size_t block_size = 1024 * 1024;

std::size_t aligned(std::size_t size) { return (size + xml_arena::alignment - 1) & ~(xml_arena::alignment - 1); }

}  // namespace

void xml_arena::release(const block& b) {
    if (b.mapped)
        munmap(b.start, b.size);
    else
        std::free(b.start);
}

xml_arena::~xml_arena() {
    for (const block& b : blocks_) release(b);
}

void xml_arena::rewind(const mark& to) {
    while (blocks_.size() > to.blocks) {
        release(blocks_.back());
        blocks_.pop_back();
    }
    next_ = to.next;
    left_ = to.left;
}

std::byte* xml_arena::new_block(std::size_t size) {
    // Room for the entry first, so that a failed allocation of the list
    // cannot lose a block already taken; doubling keeps it amortised.
    if (blocks_.size() == blocks_.capacity()) blocks_.reserve(2 * blocks_.size() + 8);
    void* start = nullptr;
    const bool mapped = !blocks_.empty() || size != first_block_size;
    if (!mapped) {
        start = std::malloc(size);
        if (start == nullptr) throw std::bad_alloc();
    } else {
        // Only the pages touched cost memory.
        start = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (start == MAP_FAILED) throw std::bad_alloc();
    }
    blocks_.push_back({static_cast<std::byte*>(start), size, mapped});
    return static_cast<std::byte*>(start);
}

void* xml_arena::allocate(std::size_t size) {
    size = aligned(size);
    if (size > left_) {
        // A piece that would waste much of a block gets a block of its own,
        // and the current block stays in use for the small pieces.
        if (size > block_size / 4) return new_block(size);
        const std::size_t next_size = blocks_.empty() && size <= first_block_size ? first_block_size : block_size;
        next_ = new_block(next_size);
        left_ = next_size;
    }
    std::byte* piece = next_;
    next_ += size;
    left_ -= size;
    return piece;
}

}  // namespace opf
