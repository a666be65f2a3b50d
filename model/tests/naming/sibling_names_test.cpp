// Unique default names stay right while the model changes behind the names'
// index: undo, redo, rollbacks of outer and nested transactions, renames,
// deletions and moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "naming/sibling_names.h"
#include "naming_fixture.h"
#include "nbx/naming_options.h"
#include "opf/message.h"
#include "opf/observer.h"
#include "opf/transaction_object.h"

namespace {

using nbx::NBXNamingOptions::NBXNamingOptionsUtil;
using nbx_test::column;
using nbx_test::table;

class SiblingNames : public nbx_test::NamingModel {
protected:
    void SetUp() override {
        NamingModel::SetUp();
        forbidSpecialCharacters();  // names read Table_1, Table_2, ...
    }
    opf::model& model() { return *root->model(); }
    // Creates without a transaction of its own: inside the caller's.
    opf::object* createHere(std::uint32_t type, opf::object* owner = nullptr) {
        return opf::framework::instance().create_object(type, owner != nullptr ? owner : root);
    }
    bool remove(opf::object* o) {
        opf::transaction_object t(root->model(), "Delete");
        return opf::framework::instance().delete_object(o) && t.commit();
    }
};

TEST_F(SiblingNames, UndoGivesTheNumberBackAndRedoTakesItAgain) {
    create(table);
    create(table);
    create(table);
    model().undo();  // Table_3 goes
    EXPECT_EQ(name(create(table)), "Table_3");
    model().undo();
    model().redo();  // Table_3 is back
    EXPECT_EQ(name(create(table)), "Table_4");
}

TEST_F(SiblingNames, AnUndoneRenameHoldsItsOldNameAgain) {
    opf::object* first = create(table);
    opf::object* second = create(table);
    ASSERT_TRUE(rename(first, "Customers"));
    EXPECT_TRUE(NBXNamingOptionsUtil::isUniqueName(second, "Table_1", false, false, ""));
    model().undo();
    EXPECT_FALSE(NBXNamingOptionsUtil::isUniqueName(second, "Table_1", false, false, ""));
    EXPECT_TRUE(NBXNamingOptionsUtil::isUniqueName(second, "CUSTOMERS", false, false, ""));
    EXPECT_EQ(name(create(table)), "Table_3");
}

TEST_F(SiblingNames, ARenamedOrDeletedObjectFreesItsNumber) {
    opf::object* first = create(table);
    opf::object* second = create(table);
    create(table);
    ASSERT_TRUE(rename(first, "Customers"));
    EXPECT_EQ(name(create(table)), "Table_1");
    ASSERT_TRUE(remove(second));
    EXPECT_EQ(name(create(table)), "Table_2");
    model().undo();  // the new Table_2
    model().undo();  // the deletion: the old Table_2 is back
    EXPECT_EQ(name(create(table)), "Table_4");
}

TEST_F(SiblingNames, ARolledBackOuterTransactionLeavesNoName) {
    create(table);
    {
        opf::transaction_object outer(root->model(), "Abandoned");
        EXPECT_EQ(name(createHere(table)), "Table_2");
        EXPECT_EQ(name(createHere(table)), "Table_3");
    }
    EXPECT_EQ(name(create(table)), "Table_2");
}

TEST_F(SiblingNames, ANestedRollbackGivesBackTheNamesItChanged) {
    opf::transaction_object outer(root->model(), "Outer");
    opf::object* first = createHere(table);
    opf::object* second = createHere(table);
    {
        opf::transaction_object nested(root->model(), "Nested");
        ASSERT_TRUE(first->set_property(1, opf::string_property("Customers")));
        EXPECT_TRUE(NBXNamingOptionsUtil::isUniqueName(second, "Table_1", false, false, ""));
    }  // rolled back: no hook hears the old name come back
    ASSERT_EQ(name(first), "Table_1");
    EXPECT_FALSE(NBXNamingOptionsUtil::isUniqueName(second, "TABLE_1", false, false, ""));
    EXPECT_EQ(name(createHere(table)), "Table_3");
    ASSERT_TRUE(outer.commit());
}

// A nested transaction begun where a rolled-back one began, at the same
// place in the history, is another transaction: what the index took in
// from the first is gone with it.
TEST_F(SiblingNames, ANestedTransactionBegunWhereARolledBackOneBeganIsAnotherOne) {
    opf::transaction_object outer(root->model(), "Outer");
    opf::object* first = createHere(table);
    opf::object* second = createHere(table);
    {
        opf::transaction_object nested(root->model(), "Nested");
        ASSERT_TRUE(first->set_property(1, opf::string_property("Customers")));
        EXPECT_TRUE(NBXNamingOptionsUtil::isUniqueName(second, "Table_1", false, false, ""));
    }  // rolled back: no hook hears the old name come back
    {
        opf::transaction_object again(root->model(), "Again");
        EXPECT_FALSE(NBXNamingOptionsUtil::isUniqueName(second, "TABLE_1", false, false, ""));
        EXPECT_TRUE(NBXNamingOptionsUtil::isUniqueName(second, "Customers", false, false, ""));
        EXPECT_EQ(name(createHere(table)), "Table_3");
        ASSERT_TRUE(again.commit());
    }
    ASSERT_TRUE(outer.commit());
}

TEST_F(SiblingNames, ANestedRollbackOfCreationsFreesTheirNumbers) {
    opf::transaction_object outer(root->model(), "Outer");
    createHere(table);
    {
        opf::transaction_object nested(root->model(), "Nested");
        createHere(table);
        createHere(table);
        {
            opf::transaction_object innermost(root->model(), "Innermost");
            EXPECT_EQ(name(createHere(table)), "Table_4");
            ASSERT_TRUE(innermost.commit());
        }
    }
    EXPECT_EQ(name(createHere(table)), "Table_2");
    ASSERT_TRUE(outer.commit());
}

// The index keeps names by a hash of their folded form: every kind of name
// a sibling holds is found again however its letters are cased, and a name
// that differs in one character (or only in a leading zero) is not.
TEST_F(SiblingNames, AHeldNameIsFoundInAnyCaseAndANearOneIsNot) {
    struct held_case {
        std::string held;
        std::string asked_same;
        std::string asked_other;
    };
    const std::vector<held_case> cases{
        {"Customers", "CUSTOMERS", "Customer"},
        {"A_Name_Longer_Than_Any_Short_String_Holds", "a_name_longer_than_any_short_string_holds",
         "A_Name_Longer_Than_Any_Short_String_Hold"},
        {"Table_01", "TABLE_01", "Table_1"},
        {"x", "X", "y"},
        {"Straße", "STRAßE", "STRASSE"},
        // Every letter, across the eight-byte steps a name is hashed in.
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXY@"},
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxy`"},
        {"Exactly8", "eXACTLY8", "Exactly9"},
        {"SixteenLetters16", "sIXTEENlETTERS16", "SixteenLetters1"},
    };
    opf::object* holder = create(table);
    opf::object* asking = create(table);
    for (const held_case& c : cases) {
        ASSERT_TRUE(rename(holder, c.held)) << c.held;
        EXPECT_FALSE(NBXNamingOptionsUtil::isUniqueName(asking, c.asked_same, false, false, "")) << c.held;
        EXPECT_TRUE(NBXNamingOptionsUtil::isUniqueName(asking, c.asked_other, false, false, "")) << c.held;
    }
    // The last rename gave every earlier name up.
    EXPECT_TRUE(NBXNamingOptionsUtil::isUniqueName(asking, "Customers", false, false, ""));
}

// A number given up below where the numbering goes on is given again; a
// name that only ends in the same number (another stem, a leading zero)
// frees nothing.
TEST_F(SiblingNames, OnlyTheFamilysOwnNameFreesItsNumber) {
    opf::object* first = create(table);
    create(table);
    create(table);  // Table_1 ... Table_3
    ASSERT_TRUE(rename(first, "Table_01"));
    opf::object* again = create(table);
    EXPECT_EQ(name(again), "Table_1");
    ASSERT_TRUE(rename(first, "Other_1"));  // Table_01 given up: Table_1 is still held
    EXPECT_EQ(name(create(table)), "Table_4");
    ASSERT_TRUE(remove(again));
    EXPECT_EQ(name(create(table)), "Table_1");
}

struct named_at_once_case {
    nbx::NBXUniqueNameOption::OPTION option;
    std::vector<std::string> siblings;  // made and renamed first, in this order
    const char* wanted;                 // set on a new column right after it is made
    bool accepted;
    const char* left;                        // the new column's name after the set
    std::vector<std::string> next_defaults;  // of the columns made after it
};

// A new object asks whether the name it is about to take is held before the
// index has read it: it must count for itself and among its owner's
// children, and once named be read with the name it took.
TEST_F(SiblingNames, ANewObjectNamedAtOnceCountsForItselfAndIsReadWithItsName) {
    using option = nbx::NBXUniqueNameOption;
    const named_at_once_case cases[] = {
        {option::Disallow, {"Orders"}, "ORDERS", false, "Column_1", {"Column_2", "Column_3"}},
        {option::Disallow, {"Orders"}, "COLUMN_1", true, "COLUMN_1", {"Column_2", "Column_3"}},
        {option::Disallow, {}, "Column_2", true, "Column_2", {"Column_1", "Column_3"}},
        {option::Allow, {"Orders", "Orders"}, "orders", true, "orders", {"Column_1", "Column_2"}},
        {option::AutoRename, {"Orders", "Orders_1"}, "Orders", true, "Orders_2", {"Column_1", "Column_2"}},
        {option::AutoRename, {"Column_2"}, "Column_2", true, "Column_2_1", {"Column_1", "Column_3"}},
    };
    for (const bool oneTransaction : {false, true}) {
        for (const named_at_once_case& c : cases) {
            if (oneTransaction && !c.accepted) continue;  // a refusal rolls the whole transaction back
            const std::string where = std::string(c.wanted) + (oneTransaction ? " (one transaction)" : "");
            uniqueNames(column, c.option);
            opf::object* t = create(table);
            for (const std::string& sibling : c.siblings) ASSERT_TRUE(rename(create(column, t), sibling)) << where;
            std::vector<std::string> next;
            opf::object* fresh = nullptr;
            if (oneTransaction) {
                opf::transaction_object build(root->model(), "Build");
                fresh = createHere(column, t);
                ASSERT_TRUE(fresh->set_property(1, opf::string_property(c.wanted))) << where;
                for (std::size_t i = 0; i < c.next_defaults.size(); ++i) next.push_back(name(createHere(column, t)));
                ASSERT_TRUE(build.commit());
            } else {
                fresh = create(column, t);
                EXPECT_EQ(rename(fresh, c.wanted), c.accepted) << where;
                for (std::size_t i = 0; i < c.next_defaults.size(); ++i) next.push_back(name(create(column, t)));
            }
            EXPECT_EQ(name(fresh), c.left) << where;
            EXPECT_EQ(next, c.next_defaults) << where;
        }
    }
}

TEST_F(SiblingNames, ANewObjectNotReadYetIsAmongTheHoldersOfItsOwnName) {
    using nbx::naming::sibling_names;
    opf::object* t = create(table);
    opf::object* first = create(column, t);
    ASSERT_TRUE(rename(first, "Orders"));
    opf::object* fresh = create(column, t);
    ASSERT_EQ(name(fresh), "Column_1");
    EXPECT_EQ(sibling_names::namesakes(fresh, false, "COLUMN_1"), std::vector<opf::object*>{fresh});
    EXPECT_EQ(sibling_names::namesakes(fresh, false, "orders"), std::vector<opf::object*>{first});
    // Model-wide, among whatever else holds the name (a new model's theme preview has columns).
    const std::vector<opf::object*> everywhere = sibling_names::namesakes(fresh, true, "column_1");
    EXPECT_EQ(std::count(everywhere.begin(), everywhere.end(), fresh), 1);
    EXPECT_TRUE(sibling_names::namesakes(fresh, false, "Column_2").empty());
}

// A separator is part of the name and compared ignoring case like the rest.
TEST_F(SiblingNames, ASeparatorWithLettersIsComparedIgnoringCase) {
    using nbx::naming::sibling_names;
    opf::object* held = create(table);
    ASSERT_TRUE(rename(held, "ordersx1"));
    opf::object* asking = create(table);
    std::string made;
    ASSERT_TRUE(sibling_names::firstFreeName(asking, false, "Orders", "X", -1, made));
    EXPECT_EQ(made, "OrdersX2");
    ASSERT_TRUE(rename(asking, "ORDERSX3"));
    ASSERT_TRUE(sibling_names::firstFreeName(held, false, "Orders", "X", -1, made));
    EXPECT_EQ(made, "OrdersX1");  // its own
    ASSERT_TRUE(sibling_names::firstFreeName(create(table), false, "Orders", "X", -1, made));
    EXPECT_EQ(made, "OrdersX2");
}

// An object asking for a default name again keeps its own number when no
// lower one is free, whether the numbering stands at the first number or
// has gone past it; a number a sibling gives up is taken first, and undo
// and redo give the answers of the names they bring back.
TEST_F(SiblingNames, AnObjectAskingAgainKeepsItsOwnNumberUnlessALowerOneIsFree) {
    using nbx::naming::sibling_names;
    opf::object* first = create(table);
    auto askFor = [](const opf::object* o) {
        std::string made;
        EXPECT_TRUE(sibling_names::firstFreeName(o, false, "Table", "_", -1, made));
        return made;
    };
    EXPECT_EQ(askFor(first), "Table_1");  // the numbering stands at its first number
    opf::object* second = create(table);
    opf::object* third = create(table);
    EXPECT_EQ(name(third), "Table_3");
    EXPECT_EQ(askFor(first), "Table_1");  // below where the numbering goes on
    EXPECT_EQ(askFor(second), "Table_2");
    EXPECT_EQ(askFor(third), "Table_3");
    ASSERT_TRUE(rename(first, "Other"));
    EXPECT_EQ(askFor(third), "Table_1");
    EXPECT_EQ(askFor(second), "Table_1");
    model().undo();  // Table_1 is held again
    EXPECT_EQ(askFor(third), "Table_3");
    EXPECT_EQ(askFor(first), "Table_1");
    model().redo();
    EXPECT_EQ(askFor(third), "Table_1");
    EXPECT_EQ(name(create(table)), "Table_1");
    EXPECT_EQ(askFor(second), "Table_2");
}

// Undo and redo bring back exactly the names each step left, whatever the
// step changed: a name, an object made or deleted, an object moved. Each
// step's questions are asked after the step, after its undo and after its
// redo, so that the index has every scope in hand while the history
// replays: what the undo and the redo changed is found again, and what they
// gave up is free.
TEST_F(SiblingNames, UndoAndRedoOfEachKindOfChangeLeaveTheNamesTheyBringBack) {
    opf::object* tables[] = {create(table), create(table)};
    opf::object* held = create(column, tables[0]);
    ASSERT_TRUE(rename(held, "Orders"));
    opf::object* asking[] = {create(column, tables[0]), create(column, tables[1])};
    struct question {
        int table;  // the table whose column asks
        std::string name;
        bool unique_after;  // after the step (and after its redo)
        bool unique_undone;
    };
    struct step {
        std::string what;
        std::function<bool()> change;
        std::vector<question> questions;
    };
    const std::vector<step> steps{
        {"rename",
         [&] { return rename(held, "Invoices"); },
         {{0, "INVOICES", false, true}, {0, "orders", true, false}, {1, "Invoices", true, true}}},
        {"move",
         [&] {
             opf::transaction_object t(root->model(), "Move");
             return held->set_owner(tables[1]) && t.commit();
         },
         {{0, "orders", true, false}, {1, "ORDERS", false, true}}},
        {"delete", [&] { return remove(held); }, {{0, "Orders", true, false}, {1, "orders", true, true}}},
        {"create",
         [&] {
             opf::transaction_object t(root->model(), "Create");
             opf::object* made = createHere(column, tables[1]);
             return made != nullptr && made->set_property(1, opf::string_property("Orders")) && t.commit();
         },
         {{0, "Orders", false, false}, {1, "ORDERS", false, true}}},
    };
    for (const step& s : steps) {
        auto ask = [&](const char* when, bool undone) {
            for (const question& q : s.questions)
                EXPECT_EQ(NBXNamingOptionsUtil::isUniqueName(asking[q.table], q.name, false, false, ""),
                          undone ? q.unique_undone : q.unique_after)
                    << s.what << ", " << when << ": " << q.name << " in table " << q.table;
        };
        ask("before", true);
        ASSERT_TRUE(s.change()) << s.what;
        ask("after", false);
        model().undo();
        ask("undone", true);
        model().redo();
        ask("redone", false);
        model().undo();
        ask("undone again", true);
    }
}

// A column that inherits its name from another takes the other's new name
// with it, and its old one back with an undo: the index hears no hook of
// the inheriting column while the history replays.
TEST_F(SiblingNames, AnInheritedNameFollowsItsSourceThroughUndoAndRedo) {
    using nbx::naming::sibling_names;
    opf::object* source = create(column, create(table));
    ASSERT_TRUE(rename(source, "Amount"));
    opf::object* t = create(table);
    opf::object* inheriting = create(column, t);
    opf::object* asking = create(column, t);
    {
        opf::transaction_object inherit(root->model(), "Inherit");
        ASSERT_TRUE(inheriting->delete_property(1));
        ASSERT_TRUE(inheriting->add_inherits_from(source));
        ASSERT_TRUE(inherit.commit());
    }
    ASSERT_EQ(name(inheriting), "Amount");
    // Whether the inheriting column is the one sibling holding the name.
    auto holds = [&](const std::string& text) {
        return sibling_names::otherNamesakes(asking, false, text) == std::vector<opf::object*>{inheriting};
    };
    auto free = [&](const std::string& text) { return sibling_names::otherNamesakes(asking, false, text).empty(); };
    EXPECT_TRUE(holds("AMOUNT"));
    ASSERT_TRUE(rename(source, "Total"));
    ASSERT_EQ(name(inheriting), "Total");
    EXPECT_TRUE(holds("total"));
    EXPECT_TRUE(free("Amount"));
    model().undo();
    ASSERT_EQ(name(inheriting), "Amount");
    EXPECT_TRUE(holds("amount"));
    EXPECT_TRUE(free("Total"));
    model().redo();
    EXPECT_TRUE(holds("TOTAL"));
    EXPECT_TRUE(free("Amount"));
    model().undo();
    model().undo();  // the inheritance: the column's own name is back
    const std::string own = name(inheriting);
    ASSERT_NE(own, "Amount");
    EXPECT_TRUE(holds(own));
    EXPECT_TRUE(free("Amount"));
    model().redo();
    EXPECT_TRUE(holds("Amount"));
    EXPECT_TRUE(free(own));
}

// Asks a sibling's question each time the history replays a change of the
// watched object: what an observer of the diagram or the explorer may do.
class asking_during_replay : public opf::observer {
public:
    explicit asking_during_replay(opf::object* asking) : asking_(asking) {}
    bool notify(opf::subject&, const opf::message& msg) override {
        if (!msg.flag_a()) {
            (void)NBXNamingOptionsUtil::isUniqueName(asking_, "Table_1", false, false, "");
            ++asked;
        }
        return true;
    }
    int asked = 0;

private:
    opf::object* asking_;
};

// A question asked in the middle of an undo or a redo, the object renamed
// twice in one transaction, sees the first of its names replayed only: the
// answers after the replay are the model's all the same.
TEST_F(SiblingNames, AQuestionAskedWhileTheHistoryReplaysLeavesTheAnswersAfterItRight) {
    opf::object* renamed = create(table);
    opf::object* asking = create(table);
    ASSERT_EQ(name(renamed), "Table_1");
    asking_during_replay watching(asking);
    ASSERT_TRUE(renamed->add_observer(&watching));
    {
        opf::transaction_object twice(root->model(), "Rename twice");
        ASSERT_TRUE(renamed->set_property(1, opf::string_property("Customers")));
        ASSERT_TRUE(renamed->set_property(1, opf::string_property("Clients")));
        ASSERT_TRUE(twice.commit());
    }
    auto unique = [&](const std::string& text) {
        return NBXNamingOptionsUtil::isUniqueName(asking, text, false, false, "");
    };
    EXPECT_TRUE(unique("Table_1"));
    model().undo();
    EXPECT_GE(watching.asked, 2);
    EXPECT_FALSE(unique("TABLE_1"));
    EXPECT_TRUE(unique("Customers"));
    EXPECT_TRUE(unique("Clients"));
    model().redo();
    EXPECT_TRUE(unique("Table_1"));
    EXPECT_TRUE(unique("Customers"));
    EXPECT_FALSE(unique("CLIENTS"));
    ASSERT_TRUE(renamed->remove_observer(&watching));
}

TEST_F(SiblingNames, AMovedObjectTakesItsNameToItsNewOwner) {
    opf::object* from = create(table);
    opf::object* to = create(table);
    opf::object* moving = create(column, from);
    create(column, to);
    ASSERT_TRUE(rename(moving, "Column_2"));
    ASSERT_TRUE(rename(create(column, to), "Other"));  // to's names are known now: Column_1 and Other
    {
        opf::transaction_object t(root->model(), "Move");
        ASSERT_TRUE(moving->set_owner(to));
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(name(create(column, to)), "Column_3");
    EXPECT_EQ(name(create(column, from)), "Column_1");
}

TEST_F(SiblingNames, AGlobalRecordCountsTheObjectsOfEveryOwner) {
    opf::vector_property records;
    nbx::NBXUniqueNameOption r;
    r.objectType = column;
    r.global = true;
    records.push_back(new nbx::unique_name_option_property(r));
    setRoot(831, records);
    opf::object* a = create(table);
    opf::object* b = create(table);
    // A new model already holds the columns of its theme preview's tables,
    // which the global record counts too: numbers go on from the first one.
    const std::string first = name(create(column, a));
    ASSERT_EQ(first.rfind("Column_", 0), 0u) << first;
    const int n = std::stoi(first.substr(7));
    const auto numbered = [](int k) { return "Column_" + std::to_string(k); };
    std::vector<std::string> names{first, name(create(column, b)), name(create(column, a))};
    EXPECT_EQ(names, (std::vector<std::string>{numbered(n), numbered(n + 1), numbered(n + 2)}));
    model().undo();
    EXPECT_EQ(name(create(column, b)), numbered(n + 2));
}

// Triggers are not numbered by "N Value", so under a global record the
// model-wide scope is the only one the index keeps for them: a trigger
// made, renamed or deleted under one table must count for the next one
// made under another. Each step names the table it creates under, or the
// trigger it renames or deletes, and the name the new one takes.
TEST_F(SiblingNames, AGlobalRecordAloneFollowsTheObjectsOfEveryOwner) {
    constexpr std::uint32_t trigger = 13;
    opf::vector_property records;
    nbx::NBXUniqueNameOption r;
    r.objectType = trigger;
    r.option = nbx::NBXUniqueNameOption::AutoRename;
    r.global = true;
    records.push_back(new nbx::unique_name_option_property(r));
    setRoot(831, records);
    opf::object* tables[] = {create(table), create(table)};
    std::vector<opf::object*> made;
    enum class act { create, rename, remove };
    struct step {
        act what;
        int which;         // the table created under, or the trigger renamed or deleted
        std::string text;  // the name a new trigger takes, or the new name
    };
    const std::vector<step> steps{
        {act::create, 0, "Trigger_1"}, {act::create, 1, "Trigger_2"}, {act::create, 1, "Trigger_3"},
        {act::create, 0, "Trigger_4"}, {act::rename, 0, "Audit"},      // Trigger_1 given up under table 0 ...
        {act::create, 1, "Trigger_1"},                                 // ... is taken under table 1
        {act::rename, 2, "Trigger_9"},                                 // Trigger_3 given up, Trigger_9 held
        {act::create, 0, "Trigger_3"}, {act::remove, 1, ""},           // Trigger_2 goes with its trigger
        {act::create, 0, "Trigger_2"}, {act::create, 1, "Trigger_5"},  // every number below is held
        {act::rename, 4, "TRIGGER_6"},  // Trigger_1 given up again, 6 held in another case
        {act::create, 0, "Trigger_1"}, {act::create, 1, "Trigger_7"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const step& s = steps[i];
        switch (s.what) {
        case act::create:
            made.push_back(create(trigger, tables[s.which]));
            ASSERT_NE(made.back(), nullptr) << "step " << i;
            EXPECT_EQ(name(made.back()), s.text) << "step " << i;
            break;
        case act::rename: ASSERT_TRUE(rename(made[static_cast<std::size_t>(s.which)], s.text)) << "step " << i; break;
        case act::remove: ASSERT_TRUE(remove(made[static_cast<std::size_t>(s.which)])) << "step " << i; break;
        }
    }
}

TEST_F(SiblingNames, ANewColumnNumbersOnFromTheLargestNValueOfItsTable) {
    constexpr std::uint32_t n_value = 805;
    auto numberOf = [](const opf::object* o) { return opf::value_of<std::int32_t>(*o, n_value, 0); };
    opf::object* t = create(table);
    create(column, t);
    opf::object* second = create(column, t);
    ASSERT_EQ(numberOf(second), 2);
    {
        opf::transaction_object change(root->model(), "Number");
        ASSERT_TRUE(second->set_property(n_value, opf::int_property(10)));
        ASSERT_TRUE(change.commit());
    }
    EXPECT_EQ(numberOf(create(column, t)), 11);
    EXPECT_EQ(numberOf(create(column, create(table))), 1);  // another owner numbers on its own
    for (int i = 0; i < 4; ++i) model().undo();             // back to the two first columns
    EXPECT_EQ(numberOf(create(column, t)), 3);
    ASSERT_TRUE(remove(second));
    EXPECT_EQ(numberOf(create(column, t)), 4);  // the third one holds 3
}

// Questions about one type's objects under two owners follow one another,
// as building two tables at once makes them: each owner's names and "N
// Value"s stay its own. Each step creates a column under table 0 or 1
// (the name and number it takes), or renames or deletes a column made before.
TEST_F(SiblingNames, ColumnsOfTwoTablesMadeInTurnAreNamedAndNumberedPerTable) {
    constexpr std::uint32_t n_value = 805;
    enum class act { create, rename, remove };
    struct step {
        act what;
        int which;  // the table created under, or the column (in order made) renamed or deleted
        std::string text;
        std::int32_t number = 0;
    };
    const std::vector<step> steps{
        {act::create, 0, "Column_1", 1}, {act::create, 1, "Column_1", 1},
        {act::create, 0, "Column_2", 2}, {act::create, 1, "Column_2", 2},
        {act::rename, 0, "Orders"},      {act::create, 1, "Column_3", 3},
        {act::create, 0, "Column_1", 3}, {act::remove, 3, ""},
        {act::create, 1, "Column_2", 4}, {act::create, 0, "Column_3", 4},
        {act::rename, 5, "COLUMN_1"},    {act::create, 1, "Column_4", 5},
    };
    opf::object* tables[] = {create(table), create(table)};
    std::vector<opf::object*> made;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const step& s = steps[i];
        switch (s.what) {
        case act::create:
            made.push_back(create(column, tables[s.which]));
            ASSERT_NE(made.back(), nullptr) << "step " << i;
            EXPECT_EQ(name(made.back()), s.text) << "step " << i;
            EXPECT_EQ(opf::value_of<std::int32_t>(*made.back(), n_value, 0), s.number) << "step " << i;
            break;
        case act::rename: ASSERT_TRUE(rename(made[static_cast<std::size_t>(s.which)], s.text)) << "step " << i; break;
        case act::remove: ASSERT_TRUE(remove(made[static_cast<std::size_t>(s.which)])) << "step " << i; break;
        }
    }
}

// A type may have its owner's scope kept, the model-wide one, or both,
// each made when first asked about: an object renamed or deleted leaves
// every kept scope it is in, and one made joins them, whichever was made first.
TEST_F(SiblingNames, ATypesScopesUnderItsOwnerAndModelWideFollowItsObjectsWhicheverCameFirst) {
    using nbx::naming::sibling_names;
    constexpr std::uint32_t trigger = 13;
    // Triggers of one name under two tables: no rule refuses them here.
    uniqueNames(trigger, nbx::NBXUniqueNameOption::Allow);
    for (const bool ownerFirst : {false, true}) {
        SCOPED_TRACE(ownerFirst ? "the owner's scope first" : "the model-wide scope first");
        // The names of each case its own: the model-wide scope sees the earlier case's triggers.
        const std::string audit = ownerFirst ? "Audit" : "Check";
        const std::string log = ownerFirst ? "Log" : "Trace";
        opf::object* t = create(table);
        opf::object* other = create(table);
        opf::object* first = create(trigger, t);  // not model-wide: Trigger_1 under its table
        ASSERT_EQ(name(first), "Trigger_1");
        auto held = [](const opf::object* asking, bool global, const std::string& text) {
            return sibling_names::namesakes(asking, global, text).size();
        };
        EXPECT_EQ(held(first, !ownerFirst, "trigger_1"), 1u);  // makes the scopes in the case's order
        EXPECT_EQ(held(first, ownerFirst, "TRIGGER_1"), 1u);
        opf::object* second = create(trigger, t);
        opf::object* elsewhere = create(trigger, other);
        ASSERT_TRUE(rename(second, audit));
        ASSERT_TRUE(rename(elsewhere, audit));
        EXPECT_EQ(held(first, false, audit), 1u);
        EXPECT_EQ(held(first, true, audit), 2u);
        ASSERT_TRUE(rename(first, log));
        EXPECT_EQ(held(second, false, "trigger_1"), 0u);
        EXPECT_EQ(held(second, true, "trigger_1"), 0u);
        EXPECT_EQ(held(second, true, log), 1u);
        ASSERT_TRUE(remove(second));
        EXPECT_EQ(held(first, false, audit), 0u);
        EXPECT_EQ(held(first, true, audit), 1u);
        std::string made;
        ASSERT_TRUE(sibling_names::firstFreeName(first, true, audit, "_", -1, made));
        EXPECT_EQ(made, audit + "_1");
        ASSERT_TRUE(rename(elsewhere, audit + "_1"));
        ASSERT_TRUE(sibling_names::firstFreeName(first, true, audit, "_", -1, made));
        EXPECT_EQ(made, audit + "_2");
        ASSERT_TRUE(sibling_names::firstFreeName(first, false, audit, "_", -1, made));
        EXPECT_EQ(made, audit + "_1");
    }
}

// The "N Value"s a table's columns hold, counted per value: set out of
// order, held twice, given up, and undone.
TEST_F(SiblingNames, TheLargestNValueFollowsValuesSetInAnyOrder) {
    constexpr std::uint32_t n_value = 805;
    opf::object* t = create(table);
    std::vector<opf::object*> columns;
    for (int i = 0; i < 4; ++i) columns.push_back(create(column, t));  // 1 ... 4
    auto setNumber = [&](std::size_t which, std::int32_t number) {
        opf::transaction_object change(root->model(), "Number");
        ASSERT_TRUE(columns[which]->set_property(n_value, opf::int_property(number)));
        ASSERT_TRUE(change.commit());
    };
    auto nextNumber = [&] {
        opf::object* fresh = create(column, t);
        const std::int32_t number = opf::value_of<std::int32_t>(*fresh, n_value, 0);
        EXPECT_TRUE(remove(fresh));
        return number;
    };
    struct step {
        std::size_t which;
        std::int32_t number;
        std::int32_t next;  // the number a new column takes after it
    };
    const std::vector<step> steps{
        {3, 2, 4},   // 1 2 3 2: the largest, 3, is below the one given up
        {2, 2, 3},   // 1 2 2 2
        {0, 9, 10},  // 9 2 2 2
        {1, 9, 10},  // 9 9 2 2: held twice
        {0, 1, 10},  // 1 9 2 2: still held once
        {1, -5, 3},  // 1 -5 2 2: negative values never lead
        {2, 0, 3},   // 1 -5 0 2
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        setNumber(steps[i].which, steps[i].number);
        EXPECT_EQ(nextNumber(), steps[i].next) << "step " << i;
    }
    model().undo();  // each check's delete, its create, then the last set: 1 -5 2 2
    model().undo();
    model().undo();
    EXPECT_EQ(nextNumber(), 3);
}

}  // namespace
