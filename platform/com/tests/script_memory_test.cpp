// The scripts' memory budget: what script values hold is counted while they
// hold it and given back when they let go, and what would pass the limit is
// refused before it is allocated.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qm/automation/dictionary.h"
#include "qm/automation/script_memory.h"
#include "qm/automation/variant_array.h"
#include "test_support.h"

namespace qm::automation {
namespace {

using namespace qm::automation::testing;
namespace budget = script_memory;

// The budget's limit for one test, the process's limit again afterwards.
class LimitForTest {
public:
    explicit LimitForTest(std::size_t bytes) : before_(budget::limit()) { budget::setLimit(bytes); }
    ~LimitForTest() { budget::setLimit(before_); }
    LimitForTest(const LimitForTest&) = delete;
    LimitForTest& operator=(const LimitForTest&) = delete;

private:
    std::size_t before_;
};

Variant text(std::size_t size, char c = 'x') { return Variant::ofString(std::string(size, c)); }

// After every change the count is the heap the live texts hold, however
// the strings moved their buffers about.
TEST(ScriptMemory, AStringCountsItsHeapForAsLongAsAVariantHoldsIt) {
    const std::size_t start = budget::inUse();
    {
        Variant a = str("abc");
        Variant b = text(1000);
        Variant c;
        Variant d;
        const auto held = [&] {
            std::size_t bytes = 0;
            for (const Variant* v : {&a, &b, &c, &d})
                if (v->isString()) bytes += budget::heapBytes(v->string());
            return bytes;
        };
        EXPECT_EQ(budget::heapBytes(a.string()), 0u) << "a short text lives in its Variant";
        EXPECT_GT(budget::heapBytes(b.string()), 1000u);
        const struct {
            const char* what;
            std::function<void()> change;
        } rows[] = {
            {"made", [] {}},
            {"copied", [&] { c = Variant(b); }},
            {"moved", [&] { d = Variant(std::move(c)); }},
            {"copied over a short text", [&] { a = b; }},
            {"a short text moved over a long one", [&] { a = str("x"); }},
            {"a longer text moved over a long one", [&] { d = text(5000); }},
            {"a long text copied over a longer one", [&] { d = b; }},
            {"appended to", [&] { b.appendToString(std::string(3000, 'y')); }},
            {"an array made of them", [&] { c = Variant::ofArray(VariantArray::fromElements({a, b})); }},
            {"given up", [&] { b = Variant(); }},
        };
        for (const auto& row : rows) {
            row.change();
            // The array's storage and the copies it holds count too.
            const std::size_t elements =
                c.isArray() ? 2 * sizeof(Variant) + budget::heapBytes(c.array().elements()[0].string()) +
                                  budget::heapBytes(c.array().elements()[1].string())
                            : 0;
            EXPECT_EQ(budget::inUse() - start, held() + elements) << row.what;
        }
    }
    EXPECT_EQ(budget::inUse(), start) << "everything given back";
}

TEST(ScriptMemory, ArraysAndDictionariesCountTheirStorageAndGiveItBack) {
    const std::size_t start = budget::inUse();
    {
        VariantArray array({ArrayBound{0, 1000}}, false);
        EXPECT_EQ(budget::inUse() - start, 1000 * sizeof(Variant));
        array.redim({ArrayBound{0, 10}}, false);
        EXPECT_EQ(budget::inUse() - start, 10 * sizeof(Variant));
        array.at(std::vector<std::int32_t>{3}) = text(500);
        VariantArray copy = array;
        EXPECT_EQ(budget::inUse() - start, 2 * (10 * sizeof(Variant) + budget::heapBytes(std::string(500, 'x'))));
        copy.erase();
        array = std::move(copy);
        EXPECT_EQ(budget::inUse() - start, 0u) << "the array moved in took the place of the one that was";
    }
    EXPECT_EQ(budget::inUse(), start);
    {
        const Ref<Dictionary> dictionary = makeDispatch<Dictionary>();
        const auto key = [](int i) { return Variant::ofString("key number " + std::to_string(i) + std::string(20, 'k')); };
        for (int i = 0; i < 1000; ++i) dictionary->add(key(i), i32(i));
        const std::size_t full = budget::inUse() - start;
        // Each entry: its key twice (the entry's and the index's), the entry and its index node.
        EXPECT_GT(full, 1000 * (2 * 32 + sizeof(Variant) * 2));
        for (int i = 0; i < 900; ++i) dictionary->remove(key(i));
        EXPECT_LT(budget::inUse() - start, full / 2) << "removed entries give their memory back";
        dictionary->removeAll();
        EXPECT_LT(budget::inUse() - start, full / 4);
    }
    EXPECT_EQ(budget::inUse(), start);
}

// Each is refused before its memory is taken: the count does not move, and
// the script sees 7 "Out of memory" (or 14 for a text longer than any string).
TEST(ScriptMemory, WhatWouldPassTheLimitIsRefusedBeforeItIsAllocated) {
    const LimitForTest limit(budget::inUse() + budget::kMebibyte);
    const Variant half = text(budget::kMebibyte / 2);
    const Ref<Dictionary> dictionary = makeDispatch<Dictionary>();
    const struct {
        const char* what;
        std::function<void()> action;
        std::int32_t error;
    } rows[] = {
        {"a copy of a text", [&] { const Variant copy(half); }, 7},
        {"an array of a million elements", [] { const VariantArray array({ArrayBound{0, 1000000}}, false); }, 7},
        {"a redim to a million elements",
         [] {
             VariantArray array({ArrayBound{0, 1}}, false);
             array.redim({ArrayBound{0, 1000000}}, true);
         },
         7},
        {"a dictionary entry keyed by a text as long as the budget",
         [&] { dictionary->add(text(budget::kMebibyte / 2 + 1), i16(1)); }, 7},
        {"a text the budget has no room for", [] { budget::ensureStringRoom(budget::kMebibyte); }, 7},
        {"a text longer than any string, whatever the budget",
         [] { budget::ensureStringRoom(budget::kMaxStringLength + 1); }, 14},
        {"an append past the longest string",
         [] {
             std::string grown = "ab";
             budget::ensureGrowthRoom(grown, budget::kMaxStringLength);
         },
         14},
    };
    for (const auto& row : rows) {
        const std::size_t before = budget::inUse();
        std::optional<std::int32_t> error;
        try {
            row.action();
        } catch (const ScriptError& raised) {
            error = raised.number();
        } catch (const std::bad_alloc& failure) {
            const ScriptError raised = budget::outOfMemoryError(failure);
            EXPECT_EQ(raised.description(), "Out of memory: the scripts' memory limit of " +
                                                std::to_string(budget::limit() / budget::kMebibyte) + " MiB is reached")
                << row.what;
            error = raised.number();
        }
        EXPECT_EQ(error, row.error) << row.what;
        EXPECT_EQ(budget::inUse(), before) << row.what << ": nothing kept of what was refused";
    }
    EXPECT_EQ(dictionary->count(), 0);
}

}  // namespace
}  // namespace qm::automation
