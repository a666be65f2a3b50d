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

    // Room for one message of `size` bytes, aligned for any type. Throws
    // std::bad_alloc when no memory is left.
    void* allocate(std::size_t size);
    // Gives back what allocate handed out, from whichever arena it came.
    static void release(void* p) noexcept;

    // Blocks are this size and aligned to it, so that the block of a message
    // is found from its address alone.
    static constexpr std::size_t block_size = std::size_t{64} * 1024;

private:
    struct block_header;

    // Stops filling the current block, freeing it when it holds nothing.
    void close_current_block() noexcept;

    block_header* current_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// The arena for messages about objects outside every model: one per thread.
message_arena& stray_message_arena();

}  // namespace opf
