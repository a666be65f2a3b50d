// The compare log: manual matches and unmatches and the model transactions
// of both sides form one undo and redo list that stays in step with the
// models, whoever undoes.

#include "compare/compare_fixture.h"
#include "opf/message.h"
#include "opf/object_utils.h"

namespace {

using namespace opf;
using namespace opf_test::compare;
using opf_test::set_name;
namespace type = opf_test::type;
namespace prop = opf_test::prop;

struct CompareLogTest : compare_models {
    object* p = nullptr;   // left "P"
    object* q = nullptr;   // left "Q"
    object* rp = nullptr;  // right "P"
    object* rq = nullptr;  // right "Q"

    CompareLogTest() {
        p = table(left_model, "P");
        q = table(left_model, "Q");
        rp = table(right_model, "P");
        rq = table(right_model, "Q");
        compare_now();
    }
    std::vector<std::string> names(bool undo, std::int32_t count = 0) {
        transaction_names out;
        if (undo)
            engine->undo_names(out, count);
        else
            engine->redo_names(out, count);
        std::vector<std::string> texts;
        for (const auto& [id, name] : out) texts.push_back(std::to_string(id) + " " + name);
        return texts;
    }
    std::uint32_t last_id(opf_test::scratch_model& m) { return m->last_transaction()->transaction_id(); }
};

TEST_F(CompareLogTest, MatchUndoRedoWithTheIdMap) {
    ASSERT_EQ(picture(), "P=P Q=Q");
    engine->match_objects(p, rq);
    EXPECT_EQ(picture(), "P~Q Q< >P");
    EXPECT_TRUE(engine->id_map().mapped_to_each_other(p->id(), rq->id()));
    EXPECT_EQ(names(true), std::vector<std::string>{"0 Match Objects"});

    engine->undo();
    EXPECT_EQ(picture(), "P=P Q=Q");
    EXPECT_TRUE(engine->id_map().empty());
    EXPECT_EQ(names(false), std::vector<std::string>{"0 Match Objects"});
    engine->redo();
    EXPECT_EQ(picture(), "P~Q Q< >P");
    EXPECT_TRUE(engine->id_map().mapped_to_each_other(p->id(), rq->id()));
}

TEST_F(CompareLogTest, ManualMatchSurvivesARecompare) {
    engine->match_objects(p, rq);
    compare_now();
    EXPECT_NE(engine->find_node(p, rq), nullptr);
    EXPECT_EQ(picture(), "P~Q Q< >P");
}

TEST_F(CompareLogTest, MatchThenUnmatchThenTwoUndosRestoreTheEarlierMatching) {
    // The earlier matching includes a manual match with its id-map entries.
    engine->match_objects(p, rp);
    ASSERT_TRUE(engine->id_map().mapped_to_each_other(p->id(), rp->id()));
    engine->match_objects(p, rq);
    engine->unmatch_objects(p, rq);
    EXPECT_EQ(picture(), "Q< >P P< >Q");
    EXPECT_FALSE(engine->id_map().has_key(p->id()));
    EXPECT_EQ(names(true, 2), (std::vector<std::string>{"0 Un-Match Objects", "0 Match Objects"}));
    engine->undo();
    EXPECT_NE(engine->find_node(p, rq), nullptr);
    EXPECT_TRUE(engine->id_map().mapped_to_each_other(p->id(), rq->id()));
    engine->undo();
    EXPECT_NE(engine->find_node(p, rp), nullptr);
    EXPECT_NE(engine->find_node(q, rq), nullptr);
    EXPECT_TRUE(engine->id_map().mapped_to_each_other(p->id(), rp->id())) << "the replaced id-map entry is back";
    EXPECT_FALSE(engine->id_map().has_key(q->id())) << "Q and Q were matched by name, not by id";
    EXPECT_TRUE(engine->root_node()->is_same());
}

TEST_F(CompareLogTest, ModelTransactionsInterleaveWithMatchesInLogOrder) {
    edit(
        left_model.model(), [&] { set_text(p, prop::comment, "1"); }, "Left One");
    edit(
        right_model.model(), [&] { set_text(rp, prop::comment, "1"); }, "Right One");
    engine->match_objects(q, rp);
    edit(
        left_model.model(), [&] { set_text(p, prop::comment, "2"); }, "Left Two");
    const std::uint32_t left_one = last_id(left_model) - 1;
    const std::uint32_t left_two = last_id(left_model);
    const std::uint32_t right_one = last_id(right_model);
    EXPECT_EQ(names(true), (std::vector<std::string>{std::to_string(left_two) + " Left Two", "0 Match Objects",
                                                     std::to_string(right_one) + " Right One",
                                                     std::to_string(left_one) + " Left One"}));
    EXPECT_EQ(names(true, 2), (std::vector<std::string>{std::to_string(left_two) + " Left Two", "0 Match Objects"}));

    // Undo through the engine takes each step in turn, the models' too.
    engine->undo();
    EXPECT_EQ(p->get_property(prop::comment)->as_string(), "1");
    engine->undo();
    EXPECT_EQ(engine->find_node(q, rp), nullptr);
    engine->undo();
    EXPECT_EQ(rp->get_property(prop::comment), nullptr);
    EXPECT_EQ(names(false), (std::vector<std::string>{std::to_string(right_one) + " Right One", "0 Match Objects",
                                                      std::to_string(left_two) + " Left Two"}));
    // A new step drops what could have been redone.
    edit(
        right_model.model(), [&] { set_text(rq, prop::comment, "x"); }, "Right Two");
    EXPECT_FALSE(engine->can_redo());
    EXPECT_TRUE(names(false).empty());
}

TEST_F(CompareLogTest, UndoOnAModelItselfKeepsTheLogInStep) {
    edit(
        left_model.model(), [&] { set_name(p, "P1"); }, "Rename P");
    engine->match_objects(q, rq);
    edit(
        right_model.model(), [&] { set_name(rq, "Q1"); }, "Rename Q");
    // The manual match keeps Q with the renamed Q1.
    ASSERT_EQ(picture(), "Q~Q1 P1< >P");

    // The left model undoes its rename by itself: the trees follow, and the
    // engine's next undo is the right model's rename, then the match.
    left_model->undo();
    EXPECT_EQ(picture(), "Q~Q1 P=P");
    ASSERT_TRUE(engine->can_undo());
    EXPECT_EQ(names(true),
              (std::vector<std::string>{std::to_string(last_id(right_model)) + " Rename Q", "0 Match Objects"}));
    engine->undo();
    EXPECT_EQ(opf_test::name_of(rq), "Q");
    EXPECT_EQ(opf_test::name_of(p), "P") << "the left model was not undone again";
    engine->undo();
    EXPECT_FALSE(engine->can_undo()) << "the left rename waits on the redo side";
    EXPECT_EQ(names(false).size(), 3u);

    // Redone on the model itself, the rename is the engine's to undo again.
    left_model->redo();
    EXPECT_EQ(opf_test::name_of(p), "P1");
    ASSERT_TRUE(engine->can_undo());
    engine->undo();
    EXPECT_EQ(opf_test::name_of(p), "P");
    engine->redo();
    engine->redo();
    engine->redo();
    EXPECT_EQ(opf_test::name_of(p), "P1");
    EXPECT_EQ(opf_test::name_of(rq), "Q1");
    EXPECT_FALSE(engine->can_redo());
}

TEST_F(CompareLogTest, AModelThatCannotUndoStopsTheLogWithoutMovingIt) {
    right_model->set_undo_depth(1);
    edit(
        right_model.model(), [&] { set_text(rp, prop::comment, "1"); }, "One");
    edit(
        right_model.model(), [&] { set_text(rp, prop::comment, "2"); }, "Two");
    ASSERT_TRUE(engine->can_undo());
    engine->undo();
    EXPECT_EQ(rp->get_property(prop::comment)->as_string(), "1");
    // The model keeps one transaction only: "One" cannot be undone.
    EXPECT_FALSE(right_model->can_undo());
    EXPECT_FALSE(engine->can_undo());
    engine->undo();
    EXPECT_EQ(rp->get_property(prop::comment)->as_string(), "1");
    ASSERT_TRUE(engine->can_redo());
    engine->redo();
    EXPECT_EQ(rp->get_property(prop::comment)->as_string(), "2");
    EXPECT_FALSE(engine->can_redo());
}

TEST_F(CompareLogTest, RevertToStartUndoesWhatCameAfterTheEngine) {
    edit(
        right_model.model(), [&] { set_text(rp, prop::comment, "before the compare"); }, "Before");
    engine = framework::instance().new_compare(left_root(), right_root());
    engine->compare_trees();
    const std::uint32_t start = last_id(right_model);
    edit(
        right_model.model(), [&] { set_name(rp, "P1"); }, "After One");
    const std::uint32_t first_after = last_id(right_model);
    edit(
        right_model.model(), [&] { set_text(rq, prop::comment, "x"); }, "After Two");
    tran_begin_message* stop = engine->revert_to_start(false);
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->transaction_id(), first_after);
    EXPECT_EQ(last_id(right_model), start);
    EXPECT_EQ(right_model->current_transaction_id(), start);
    EXPECT_EQ(rp->get_property(prop::comment)->as_string(), "before the compare");
    EXPECT_EQ(picture(), "Q=Q P~P");
    EXPECT_FALSE(engine->can_undo()) << "the log followed the model";
    EXPECT_EQ(engine->revert_to_start(false), nullptr) << "nothing left to revert";
    EXPECT_EQ(engine->revert_to_start(true), nullptr);
}

TEST_F(CompareLogTest, RevertToTheStartOfAnEmptyHistoryIgnoresTheUndoDepth) {
    left_model->clear_history();
    engine = framework::instance().new_compare(left_root(), right_root());
    engine->compare_trees();
    edit(
        left_model.model(), [&] { set_name(q, "Q1"); }, "One");
    edit(
        left_model.model(), [&] { set_name(q, "Q2"); }, "Two");
    left_model->set_undo_depth(1);
    ASSERT_NE(engine->revert_to_start(true), nullptr);
    EXPECT_EQ(opf_test::name_of(q), "Q");
    EXPECT_EQ(left_model->history_size(), 0u);
    EXPECT_EQ(picture(), "P=P Q=Q");
}

TEST_F(CompareLogTest, TransactionSummaryOfEachSide) {
    edit(right_model.model(), [&] { set_text(rp, prop::comment, "x"); });
    EXPECT_NE(engine->transaction_summary(false, last_id(right_model)), nullptr);
    EXPECT_EQ(engine->transaction_summary(true, last_id(right_model)), nullptr);
    EXPECT_EQ(engine->transaction_summary(false, 999), nullptr);
}

}  // namespace
