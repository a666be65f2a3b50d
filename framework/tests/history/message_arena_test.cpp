// The message arena: every allocation is aligned and apart from every other,
// whatever its size, and blocks go back once their last message is freed,
// also after the arena itself has gone (the sanitizer build reports a block
// kept or freed twice).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "history/message_arena.h"

namespace {

using opf::message_arena;

struct piece {
    unsigned char* at;
    std::size_t size;
    unsigned char mark;
};

// Fills each piece with its own mark, then checks that no piece has been
// written over by another.
void fill(const std::vector<piece>& pieces) {
    for (const piece& p : pieces) std::memset(p.at, p.mark, p.size);
}

bool intact(const std::vector<piece>& pieces) {
    return std::all_of(pieces.begin(), pieces.end(), [](const piece& p) {
        return std::all_of(p.at, p.at + p.size, [&](unsigned char c) { return c == p.mark; });
    });
}

std::vector<piece> allocate_all(message_arena& arena, const std::vector<std::size_t>& sizes) {
    std::vector<piece> pieces;
    for (std::size_t size : sizes) {
        auto* at = static_cast<unsigned char*>(arena.allocate(size));
        pieces.push_back({at, size, static_cast<unsigned char>(pieces.size() % 251 + 1)});
    }
    return pieces;
}

TEST(MessageArena, PiecesOfEverySizeAreAlignedAndApart) {
    struct size_case {
        const char* label;
        std::vector<std::size_t> sizes;
    };
    const std::size_t block = message_arena::block_size;
    const std::vector<size_case> cases{
        {"many small, over several blocks", std::vector<std::size_t>(20000, 40)},
        {"mixed sizes", {1, 7, 16, 17, 96, 200, 1000, 33, 64}},
        {"the largest that fits a block", {block - 64, 24, block - 64}},
        {"larger than a block, between small ones", {48, block, 48, 3 * block + 5, 48}},
        {"nothing asked for", {0, 0, 8}},
    };
    for (const size_case& c : cases) {
        SCOPED_TRACE(c.label);
        message_arena arena;
        std::vector<piece> pieces = allocate_all(arena, c.sizes);
        for (const piece& p : pieces) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.at) % message_arena::alignment, 0u);
        fill(pieces);
        EXPECT_TRUE(intact(pieces));
        for (const piece& p : pieces) message_arena::release(p.at);
    }
}

TEST(MessageArena, FreedInAnyOrderAndAfterTheArenaHasGone) {
    std::mt19937 random(7);
    std::vector<std::size_t> sizes;
    for (int i = 0; i < 5000; ++i) sizes.push_back(16 + random() % 300);
    sizes.push_back(message_arena::block_size * 2);

    std::vector<piece> pieces;
    {
        message_arena arena;
        pieces = allocate_all(arena, sizes);
        fill(pieces);
        std::shuffle(pieces.begin(), pieces.end(), random);
        // Half go while the arena lives, some of them from the block it is
        // still filling.
        for (std::size_t i = 0; i < pieces.size() / 2; ++i) message_arena::release(pieces[i].at);
        pieces.erase(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(pieces.size() / 2));
        EXPECT_TRUE(intact(pieces));
        // Space asked for after the frees does not overlap what is left.
        std::vector<piece> more = allocate_all(arena, std::vector<std::size_t>(3000, 72));
        for (piece& p : more) p.mark = 0xEE;
        fill(more);
        EXPECT_TRUE(intact(pieces));
        pieces.insert(pieces.end(), more.begin(), more.end());
    }
    // The rest outlive their arena, as messages kept past their model would.
    EXPECT_TRUE(intact(pieces));
    for (const piece& p : pieces) message_arena::release(p.at);
}

TEST(MessageArena, ReleasingNothingDoesNothing) { message_arena::release(nullptr); }

// Growing in place: only the last piece handed out grows, only within its
// block, and what grew stays apart from what comes after.
TEST(MessageArena, OnlyTheLastPieceGrowsAndOnlyWithinItsBlock) {
    message_arena arena;
    void* first = arena.allocate(40);
    void* last = arena.allocate(40);
    EXPECT_FALSE(arena.extend(first, 40, 48));
    EXPECT_TRUE(arena.extend(last, 36, 40));  // the same eight-byte step
    EXPECT_TRUE(arena.extend(last, 40, 128));
    std::vector<piece> pieces{{static_cast<unsigned char*>(first), 40, 1},
                              {static_cast<unsigned char*>(last), 128, 2}};
    void* after = arena.allocate(24);
    pieces.push_back({static_cast<unsigned char*>(after), 24, 3});
    EXPECT_GE(static_cast<unsigned char*>(after), static_cast<unsigned char*>(last) + 128);
    fill(pieces);
    EXPECT_TRUE(intact(pieces));
    EXPECT_FALSE(arena.extend(last, 128, 136));
    // Past the end of its block the piece stays as it was.
    EXPECT_FALSE(arena.extend(after, 24, message_arena::block_size));
    void* next = arena.allocate(8);
    EXPECT_EQ(static_cast<unsigned char*>(next), static_cast<unsigned char*>(after) + 24);
    for (void* p : {first, last, after, next}) message_arena::release(p);
}

}  // namespace
