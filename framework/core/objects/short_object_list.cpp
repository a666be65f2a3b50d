#include "objects/short_object_list.h"

#include <cstring>
#include <new>

namespace opf {

static_assert(alignof(object*) > 1, "the lowest bit of an entry's address must be free for the block mark");

void short_object_list::grow(std::uint32_t capacity) {
    const std::size_t count = size();
    void* memory = ::operator new(sizeof(entry_block) + capacity * sizeof(object*));
    auto* grown = new (memory) entry_block{static_cast<std::uint32_t>(count), capacity};
    if (count > 0) std::memcpy(entries_of(grown), data(), count * sizeof(object*));
    if (in_block()) ::operator delete(block());
    word_ = reinterpret_cast<object*>(reinterpret_cast<std::uintptr_t>(grown) | block_mark);
}

void short_object_list::insert(std::size_t index, object* o) {
    // A null entry could not be told from an empty list: it takes a block.
    if (word_ == nullptr && o != nullptr) {
        word_ = o;
        return;
    }
    if (!in_block()) {
        grow(4);
    } else if (block()->size == block()->capacity) {
        grow(block()->capacity * 2);
    }
    entry_block* b = block();
    object** entries = entries_of(b);
    std::memmove(entries + index + 1, entries + index, (b->size - index) * sizeof(object*));
    entries[index] = o;
    ++b->size;
}

void short_object_list::erase(std::size_t index) {
    if (!in_block()) {
        word_ = nullptr;
        return;
    }
    // A block stays a block, even with one entry left: the list is usually
    // about to take another.
    entry_block* b = block();
    object** entries = entries_of(b);
    std::memmove(entries + index, entries + index + 1, (b->size - index - 1) * sizeof(object*));
    --b->size;
    if (b->size == 0) clear();
}

void short_object_list::clear() {
    if (in_block()) ::operator delete(block());
    word_ = nullptr;
}

}  // namespace opf
