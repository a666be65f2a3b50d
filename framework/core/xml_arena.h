#pragma once
// Private to the library: the memory of one XML document. Pieces are carved
// out of large blocks one after another and are all freed together with the
// arena; nothing is freed piece by piece.

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <vector>

namespace opf {

class xml_arena {
public:
    // Every piece is aligned to this.
    static constexpr std::size_t alignment = 8;

    xml_arena() = default;
    xml_arena(const xml_arena&) = delete;
    xml_arena& operator=(const xml_arena&) = delete;

    void* allocate(std::size_t size);

private:
    struct release {
        void operator()(std::byte* block) const { std::free(block); }
    };
    std::byte* new_block(std::size_t size);

    std::vector<std::unique_ptr<std::byte, release>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
};

}  // namespace opf
