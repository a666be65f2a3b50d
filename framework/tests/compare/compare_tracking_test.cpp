// The engine follows both models: committed transactions, undo and redo on
// the models update the trees from the transaction summaries, and closing a
// model releases the engine.

#include <algorithm>

#include "compare/compare_fixture.h"
#include "opf/object_utils.h"

namespace {

using namespace opf;
using namespace opf_test::compare;
using opf_test::set_name;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

struct CompareTrackingTest : compare_models {
    counting_observer watcher;
    object* left_t = nullptr;
    object* right_t = nullptr;

    CompareTrackingTest() {
        left_t = table(left_model, "T", {"A"});
        right_t = table(right_model, "T", {"A"});
        table(left_model, "OTHER");
        table(right_model, "OTHER");
        compare_now();
        engine->add_observer(&watcher);
    }
    // The engine outlives the watcher: it tells its observers when it goes.
    ~CompareTrackingTest() override {
        if (engine) engine->remove_observer(&watcher);
    }
    bool listed(const std::vector<std::uint32_t>& ids, const object_node* node) {
        return node && std::find(ids.begin(), ids.end(), node->id()) != ids.end();
    }
};

TEST_F(CompareTrackingTest, ChangedValueUpdatesTheNode) {
    ASSERT_EQ(picture(), "OTHER=OTHER T=T{A=A}");
    edit(right_model.model(), [&] { set_text(right_t, prop::comment, "new"); });
    EXPECT_EQ(picture(), "OTHER=OTHER T~T{A=A}");
    EXPECT_EQ(watcher.changed, 1);
    EXPECT_TRUE(listed(engine->changed_node_ids(), engine->find_node(left_t, right_t)));
    EXPECT_TRUE(engine->created_node_ids().empty());
    EXPECT_TRUE(engine->deleted_node_ids().empty());
}

TEST_F(CompareTrackingTest, RenameSplitsThePairAndUndoRedoFollow) {
    const object_node* old_pair = engine->find_node(left_t, right_t);
    const std::uint32_t old_id = old_pair->id();
    edit(right_model.model(), [&] { set_name(right_t, "U"); });
    EXPECT_EQ(picture(), "OTHER=OTHER T< >U");
    EXPECT_EQ(engine->find_node_by_id(old_id), nullptr);
    const std::vector<std::uint32_t> deleted = engine->deleted_node_ids();
    EXPECT_NE(std::find(deleted.begin(), deleted.end(), old_id), deleted.end());
    EXPECT_EQ(engine->created_node_ids().size(), 2u);

    right_model->undo();
    EXPECT_EQ(picture(), "OTHER=OTHER T=T{A=A}");
    right_model->redo();
    EXPECT_EQ(picture(), "OTHER=OTHER T< >U");
    EXPECT_EQ(watcher.changed, 3);
}

TEST_F(CompareTrackingTest, CreatedAndDeletedObjectsComeAndGo) {
    object* created = nullptr;
    edit(right_model.model(), [&] {
        created = framework::instance().create_object(type::column, right_t);
        set_name(created, "B");
    });
    EXPECT_EQ(picture(), "OTHER=OTHER T~T{A=A >B}");
    edit(left_model.model(), [&] {
        object* b = framework::instance().create_object(type::column, left_t);
        set_name(b, "B");
    });
    EXPECT_EQ(picture(), "OTHER=OTHER T=T{A=A B=B}");

    // Undoing the creation takes the node away; the former partner is alone.
    right_model->undo();
    EXPECT_EQ(picture(), "OTHER=OTHER T~T{A=A B<}");
    right_model->redo();
    EXPECT_EQ(picture(), "OTHER=OTHER T=T{A=A B=B}");

    edit(left_model.model(),
         [&] { EXPECT_TRUE(framework::instance().delete_object(child_by_name(left_root(), "OTHER"))); });
    // Nodes made for a transaction go after the last node of their type.
    EXPECT_EQ(picture(), "T=T{A=A B=B} >OTHER");
    left_model->undo();
    EXPECT_EQ(picture(), "T=T{A=A B=B} OTHER=OTHER");
}

TEST_F(CompareTrackingTest, DependentsAreRematchedWhenATargetLosesItsMatch) {
    object* left_other = child_by_name(left_root(), "OTHER");
    object* right_other = child_by_name(right_root(), "OTHER");
    edit(left_model.model(), [&] { EXPECT_TRUE(left_t->set_property(prop::buddy, reference_property(left_other))); });
    edit(right_model.model(),
         [&] { EXPECT_TRUE(right_t->set_property(prop::buddy, reference_property(right_other))); });
    ASSERT_EQ(picture(), "OTHER=OTHER T=T{A=A}");
    // The referenced table loses its match: the reference no longer agrees.
    edit(right_model.model(), [&] { set_name(right_other, "ELSE"); });
    EXPECT_EQ(picture(), "T~T{A=A} OTHER< >ELSE");
    right_model->undo();
    EXPECT_EQ(picture(), "T=T{A=A} OTHER=OTHER");
}

TEST_F(CompareTrackingTest, UndoTurnedOffStillFollowsChanges) {
    right_model->set_undo_depth(0);
    edit(right_model.model(), [&] { set_text(right_t, prop::comment, "new"); });
    EXPECT_EQ(picture(), "OTHER=OTHER T~T{A=A}");
}

TEST_F(CompareTrackingTest, RolledBackTransactionChangesNothing) {
    {
        transaction_object t(&right_model.model(), "Abandoned");
        set_name(right_t, "U");
        t.rollback();
    }
    EXPECT_EQ(picture(), "OTHER=OTHER T=T{A=A}");
    EXPECT_EQ(watcher.changed, 0);
}

TEST_F(CompareTrackingTest, DiscardedTransactionIsFollowedAndLeavesTheLog) {
    edit(right_model.model(), [&] { set_name(right_t, "U"); });
    ASSERT_TRUE(engine->can_undo());
    right_model->discard_last_transaction();
    EXPECT_EQ(picture(), "OTHER=OTHER T=T{A=A}");
    EXPECT_FALSE(engine->can_undo());
    EXPECT_FALSE(engine->can_redo());
}

TEST_F(CompareTrackingTest, ClosingAModelReleasesTheEngineOnce) {
    counting_observer second;
    engine->add_observer(&second);
    engine->add_observer(&second);
    right_model.close();
    EXPECT_EQ(watcher.released, 1);
    EXPECT_EQ(second.released, 1);
    EXPECT_EQ(engine->root_node(), nullptr);
    EXPECT_EQ(impl().left_model(), nullptr);
    // The engine no longer follows the left model, and stays usable.
    edit(left_model.model(), [&] { set_name(left_t, "V"); });
    EXPECT_EQ(watcher.changed, 0);
    EXPECT_EQ(watcher.released, 1);
    engine->compare_trees();
    engine->match_objects(left_t, nullptr);
    EXPECT_FALSE(engine->can_undo());
}

TEST_F(CompareTrackingTest, ObserverMayDropTheEngineWhenReleased) {
    std::weak_ptr<compare> watched = engine;
    watcher.on_released = [this] { engine.reset(); };
    left_model.close();
    EXPECT_TRUE(watched.expired());
    EXPECT_EQ(watcher.released, 1);
}

}  // namespace
