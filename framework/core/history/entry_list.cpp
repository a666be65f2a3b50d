#include "history/entry_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include <sys/mman.h>
#include <unistd.h>

namespace opf {

namespace {

// Rooms from this size up are mappings of their own; smaller ones are
// blocks of the heap, which reuses them once given back.
constexpr std::size_t smallest_mapped = std::size_t{256} << 10;

std::size_t page_size() {
    static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return size;
}

std::size_t whole_pages(std::size_t bytes) { return (bytes + page_size() - 1) / page_size() * page_size(); }

}  // namespace

entry_list::~entry_list() { release(); }

void entry_list::release() noexcept {
    const auto room = static_cast<std::size_t>(room_end_ - begin_) * sizeof(message_impl*);
    if (mapped_)
        ::munmap(begin_, room);
    else if (begin_ != nullptr)
        ::operator delete(begin_);
    begin_ = end_ = room_end_ = nullptr;
    mapped_ = false;
}

void entry_list::grow(std::size_t count) {
    const std::size_t used = size();
    const auto room = static_cast<std::size_t>(room_end_ - begin_);
    const std::size_t wanted = std::max({count, room * 2, std::size_t{16}});
    if (wanted > std::size_t(-1) / sizeof(message_impl*) / 2) throw std::bad_alloc();
    std::size_t bytes = wanted * sizeof(message_impl*);
    void* moved = nullptr;
    if (bytes < smallest_mapped) {
        moved = ::operator new(bytes);
        if (used != 0) std::memcpy(moved, begin_, used * sizeof(message_impl*));
        release();
    } else if (mapped_) {
        // The pages move to the larger mapping as they are, written entries
        // and all; only the pages added are new.
        bytes = whole_pages(bytes);
        moved = ::mremap(begin_, room * sizeof(message_impl*), bytes, MREMAP_MAYMOVE);
        if (moved == MAP_FAILED) throw std::bad_alloc();
    } else {
        bytes = whole_pages(bytes);
        moved = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (moved == MAP_FAILED) throw std::bad_alloc();
        if (used != 0) std::memcpy(moved, begin_, used * sizeof(message_impl*));
        release();
    }
    begin_ = static_cast<message_impl**>(moved);
    end_ = begin_ + used;
    room_end_ = begin_ + bytes / sizeof(message_impl*);
    mapped_ = bytes >= smallest_mapped;
}

void entry_list::erase_front(std::size_t count) {
    const std::size_t kept = size() - count;
    if (kept != 0) std::memmove(begin_, begin_ + count, kept * sizeof(message_impl*));
    end_ = begin_ + kept;
}

void entry_list::assign(std::span<message_impl* const> entries) {
    clear();
    reserve(entries.size());
    if (!entries.empty()) std::memcpy(begin_, entries.data(), entries.size() * sizeof(message_impl*));
    end_ = begin_ + entries.size();
}

}  // namespace opf
