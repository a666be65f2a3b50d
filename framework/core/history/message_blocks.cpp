#include "history/message_blocks.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>
#include <set>
#include <unordered_map>

#include <sys/mman.h>

#include "history/message_arena.h"

#if defined(__SANITIZE_ADDRESS__)
#define OPF_MESSAGE_BLOCKS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OPF_MESSAGE_BLOCKS_ON_HEAP 1
#endif
#endif

namespace opf::message_blocks {

namespace {
constexpr std::size_t block_size = message_arena::block_size;
}  // namespace

#ifndef OPF_MESSAGE_BLOCKS_ON_HEAP
namespace {

// Taken from the general heap, each block cost an aligned allocation that
// left a piece of up to a block's size before it to other, smaller
// allocations: building 10,000 tables left some 20 MiB more resident and
// took 11,000 more page faults.
// Chunks are aligned to their size, so the chunk of a block is found from
// its address alone.
constexpr std::size_t chunk_size = std::size_t{2} << 20;
constexpr std::size_t blocks_per_chunk = chunk_size / block_size;
static_assert(blocks_per_chunk == 32, "a chunk's blocks are a 32-bit mask");
constexpr std::uint32_t every_block = ~std::uint32_t{0};

// Messages are written once, in order, and a page the system clears just
// before they are written into it is still in the cache. Backed by huge
// pages, the chunks had each 2 MiB cleared at once, most of it pushed out of
// the cache again before the messages came: the build took longer, though
// with a page fault per 2 MiB rather than per 4 KiB.
void* map_chunk() {
    void* mapped = ::mmap(nullptr, 2 * chunk_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + chunk_size - 1) & ~std::uintptr_t{chunk_size - 1};
    if (aligned != start) ::munmap(mapped, aligned - start);
    const std::uintptr_t tail = start + 2 * chunk_size - (aligned + chunk_size);
    if (tail != 0) ::munmap(reinterpret_cast<void*>(aligned + chunk_size), tail);
    void* chunk = reinterpret_cast<void*>(aligned);
#ifdef MADV_NOHUGEPAGE
    // Where the system backs every mapping with huge pages unasked.
    (void)::madvise(chunk, chunk_size, MADV_NOHUGEPAGE);
#endif
    return chunk;
}

// The chunks of every arena of the process, and which of their blocks are
// taken. A block is taken and given back once per 64 KiB of messages, so a
// lock and a look-up there cost nothing to speak of. A chunk whose blocks
// have all come back is given back to the system, but for one kept for the
// next block: a small model opened and closed again and again would map a
// chunk each time.
struct chunk_reserve {
    using room_list = std::set<std::uintptr_t>;
    struct chunk_use {
        std::uint32_t taken = 0;
        // A full chunk's entry of the room list, kept out of the list: a
        // block given back puts it in again without allocating.
        room_list::node_type out_of_list;
    };
    std::mutex mutex;
    std::unordered_map<std::uintptr_t, chunk_use> chunks;
    // The chunks with a block not taken, lowest first: filling the lowest
    // lets the higher ones empty out and go.
    room_list with_room;
    std::uintptr_t kept_empty = 0;
};

// Made once and never destroyed: messages kept by static objects go after
// every other static.
chunk_reserve& reserve() {
    static chunk_reserve* const instance = new chunk_reserve;
    return *instance;
}

void add_chunk(chunk_reserve& r) {
    const auto chunk = reinterpret_cast<std::uintptr_t>(map_chunk());
    try {
        r.chunks.try_emplace(chunk);
        r.with_room.insert(chunk);
    } catch (...) {
        r.chunks.erase(chunk);
        ::munmap(reinterpret_cast<void*>(chunk), chunk_size);
        throw;
    }
}

}  // namespace

void* take() {
    chunk_reserve& r = reserve();
    const std::lock_guard<std::mutex> lock(r.mutex);
    if (r.with_room.empty()) add_chunk(r);
    const std::uintptr_t chunk = *r.with_room.begin();
    chunk_reserve::chunk_use& use = r.chunks.find(chunk)->second;
    if (chunk == r.kept_empty) r.kept_empty = 0;
    const int block = std::countr_one(use.taken);
    use.taken |= std::uint32_t{1} << block;
    if (use.taken == every_block) use.out_of_list = r.with_room.extract(r.with_room.begin());
    return reinterpret_cast<void*>(chunk + static_cast<std::uintptr_t>(block) * block_size);
}

void give_back(void* block) noexcept {
    const auto address = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t chunk = address & ~std::uintptr_t{chunk_size - 1};
    chunk_reserve& r = reserve();
    const std::lock_guard<std::mutex> lock(r.mutex);
    const auto found = r.chunks.find(chunk);
    chunk_reserve::chunk_use& use = found->second;
    if (use.taken == every_block) r.with_room.insert(std::move(use.out_of_list));
    use.taken &= ~(std::uint32_t{1} << ((address - chunk) / block_size));
    if (use.taken != 0) return;
    if (r.kept_empty == 0) {
        r.kept_empty = chunk;
        return;
    }
    r.with_room.erase(chunk);
    r.chunks.erase(found);
    ::munmap(reinterpret_cast<void*>(chunk), chunk_size);
}

std::size_t chunks_held() noexcept {
    chunk_reserve& r = reserve();
    const std::lock_guard<std::mutex> lock(r.mutex);
    return r.chunks.size();
}
#else
void* take() {
    void* memory = std::aligned_alloc(block_size, block_size);
    if (!memory) throw std::bad_alloc();
    return memory;
}

void give_back(void* block) noexcept { std::free(block); }

std::size_t chunks_held() noexcept { return 0; }
#endif

}  // namespace opf::message_blocks
