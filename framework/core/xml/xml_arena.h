#pragma once
// Private to the library: the memory of one XML document. Pieces are carved
// out of large blocks one after another and are all freed together with the
// arena; nothing is freed piece by piece.

#include <cstddef>
#include <vector>

namespace opf {

class xml_arena {
public:
    // Every piece is aligned to this.
    static constexpr std::size_t alignment = 8;

    xml_arena() = default;
    xml_arena(const xml_arena&) = delete;
    xml_arena& operator=(const xml_arena&) = delete;
    ~xml_arena();

    void* allocate(std::size_t size);

    // A point to go back to: everything allocated after it is given back by
    // rewind, and the pieces allocated before stay.
    struct mark {
        std::size_t blocks;
        std::byte* next;
        std::size_t left;
    };
    mark position() const { return {blocks_.size(), next_, left_}; }
    // The pieces allocated since the mark must no longer be used.
    void rewind(const mark& to);

private:
    struct block {
        std::byte* start;
        std::size_t size;
        bool mapped;
    };
    std::byte* new_block(std::size_t size);
    static void release(const block& b);

    std::vector<block> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace opf
