// Deleting objects: the steps and their messages, the references other
// objects hold, refusals, several objects at once, closing a model, and
// undo and redo of a deletion.

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "objects/object_impl.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "spy_hooks.h"

namespace {

using namespace opf;
using opf_test::recording_observer;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;
namespace object_deletion_test_kind = message_kind;

// A message of the history in short: its kind, its object, the other
// object it names (child, inherits-from entry) when there is one.
struct step {
    std::uint32_t kind;
    object* about;
    object* other = nullptr;
    bool operator==(const step&) const = default;
};

std::ostream& operator<<(std::ostream& out, const step& s) {
    return out << "{kind " << s.kind << ", " << opf_test::name_of(s.about) << ", "
               << (s.other ? opf_test::name_of(s.other) : "-") << "}";
}

step summary(const message* msg) {
    step s{msg->kind(), msg->object()};
    if (auto* m = dynamic_cast<const child_pre_remove_message*>(msg)) s.other = m->child();
    if (auto* m = dynamic_cast<const child_remove_message*>(msg)) s.other = m->child();
    if (auto* m = dynamic_cast<const inherits_cancel_message*>(msg)) s.other = m->inherits_from();
    return s;
}

class ObjectDeletionTest : public ::testing::Test {
protected:
    spy::installed_first spies_;
    scratch_model m;
    framework& fw = framework::instance();
    object* table = m.create(type::table, nullptr, "T");
    object* first = m.create(type::column, table, "c1");
    object* second = m.create(type::column, table, "c2");
    spy::journal& j = spy::current();

    void commit(const std::function<void()>& edit) {
        transaction_object t(&m.model(), "Edit");
        edit();
        ASSERT_TRUE(t.commit());
    }

    // The messages of the last transaction, begin and end left out.
    std::vector<step> last_steps() {
        std::vector<step> out;
        std::uint32_t i = m->history_size() - 1;
        while (i > 0 && m->history_message(i - 1)->kind() != object_deletion_test_kind::tran_begin) --i;
        for (; i + 1 < m->history_size(); ++i) out.push_back(summary(m->history_message(i)));
        return out;
    }

    // A new table under the root of another model, in a transaction of its own.
    object* table_in(object* other_root) {
        transaction_object t(other_root->model(), "Fill");
        object* made = fw.create_object(type::table, other_root);
        return t.commit() ? made : nullptr;
    }

    std::optional<std::string> value(const object* o, std::uint32_t id) const {
        auto v = o->get_property(id);
        return v ? std::optional<std::string>(v->as_string()) : std::nullopt;
    }
};

TEST_F(ObjectDeletionTest, ASubTreeGoesStepByStepAndComesBackWithUndo) {
    object* root = &m.root();
    object* base = m.create(type::table, nullptr, "Base");
    object* heir = m.create(type::table, nullptr, "Heir");
    commit([&] {
        EXPECT_TRUE(table->set_property(prop::comment, string_property("doomed")));
        EXPECT_TRUE(table->add_inherits_from(base));
        EXPECT_TRUE(heir->add_inherits_from(table));
    });
    commit([&] { EXPECT_TRUE(fw.delete_object(table)); });

    const std::vector<step> expected{
        {object_deletion_test_kind::obj_pre_delete, table},
        {object_deletion_test_kind::child_pre_remove, root, table},
        // The children first, each through the framework's delete.
        {object_deletion_test_kind::obj_pre_delete, first},
        {object_deletion_test_kind::child_pre_remove, table, first},
        {object_deletion_test_kind::property_delete, first},
        {object_deletion_test_kind::child_remove, table, first},
        {object_deletion_test_kind::obj_delete, first},
        {object_deletion_test_kind::obj_pre_delete, second},
        {object_deletion_test_kind::child_pre_remove, table, second},
        {object_deletion_test_kind::property_delete, second},
        {object_deletion_test_kind::child_remove, table, second},
        {object_deletion_test_kind::obj_delete, second},
        // Its values (name, comment), its entries, those inheriting from it.
        {object_deletion_test_kind::property_delete, table},
        {object_deletion_test_kind::property_delete, table},
        {object_deletion_test_kind::inherits_cancel, table, base},
        {object_deletion_test_kind::inherits_cancel, heir, table},
        // Out of its owner's list last, then the object itself.
        {object_deletion_test_kind::child_remove, root, table},
        {object_deletion_test_kind::obj_delete, table},
    };
    EXPECT_EQ(last_steps(), expected);

    for (object* o : {table, first, second}) {
        EXPECT_EQ(o->state(), state_deleted);
        EXPECT_EQ(m->find_object(o->id()), nullptr);
    }
    EXPECT_EQ(table->owner(), root);  // kept for the saved history
    EXPECT_EQ(root->child_position(table), -1);
    EXPECT_TRUE(table->children().empty());
    EXPECT_TRUE(base->inheriting_objects().empty());
    EXPECT_TRUE(heir->inherits_from_list(type::table).empty());

    m->undo();
    for (object* o : {table, first, second}) {
        EXPECT_EQ(o->state(), state_normal);
        EXPECT_EQ(m->find_object(o->id()), o);
    }
    EXPECT_EQ(table->children(), (std::vector<object*>{first, second}));
    EXPECT_EQ(root->child_position(table), 0);
    EXPECT_EQ(value(heir, prop::comment), "doomed");
    EXPECT_EQ(base->inheriting_objects(), std::vector<object*>{table});
    EXPECT_EQ(opf_test::name_of(first), "c1");

    m->redo();
    EXPECT_EQ(table->state(), state_deleted);
    EXPECT_EQ(root->child_position(table), -1);
    EXPECT_EQ(value(heir, prop::comment), std::nullopt);
}

TEST_F(ObjectDeletionTest, ReferencesGoThroughTheReferrersOwnOperations) {
    object* referrer = m.create(type::table, nullptr, "R");
    object* only_refs = m.create(type::table, nullptr, "S");
    commit([&] {
        EXPECT_TRUE(referrer->set_property(prop::buddy, reference_property(table)));
        vector_property mixed;
        mixed.push_back(new reference_property(table));
        mixed.push_back(new string_property("x"));
        mixed.push_back(new reference_property(table));
        EXPECT_TRUE(referrer->set_property(prop::tags, mixed));
        vector_property refs;
        refs.push_back(new reference_property(table));
        EXPECT_TRUE(only_refs->set_property(prop::tags, refs));
    });
    std::vector<object*> referrers = table->referencing_objects();
    std::sort(referrers.begin(), referrers.end());
    std::vector<object*> expected{referrer, only_refs};
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(referrers, expected);
    commit([&] { EXPECT_TRUE(fw.delete_object(table)); });

    EXPECT_FALSE(referrer->has_local_property(prop::buddy));
    EXPECT_EQ(value(referrer, prop::tags), "x");
    EXPECT_FALSE(only_refs->has_local_property(prop::tags));  // emptied, then deleted
    EXPECT_TRUE(table->referencing_objects().empty());
    std::vector<step> of_referrers;
    for (const step& s : last_steps())
        if (s.about == referrer || s.about == only_refs) of_referrers.push_back(s);
    // The referrers' own operations, in the transaction; which referrer goes
    // first follows the order of addresses.
    EXPECT_EQ(of_referrers.size(), 5u);

    m->undo();
    EXPECT_EQ(value(referrer, prop::buddy), "T");
    EXPECT_EQ(value(only_refs, prop::tags), "T");
    EXPECT_EQ(referrer->properties_referencing(table),
              (std::vector<std::uint32_t>{prop::tags, prop::tags, prop::buddy}));
    EXPECT_EQ(table->referencing_objects().size(), 2u);
    m->redo();
    EXPECT_TRUE(table->referencing_objects().empty());
    EXPECT_TRUE(referrer->referenced_objects().empty());
}

TEST_F(ObjectDeletionTest, RefusalsLeaveTheObjectAsItWas) {
    struct refusal {
        const char* what;
        std::function<bool(const spy::call&)> decide;
        bool rolls_back;
    };
    const refusal refusals[] = {
        {"its pre-delete hook",
         [&](const spy::call& c) { return !(c.kind == semantic_kind::obj_pre_delete && c.o() == table); }, true},
        {"its delete hook",
         [&](const spy::call& c) { return !(c.kind == semantic_kind::obj_delete && c.o() == table); }, true},
        {"its owner's pre-remove hook",
         [&](const spy::call& c) {
             return !(c.kind == semantic_kind::pre_remove_child && c.objects.size() > 1 && c.objects[1] == table);
         },
         true},
        {"a child's pre-delete hook",
         [&](const spy::call& c) { return !(c.kind == semantic_kind::obj_pre_delete && c.o() == second); }, true},
    };
    for (const refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        const std::uint32_t size = m->history_size();
        j.decide = r.decide;
        {
            transaction_object t(&m.model(), "Refused");
            EXPECT_FALSE(fw.delete_object(table));
            EXPECT_EQ(m->in_transaction(), !r.rolls_back);
        }
        j.decide = nullptr;
        EXPECT_EQ(m->history_size(), size);
        EXPECT_EQ(table->state(), state_normal);
        EXPECT_EQ(m->find_object(table->id()), table);
        EXPECT_EQ(table->children(), (std::vector<object*>{first, second}));
        EXPECT_EQ(first->state(), state_normal);
        EXPECT_EQ(opf_test::name_of(first), "c1");
        EXPECT_FALSE(fw.semantics_suspended());
    }

    // An observer refusing the pre-delete message: refused, nothing rolled back.
    struct refusing_observer : observer {
        bool notify(subject&, const message&) override { return false; }
    } refusing;
    opf_test::attached watch(*table, refusing);
    transaction_object t(&m.model(), "Refused by an observer");
    EXPECT_FALSE(fw.delete_object(table));
    EXPECT_TRUE(m->in_transaction());
    EXPECT_EQ(table->state(), state_normal);
    t.rollback();
}

TEST_F(ObjectDeletionTest, DeletingTwiceAndDeletingSeveral) {
    commit([&] { EXPECT_TRUE(fw.delete_objects({table, first, nullptr})); });
    EXPECT_EQ(table->state(), state_deleted);
    EXPECT_EQ(first->state(), state_deleted);
    const std::uint32_t size = m->history_size();
    EXPECT_TRUE(fw.delete_object(table));  // already deleted: nothing to do
    EXPECT_TRUE(fw.delete_objects({}));
    EXPECT_EQ(m->history_size(), size);
    EXPECT_FALSE(fw.delete_object(nullptr));
}

TEST_F(ObjectDeletionTest, ObserversAreDetachedAndComeBackWithUndo) {
    object* watcher = m.create(type::table, nullptr, "Watcher");
    object* watched = m.create(type::table, nullptr, "Watched");
    recording_observer plain;
    commit([&] {
        EXPECT_TRUE(table->add_observer(watcher));
        EXPECT_TRUE(watched->add_observer(table));
    });
    EXPECT_TRUE(table->add_observer(&plain));
    commit([&] { EXPECT_TRUE(fw.delete_object(table)); });
    EXPECT_TRUE(table->observers().empty());
    EXPECT_TRUE(table->observed_subjects().empty());
    EXPECT_TRUE(watcher->observed_subjects().empty());
    EXPECT_FALSE(watched->is_attached(table));
    EXPECT_TRUE(dynamic_cast<object_impl*>(watched)->observer_ids().empty());
    EXPECT_EQ(plain.kinds().back(), object_deletion_test_kind::obj_delete);

    m->undo();
    EXPECT_TRUE(table->is_attached(watcher));
    EXPECT_TRUE(watched->is_attached(table));
    EXPECT_EQ(dynamic_cast<object_impl*>(watched)->observer_ids(), std::vector<std::uint32_t>{table->id()});
    EXPECT_FALSE(table->is_attached(&plain));  // a plain observer is not recorded
}

TEST_F(ObjectDeletionTest, DeletingAModelsRootClosesTheModel) {
    object* root = fw.create_object(meta_type::model, nullptr);
    model* closing = root->model();
    const guid id = closing->model_id();
    ASSERT_EQ(fw.find_model(id), closing);
    {
        transaction_object t(closing, "Fill");
        ASSERT_NE(fw.create_object(type::table, root), nullptr);
        ASSERT_TRUE(t.commit());
    }
    recording_observer heard;
    root->attach(&heard);
    EXPECT_TRUE(fw.delete_object(root));
    EXPECT_EQ(fw.find_model(id), nullptr);
    for (const model* open : fw.models()) EXPECT_NE(open, closing);
    ASSERT_EQ(heard.messages.size(), 1u);
    EXPECT_EQ(heard.messages[0].kind, object_deletion_test_kind::model_close);
    EXPECT_FALSE(heard.messages[0].user_created);
    EXPECT_FALSE(fw.semantics_suspended());
}

TEST_F(ObjectDeletionTest, ClosingAModelLetsGoOfObserversInOtherModels) {
    object* other_root = fw.create_object(meta_type::model, nullptr);
    object* outside = table_in(other_root);
    ASSERT_NE(outside, nullptr);
    commit([&] {
        EXPECT_TRUE(table->add_observer(outside));  // watches into this model
        EXPECT_TRUE(outside->add_observer(first));  // is watched from this model
    });
    {
        transaction_object t(other_root->model(), "Watch");
        EXPECT_TRUE(outside->add_observer(second));
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(table->observers().size(), 1u);
    EXPECT_TRUE(fw.delete_object(other_root));
    EXPECT_TRUE(table->observers().empty());
    EXPECT_TRUE(first->observed_subjects().empty());
    EXPECT_TRUE(second->observed_subjects().empty());
    // Deleting what the closed model's objects watched finds nobody left.
    commit([&] { EXPECT_TRUE(fw.delete_object(table)); });
}

// Many objects of the closing model watch one object of it (as the figures of
// a large diagram watch their display entry) and one object of another model,
// which watches into the closing model too: all of it lets go, whatever the
// order the objects are freed in.
TEST_F(ObjectDeletionTest, ClosingAModelWhoseObjectsAreWatchedByManyLetsGoOfEveryLink) {
    object* other_root = fw.create_object(meta_type::model, nullptr);
    object* outside = table_in(other_root);
    ASSERT_NE(outside, nullptr);
    object* entry = m.create(type::table, nullptr, "Entry");
    std::vector<object*> watchers;
    commit([&] {
        for (int t = 0; t < 20; ++t) {
            object* owner = fw.create_object(type::table, &m.root());
            for (int c = 0; c < 30; ++c) watchers.push_back(fw.create_object(type::column, owner));
        }
        for (object* w : watchers) {
            ASSERT_TRUE(entry->add_observer(w));
            ASSERT_TRUE(outside->add_observer(w));
        }
        ASSERT_TRUE(entry->add_observer(outside));
    });
    recording_observer plain;
    entry->attach(&plain);
    ASSERT_EQ(entry->observers().size(), watchers.size() + 2);
    ASSERT_EQ(outside->observers().size(), watchers.size());

    m.close();
    EXPECT_TRUE(outside->observers().empty());
    EXPECT_TRUE(outside->observed_subjects().empty());
    EXPECT_TRUE(dynamic_cast<object_impl*>(outside)->observer_ids().empty());
    EXPECT_TRUE(fw.delete_object(other_root));
}

// Thousands of objects that each watch, reference and inherit from the same
// two objects, built in one transaction, partly deleted in another, and
// taken back and forth through the history: the shared objects' observer
// list answers in address order, their referrers and inheritors in id order
// at each step (their entries come and go anywhere in those lists), and
// undoing everything gives back the model as it was.
TEST_F(ObjectDeletionTest, ManyWatchersReferrersAndInheritorsComeAndGoWithTheHistory) {
    object* hub = m.create(type::table, nullptr, "Hub");
    object* pattern = m.create(type::table, nullptr, "Pattern");
    auto object_count = [&] {
        std::vector<object*> all;
        return m->all_objects(all);
    };
    const std::uint32_t objects_before = object_count();
    std::vector<object*> made;
    commit([&] {
        for (int i = 0; i < 3000; ++i) {
            object* t = fw.create_object(type::table, &m.root());
            // Columns between them, so that the tables' addresses are not in
            // the order they were made.
            if (i % 3 == 0) {
                ASSERT_NE(fw.create_object(type::column, t), nullptr);
            }
            made.push_back(t);
        }
        // Linked in a shuffled order.
        std::vector<object*> order = made;
        std::mt19937 shuffle_rng(11);
        std::shuffle(order.begin(), order.end(), shuffle_rng);
        for (object* t : order) {
            ASSERT_TRUE(hub->add_observer(t));
            ASSERT_TRUE(t->set_property(prop::buddy, reference_property(hub)));
            ASSERT_TRUE(t->add_inherits_from(pattern));
        }
    });
    auto in_address_order = [](std::vector<object*> objects) {
        std::sort(objects.begin(), objects.end(), std::less<object*>());
        return objects;
    };
    auto watchers_of_hub = [&] {
        std::vector<object*> out;
        for (observer* o : hub->observers()) out.push_back(dynamic_cast<object*>(o));
        return out;
    };
    auto in_id_order = [](std::vector<object*> objects) {
        std::sort(objects.begin(), objects.end(), [](const object* a, const object* b) { return a->id() < b->id(); });
        return objects;
    };
    auto expect_linked = [&](const std::vector<object*>& linked) {
        const std::vector<object*> expected = in_address_order(linked);
        EXPECT_EQ(watchers_of_hub(), expected);
        EXPECT_EQ(hub->referencing_objects(), in_id_order(linked));
        EXPECT_EQ(pattern->inheriting_objects(), in_id_order(linked));
        for (object* t : made) {
            const bool listed = std::binary_search(expected.begin(), expected.end(), t, std::less<object*>());
            ASSERT_EQ(hub->is_attached(t), listed);
            ASSERT_EQ(t->inherits_from(pattern, false), listed);
        }
    };
    expect_linked(made);

    std::vector<object*> kept;
    commit([&] {
        for (std::size_t i = 0; i < made.size(); ++i) {
            if (i % 3 == 1) {
                ASSERT_TRUE(fw.delete_object(made[i]));
            } else {
                kept.push_back(made[i]);
            }
        }
    });
    expect_linked(kept);
    m->undo();
    expect_linked(made);
    m->undo();
    expect_linked({});
    EXPECT_EQ(object_count(), objects_before);
    m->redo();
    expect_linked(made);
    m->redo();
    expect_linked(kept);
    m->undo();
    m->undo();
    expect_linked({});
    EXPECT_EQ(object_count(), objects_before);
}

TEST_F(ObjectDeletionTest, DeletedObjectsStayAllocatedUntilTheHistoryLetsGo) {
    commit([&] { EXPECT_TRUE(fw.delete_object(first)); });
    EXPECT_EQ(first->state(), state_deleted);
    EXPECT_EQ(opf_test::name_of(first), "");  // its values went with it
    EXPECT_EQ(first->owner(), table);
    m->undo();
    EXPECT_EQ(opf_test::name_of(first), "c1");
}

}  // namespace
