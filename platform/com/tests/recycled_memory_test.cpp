// The recycled blocks of small script objects: every block a live object
// holds is its own, whatever sizes were released and taken back before, and
// an object deleted through its base gives back the size it was made with.

#include "qm/automation/recycled_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "qm/automation/dispatch_object.h"

namespace qm::automation {
namespace {

struct HeldBlock {
    void* block;
    std::size_t size;
    unsigned char mark;
};

bool stillMarked(const HeldBlock& held) {
    const auto* bytes = static_cast<const unsigned char*>(held.block);
    for (std::size_t i = 0; i < held.size; ++i)
        if (bytes[i] != held.mark) return false;
    return true;
}

TEST(RecycledMemory, LiveBlocksNeverShareMemoryAcrossReleasesAndSizes) {
    const std::size_t sizes[] = {1, 8, 16, 17, 40, 120, 255, 256, 257, 1000};
    std::vector<HeldBlock> live;
    unsigned char mark = 0;
    // More blocks than a thread keeps, released and taken again in turns, so
    // that blocks come back from the free lists and from the heap alike.
    for (std::size_t round = 0; round < 3; ++round) {
        for (int i = 0; i < 700; ++i) {
            for (const std::size_t size : sizes) {
                void* block = recycled_blocks::allocate(size);
                ASSERT_NE(block, nullptr);
                EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
                ++mark;
                std::memset(block, mark, size);
                live.push_back({block, size, mark});
            }
        }
        // Every other block goes back; the others must keep their bytes.
        std::vector<HeldBlock> kept;
        for (std::size_t i = 0; i < live.size(); ++i) {
            if (i % 2 == round % 2) {
                recycled_blocks::release(live[i].block, live[i].size);
            } else {
                kept.push_back(live[i]);
            }
        }
        live = std::move(kept);
        for (const HeldBlock& held : live) ASSERT_TRUE(stillMarked(held)) << held.size;
    }
    for (const HeldBlock& held : live) recycled_blocks::release(held.block, held.size);
    recycled_blocks::release(nullptr, 16);  // like delete of null: nothing
}

class RecycledCounted final : public DispatchObject, public RecycledMemory {
public:
    explicit RecycledCounted(int& alive) : DispatchObject(description()), alive_(alive) { ++alive_; }
    ~RecycledCounted() override { --alive_; }
    char payload[96] = {};

private:
    static const ClassDescription& description() {
        static const ClassDescription members = ClassBuilder<RecycledCounted>("RecycledCounted").build();
        return members;
    }
    int& alive_;
};

// Whether this build recycles blocks at all (sanitizer builds take the heap).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kRecycles = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kRecycles = false;
#else
constexpr bool kRecycles = true;
#endif
#else
constexpr bool kRecycles = true;
#endif

// A thread takes back the blocks it released last first, as many as a list
// keeps; the ones released past that went to the heap. The same holds on a
// thread whose first release arms its retirement, and on the one that ran
// before.
TEST(RecycledMemory, AThreadTakesBackWhatItReleasedLastFirstUpToWhatAListKeeps) {
    auto takeBack = [] {
        for (const std::size_t size : {std::size_t{8}, std::size_t{40}, std::size_t{256}}) {
            SCOPED_TRACE(size);
            // More than a list keeps: every free block of the size is taken.
            std::vector<void*> blocks;
            for (std::size_t i = 0; i < recycled_blocks::kept_per_size + 20; ++i)
                blocks.push_back(recycled_blocks::allocate(size));
            for (void* block : blocks) recycled_blocks::release(block, size);
            std::vector<void*> again;
            for (std::size_t i = 0; i < recycled_blocks::kept_per_size; ++i)
                again.push_back(recycled_blocks::allocate(size));
            for (std::size_t i = 0; kRecycles && i < again.size(); ++i)
                ASSERT_EQ(again[i], blocks[recycled_blocks::kept_per_size - 1 - i]) << i;
            for (void* block : again) recycled_blocks::release(block, size);
        }
    };
    takeBack();
    std::thread(takeBack).join();
    // A thread that only releases keeps the blocks until its end gives them
    // back; what this thread takes next is its own.
    std::vector<void*> mine;
    for (int i = 0; i < 4; ++i) mine.push_back(recycled_blocks::allocate(24));
    std::thread([&mine] {
        for (void* block : mine) recycled_blocks::release(block, 24);
    }).join();
    void* after = recycled_blocks::allocate(24);
    EXPECT_NE(after, nullptr);
    recycled_blocks::release(after, 24);
}

TEST(RecycledMemory, AnObjectReleasedByItsLastReferenceGoesWholeAndItsBlockServesTheNext) {
    int alive = 0;
    std::vector<DispatchPtr> held;
    for (int i = 0; i < 50; ++i) held.push_back(DispatchPtr(makeDispatch<RecycledCounted>(alive)));
    EXPECT_EQ(alive, 50);
    held.pop_back();
    EXPECT_EQ(alive, 49);
    const auto again = makeDispatch<RecycledCounted>(alive);
    EXPECT_EQ(alive, 50);
    EXPECT_NE(again.get(), nullptr);
    // A block is taken back only once it was released: no live object shares it.
    for (const DispatchPtr& other : held) EXPECT_NE(other.get(), static_cast<const Dispatch*>(again.get()));
    held.clear();
    EXPECT_EQ(alive, 1);
}

TEST(RecycledMemory, SharedValuesThroughTheAllocatorKeepTheirValues) {
    std::vector<std::shared_ptr<std::int64_t>> values;
    for (std::int64_t i = 0; i < 2000; ++i)
        values.push_back(std::allocate_shared<std::int64_t>(RecycledAllocator<std::int64_t>{}, i));
    for (std::size_t i = 0; i < values.size(); i += 2) values[i].reset();
    for (std::int64_t i = 0; i < 1000; ++i)
        values.push_back(std::allocate_shared<std::int64_t>(RecycledAllocator<std::int64_t>{}, -i));
    for (std::size_t i = 1; i < 2000; i += 2) EXPECT_EQ(*values[i], static_cast<std::int64_t>(i));
    for (std::int64_t i = 0; i < 1000; ++i) EXPECT_EQ(*values[2000 + static_cast<std::size_t>(i)], -i);
}

}  // namespace
}  // namespace qm::automation
