// What the dispatch keeps of the read hooks' answers: each hook table is
// asked once per property however its tables lie in memory, and the answers
// stay those of the table asked.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "objects/hook_dispatch.h"
#include "opf/meta_changes.h"
#include "opf/semantic.h"

namespace {

using namespace opf;

// A read hook that wants the reads of the properties below its limit and
// counts how often it is asked.
class counting_read_hook final : public post_prop_get_semantic {
public:
    explicit counting_read_hook(std::uint32_t limit) : limit_(limit) {}
    int id() const override { return 7501; }
    bool reads(std::uint32_t property_id, bool) const override {
        ++asked;
        return property_id < limit_;
    }
    bool do_it(object*, std::uint32_t, std::unique_ptr<abstract_property>&) override { return true; }
    // As a meta type whose hooks changed would answer.
    void set_limit(std::uint32_t limit) { limit_ = limit; }

    mutable std::size_t asked = 0;

private:
    std::uint32_t limit_;
};

// Hook tables placed at a fixed stride from one another, each with a
// counting read hook whose limit is its place in the row.
class placed_tables {
public:
    placed_tables(std::size_t count, std::size_t stride) : stride_(stride), bytes_((count + 1) * stride) {
        const auto start = reinterpret_cast<std::uintptr_t>(bytes_.data());
        base_ = bytes_.data() + (stride - start % stride) % stride;
        for (std::size_t k = 0; k < count; ++k) {
            auto* table = ::new (base_ + k * stride) semantics_table();
            auto hook = std::make_shared<counting_read_hook>(static_cast<std::uint32_t>(k));
            hooks_.push_back(hook.get());
            (*table)[post_prop_get_semantic::kind].push_back(std::move(hook));
            tables_.push_back(table);
        }
    }
    // Freed as a meta type frees its table: the answers kept for it go.
    ~placed_tables() {
        for (semantics_table* table : tables_) table->~semantics_table();
        meta_structure_changes::note();
    }
    placed_tables(const placed_tables&) = delete;
    placed_tables& operator=(const placed_tables&) = delete;

    std::size_t size() const { return tables_.size(); }
    counting_read_hook& hook(std::size_t k) { return *hooks_[k]; }
    const semantics_table* table(std::size_t k) const { return tables_[k]; }
    std::size_t asked() const {
        std::size_t total = 0;
        for (const counting_read_hook* hook : hooks_) total += hook->asked;
        return total;
    }

private:
    std::size_t stride_;
    std::vector<std::byte> bytes_;
    std::byte* base_ = nullptr;
    std::vector<semantics_table*> tables_;
    std::vector<counting_read_hook*> hooks_;
};

// Reads that go from table to table and property to property, as a build
// does (a column, its figure, the table, the next column): after the first
// round, no hook is asked again, whatever the distance between the tables.
TEST(HookDispatchTest, ATablesReadHooksAreAskedOncePerPropertyWhereverTheTablesLie) {
    struct layout {
        const char* what;
        std::size_t tables;
        std::size_t stride;
    };
    const layout layouts[] = {
        {"side by side", 6, sizeof(semantics_table)},
        {"a page apart", 6, 4096},
        {"64 KiB apart", 6, 65536},
        {"1 MiB apart", 3, 1 << 20},
    };
    constexpr std::uint32_t properties = 40;
    constexpr int rounds = 8;
    for (const layout& l : layouts) {
        SCOPED_TRACE(l.what);
        placed_tables tables(l.tables, l.stride);
        for (int round = 0; round < rounds; ++round) {
            for (std::uint32_t id = 0; id < properties; ++id) {
                for (std::size_t k = 0; k < tables.size(); ++k) {
                    const bool wanted = hooks::post_prop_get_wanted(tables.table(k), id, false);
                    ASSERT_EQ(wanted, id < k) << "table " << k << ", property " << id;
                }
            }
        }
        // A key's hooks are asked both questions (found and not) at once.
        // Every key asked again each round would make it hundreds; the
        // thread's answers being emptied once in between (other tests
        // filled them) could double it.
        const std::size_t keys = tables.size() * properties;
        EXPECT_LE(tables.asked(), 2 * 2 * keys);
        EXPECT_GE(tables.asked(), 2 * keys);

        // The hooks changed: every answer kept is asked again, each at
        // its own place.
        tables.hook(0).set_limit(properties);
        meta_structure_changes::note();
        for (std::uint32_t id = 0; id < properties; ++id)
            EXPECT_TRUE(hooks::post_prop_get_wanted(tables.table(0), id, false)) << "property " << id;
        for (std::uint32_t id = 0; id < properties; ++id)
            EXPECT_EQ(hooks::post_prop_get_wanted(tables.table(1), id, false), id < 1) << "property " << id;
    }
}

// Keys of one first place, and one of the place after it, read in turn
// over and over: a read looks at a key's first two places, and a key found
// further along takes its second place, moving the key there along. Every
// key keeps its own answers where its walk reaches them: each is asked once
// and answers what its hook said, in whichever order the keys are read.
TEST(HookDispatchTest, KeysOfOneFirstPlaceReadInTurnKeepTheirOwnAnswers) {
    placed_tables tables(1, sizeof(semantics_table));
    const semantics_table* table = tables.table(0);
    const std::size_t place = hooks::detail::first_wanted_place(table, 1000);
    std::vector<std::uint32_t> keys{1000};
    std::uint32_t of_next_place = 0;
    for (std::uint32_t id = 1001; keys.size() < 5 || of_next_place == 0; ++id) {
        const std::size_t first = hooks::detail::first_wanted_place(table, id);
        if (first == place && keys.size() < 5) keys.push_back(id);
        if (first == hooks::detail::next_wanted_place(place) && of_next_place == 0) of_next_place = id;
    }
    // The hook wants the lower half of them: those read first, which sit
    // at their first places, are not wanted, those beyond them are.
    std::sort(keys.begin(), keys.end(), std::greater<>());
    const std::uint32_t limit = keys[2];
    keys.insert(keys.begin() + 2, of_next_place);
    tables.hook(0).set_limit(limit);

    struct order {
        const char* what;
        std::vector<std::size_t> picks;  // indexes into keys, read in this order every round
    };
    const order orders[] = {
        {"in turn", {0, 1, 2, 3, 4, 5}},
        {"backwards", {5, 4, 3, 2, 1, 0}},
        {"two of one place, then the rest", {3, 4, 3, 4, 0, 1, 2, 5}},
        {"the last one most", {5, 0, 5, 1, 5, 2, 5, 3, 5, 4}},
    };
    // On a thread of its own, which starts with no answers.
    std::thread reader([&] {
        for (const order& o : orders) {
            SCOPED_TRACE(o.what);
            for (int round = 0; round < 6; ++round) {
                for (const std::size_t pick : o.picks) {
                    const std::uint32_t id = keys[pick];
                    EXPECT_EQ(hooks::post_prop_get_wanted(table, id, true), id < limit) << "property " << id;
                    EXPECT_EQ(hooks::post_prop_get_wanted(table, id, false), id < limit) << "property " << id;
                }
            }
        }
    });
    reader.join();
    // Asked both questions at once, once per key.
    EXPECT_EQ(tables.hook(0).asked, 2 * keys.size());
}

}  // namespace
