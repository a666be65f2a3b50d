#pragma once
// Where the message arenas take their blocks (message_arena.h): chunks of
// 2 MiB that every arena of the process shares, mapped for them alone. A
// block given back is taken again by the next arena that needs one; a chunk
// whose blocks have all come back goes, but for one kept for the next block.
// Sanitizer builds take each block from the general heap, so that a message
// read after its block went is reported.

#include <cstddef>

namespace opf::message_blocks {

// A block of message_arena::block_size bytes, aligned to its size. Throws
// std::bad_alloc when no memory is left.
void* take();
// Gives back a block that take handed out, on any thread.
void give_back(void* block) noexcept;
// The chunks the process holds (none when blocks take the general heap).
std::size_t chunks_held() noexcept;

}  // namespace opf::message_blocks
