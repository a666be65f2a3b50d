// Marks of not-inheritable properties recorded one after another are kept
// packed by the history; what callers see must be what a message per mark
// gives: the messages one by one, undo and redo in the same order with the
// same notices, rollback of a nested transaction, and model files that read
// back into the same history and write the same bytes again.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"

#include "model/model_impl.h"
#include "model_file_helpers.h"
#include "model_fixture.h"
#include "opf/binary_io.h"
#include "opf/delta.h"
#include "opf/message.h"
#include "opf/message_history.h"
#include "opf/model.h"
#include "opf/open_transaction.h"
#include "opf/property.h"
#include "opf/transaction_changes.h"
#include "opf/transaction_object.h"
#include "opf/xml_document.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

// One step of a case: a mark set or taken back, a value set, or the start,
// commit or rollback of a nested transaction.
struct step {
    enum what_kind { mark, set, begin, commit, rollback } what;
    int object = 0;  // 0 or 1: one of two tables
    std::uint32_t property = 0;
    bool value = true;
};

step mark_of(int object, std::uint32_t property, bool value = true) { return {step::mark, object, property, value}; }
step set_of(int object) { return {step::set, object, prop::comment, true}; }
step begin_nested() { return {step::begin}; }
step commit_nested() { return {step::commit}; }
step rollback_nested() { return {step::rollback}; }

struct mark_case {
    const char* name;
    std::vector<step> steps;
};

const std::uint32_t marked[] = {prop::comment, prop::width, prop::tags, prop::ratio, prop::flag, prop::big};

// The marks of both objects, in a fixed order.
std::vector<bool> marks_of(object* table, object* column) {
    std::vector<bool> out;
    for (object* o : {table, column})
        for (std::uint32_t p : marked) out.push_back(o->is_not_inheritable(p));
    return out;
}

// What a caller reads of the history from `first` on: each message's kind,
// object, property, mark and user-created flag.
using heard_message = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, int, bool>;

heard_message describe(const message& m) {
    const auto* change = dynamic_cast<const property_change_message*>(&m);
    const auto* mark = dynamic_cast<const property_set_not_inheritable_message*>(&m);
    return {m.kind(), m.object() != nullptr ? m.object()->id() : 0, change != nullptr ? change->property_id() : 0,
            mark != nullptr ? int{mark->not_inheritable()} : -1, m.user_created()};
}

std::vector<heard_message> read_history(model& m, std::uint32_t first) {
    std::vector<heard_message> out;
    for (std::uint32_t i = first; i < m.history_size(); ++i) {
        const message* msg = m.history_message(i);
        EXPECT_NE(msg, nullptr) << i;
        if (msg == nullptr) return out;
        EXPECT_EQ(m.history_message_kind(i), msg->kind()) << i;
        out.push_back(describe(*msg));
    }
    EXPECT_EQ(m.history_message(m.history_size()), nullptr);
    EXPECT_EQ(m.history_message_kind(m.history_size()), 0u);
    return out;
}

// The marks the observers of the two objects hear: property and mark.
struct mark_listener : observer {
    std::vector<std::pair<std::uint32_t, bool>> heard;
    bool notify(subject&, const message& msg) override {
        if (const auto* mark = dynamic_cast<const property_set_not_inheritable_message*>(&msg))
            heard.emplace_back(mark->property_id(), mark->not_inheritable());
        return true;
    }
};

struct built_case {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    object* column = m.create(type::table, nullptr, "U");
    std::vector<bool> before;
    std::vector<bool> after;
    std::uint32_t first = 0;
    // The marks kept, as the objects' observers heard them.
    std::vector<std::pair<std::uint32_t, bool>> kept;

    // Unwatched: no observer hears the objects while the steps run.
    explicit built_case(const std::vector<step>& steps, bool watched = true) {
        before = marks_of(table, column);
        first = m->history_size();
        mark_listener listener;
        std::optional<opf_test::attached> on_table;
        std::optional<opf_test::attached> on_column;
        if (watched) {
            on_table.emplace(*table, listener);
            on_column.emplace(*column, listener);
        }
        transaction_object outer(&m.model(), "Marks");
        // The open begins, outermost first: the innermost is found at its
        // place however many marks the runs before it hold.
        std::vector<tran_begin_message*> open{m->current_transaction()};
        auto expect_innermost = [&](std::size_t at) {
            std::uint32_t index = 0;
            tran_begin_message* innermost = innermost_transaction(m.model(), &index);
            EXPECT_EQ(innermost, open.back()) << "step " << at;
            if (innermost != nullptr) {
                EXPECT_EQ(m->history_message(index), static_cast<message*>(innermost)) << at;
            }
        };
        std::vector<std::size_t> nested_starts;
        int value = 0;
        for (std::size_t at = 0; at < steps.size(); ++at) {
            const step& s = steps[at];
            object* o = s.object == 0 ? table : column;
            switch (s.what) {
            case step::mark: EXPECT_TRUE(o->set_not_inheritable(s.property, s.value)); break;
            case step::set: EXPECT_TRUE(o->set_property(prop::width, int_property(++value))); break;
            case step::begin:
                open.push_back(m->begin_transaction("Nested"));
                nested_starts.push_back(listener.heard.size());
                break;
            case step::commit:
                EXPECT_NE(m->end_transaction(), nullptr);
                open.pop_back();
                nested_starts.pop_back();
                break;
            case step::rollback:
                m->rollback_transaction();
                open.pop_back();
                listener.heard.resize(nested_starts.back());
                nested_starts.pop_back();
                break;
            }
            expect_innermost(at);
        }
        EXPECT_TRUE(outer.commit());
        EXPECT_EQ(innermost_transaction(m.model()), nullptr);
        kept = listener.heard;
        after = marks_of(table, column);
    }
};

const mark_case cases[] = {
    {"marks of one object", {mark_of(0, prop::comment), mark_of(0, prop::width), mark_of(0, prop::tags)}},
    {"marks between value sets",
     {mark_of(0, prop::comment), set_of(0), mark_of(0, prop::width), mark_of(0, prop::tags), set_of(0),
      mark_of(0, prop::ratio)}},
    {"marks of two objects in turn",
     {mark_of(0, prop::comment), mark_of(1, prop::comment), mark_of(0, prop::width), mark_of(0, prop::tags),
      mark_of(1, prop::width), mark_of(1, prop::tags)}},
    {"a mark taken back in the same run",
     {mark_of(0, prop::comment), mark_of(0, prop::comment, false), mark_of(0, prop::width)}},
    {"a committed nested transaction between marks",
     {mark_of(0, prop::comment), mark_of(0, prop::width), begin_nested(), mark_of(0, prop::tags),
      mark_of(0, prop::ratio), commit_nested(), mark_of(0, prop::flag)}},
    {"a nested transaction rolled back between marks",
     {mark_of(0, prop::comment), mark_of(0, prop::width), begin_nested(), mark_of(0, prop::tags),
      mark_of(1, prop::tags), mark_of(1, prop::ratio), rollback_nested(), mark_of(0, prop::ratio),
      mark_of(0, prop::flag)}},
    {"a rolled-back nested transaction that held only marks, then more marks",
     {begin_nested(), mark_of(0, prop::comment), mark_of(0, prop::width), rollback_nested(), mark_of(0, prop::big),
      mark_of(0, prop::big, false), mark_of(0, prop::flag)}},
};

class MarkRunTest : public ::testing::TestWithParam<mark_case> {};

TEST_P(MarkRunTest, UndoAndRedoGiveBackEachMarkInTurn) {
    built_case c(GetParam().steps);
    const std::vector<heard_message> recorded = read_history(c.m.model(), c.first);
    std::size_t mark_messages = 0;
    for (const heard_message& h : recorded)
        if (std::get<0>(h) == message_kind::property_set_not_inheritable) ++mark_messages;
    EXPECT_EQ(mark_messages, c.kept.size());

    mark_listener listener;
    opf_test::attached on_table(*c.table, listener);
    opf_test::attached on_column(*c.column, listener);
    ASSERT_TRUE(c.m->can_undo());
    c.m->undo();
    EXPECT_EQ(c.m->history_size(), c.first);
    EXPECT_EQ(marks_of(c.table, c.column), c.before);
    // Newest first, each mark taken back.
    std::vector<std::pair<std::uint32_t, bool>> expected;
    for (auto it = c.kept.rbegin(); it != c.kept.rend(); ++it) expected.emplace_back(it->first, !it->second);
    EXPECT_EQ(listener.heard, expected);

    listener.heard.clear();
    ASSERT_TRUE(c.m->can_redo());
    c.m->redo();
    EXPECT_EQ(marks_of(c.table, c.column), c.after);
    EXPECT_EQ(listener.heard, c.kept);
    EXPECT_EQ(read_history(c.m.model(), c.first), recorded);
    for (std::uint32_t i = c.first; i < c.m->history_size(); ++i) {
        const message* msg = c.m->history_message(i);
        if (msg->kind() == message_kind::property_set_not_inheritable) {
            EXPECT_FALSE(msg->flag_a()) << i;
        }
    }

    // Undone again after the redo, as the first time.
    c.m->undo();
    EXPECT_EQ(marks_of(c.table, c.column), c.before);
}

// What the last transaction changed, read from the history as it keeps it
// (marks packed in runs), is what its messages read one by one say, newest
// first, without the brackets of the transaction and of those inside it;
// a transaction undone, or asked for by another id, is not the last.
TEST_P(MarkRunTest, TheChangesOfTheLastTransactionAreItsMessagesNewestFirst) {
    built_case c(GetParam().steps);
    const message* outer = c.m->history_message(c.first);
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(outer->as_tran_begin(), nullptr);
    const std::uint32_t id = outer->as_tran_begin()->transaction_id();
    using change = std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>;
    std::vector<change> changes;
    auto collect = [&changes](const recorded_change& r) {
        changes.emplace_back(r.kind, r.subject != nullptr ? r.subject->id() : 0, r.property_id);
    };
    EXPECT_TRUE(for_each_change_of_last_transaction(c.m.model(), id, collect));
    std::vector<change> expected;
    for (const heard_message& h : read_history(c.m.model(), c.first)) {
        const std::uint32_t kind = std::get<0>(h);
        if (kind != message_kind::tran_begin && kind != message_kind::tran_end)
            expected.emplace_back(kind, std::get<1>(h), std::get<2>(h));
    }
    std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(changes, expected);

    changes.clear();
    EXPECT_FALSE(for_each_change_of_last_transaction(c.m.model(), id + 1, collect));
    c.m->undo();
    EXPECT_FALSE(for_each_change_of_last_transaction(c.m.model(), id, collect));
    EXPECT_TRUE(changes.empty());
}

// Nobody watches the objects while they are marked (a new column marks
// most of its properties before anything watches it): the history holds
// what it holds when they are watched, and undo and redo tell the observers
// attached by then the same.
TEST_P(MarkRunTest, MarksNobodyHearsAreRecordedAsMarksThatAreHeard) {
    built_case watched(GetParam().steps);
    built_case unwatched(GetParam().steps, false);
    EXPECT_EQ(unwatched.after, watched.after);
    EXPECT_EQ(read_history(unwatched.m.model(), unwatched.first), read_history(watched.m.model(), watched.first));

    for (built_case* c : {&watched, &unwatched}) {
        mark_listener listener;
        opf_test::attached on_table(*c->table, listener);
        opf_test::attached on_column(*c->column, listener);
        c->m->undo();
        EXPECT_EQ(marks_of(c->table, c->column), c->before);
        c->m->redo();
        EXPECT_EQ(marks_of(c->table, c->column), c->after);
        std::vector<std::pair<std::uint32_t, bool>> expected;
        for (auto it = watched.kept.rbegin(); it != watched.kept.rend(); ++it)
            expected.emplace_back(it->first, !it->second);
        expected.insert(expected.end(), watched.kept.begin(), watched.kept.end());
        EXPECT_EQ(listener.heard, expected);
    }
}

// The history's record as a model file holds it, in either form.
std::string history_record(model& m, bool xml) {
    binary_output out;
    if (!xml) {
        m.history().write_transactions(nullptr, out, 0, false);
        return out.take();
    }
    xml_document doc = xml_document::create("history");
    m.history().write_transactions(doc.root(), out, 0, false);
    return doc.serialize(true, xml_layout::flat);
}

TEST_P(MarkRunTest, ModelFilesReadBackTheSameHistoryAndWriteTheSameBytes) {
    built_case c(GetParam().steps);
    const std::vector<heard_message> recorded = read_history(c.m.model(), c.first);
    for (const bool xml : {false, true}) {
        SCOPED_TRACE(xml ? "XML" : "binary");
        const std::string saved =
            xml ? opf_test::files::save_xml(c.m.model(), true) : opf_test::files::save_binary(c.m.model(), true);
        ASSERT_FALSE(saved.empty());
        opf_test::files::empty_model read;
        std::string reason;
        ASSERT_TRUE(xml ? opf_test::files::open_xml(read.model(), saved, &reason)
                        : opf_test::files::open_binary(read.model(), saved, &reason))
            << reason;
        EXPECT_EQ(read_history(read.model(), c.first), recorded);
        EXPECT_EQ(history_record(read.model(), xml), history_record(c.m.model(), xml));
        // The history read undoes as the recorded one did.
        object* table = read->find_object(c.table->id());
        object* column = read->find_object(c.column->id());
        ASSERT_NE(table, nullptr);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(marks_of(table, column), c.after);
        read->undo();
        EXPECT_EQ(marks_of(table, column), c.before);
    }
}

TEST_P(MarkRunTest, ASummaryOfTheTransactionSeesTheNetMarks) {
    built_case c(GetParam().steps);
    // The summary names the objects whose marks changed, as it did with a
    // message per mark: compared with the summary of the history read back
    // from a file, which holds a message per mark.
    const std::string saved = opf_test::files::save_binary(c.m.model(), true);
    opf_test::files::empty_model read;
    ASSERT_TRUE(opf_test::files::open_binary(read.model(), saved));
    auto ids_of = [](const std::shared_ptr<delta>& d) {
        std::vector<std::uint32_t> ids;
        if (d == nullptr) return ids;
        for (const delta_detail* detail : d->modified()) ids.push_back(detail->object_id());
        return ids;
    };
    EXPECT_EQ(ids_of(c.m->transaction_delta(c.m->last_transaction())),
              ids_of(read->transaction_delta(read->last_transaction())));
}

using opf_test::case_name;

INSTANTIATE_TEST_SUITE_P(Cases, MarkRunTest, ::testing::ValuesIn(cases), case_name<mark_case>);

// The storage itself: consecutive marks of one object take one entry of the
// history's list, however many callers read them by their place.
TEST(MarkRunStorageTest, ConsecutiveMarksOfOneObjectShareAnEntry) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    const auto& history = static_cast<model_impl&>(m.model()).history_impl();
    const std::size_t entries_before = history.messages().size();
    const std::uint32_t size_before = m->history_size();
    transaction_object t(&m.model(), "Marks");
    for (std::uint32_t p : marked) ASSERT_TRUE(table->set_not_inheritable(p, true));
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(m->history_size(), size_before + 2 + std::size(marked));
    EXPECT_EQ(history.messages().size(), entries_before + 3);
}

TEST(MarkRunStorageTest, AMarkReadByItsPlaceStaysTheSameMessageAndFollowsUndo) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    transaction_object t(&m.model(), "Marks");
    ASSERT_TRUE(table->set_not_inheritable(prop::comment, true));
    ASSERT_TRUE(table->set_not_inheritable(prop::width, true));
    const std::uint32_t second = m->history_size() - 1;
    const message* read = m->history_message(second);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(m->history_message(second), read);
    // Marks recorded after a read one are read as well.
    ASSERT_TRUE(table->set_not_inheritable(prop::tags, true));
    ASSERT_TRUE(table->set_not_inheritable(prop::ratio, true));
    ASSERT_TRUE(t.commit());
    EXPECT_EQ(m->history_message(second), read);
    const auto* mark = dynamic_cast<const property_set_not_inheritable_message*>(read);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->property_id(), prop::width);
    EXPECT_TRUE(mark->not_inheritable());
    EXPECT_TRUE(read->flag_a());

    m->undo();
    for (std::uint32_t p : {prop::comment, prop::width, prop::tags, prop::ratio})
        EXPECT_FALSE(table->is_not_inheritable(p)) << p;
    m->redo();
    EXPECT_EQ(m->history_message(second), read);
    EXPECT_FALSE(read->flag_a());
    for (std::uint32_t p : {prop::comment, prop::width, prop::tags, prop::ratio})
        EXPECT_TRUE(table->is_not_inheritable(p)) << p;
}

// Older transactions trimmed from the front while one is open (the undo
// depth lowered): the innermost open begin is found at its new place.
TEST(MarkRunStorageTest, TheInnermostOpenBeginIsFoundAfterATrim) {
    scratch_model m;
    m->set_undo_depth(10);
    object* table = m.create(type::table, nullptr, "T");
    for (std::uint32_t p : marked) {
        transaction_object t(&m.model(), "Mark");
        ASSERT_TRUE(table->set_not_inheritable(p, true));
        ASSERT_TRUE(table->set_not_inheritable(p, false));
        ASSERT_TRUE(t.commit());
    }
    transaction_object outer(&m.model(), "Outer");
    ASSERT_TRUE(table->set_not_inheritable(prop::comment, true));
    ASSERT_TRUE(table->set_not_inheritable(prop::width, true));
    tran_begin_message* nested = m->begin_transaction("Nested");
    ASSERT_TRUE(table->set_not_inheritable(prop::tags, true));
    const std::uint32_t size_before = m->history_size();
    m->set_undo_depth(1);
    ASSERT_LT(m->history_size(), size_before);
    std::uint32_t index = 0;
    EXPECT_EQ(innermost_transaction(m.model(), &index), nested);
    EXPECT_EQ(m->history_message(index), static_cast<message*>(nested));
    EXPECT_NE(m->end_transaction(), nullptr);
    EXPECT_EQ(innermost_transaction(m.model(), &index), m->current_transaction());
    EXPECT_EQ(m->history_message(index), static_cast<message*>(m->current_transaction()));
    EXPECT_EQ(index, 0u);
    ASSERT_TRUE(outer.commit());
}

// Reading every message in order, and the transaction index of a begin,
// across many runs: the places agree with a walk from the start.
TEST(MarkRunStorageTest, PlacesAgreeOverManyRuns) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    object* column = m.create(type::table, nullptr, "U");
    const std::uint32_t first = m->history_size();
    transaction_object t(&m.model(), "Many");
    std::vector<std::uint32_t> begins;
    bool inner_open = false;
    for (int round = 0; round < 300; ++round) {
        if (round % 7 == 0) {
            begins.push_back(m->history_size());
            m->begin_transaction("Inner");
            inner_open = true;
        }
        object* o = round % 3 == 0 ? column : table;
        for (std::uint32_t p : marked) ASSERT_TRUE(o->set_not_inheritable(p, round % 2 == 0));
        if (round % 7 == 6) {
            ASSERT_NE(m->end_transaction(), nullptr);
            inner_open = false;
        }
        if (round % 5 == 0) {
            ASSERT_TRUE(table->set_property(prop::width, int_property(round)));
        }
    }
    if (inner_open) {
        ASSERT_NE(m->end_transaction(), nullptr);
    }
    ASSERT_TRUE(t.commit());
    // The kinds one by one, forwards and backwards, match the messages.
    std::vector<std::uint32_t> forwards;
    for (std::uint32_t i = first; i < m->history_size(); ++i) forwards.push_back(m->history_message_kind(i));
    for (std::uint32_t i = m->history_size(); i-- > first;) {
        EXPECT_EQ(m->history_message_kind(i), forwards[i - first]) << i;
    }
    for (std::uint32_t b : begins) {
        ASSERT_EQ(m->history_message_kind(b), message_kind::tran_begin) << b;
        const auto* begin = dynamic_cast<const tran_begin_message*>(m->history_message(b));
        ASSERT_NE(begin, nullptr);
        std::uint32_t index = 0;
        EXPECT_EQ(m->find_transaction(begin->transaction_id(), &index), begin);
        EXPECT_EQ(index, b);
    }
    const std::uint32_t marks = static_cast<std::uint32_t>(
        std::count(forwards.begin(), forwards.end(), message_kind::property_set_not_inheritable));
    EXPECT_GT(marks, 300u);
    m->undo();
    EXPECT_EQ(m->history_size(), first);
    m->redo();
    for (std::uint32_t i = first; i < m->history_size(); ++i) {
        EXPECT_EQ(m->history_message_kind(i), forwards[i - first]) << i;
    }
}

// Orders in which callers read the history by place, over a history of many
// runs: every order must hand out, for each place, the message that reading
// in order handed out, the very same one.
struct read_order {
    const char* name;
    // The places to read, given the first and the end of the transaction.
    std::vector<std::uint32_t> (*places)(std::uint32_t first, std::uint32_t end);
};

const read_order read_orders[] = {
    {"newest first",
     [](std::uint32_t first, std::uint32_t end) {
         std::vector<std::uint32_t> out;
         for (std::uint32_t i = end; i-- > first;) out.push_back(i);
         return out;
     }},
    {"the first place, then the next few, in turn",
     [](std::uint32_t first, std::uint32_t end) {
         // As the names' index reads: the begin it follows, then what came since.
         std::vector<std::uint32_t> out;
         for (std::uint32_t i = first + 1; i < end; i += 3) {
             out.push_back(first);
             for (std::uint32_t k = i; k < std::min(i + 3, end); ++k) out.push_back(k);
         }
         return out;
     }},
    {"the two ends in turn",
     [](std::uint32_t first, std::uint32_t end) {
         std::vector<std::uint32_t> out;
         for (std::uint32_t lo = first, hi = end; lo < hi;) {
             out.push_back(lo++);
             if (lo < hi) out.push_back(--hi);
         }
         return out;
     }},
    {"long strides",
     [](std::uint32_t first, std::uint32_t end) {
         std::vector<std::uint32_t> out;
         const std::uint32_t n = end - first;
         for (std::uint32_t k = 0; k < n; ++k) out.push_back(first + (k * 389) % n);
         return out;
     }},
    {"each place twice, one before the other",
     [](std::uint32_t first, std::uint32_t end) {
         std::vector<std::uint32_t> out;
         for (std::uint32_t i = first + 1; i < end; ++i) {
             out.push_back(i);
             out.push_back(i - 1);
         }
         return out;
     }},
};

// Marks of two objects in runs of every length from one to a dozen,
// between value sets and nested transactions.
std::uint32_t record_many_runs(scratch_model& m, object* table, object* column) {
    const std::uint32_t first = m->history_size();
    m->begin_transaction("Many");
    bool inner_open = false;
    for (int round = 0; round < 240; ++round) {
        if (round % 11 == 0) {
            m->begin_transaction("Inner");
            inner_open = true;
        }
        object* o = round % 3 == 0 ? column : table;
        for (int k = 0; k <= round % 12; ++k) {
            EXPECT_TRUE(o->set_not_inheritable(marked[static_cast<std::size_t>(k) % std::size(marked)], k % 2 == 0));
        }
        if (round % 5 == 0) {
            EXPECT_TRUE(table->set_property(prop::width, int_property(round)));
        }
        if (round % 11 == 10) {
            EXPECT_NE(m->end_transaction(), nullptr);
            inner_open = false;
        }
    }
    if (inner_open) {
        EXPECT_NE(m->end_transaction(), nullptr);
    }
    EXPECT_NE(m->end_transaction(), nullptr);
    return first;
}

class MarkRunReadOrderTest : public ::testing::TestWithParam<read_order> {};

TEST_P(MarkRunReadOrderTest, EveryOrderHandsOutTheMessagesReadInOrder) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    object* column = m.create(type::table, nullptr, "U");
    const std::uint32_t first = record_many_runs(m, table, column);
    const std::uint32_t end = m->history_size();
    std::vector<const message*> in_order;
    for (std::uint32_t i = first; i < end; ++i) in_order.push_back(m->history_message(i));
    std::vector<const message*> sorted = in_order;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "two places, one message";
    ASSERT_EQ(std::count(in_order.begin(), in_order.end(), nullptr), 0);

    for (const std::uint32_t i : GetParam().places(first, end)) {
        ASSERT_EQ(m->history_message(i), in_order[i - first]) << i;
        ASSERT_EQ(m->history_message_kind(i), in_order[i - first]->kind()) << i;
    }
    // The same after the transaction is undone and redone.
    m->undo();
    m->redo();
    ASSERT_EQ(m->history_size(), end);
    for (const std::uint32_t i : GetParam().places(first, end))
        ASSERT_EQ(m->history_message(i), in_order[i - first]) << i;
}

INSTANTIATE_TEST_SUITE_P(Orders, MarkRunReadOrderTest, ::testing::ValuesIn(read_orders), case_name<read_order>);

// While marks are recorded: the newest message, an older begin and the
// messages since the last read, asked after each mark as the names' index
// and a transaction's commit ask; then the same after a nested transaction
// rolled back, which drops the places read inside it.
TEST(MarkRunStorageTest, ReadsWhileRecordingSeeEachMarkAsItComes) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    object* column = m.create(type::table, nullptr, "U");
    m->begin_transaction("Outer");
    const std::uint32_t outer = m->history_size() - 1;
    const message* outer_begin = m->history_message(outer);
    std::uint32_t read_up_to = outer + 1;
    std::vector<const message*> seen;
    auto catch_up = [&] {
        ASSERT_EQ(m->history_message(outer), outer_begin);
        for (; read_up_to < m->history_size(); ++read_up_to) seen.push_back(m->history_message(read_up_to));
    };
    for (int round = 0; round < 40; ++round) {
        const bool rolled_back = round % 4 == 3;
        if (rolled_back) m->begin_transaction("Inner");
        const std::uint32_t inner_start = m->history_size();
        object* o = round % 2 == 0 ? table : column;
        for (std::size_t k = 0; k < std::size(marked); ++k) {
            // Each mark changes what the object holds, so each is recorded.
            const bool mark = !o->is_not_inheritable(marked[k]);
            ASSERT_TRUE(o->set_not_inheritable(marked[k], mark));
            const auto* newest =
                dynamic_cast<const property_set_not_inheritable_message*>(m->history_message(m->history_size() - 1));
            ASSERT_NE(newest, nullptr) << round << " " << k;
            EXPECT_EQ(newest->property_id(), marked[k]);
            EXPECT_EQ(newest->not_inheritable(), mark);
            EXPECT_EQ(newest->object(), o);
            catch_up();
        }
        if (rolled_back) {
            m->rollback_transaction();
            ASSERT_EQ(m->history_size(), inner_start - 1);
            seen.resize(seen.size() - (read_up_to - (inner_start - 1)));
            read_up_to = inner_start - 1;
        }
    }
    ASSERT_NE(m->end_transaction(), nullptr);
    // Read again in order, every place gives what was read while recording.
    for (std::uint32_t i = outer + 1; i < read_up_to; ++i) EXPECT_EQ(m->history_message(i), seen[i - outer - 1]) << i;
}

}  // namespace

namespace {

// Marks handed to the history as one run (a replayed template take hands
// over all of a fresh object's marks at once) are kept as the same marks
// handed over one by one: the same messages in the same places, in as
// many entries, also where a run outgrows the arena block it lies in or
// holds another object's marks or a property id too large to pack.
struct handed_run {
    const char* name;
    int count;
    int object_every;           // every n-th mark is the second object's (0: none)
    std::uint32_t large_every;  // every n-th mark has a property id too large to pack (0: none)
};

const handed_run handed_runs[] = {
    {"a few marks of one object", 12, 0, 0},
    {"marks beyond an arena block", 20000, 0, 0},
    {"two objects in turn", 40, 1, 0},
    {"runs of two objects", 3000, 7, 0},
    {"a property id too large to pack", 50, 0, 9},
};

struct recorded_marks {
    std::vector<heard_message> heard;
    // Each mark as its own message would tell it.
    std::vector<heard_message> expected;
    std::size_t entries = 0;
};

recorded_marks record_marks(const handed_run& c, bool at_once) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    object* other = m.create(type::table, nullptr, "U");
    auto& history = static_cast<model_impl&>(m.model()).history_impl();
    const std::uint32_t first = m->history_size();
    const std::size_t entries_before = history.messages().size();
    std::vector<mark_run_message_impl::new_mark> marks;
    for (int k = 0; k < c.count; ++k) {
        object* o = c.object_every != 0 && (k / c.object_every) % 2 == 1 ? other : table;
        const std::uint32_t id = c.large_every != 0 && k % c.large_every == 0
                                     ? 0x40000000u + static_cast<std::uint32_t>(k)
                                     : static_cast<std::uint32_t>(k % 50 + 1);
        marks.push_back({o, id, k % 3 != 0, k % 5 == 0});
    }
    transaction_object t(&m.model(), "Marks");
    if (at_once) {
        history.add_marks(marks);
    } else {
        for (const auto& mark : marks) history.add_marks({&mark, 1});
    }
    recorded_marks out;
    out.heard = read_history(m.model(), first);
    for (const auto& mark : marks)
        out.expected.emplace_back(message_kind::property_set_not_inheritable, mark.object->id(), mark.property_id,
                                  int{mark.not_inheritable}, mark.user_created);
    out.entries = history.messages().size() - entries_before;
    return out;
}

class MarkRunHandedAtOnce : public ::testing::TestWithParam<handed_run> {};

TEST_P(MarkRunHandedAtOnce, KeepsTheMarksAsTheyWouldBeHandedOneByOne) {
    const recorded_marks one_by_one = record_marks(GetParam(), false);
    const recorded_marks at_once = record_marks(GetParam(), true);
    // The transaction's begin, then the marks.
    ASSERT_EQ(at_once.heard.size(), at_once.expected.size() + 1);
    EXPECT_TRUE(std::equal(at_once.expected.begin(), at_once.expected.end(), at_once.heard.begin() + 1));
    EXPECT_EQ(at_once.heard, one_by_one.heard);
    EXPECT_EQ(at_once.entries, one_by_one.entries);
}

INSTANTIATE_TEST_SUITE_P(Runs, MarkRunHandedAtOnce, ::testing::ValuesIn(handed_runs), case_name<handed_run>);

// Runs handed over at once that grow to the end of their arena block, then
// more messages, in that block and its neighbours: read at the end (no
// mark read by its place before, which would make it a message of its
// own), each mark is the one handed over and each value set what was read
// of it right after it was recorded, so no run grew over memory it was not
// given.
TEST(MarkRunStorageTest, RunsGrownToTheEndOfTheirBlockLeaveTheMessagesAfterThemAlone) {
    scratch_model m;
    object* table = m.create(type::table, nullptr, "T");
    object* other = m.create(type::table, nullptr, "U");
    auto& history = static_cast<model_impl&>(m.model()).history_impl();
    const std::uint32_t first = m->history_size();
    transaction_object t(&m.model(), "Marks");
    std::vector<heard_message> read_as_recorded;
    for (int round = 0; round < 6; ++round) {
        std::vector<mark_run_message_impl::new_mark> marks;
        object* o = round % 2 == 0 ? table : other;
        for (int k = 0; k < 9000 + round * 3001; ++k)
            marks.push_back({o, static_cast<std::uint32_t>(k % 97 + 1), (k + round) % 3 != 0, k % 7 == 0});
        history.add_marks(marks);
        for (const auto& mark : marks)
            read_as_recorded.emplace_back(message_kind::property_set_not_inheritable, mark.object->id(),
                                          mark.property_id, int{mark.not_inheritable}, mark.user_created);
        for (int k = 0; k < 200; ++k) {
            ASSERT_TRUE(other->set_property(prop::width, int_property(round * 1000 + k)));
            read_as_recorded.push_back(describe(*m->history_message(m->history_size() - 1)));
        }
    }
    ASSERT_TRUE(t.commit());
    std::vector<heard_message> at_the_end = read_history(m.model(), first + 1);
    at_the_end.pop_back();  // the transaction's end
    EXPECT_EQ(at_the_end, read_as_recorded);
}

}  // namespace
