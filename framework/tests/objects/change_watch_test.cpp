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

class ChangeWatchMarksTest : public ::testing::TestWithParam<marks_case> {
protected:
    spy::installed_first spies_;
    scratch_model m;
    object* table = m.create(type::table, nullptr, "Owner");
    object* column_template = m.create(type::column, table, "Template");
    object* watched = m.create(type::table, nullptr, "Watched");
    object* other = m.create(type::table, nullptr, "Other");
    object* third = m.create(type::table, nullptr, "Third");
    spy::journal& j = spy::current();

    void SetUp() override {
        {
            transaction_object t(&m.model(), "Template");
            ASSERT_TRUE(column_template->set_property(prop::length, long_property(5)));
            ASSERT_TRUE(t.commit());
        }
        // A new column takes the template; the template's length runs the
        // column's post-set hook, which reads the watched table's marks.
        j.decide = [this](const spy::call& c) {
            object* o = c.o();
            if (o == nullptr || o->type() != type::column || o == column_template) return true;
            if (c.kind == kind::obj_create) return take_template(o, column_template);
            if (c.kind == kind::post_prop_set && c.state == state_being_created && !c.numbers.empty() &&
                c.numbers[0] == prop::length && !watched->not_inheritable_properties().empty())
                return o->set_property(prop::column_extra_first, string_property("marked"));
            return true;
        };
    }
    void TearDown() override { j.reset(); }

    object* newColumn() {
        transaction_object t(&m.model(), "Column");
        object* c = framework::instance().create_object(type::column, table);
        return c != nullptr && t.commit() ? c : nullptr;
    }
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

std::string marks_case_name(const ::testing::TestParamInfo<marks_case>& info) {
    std::string name;
    for (const char* p = info.param.name; *p != '\0'; ++p)
        name += (std::isalnum(static_cast<unsigned char>(*p)) != 0) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Runs, ChangeWatchMarksTest, ::testing::ValuesIn(marks_cases), marks_case_name);

}  // namespace
