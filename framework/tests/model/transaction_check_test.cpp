// The check of an open transaction before it commits: it looks only at what
// the transaction touched, and must leave the model as the check of the whole
// tree would. That check refuses nothing a generic object can do; what it
// changes is the id map: an object of the tree missing from it is entered.
// Each way an object can land in the tree outside the map is a case here,
// and the ordinary edits, which leave nothing to enter, are cases too.

#include <cctype>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
using opf_test::set_name;
namespace type = opf_test::type;

// What the id map must answer after the check: the object under the id
// (null: nothing).
using expected_ids = std::vector<std::pair<std::uint32_t, const object*>>;

// Made and committed before the transaction under test, in a model whose
// whole tree has been checked once (as a script's first commit does).
struct models {
    scratch_model here;
    // A second model, the source of objects moved across; it goes first
    // (declared last), before the model that holds what was moved from it.
    scratch_model other;
    object* table = here.create(type::table, nullptr, "T");  // id 3
    object* column = here.create(type::column, table, "C");  // id 4
    // Ids 3 and 4 of the other model, then ids this model has not given.
    object* other_pad = other.create(type::table, nullptr, "pad");
    object* other_pad_column = other.create(type::column, other_pad, "pad column");
    object* other_table = other.create(type::table, nullptr, "OT");
    object* other_column = other.create(type::column, other_table, "OC");

    models() { EXPECT_TRUE(here->check_all_objects()); }
};

framework& fw() { return framework::instance(); }

// Moves the object under the new owner of another model, each model's side
// in a transaction of its own that stays open.
void move_across(object* o, object* new_owner, model& from) {
    from.begin_transaction("Give away");
    ASSERT_TRUE(o->set_owner(new_owner));
    ASSERT_NE(from.end_transaction(), nullptr);
}

struct check_case {
    const char* name;
    // Runs inside the open transaction of `here`; answers what the id map
    // must give after the check.
    std::function<expected_ids(models&)> change;
};

const std::vector<check_case>& cases() {
    static const std::vector<check_case> all = {
        // An object of another model enters this model's tree with its ids.
        {"a table of another model moved in",
         [](models& s) {
             move_across(s.other_table, &s.here.root(), s.other.model());
             return expected_ids{{s.other_table->id(), s.other_table}, {s.other_column->id(), s.other_column}};
         }},
        // The ids of this model's own objects: those keep theirs.
        {"a table of another model moved in under ids this model has",
         [](models& s) {
             move_across(s.other_pad, &s.here.root(), s.other.model());
             return expected_ids{{s.other_pad->id(), s.table}, {s.other_pad_column->id(), s.column}};
         }},
        {"a column of another model moved under a new table",
         [](models& s) {
             object* fresh = fw().create_object(type::table, &s.here.root());
             move_across(s.other_column, fresh, s.other.model());
             return expected_ids{{fresh->id(), fresh}, {s.other_column->id(), s.other_column}};
         }},
        {"a column of another model moved under a table of this one, ids apart",
         [](models& s) {
             for (int i = 0; i < 3; ++i) (void)s.other.create(type::column, s.other_table);
             object* far = s.other.create(type::column, s.other_table, "far");
             move_across(far, s.table, s.other.model());
             return expected_ids{{far->id(), far}};
         }},
        // This model's own table comes back with a column it was given in
        // the other model: the table is in the map, the column is not.
        {"a table lent to another model coming back with a column",
         [](models& s) {
             object* lent = fw().create_object(type::table, &s.here.root());
             s.other->begin_transaction("Borrow");
             EXPECT_TRUE(lent->set_owner(&s.other.root()));
             object* given = fw().create_object(type::column, lent);
             EXPECT_TRUE(lent->set_owner(&s.here.root()));
             EXPECT_NE(s.other->end_transaction(), nullptr);
             EXPECT_EQ(s.here->find_object(given->id()), nullptr);
             return expected_ids{{lent->id(), lent}, {given->id(), given}};
         }},
        // Moved in, then given back within the same transaction: not in the
        // tree any more, so nothing is entered.
        {"a column moved in and out again",
         [](models& s) {
             move_across(s.other_column, s.table, s.other.model());
             move_across(s.other_column, s.other_table, s.other.model());
             return expected_ids{{s.other_column->id(), nullptr}, {s.column->id(), s.column}};
         }},
        // The ordinary edits: every object stays where the map has it.
        {"a table with columns created",
         [](models& s) {
             object* t = fw().create_object(type::table, &s.here.root());
             object* c = fw().create_object(type::column, t);
             set_name(c, "C2");
             return expected_ids{{t->id(), t}, {c->id(), c}, {s.table->id(), s.table}};
         }},
        {"a column renamed and moved to another table",
         [](models& s) {
             object* t = fw().create_object(type::table, &s.here.root());
             set_name(s.column, "moved");
             EXPECT_TRUE(s.column->set_owner(t));
             return expected_ids{{s.column->id(), s.column}, {t->id(), t}};
         }},
        {"a table deleted",
         [](models& s) {
             const std::uint32_t table_id = s.table->id();
             const std::uint32_t column_id = s.column->id();
             EXPECT_TRUE(fw().delete_object(s.table));
             return expected_ids{{table_id, nullptr}, {column_id, nullptr}};
         }},
        {"a table created and deleted again",
         [](models& s) {
             object* t = fw().create_object(type::table, &s.here.root());
             const std::uint32_t id = t->id();
             EXPECT_TRUE(fw().delete_object(t));
             return expected_ids{{id, nullptr}, {s.table->id(), s.table}};
         }},
        {"nothing changed",
         [](models& s) {
             return expected_ids{{1, &s.here.root()}, {s.table->id(), s.table}};
         }},
    };
    return all;
}

void PrintTo(const check_case& c, std::ostream* out) { *out << c.name; }

class TransactionCheck : public ::testing::TestWithParam<check_case> {};

TEST_P(TransactionCheck, LeavesTheIdMapAsTheWholeCheckWould) {
    models s;
    transaction_object transaction(&s.here.model(), "Edit");
    const expected_ids expected = GetParam().change(s);
    ASSERT_TRUE(s.here->in_transaction());
    EXPECT_TRUE(s.here->check_transaction_objects());
    for (const auto& [id, o] : expected) EXPECT_EQ(s.here->find_object(id), o) << "id " << id;
    EXPECT_TRUE(transaction.commit());
}

INSTANTIATE_TEST_SUITE_P(Cases, TransactionCheck, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<check_case>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// Placed outside the map by an earlier transaction that no check saw: a
// later transaction that touches something else still enters it.
TEST(TransactionCheckHistory, EntersAnObjectPlacedByAnEarlierUncheckedTransaction) {
    models s;
    {
        transaction_object earlier(&s.here.model(), "Take");
        move_across(s.other_table, &s.here.root(), s.other.model());
        ASSERT_TRUE(earlier.commit());
    }
    transaction_object later(&s.here.model(), "Rename");
    set_name(s.table, "renamed");
    EXPECT_TRUE(s.here->check_transaction_objects());
    EXPECT_EQ(s.here->find_object(s.other_column->id()), s.other_column);
    EXPECT_TRUE(later.commit());
}

// A newcomer sharing ids with this model's own objects stays out of the map;
// deleting it later takes those ids out, and the objects of this model that
// held them are in the tree without an entry.
TEST(TransactionCheckHistory, ReentersObjectsWhoseIdsADeletedNewcomerTookAlong) {
    models s;
    {
        transaction_object earlier(&s.here.model(), "Take");
        move_across(s.other_pad, &s.here.root(), s.other.model());
        EXPECT_TRUE(s.here->check_transaction_objects());
        ASSERT_EQ(s.here->find_object(s.other_pad->id()), s.table);
        ASSERT_TRUE(earlier.commit());
    }
    transaction_object later(&s.here.model(), "Drop");
    ASSERT_TRUE(fw().delete_object(s.other_pad));
    ASSERT_EQ(s.here->find_object(s.table->id()), nullptr);
    EXPECT_TRUE(s.here->check_transaction_objects());
    EXPECT_EQ(s.here->find_object(s.table->id()), s.table);
    EXPECT_EQ(s.here->find_object(s.column->id()), s.column);
    EXPECT_TRUE(later.commit());
}

// A nested transaction's check covers what its outer transaction placed
// before it began.
TEST(TransactionCheckHistory, InnerTransactionEntersWhatTheOuterOnePlaced) {
    models s;
    transaction_object outer(&s.here.model(), "Outer");
    object* far = nullptr;
    for (int i = 0; i < 4; ++i) far = s.other.create(type::column, s.other_table);
    move_across(far, s.table, s.other.model());
    transaction_object inner(&s.here.model(), "Inner");
    set_name(s.column, "renamed");
    EXPECT_TRUE(s.here->check_transaction_objects());
    EXPECT_EQ(s.here->find_object(far->id()), far);
    EXPECT_TRUE(inner.commit());
    EXPECT_TRUE(outer.commit());
}

// A model made with its root outside its id map (as the file readers make
// one) has the root entered by its first check.
TEST(TransactionCheckHistory, RootOutsideItsIdMapIsEnteredByTheFirstCheck) {
    opf_test::ensure_test_framework();
    object* root = fw().do_create_object(meta_type::model, nullptr, false);
    model* m = root->model();
    ASSERT_EQ(m->find_object(1), nullptr);
    {
        transaction_object transaction(m, "First");
        ASSERT_NE(fw().create_object(type::table, root), nullptr);
        EXPECT_TRUE(m->check_transaction_objects());
        EXPECT_EQ(m->find_object(1), root);
        EXPECT_TRUE(transaction.commit());
    }
    EXPECT_TRUE(fw().delete_object(root));
}

}  // namespace
