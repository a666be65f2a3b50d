// A history far larger than the first room of its lists (entry_list.h): the
// list of entries grows from a block of the heap into a mapping of its own
// and that mapping grows again, the redo list takes a whole transaction at
// once, a trim drops the oldest entries from the front and a cleared
// history fills its lists again. Through all of it every message is found
// at its place, the very same message, between value sets and runs of
// marks of every length (some longer than an arena block holds), and a
// model file of the history reads back into the same history.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "model/model_impl.h"
#include "model_file_helpers.h"
#include "model_fixture.h"
#include "opf/binary_io.h"
#include "opf/message.h"
#include "opf/message_history.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace large_history_cases {

using namespace opf;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

const std::uint32_t marked[] = {prop::comment, prop::tags, prop::ratio, prop::flag, prop::big};

// More entries than the list's first two mappings hold.
constexpr std::size_t many_entries = 70000;

struct LargeHistoryTest : ::testing::Test {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    object* other = m.create(type::table, nullptr, "U");

    std::size_t entries() { return static_cast<model_impl&>(m.model()).history_impl().messages().size(); }

    // One transaction of `changes` value sets of the two objects in turn,
    // a run of marks after every fourth (one to thirty marks), and every
    // ten thousand changes a run of twenty thousand marks of one object.
    void record(int changes, int first_value = 0) {
        transaction_object t(&m.model(), "Large");
        for (int i = 0; i < changes; ++i) {
            object* o = i % 3 == 0 ? other : table;
            ASSERT_TRUE(o->set_property(prop::width, int_property(first_value + i)));
            if (i % 4 == 0)
                for (int k = 0; k <= (i / 4) % 30; ++k)
                    toggle(o, marked[static_cast<std::size_t>(k) % std::size(marked)]);
            if (i % 10000 == 5000)
                for (int k = 0; k < 20000; ++k) toggle(table, prop::comment);
        }
        ASSERT_TRUE(t.commit());
    }

    void toggle(object* o, std::uint32_t property) {
        ASSERT_TRUE(o->set_not_inheritable(property, !o->is_not_inheritable(property)));
    }

    std::vector<const message*> read_from(std::uint32_t first) {
        std::vector<const message*> out;
        for (std::uint32_t i = first; i < m->history_size(); ++i) out.push_back(m->history_message(i));
        return out;
    }

    // The messages at their places, read in order and in long strides,
    // as `expected` holds them from `first` on.
    void expect_at_their_places(std::uint32_t first, const std::vector<const message*>& expected) {
        ASSERT_EQ(m->history_size(), first + expected.size());
        for (std::uint32_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(m->history_message(first + i), expected[i]) << i;
            ASSERT_EQ(m->history_message_kind(first + i), expected[i]->kind()) << i;
        }
        const auto n = static_cast<std::uint32_t>(expected.size());
        for (std::uint32_t k = 0; k < n; k += 7) {
            const std::uint32_t i = (k * 7919u) % n;
            ASSERT_EQ(m->history_message(first + i), expected[i]) << i;
        }
    }

    std::vector<int> widths() { return {width_of(table), width_of(other)}; }
    static int width_of(const object* o) { return value_of<std::int32_t>(*o, prop::width, -1); }
};

TEST_F(LargeHistoryTest, UndoAndRedoOfATransactionLargerThanTheListsFirstRoom) {
    const std::uint32_t first = m->history_size();
    const std::vector<int> before = widths();
    record(60000);
    ASSERT_GT(entries(), many_entries);
    const std::vector<const message*> recorded = read_from(first);
    const std::vector<int> after = widths();
    expect_at_their_places(first, recorded);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        m->undo();
        ASSERT_EQ(m->history_size(), first);
        EXPECT_EQ(widths(), before);
        m->redo();
        expect_at_their_places(first, recorded);
        EXPECT_EQ(widths(), after);
    }
}

TEST_F(LargeHistoryTest, ATrimDropsTheOldestTransactionsFromTheFront) {
    m->set_undo_depth(2);
    record(30000);
    record(30000, 100000);
    // The second transaction, the newest, as it lies before the trim.
    std::uint32_t second = 0;
    ASSERT_NE(m->find_transaction(m->last_transaction()->transaction_id(), &second), nullptr);
    const std::vector<const message*> kept = read_from(second);
    ASSERT_GT(entries(), many_entries);
    // The third transaction trims the first: what is left moves to the
    // front of the list.
    record(30000, 200000);
    const std::vector<const message*> all = read_from(0);
    ASSERT_GT(all.size(), kept.size());
    EXPECT_TRUE(std::equal(kept.begin(), kept.end(), all.begin()));
    const std::vector<int> after = widths();
    m->undo();
    m->undo();
    EXPECT_FALSE(m->can_undo());
    EXPECT_EQ(m->history_size(), 0u);
    // As the first transaction left them.
    EXPECT_EQ(widths(), (std::vector<int>{29999, 29997}));
    m->redo();
    m->redo();
    expect_at_their_places(0, all);
    EXPECT_EQ(widths(), after);
}

TEST_F(LargeHistoryTest, AClearedHistoryFillsItsListsAgain) {
    record(40000);
    m->undo();
    ASSERT_TRUE(m->can_redo());
    m->clear_history();
    EXPECT_EQ(m->history_size(), 0u);
    EXPECT_FALSE(m->can_redo());
    const std::vector<int> before = widths();
    record(60000, 500000);
    ASSERT_GT(entries(), many_entries);
    const std::vector<const message*> recorded = read_from(0);
    expect_at_their_places(0, recorded);
    m->undo();
    EXPECT_EQ(m->history_size(), 0u);
    EXPECT_EQ(widths(), before);
    m->redo();
    expect_at_their_places(0, recorded);
}

// What a caller hears of a message: kind, object, property.
using heard = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;

std::vector<heard> hear_all(model& m) {
    std::vector<heard> out;
    for (std::uint32_t i = 0; i < m.history_size(); ++i) {
        const message* msg = m.history_message(i);
        const auto* change = dynamic_cast<const property_change_message*>(msg);
        out.emplace_back(msg->kind(), msg->object() != nullptr ? msg->object()->id() : 0,
                         change != nullptr ? change->property_id() : 0);
    }
    return out;
}

std::string history_record(model& m) {
    binary_output out;
    m.history().write_transactions(nullptr, out, 0, false);
    return out.take();
}

TEST_F(LargeHistoryTest, AModelFileReadsBackTheWholeHistory) {
    const std::vector<int> before = widths();
    record(60000);
    const std::string saved = opf_test::files::save_binary(m.model(), true);
    ASSERT_FALSE(saved.empty());
    opf_test::files::empty_model read;
    std::string reason;
    ASSERT_TRUE(opf_test::files::open_binary(read.model(), saved, &reason)) << reason;
    EXPECT_EQ(hear_all(read.model()), hear_all(m.model()));
    // Compared whole, not printed: the record runs to megabytes.
    EXPECT_TRUE(history_record(read.model()) == history_record(m.model()));
    object* read_table = read->find_object(table->id());
    object* read_other = read->find_object(other->id());
    ASSERT_NE(read_table, nullptr);
    ASSERT_NE(read_other, nullptr);
    read->undo();
    EXPECT_EQ((std::vector<int>{width_of(read_table), width_of(read_other)}), before);
}

}  // namespace large_history_cases
