// The index behind "is X in this filter list" answers as the list itself
// after every kind of change: the library's own edits, direct edits of the
// list, undo, redo and rollbacks, nested ones included.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "filter_model.h"
#include "filters/reference_lists.h"
#include "nbx/object_filters.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/transaction_object.h"

namespace {

using nbx_test::listed;
namespace prop = nbx_test::prop;

class ReferenceIndex : public ::testing::Test {
protected:
    nbx_test::filter_model m;
    opf::object* a = m.make(nbx_test::table_type, nullptr, "A");
    opf::object* b = m.make(nbx_test::table_type, nullptr, "B");
    opf::object* w = m.attachedTypeOf(nbx_test::table_type);
    opf::object* builtIn = w->child_at(nbx_test::filter_type, 0);
    std::vector<opf::object*> tables{a, b};

    opf::object* newTable(const std::string& name) {
        opf::object* t = m.make(nbx_test::table_type, nullptr, name);
        tables.push_back(t);
        return t;
    }

    // Every answer of the index, for each list an owner and its filter keep,
    // is the list's own.
    void expectAnswersAsTheLists(const std::string& step) {
        const std::pair<opf::object*, std::uint32_t> lists[] = {
            {w, prop::filtered_objects}, {w, prop::candidate_objects}, {builtIn, prop::members}};
        for (const auto& [holder, property] : lists) {
            const std::vector<opf::object*> held = listed(holder, property);
            for (const opf::object* t : tables) {
                const bool listedThere = std::find(held.begin(), held.end(), t) != held.end();
                EXPECT_EQ(nbx::filters::isReferencedBy(holder, property, t), listedThere)
                    << step << ": property " << property << ", table " << opf::value_of<std::string>(*t, prop::name);
            }
        }
    }

    bool inTransaction(const std::function<bool()>& change) {
        opf::transaction_object t(m.model(), "Change");
        return change() && t.commit();
    }
};

TEST_F(ReferenceIndex, AnswersAsTheListsAfterEveryKindOfChange) {
    struct step {
        std::string name;
        std::function<void()> run;
    };
    const std::vector<step> steps = {
        {"a new table", [&] { newTable("C"); }},
        {"undo", [&] { m.model()->undo(); }},
        {"redo", [&] { m.model()->redo(); }},
        {"the list replaced whole",
         [&] {
             opf::vector_property only_b;
             only_b.push_back(new opf::reference_property(b));
             ASSERT_TRUE(m.set(w, prop::filtered_objects, only_b));
         }},
        {"an element replaced",
         [&] {
             ASSERT_TRUE(inTransaction(
                 [&] { return w->set_vecprop_element(prop::filtered_objects, opf::reference_property(a), 0); }));
         }},
        {"an element inserted in front",
         [&] {
             ASSERT_TRUE(inTransaction(
                 [&] { return w->insert_vecprop_element(prop::filtered_objects, opf::reference_property(b), 0); }));
         }},
        {"an element moved",
         [&] { ASSERT_TRUE(inTransaction([&] { return w->move_vecprop_element(prop::filtered_objects, 0, 1); })); }},
        {"the list deleted", [&] { ASSERT_TRUE(m.remove(w, prop::filtered_objects)); }},
        {"undo of the deletion", [&] { m.model()->undo(); }},
        {"a table deleted",
         [&] { ASSERT_TRUE(inTransaction([&] { return opf::framework::instance().delete_object(a); })); }},
        {"undo of the table's deletion", [&] { m.model()->undo(); }},
        {"a nested transaction rolled back",
         [&] {
             opf::transaction_object outer(m.model(), "Outer");
             opf::object* d = nullptr;
             {
                 opf::transaction_object inner(m.model(), "Inner");
                 d = opf::framework::instance().create_object(nbx_test::table_type, m.root());
                 ASSERT_NE(d, nullptr);
                 EXPECT_TRUE(nbx::filters::isReferencedBy(w, prop::filtered_objects, d));
             }
             EXPECT_FALSE(nbx::filters::isReferencedBy(w, prop::filtered_objects, d));
             EXPECT_FALSE(nbx::filters::isReferencedBy(w, prop::candidate_objects, d));
             EXPECT_FALSE(nbx::filters::isReferencedBy(builtIn, prop::members, d));
             ASSERT_TRUE(outer.commit());
         }},
        {"an outermost transaction rolled back",
         [&] {
             opf::transaction_object t(m.model(), "Given up");
             ASSERT_TRUE(nbx::NBXObjectFilterOwner::removeObject(w, b));
             EXPECT_FALSE(nbx::filters::isReferencedBy(w, prop::filtered_objects, b));
         }},
        {"another table", [&] { newTable("E"); }},
    };
    expectAnswersAsTheLists("at the start");
    for (const step& s : steps) {
        s.run();
        expectAnswersAsTheLists(s.name);
    }
}

// An observer that refuses every change it hears. In static storage, below
// every object on the heap, it is asked before the index is.
class refusing_observer final : public opf::observer {
public:
    bool notify(opf::subject&, const opf::message&) override { return false; }
};
refusing_observer refuser;

// The index never heard the refused removal, but hears its reverse when the
// transaction rolls back: it must read the list again rather than count the
// element twice.
TEST_F(ReferenceIndex, AChangeRefusedBeforeTheIndexHeardItIsForgottenWithTheRollback) {
    ASSERT_TRUE(nbx::filters::isReferencedBy(w, prop::filtered_objects, b));
    {
        opf::transaction_object t(m.model(), "Refused");
        ASSERT_TRUE(w->add_observer(&refuser));
        EXPECT_FALSE(w->delete_vecprop_element(prop::filtered_objects, 1));
        ASSERT_TRUE(w->remove_observer(&refuser));
    }
    expectAnswersAsTheLists("after the rollback");
    ASSERT_TRUE(inTransaction([&] { return nbx::NBXObjectFilterOwner::removeObject(w, b); }));
    expectAnswersAsTheLists("after the removal");
}

// An observer that asks whether the list it hears a change of lists the
// object; in static storage it hears the change before the index does.
class asking_observer final : public opf::observer {
public:
    const opf::object* holder = nullptr;
    const opf::object* asked_about = nullptr;
    bool answered = false;
    bool answer = false;
    bool notify(opf::subject&, const opf::message& msg) override {
        if (msg.kind() != opf::message_kind::property_insert_vec_prop) return true;
        answer = nbx::filters::isReferencedBy(holder, prop::filtered_objects, asked_about);
        answered = true;
        return true;
    }
};
asking_observer asker;

TEST_F(ReferenceIndex, AnObserverAskingWhileTheLibraryChangesAListReadsTheListAsItIs) {
    ASSERT_TRUE(inTransaction([&] { return nbx::NBXObjectFilterOwner::removeObject(w, b); }));
    ASSERT_FALSE(nbx::filters::isReferencedBy(w, prop::filtered_objects, b));
    asker.holder = w;
    asker.asked_about = b;
    asker.answered = false;
    {
        opf::transaction_object t(m.model(), "Add");
        ASSERT_TRUE(w->add_observer(&asker));
        EXPECT_TRUE(nbx::NBXObjectFilterOwner::addObject(w, b));
        ASSERT_TRUE(w->remove_observer(&asker));
        ASSERT_TRUE(t.commit());
    }
    ASSERT_TRUE(asker.answered);
    EXPECT_TRUE(asker.answer) << "the element is in the list when its observers hear of it";
    expectAnswersAsTheLists("after the addition");
}

// An observer that hands every change it hears to the test; in static
// storage it hears each change before the index does.
class hearing_observer final : public opf::observer {
public:
    std::function<void(const opf::message&)> heard;
    bool notify(opf::subject&, const opf::message& msg) override {
        if (heard) heard(msg);
        return true;
    }
};
hearing_observer early_listener;

// Undo, redo and edits of the list itself reach the index as messages only:
// an observer told of such a change before the index is gets the lists as
// they are after it, never the index's counts from before it.
TEST_F(ReferenceIndex, AnObserverToldOfAChangeBeforeTheIndexReadsTheListsAsTheyAre) {
    std::string step;
    int heard = 0;
    early_listener.heard = [&](const opf::message& msg) {
        if (msg.as_property_change() == nullptr) return;
        ++heard;
        expectAnswersAsTheLists(step + ", heard by an earlier observer");
    };
    expectAnswersAsTheLists("at the start");  // the index has counted the lists
    for (opf::object* holder : {w, builtIn}) ASSERT_TRUE(static_cast<opf::subject*>(holder)->attach(&early_listener));
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"an element deleted",
         [&] { ASSERT_TRUE(inTransaction([&] { return w->delete_vecprop_element(prop::filtered_objects, 0); })); }},
        {"undo of the deletion", [&] { m.model()->undo(); }},
        {"redo of the deletion", [&] { m.model()->redo(); }},
        {"an element inserted",
         [&] {
             ASSERT_TRUE(inTransaction(
                 [&] { return w->insert_vecprop_element(prop::filtered_objects, opf::reference_property(a), 0); }));
         }},
        {"undo of the insertion", [&] { m.model()->undo(); }},
        {"a table removed by the library",
         [&] { ASSERT_TRUE(inTransaction([&] { return nbx::NBXObjectFilterOwner::removeObject(w, b); })); }},
        {"undo of the removal", [&] { m.model()->undo(); }},
    };
    for (const auto& [name, run] : steps) {
        step = name;
        run();
        expectAnswersAsTheLists(step);
    }
    for (opf::object* holder : {w, builtIn}) ASSERT_TRUE(static_cast<opf::subject*>(holder)->detach(&early_listener));
    early_listener.heard = {};
    EXPECT_GT(heard, 0) << "the observer heard the changes";
}

// The index of a model goes with the model; a model made afresh, whose
// objects may stand where the old ones stood, is read afresh.
TEST(ReferenceIndexModels, AModelMadeAfterAnotherClosedIsReadAfresh) {
    for (int round = 0; round < 3; ++round) {
        nbx_test::filter_model m;
        opf::object* a = m.make(nbx_test::table_type, nullptr, "A");
        opf::object* w = m.attachedTypeOf(nbx_test::table_type);
        EXPECT_TRUE(nbx::filters::isReferencedBy(w, prop::filtered_objects, a));
        opf::object* b = m.make(nbx_test::table_type, nullptr, "B");
        EXPECT_TRUE(nbx::filters::isReferencedBy(w, prop::filtered_objects, b));
        EXPECT_FALSE(nbx::filters::isReferencedBy(w, prop::members, b));
    }
}

}  // namespace
