// A model held open by a run that works on it (a generation, a script
// evaluation) is not closed under the run: closing it is refused, with a
// message to the user, until the last hold goes; other models close as ever.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/model_hold.h"
#include "opf/notifier.h"
#include "test_meta_model.h"

namespace {

using namespace opf;
using opf_test::scratch_model;

class ModelHoldTest : public ::testing::Test {
protected:
    ModelHoldTest() : previous_(set_user_notifier([this](const std::string& text) { notices_.push_back(text); })) {}
    ~ModelHoldTest() override { set_user_notifier(previous_); }

    // Whether a close went through: the model is no longer open.
    static bool closes(model* m) {
        const guid id = m->model_id();
        const bool answered = framework::instance().delete_object(m->as_object());
        const bool gone = framework::instance().find_model(id) == nullptr;
        EXPECT_EQ(answered, gone) << "the answer says what happened";
        return gone;
    }
    static model* new_model() {
        opf_test::ensure_test_framework();
        return framework::instance().create_object(meta_type::model, nullptr)->model();
    }

    user_notifier previous_;
    std::vector<std::string> notices_;
};

TEST_F(ModelHoldTest, AHeldModelIsNotClosedUntilTheLastHoldGoes) {
    model* m = new_model();
    {
        const model_hold outer(m);
        {
            const model_hold inner(m);
            EXPECT_TRUE(model_held_open(*m));
            EXPECT_FALSE(closes(m));
        }
        EXPECT_TRUE(model_held_open(*m)) << "holds nest";
        (void)m->new_model_id();  // saved under a new id meanwhile
        EXPECT_FALSE(closes(m));
        EXPECT_FALSE(framework::instance().delete_objects({m->as_object()}));
        EXPECT_NE(framework::instance().find_model(m->model_id()), nullptr);
    }
    EXPECT_EQ(notices_, std::vector<std::string>(3, std::string(model_held_open_text)));
    EXPECT_FALSE(model_held_open(*m));
    EXPECT_TRUE(closes(m));
    EXPECT_EQ(notices_.size(), 3u) << "a close that goes through says nothing";
}

TEST_F(ModelHoldTest, AHoldKeepsOnlyItsOwnModelAndItsObjectsStayDeletable) {
    scratch_model held;
    object* table = held.create(opf_test::type::table, nullptr, "T");
    model* other = new_model();
    const model_hold hold(&held.model());
    const model_hold none(nullptr);
    EXPECT_FALSE(model_held_open(*other));
    EXPECT_TRUE(closes(other));
    EXPECT_TRUE(framework::instance().delete_object(table)) << "a deleted object stays allocated for undo";
    EXPECT_TRUE(notices_.empty());
}

}  // namespace
