// The message arena: every allocation is aligned and apart from every other,
// whatever its size, and blocks go back once their last message is freed,
// also after the arena itself has gone (the sanitizer build reports a block
// kept or freed twice). Arenas share the chunks their blocks are cut from:
// a block given back and taken again by another arena, or freed on another
// thread, never lands on pieces still in use, and chunks whose blocks have
// all come back go.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "history/message_arena.h"
#include "history/message_blocks.h"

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
    std::vector<piece> pieces{{static_cast<unsigned char*>(first), 40, 1}, {static_cast<unsigned char*>(last), 128, 2}};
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

// Pieces from several arenas at once, over more blocks than a chunk holds:
// the arenas' blocks interleave in the chunks they share.
struct shared_chunks_case {
    const char* label;
    int arenas;
    std::size_t pieces_each;
    std::size_t size;
};

std::vector<piece> take_in_turn(std::vector<message_arena>& arenas, std::size_t pieces_each, std::size_t size,
                                std::vector<std::vector<piece>>& by_arena) {
    std::vector<piece> all;
    for (std::size_t i = 0; i < pieces_each; ++i)
        for (std::size_t a = 0; a < arenas.size(); ++a) {
            auto* at = static_cast<unsigned char*>(arenas[a].allocate(size));
            const piece p{at, size, static_cast<unsigned char>((all.size() * 7 + a) % 251 + 1)};
            by_arena[a].push_back(p);
            all.push_back(p);
        }
    return all;
}

TEST(MessageArena, ArenasSharingChunksKeepTheirPiecesApartAndGiveTheChunksBack) {
    const std::size_t block = message_arena::block_size;
    const std::vector<shared_chunks_case> cases{
        {"one arena over three chunks", 1, 3 * 32 * block / 48, 48},
        {"two arenas in turn", 2, 40 * block / 40, 40},
        {"three arenas, a block each piece", 3, 40, block - 64},
    };
    for (const shared_chunks_case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::size_t chunks_before = opf::message_blocks::chunks_held();
        std::vector<std::vector<piece>> by_arena(static_cast<std::size_t>(c.arenas));
        {
            std::vector<message_arena> arenas(static_cast<std::size_t>(c.arenas));
            std::vector<piece> all = take_in_turn(arenas, c.pieces_each, c.size, by_arena);
            fill(all);
            // The first arena's pieces go: its blocks come back to the chunks
            // while the others still fill theirs, and are taken again.
            for (const piece& p : by_arena.front()) message_arena::release(p.at);
            by_arena.front().clear();
            std::vector<std::vector<piece>> again(arenas.size());
            take_in_turn(arenas, c.pieces_each, c.size, again);
            for (auto& pieces : again) {
                for (piece& p : pieces) p.mark = 0xEE;
                fill(pieces);
            }
            for (std::size_t a = 0; a < arenas.size(); ++a) {
                EXPECT_TRUE(intact(by_arena[a]));
                EXPECT_TRUE(intact(again[a]));
                by_arena[a].insert(by_arena[a].end(), again[a].begin(), again[a].end());
            }
        }
        for (const auto& pieces : by_arena) {
            EXPECT_TRUE(intact(pieces));
            for (const piece& p : pieces) message_arena::release(p.at);
        }
        // Every block is back: what the case mapped has gone but for the
        // one chunk kept for the next block.
        EXPECT_LE(opf::message_blocks::chunks_held(), chunks_before + 1);
    }
}

// A model's messages may be freed on another thread than the one that made
// them (a model closed elsewhere): their blocks go back to the shared chunks
// while the first thread's arena goes on taking blocks from them.
TEST(MessageArena, BlocksFreedOnAnotherThreadAreTakenAgainSafely) {
    const std::size_t chunks_before = opf::message_blocks::chunks_held();
    std::vector<piece> handed_over;
    std::vector<piece> kept;
    {
        message_arena arena;
        handed_over = allocate_all(arena, std::vector<std::size_t>(40 * message_arena::block_size / 56, 56));
        fill(handed_over);
        std::thread other([&] {
            for (const piece& p : handed_over) message_arena::release(p.at);
        });
        kept = allocate_all(arena, std::vector<std::size_t>(40 * message_arena::block_size / 72, 72));
        for (piece& p : kept) p.mark = 0x5A;
        fill(kept);
        other.join();
        std::vector<piece> after =
            allocate_all(arena, std::vector<std::size_t>(20 * message_arena::block_size / 40, 40));
        for (piece& p : after) p.mark = 0xA5;
        fill(after);
        EXPECT_TRUE(intact(kept));
        EXPECT_TRUE(intact(after));
        kept.insert(kept.end(), after.begin(), after.end());
    }
    for (const piece& p : kept) message_arena::release(p.at);
    EXPECT_LE(opf::message_blocks::chunks_held(), chunks_before + 1);
}

}  // namespace
