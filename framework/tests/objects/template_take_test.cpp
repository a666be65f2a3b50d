// A recorded template take is served again only while nothing its hooks
// read has changed: here a hook of the fresh column reads the marks of
// another object, and a mark set or lifted there must make the next take
// run its hooks for real; or it reads the children of some types of
// another object, and a child of those types coming or going must, while
// one of another type leaves the recording standing.

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "case_names.h"
#include "model_fixture.h"
#include "opf/filters.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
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

using opf_test::TemplateTakeTest;

// Marks the watched table's comment, or lifts the mark.
bool mark(object* watched, opf::model& m, bool on) {
    transaction_object t(&m, "Mark");
    return watched->set_not_inheritable(prop::comment, on) && t.commit();
}

TEST_F(TemplateTakeTest, AMarkOfAnObjectWhoseMarksTheHooksReadEndsTheRecording) {
    object* first = newColumn();
    const std::uint64_t replays = template_replays();
    object* second = newColumn();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(template_replays(), replays + 1) << "the second take is served from the first one's recording";
    EXPECT_EQ(extra(second), "");

    ASSERT_TRUE(mark(watched, m.model(), true));
    object* third = newColumn();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(extra(third), "marked");

    ASSERT_TRUE(mark(watched, m.model(), false));
    object* fourth = newColumn();
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(extra(fourth), "");
}

// The hook tells how many columns the owner holds besides the fresh one: a
// recording made in an owner that held none serves only owners that hold
// none, one made in an owner that held some only that owner.
TEST_F(TemplateTakeTest, AnOwnersChildrenOfATypeAreAskedOfEachOwner) {
    j.decide = [this](const spy::call& c) {
        object* o = c.o();
        if (o == nullptr || o->type() != type::column || o == column_template) return true;
        if (c.kind == kind::obj_create) return take_template(o, column_template);
        if (c.kind != kind::post_prop_set || c.state != state_being_created || c.numbers.empty() ||
            c.numbers[0] != prop::length)
            return true;
        const object* owner = o->owner();
        const std::size_t besides = owner->num_children_of_type(type::column) - (owner->child_position(o) >= 0 ? 1 : 0);
        return o->set_property(prop::column_extra_first, string_property(std::to_string(besides)));
    };
    object* first = m.create(type::table, nullptr, "First");
    object* second = m.create(type::table, nullptr, "Second");
    const auto columnIn = [this](object* owner) {
        transaction_object t(&m.model(), "Column");
        object* c = framework::instance().create_object(type::column, owner);
        return c != nullptr && t.commit() ? c : nullptr;
    };
    // The first recording is made in an owner that holds one already.
    set_template_replay(false);
    ASSERT_NE(columnIn(second), nullptr);
    set_template_replay(true);
    for (object* owner : {second, first, first, second, first, second}) {
        const std::size_t before = owner->num_children_of_type(type::column);
        object* c = columnIn(owner);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(extra(c), std::to_string(before));
    }
}

// A column takes `taken`, and its hook starts it watching that template
// (as a column watches the template it takes) and tells in its first extra
// how many objects watch the template `counted` ("-" for none).
class WatchersReadByATake : public TemplateTakeTest {
protected:
    object* other_template = m.create(type::column, table, "Other template");
    object* taken = column_template;
    object* counted = nullptr;

    void SetUp() override {
        TemplateTakeTest::SetUp();
        {
            transaction_object t(&m.model(), "Other template");
            ASSERT_TRUE(other_template->set_property(prop::length, long_property(7)));
            ASSERT_TRUE(t.commit());
        }
        j.decide = [this](const spy::call& c) {
            object* o = c.o();
            if (o == nullptr || o->type() != type::column || o == column_template || o == other_template) return true;
            if (c.kind == kind::obj_create) return take_template(o, taken);
            if (c.kind == kind::post_prop_set && c.state == state_being_created && !c.numbers.empty() &&
                c.numbers[0] == prop::length) {
                if (!taken->is_attached(o) && !taken->attach(o)) return false;
                const std::string told = counted != nullptr ? std::to_string(counted->observers().size()) : "-";
                return o->set_property(prop::column_extra_first, string_property(told));
            }
            return true;
        };
    }
    object* columnOf(object* with_template) {
        taken = with_template;
        return newColumn();
    }
};

// Each column that takes the template finds one watcher more than the one
// before it, itself among them: a recording of the first would tell the
// second what the first saw.
TEST_F(WatchersReadByATake, ARunThatReadsTheWatchersOfWhatItStartsToWatchIsNotServedAgain) {
    counted = column_template;
    std::string before;
    for (int i = 0; i < 4; ++i) {
        object* c = columnOf(column_template);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(extra(c), std::to_string(column_template->observers().size())) << "column " << i;
        EXPECT_NE(extra(c), before) << "column " << i;
        before = extra(c);
    }
}

// A replay starts watching a template whose watchers another recording
// read: that ends every recording, the replayed one among them, which must
// see its replay through (a sanitizer build reports its memory used after
// it went otherwise), and the next take of the other kind runs for real.
TEST_F(WatchersReadByATake, AReplayThatEndsEveryRecordingSeesItsOwnThrough) {
    ASSERT_NE(columnOf(column_template), nullptr);
    ASSERT_NE(columnOf(column_template), nullptr);
    counted = column_template;
    object* reader = columnOf(other_template);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(extra(reader), "2");

    const std::uint64_t replays = template_replays();
    object* replayed = columnOf(column_template);
    ASSERT_NE(replayed, nullptr);
    EXPECT_EQ(template_replays(), replays + 1) << "the column's take is served from the recording";
    EXPECT_TRUE(replayed->inherits_from(column_template, false));
    EXPECT_EQ(extra(replayed), "-") << "what the take does after it starts watching is replayed too";
    EXPECT_EQ(value_of<long_int>(*replayed, prop::length, 0), 5);
    EXPECT_EQ(column_template->observers().size(), 3u);

    object* next_reader = columnOf(other_template);
    ASSERT_NE(next_reader, nullptr);
    EXPECT_EQ(extra(next_reader), "3") << "the recording that read the watchers is gone";
}

// What a hook of the fresh column reads of the children of a container
// (which holds tables and views, a view being a kind of table), counted.
struct children_read {
    const char* name;
    std::function<std::size_t(const object& box)> count;
    // The type of the children whose coming and going leaves the count as it
    // was; 0 for none.
    std::uint32_t quiet;
};

std::size_t listed(const object& box, const filter& f) {
    std::vector<object*> out;
    return box.children(out, &f, nullptr);
}

const children_read children_reads[] = {
    {"the count of one type", [](const object& box) { return box.num_children_of_type(type::view); }, type::table},
    {"one type, child by child",
     [](const object& box) {
         std::size_t n = 0;
         while (box.child_at(type::view, static_cast<std::uint32_t>(n)) != nullptr) ++n;
         return n;
     },
     type::table},
    {"a list of one type",
     [](const object& box) {
         std::vector<object*> views;
         children_by_type(&box, views, type::view);
         return views.size();
     },
     type::table},
    {"a list of several types",
     [](const object& box) {
         return listed(box, obj_filter_types({type::view, type::column}, false));
     },
     type::table},
    {"a count of several types",
     [](const object& box) { return box.num_children(obj_filter_types({type::view}, false)); }, type::table},
    // Views are tables too: every child counts.
    {"a type with the types derived from it",
     [](const object& box) { return listed(box, obj_filter_type(type::table, true)); }, 0},
    {"every child", [](const object& box) { return box.children().size(); }, 0},
};

class ChildrenReadByATake : public TemplateTakeTest, public ::testing::WithParamInterface<children_read> {
protected:
    object* box = m.create(type::container, nullptr, "Box");

    void SetUp() override {
        TemplateTakeTest::SetUp();
        // The column's length tells the count in its first extra.
        j.decide = [this](const spy::call& c) {
            object* o = c.o();
            if (o == nullptr || o->type() != type::column || o == column_template) return true;
            if (c.kind == kind::obj_create) return take_template(o, column_template);
            if (c.kind == kind::post_prop_set && c.state == state_being_created && !c.numbers.empty() &&
                c.numbers[0] == prop::length)
                return o->set_property(prop::column_extra_first,
                                       string_property(std::to_string(GetParam().count(*box))));
            return true;
        };
    }
    object* child(std::uint32_t kind_of_child) {
        return m.create(kind_of_child, box, "Child" + std::to_string(children_made++));
    }
    bool remove(object* o) {
        transaction_object t(&m.model(), "Remove");
        return framework::instance().delete_object(o) && t.commit();
    }
    // A new column, which must tell what the box holds now.
    void expectCountTold(const std::string& when) {
        object* c = newColumn();
        ASSERT_NE(c, nullptr) << when;
        EXPECT_EQ(extra(c), std::to_string(GetParam().count(*box))) << when;
    }
    int children_made = 0;
};

TEST_P(ChildrenReadByATake, AChildOfATypeReadEndsTheRecordingAndOneOfAnotherTypeDoesNot) {
    object* view = child(type::view);
    ASSERT_NE(view, nullptr);
    expectCountTold("the first column");
    const std::uint64_t replays = template_replays();
    expectCountTold("the second column, replayed");
    EXPECT_EQ(template_replays(), replays + 1);

    if (GetParam().quiet != 0) {
        object* other = child(GetParam().quiet);
        ASSERT_NE(other, nullptr);
        const std::uint64_t before = template_replays();
        expectCountTold("after a child of another type came");
        EXPECT_EQ(template_replays(), before + 1) << "a child of a type not read leaves the recording standing";
        ASSERT_TRUE(remove(other));
        expectCountTold("after that child went");
    }

    ASSERT_NE(child(type::view), nullptr);
    expectCountTold("after a view came");
    expectCountTold("the next column");
    ASSERT_TRUE(remove(view));
    expectCountTold("after a view went");
    ASSERT_NE(child(type::table), nullptr);
    ASSERT_NE(child(type::view), nullptr);
    expectCountTold("after a table and a view came");
}

INSTANTIATE_TEST_SUITE_P(Reads, ChildrenReadByATake, ::testing::ValuesIn(children_reads),
                         opf_test::case_name<children_read>);

}  // namespace
