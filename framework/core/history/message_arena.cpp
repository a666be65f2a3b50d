#include "history/message_arena.h"

#include <cstdlib>
#include <new>

#include "history/message_blocks.h"

namespace opf {

namespace {

constexpr std::size_t alignment = message_arena::alignment;
constexpr std::size_t round_up(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }
constexpr std::size_t header_size = round_up(sizeof(std::size_t) * 2, alignment);

// A message larger than a block.
void* heap_block(std::size_t size) {
    void* memory = std::aligned_alloc(message_arena::block_size, size);
    if (!memory) throw std::bad_alloc();
    return memory;
}

}  // namespace

message_arena::~message_arena() { close_current_block(); }

void message_arena::close_current_block() noexcept {
    if (!current_) return;
    current_->filling = false;
    if (current_->live == 0) free_block(current_);
    current_ = nullptr;
    next_ = end_ = nullptr;
}

void* message_arena::allocate_elsewhere(std::size_t size) {
    if (header_size + size > block_size) {
        // Larger than a block: a block of its own from the general heap,
        // whose header still sits at the start of the first block-sized
        // stretch.
        auto* own = new (heap_block(round_up(header_size + size, block_size))) block_header;
        own->filling = false;
        own->on_heap = true;
        own->live = 1;
        return reinterpret_cast<char*>(own) + header_size;
    }
    void* memory = message_blocks::take();
    close_current_block();
    current_ = new (memory) block_header;
    next_ = static_cast<char*>(memory) + header_size + size;
    end_ = static_cast<char*>(memory) + block_size;
    current_->live = 1;
    return static_cast<char*>(memory) + header_size;
}

void message_arena::free_block(block_header* block) noexcept {
    if (block->on_heap)
        std::free(block);
    else
        message_blocks::give_back(block);
}

message_arena& stray_message_arena() {
    thread_local message_arena arena;
    return arena;
}

}  // namespace opf
