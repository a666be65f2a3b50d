// Marks handed to the history at once (a replayed take's run) may hold the
// marks of several objects: the template replay's watch (change_watch.h)
// asks after each object once for the marks it holds in a row, and a mark
// of an object a recorded take read ends the recording wherever it lies in
// the run, so that the next take runs its hooks for real.

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"

#include "history/mark_runs.h"
#include "model/model_impl.h"
#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/semantic.h"
#include "opf/template_take.h"
#include "opf/transaction_object.h"
#include "spy_hooks.h"
#include "template_take_fixture.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
namespace type = opf_test::type;
namespace prop = opf_test::prop;
namespace spy = opf_test::spy;
namespace kind = semantic_kind;

// Which objects the marks handed over at once are of, in order.
enum class whose { watched, other, third };

struct marks_case {
    const char* name;
    std::vector<whose> marks;
    bool ends_the_recording;
};

const marks_case marks_cases[] = {
    {"the watched object's alone", {whose::watched, whose::watched}, true},
    {"after another object's", {whose::other, whose::other, whose::watched}, true},
    {"between two others'", {whose::other, whose::watched, whose::third, whose::third}, true},
    {"last of objects in turn", {whose::other, whose::third, whose::other, whose::third, whose::watched}, true},
    {"none of the watched object's", {whose::other, whose::third, whose::other}, false},
};

class ChangeWatchMarksTest : public opf_test::TemplateTakeTest, public ::testing::WithParamInterface<marks_case> {
protected:
    object* other = m.create(type::table, nullptr, "Other");
    object* third = m.create(type::table, nullptr, "Third");

    object* of(whose w) const { return w == whose::watched ? watched : w == whose::other ? other : third; }
};

TEST_P(ChangeWatchMarksTest, AWatchedObjectsMarkEndsTheRecordingWhereverItLies) {
    ASSERT_NE(newColumn(), nullptr);
    const std::uint64_t replays = template_replays();
    ASSERT_NE(newColumn(), nullptr);
    ASSERT_EQ(template_replays(), replays + 1) << "the second take is served from the first one's recording";

    std::vector<mark_run_message_impl::new_mark> marks;
    std::uint32_t property = prop::comment;
    for (whose w : GetParam().marks) marks.push_back({of(w), property++, true, true});
    {
        transaction_object t(&m.model(), "Marks");
        static_cast<model_impl&>(m.model()).history_impl().add_marks(marks);
        ASSERT_TRUE(t.commit());
    }
    ASSERT_NE(newColumn(), nullptr);
    EXPECT_EQ(template_replays(), GetParam().ends_the_recording ? replays + 1 : replays + 2);
}

INSTANTIATE_TEST_SUITE_P(Runs, ChangeWatchMarksTest, ::testing::ValuesIn(marks_cases), opf_test::case_name<marks_case>);

}  // namespace
