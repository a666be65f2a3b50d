#pragma once
// The memory of a model's change messages. A large edit records millions of
// small messages that mostly go together: when the history is trimmed,
// cleared or closed. Taking each from the general heap costs a call to the
// allocator per message and, when they go, a free per message that makes
// the heap merge its free lists for a long while. The arena instead hands
// out space from blocks in the order asked for, and gives a block back as a
// whole once the last message in it is gone.
//
// Each block counts the messages still in it. A message is freed one at a
// time as before (delete), which only counts down its block; the block goes
// when the count reaches zero and the arena no longer fills it. An arena
// that goes first (its model closed) leaves blocks that still hold messages
// to their last message.
//
// Blocks come from chunks that every arena of the process shares
// (message_blocks.h); a message larger than a block takes a block of its
// own from the general heap.
//
// An arena belongs to one model and is used by one thread at a time, as the
// model is: the counts are plain integers.

#include <cstddef>
#include <cstdint>

namespace opf {

class message_arena {
public:
    message_arena() = default;
    ~message_arena();
    message_arena(const message_arena&) = delete;
    message_arena& operator=(const message_arena&) = delete;

    // Room for one message of `size` bytes, aligned to `alignment`. Throws
    // std::bad_alloc when no memory is left. Inline while the block being
    // filled has room: a large edit makes millions of messages, and the
    // size of each is known where it is made.
    void* allocate(std::size_t size) {
        size = rounded(size);
        if (static_cast<std::size_t>(end_ - next_) >= size) [[likely]] {
            void* p = next_;
            next_ += size;
            ++current_->live;
            return p;
        }
        return allocate_elsewhere(size);
    }
    // The bytes by which `p` of `size` bytes can grow where it lies: the
    // rest of its block when allocate handed it out last, else none.
    std::size_t room_after(const void* p, std::size_t size) const noexcept {
        if (current_ == nullptr || static_cast<const char*>(p) + rounded(size) != next_) return 0;
        return static_cast<std::size_t>(end_ - next_);
    }
    // Grows what allocate last handed out, `p` of `size` bytes, to
    // `new_size` bytes where it lies; false (and nothing changed) when
    // something was handed out after it or its block has no room left.
    bool extend(void* p, std::size_t size, std::size_t new_size) noexcept {
        size = rounded(size);
        new_size = rounded(new_size);
        if (new_size <= size) return true;
        if (current_ == nullptr || static_cast<char*>(p) + size != next_) return false;
        if (static_cast<std::size_t>(end_ - next_) < new_size - size) return false;
        next_ += new_size - size;
        return true;
    }

    // Messages hold pointers and integers, so eight bytes align them: a
    // coarser step would pad the most common messages (40 and 48 bytes) by
    // eight bytes each, a sixth of a large history.
    static constexpr std::size_t alignment = alignof(void*);
    // Gives back what allocate handed out, from whichever arena it came.
    // Inline: a history that goes gives back millions of messages, and all
    // but one in a block only count down the block's messages.
    static void release(void* p) noexcept {
        if (!p) return;
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        auto* block = reinterpret_cast<block_header*>(address & ~(std::uintptr_t{block_size} - 1));
        if (--block->live == 0 && !block->filling) free_block(block);
    }

    // Blocks are this size and aligned to it, so that the block of a message
    // is found from its address alone.
    static constexpr std::size_t block_size = std::size_t{64} * 1024;

private:
    static constexpr std::size_t rounded(std::size_t size) {
        return (size == 0 ? alignment : size + alignment - 1) / alignment * alignment;
    }
    // A new block to fill (closing the one filled so far), or a block of its
    // own for a message larger than a block. `size` is rounded.
    void* allocate_elsewhere(std::size_t size);

    // At the start of every block. `filling` is true while an arena hands
    // out space from the block; the block cannot go before that ends.
    // `on_heap`: a block of its own for a message larger than a block.
    struct block_header {
        std::size_t live = 0;
        bool filling = true;
        bool on_heap = false;
    };

    static void free_block(block_header* block) noexcept;

    // Stops filling the current block, freeing it when it holds nothing.
    void close_current_block() noexcept;

    block_header* current_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// The arena for messages about objects outside every model: one per thread.
message_arena& stray_message_arena();

}  // namespace opf
