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

private:
    struct block {
        std::byte* start;
        std::size_t size;
        bool mapped;
    };
    std::byte* new_block(std::size_t size);

    std::vector<block> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace opf
