// A recorded template take is served again only while nothing its hooks
// read has changed: here a hook of the fresh column reads the marks of
// another object, and a mark set or lifted there must make the next take
// run its hooks for real.

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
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

class TemplateTakeTest : public ::testing::Test {
protected:
    spy::installed_first spies_;
    scratch_model m;
    object* table = m.create(type::table, nullptr, "Owner");
    object* column_template = m.create(type::column, table, "Template");
    object* watched = m.create(type::table, nullptr, "Watched");
    spy::journal& j = spy::current();

    void SetUp() override {
        {
            transaction_object t(&m.model(), "Template");
            ASSERT_TRUE(column_template->set_property(prop::length, long_property(5)));
            ASSERT_TRUE(t.commit());
        }
        // A new column takes the template as it is made; the template's
        // length runs the column's post-set hook, which tells in the column's
        // first extra whether the watched table holds any mark.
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
    bool mark(bool on) {
        transaction_object t(&m.model(), "Mark");
        return watched->set_not_inheritable(prop::comment, on) && t.commit();
    }
    static std::string extra(const object* c) {
        return value_of<std::string>(*c, prop::column_extra_first, std::string());
    }
};

TEST_F(TemplateTakeTest, AMarkOfAnObjectWhoseMarksTheHooksReadEndsTheRecording) {
    object* first = newColumn();
    const std::uint64_t replays = template_replays();
    object* second = newColumn();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(template_replays(), replays + 1) << "the second take is served from the first one's recording";
    EXPECT_EQ(extra(second), "");

    ASSERT_TRUE(mark(true));
    object* third = newColumn();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(extra(third), "marked");

    ASSERT_TRUE(mark(false));
    object* fourth = newColumn();
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(extra(fourth), "");
}

}  // namespace

