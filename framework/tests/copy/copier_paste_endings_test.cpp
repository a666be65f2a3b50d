// How a paste ends when a rule throws, a hook refuses or a rule pastes or
// reads again from inside the paste; and a name given at creation that the
// record does not have.

#include <stdexcept>

#include <gtest/gtest.h>

#include "copy/copier_spy_rules.h"
#include "opf/semantic.h"

namespace {

using namespace opf_test;
using namespace opf_test::copying;
using opf::object;

// --- hooks of this test program ------------------------------------------------

bool veto_lengths = false;      // the column hook refuses to set a length
bool name_new_columns = false;  // the column hook names every new column
bool veto_marks = false;        // the view hook refuses not-inheritable marks

struct length_veto final : opf::pre_prop_set_semantic {
    int id() const override { return 7001; }
    bool do_it(object*, std::uint32_t property_id, const opf::abstract_property*, object*) override {
        return !(veto_lengths && property_id == prop::length);
    }
};

struct column_namer final : opf::obj_create_semantic {
    int id() const override { return 7002; }
    bool do_it(object* o) override {
        if (name_new_columns) {
            EXPECT_TRUE(o->set_property(opf::property_id::name, opf::string_property("Unnamed")));
        }
        return true;
    }
};

struct mark_veto final : opf::pre_prop_set_not_inheritable_semantic {
    int id() const override { return 7003; }
    bool do_it(object*, std::uint32_t, bool, object*) override { return !veto_marks; }
};

// Objects keep the hook table of their meta type: the hooks are in place
// before the first object is made.
struct hooks_environment : ::testing::Environment {
    void SetUp() override {
        ensure_test_framework();
        opf::meta_object* column = opf::framework::instance().meta_model().meta_object(type::column);
        column->add_semantic(new length_veto);
        column->add_semantic(new column_namer);
        opf::framework::instance().meta_model().meta_object(type::view)->add_semantic(new mark_veto);
    }
};
::testing::Environment* const hooks = ::testing::AddGlobalTestEnvironment(new hooks_environment);

class CopierPasteEndingsTest : public copier_rules_fixture {
protected:
    CopierPasteEndingsTest() {
        veto_lengths = false;
        name_new_columns = false;
        veto_marks = false;
    }
};

TEST_F(CopierPasteEndingsTest, ARuleThatThrowsLeavesNothingHalfDone) {
    ASSERT_TRUE(c->copy(source.orders, true));
    ASSERT_TRUE(c->copy(source.items, true));
    spy_paste_rule rule;
    rule.state->answer = [&](const paste_call& call) -> int {
        EXPECT_EQ(c->target_model_id(), target->model_id());
        if (call.source_id == source.items->id()) throw std::runtime_error("rule failed");
        return 0;
    };
    c->set_paste_rule(type::table, rule);
    const std::string before = target_text();
    EXPECT_THROW(paste(), std::runtime_error);
    EXPECT_FALSE(target->in_transaction());
    EXPECT_EQ(target_text(), before);
    EXPECT_EQ(c->target_model_id(), opf::guid{});

    spy_paste_rule fine;
    c->set_paste_rule(type::table, fine);
    EXPECT_TRUE(paste()) << "the copier pastes again";
    EXPECT_EQ(table_names(target.root()), "Existing;Orders;Items;");
}

TEST_F(CopierPasteEndingsTest, AHookRefusalFailsThePasteAndSparesTheCallersTransaction) {
    ASSERT_TRUE(c->copy(source.orders, true));  // its column has a length
    opf::transaction_object outer(&target.model(), "Outer");
    object* mine = source_model::make(type::table, &target.root(), "Mine");
    veto_lengths = true;
    EXPECT_FALSE(paste());
    veto_lengths = false;
    EXPECT_TRUE(target->in_transaction()) << "the caller's transaction is still open";
    EXPECT_EQ(table_names(target.root()), "Existing;Mine;");
    EXPECT_EQ(mine->state(), opf::state_normal);
    EXPECT_TRUE(outer.commit());
    EXPECT_EQ(target->undo_name(), "Outer");
}

TEST_F(CopierPasteEndingsTest, ARefusedMarkEndsThePasteInsteadOfGoingOnOutsideItsTransaction) {
    object* box = scratch_model_box(target);
    {
        opf::transaction_object t(&source.m.model(), "Mark");
        EXPECT_TRUE(source.report->set_not_inheritable(prop::width, true));
        EXPECT_TRUE(t.commit());
    }
    ASSERT_TRUE(c->copy(source.report, true));
    ASSERT_TRUE(c->copy(source.items, true));
    const std::string before = describe(box);
    const std::uint32_t history_before = target->history_size();
    veto_marks = true;
    EXPECT_FALSE(c->paste(&target.model(), {box}, nullptr));
    veto_marks = false;
    EXPECT_EQ(describe(box), before) << "not even the records after the refused one";
    EXPECT_FALSE(target->in_transaction());
    EXPECT_EQ(target->history_size(), history_before);
}

TEST_F(CopierPasteEndingsTest, PastingOrReadingFromInsideAPasteIsRefused) {
    ASSERT_TRUE(c->copy(source.items, true));
    const std::string bytes = bytes_of(*c);
    bool nested_paste = true;
    bool nested_read = true;
    spy_paste_rule rule;
    rule.state->answer = [&](const paste_call&) {
        nested_paste = c->paste(&target.model(), {&target.root()}, nullptr);
        opf::binary_input in(std::string_view{bytes});
        nested_read = c->read(in);
        return 0;
    };
    c->set_paste_rule(type::table, rule);
    ASSERT_TRUE(paste());
    EXPECT_FALSE(nested_paste);
    EXPECT_FALSE(nested_read);
    EXPECT_EQ(table_names(target.root()), "Existing;Items;");
}

TEST_F(CopierPasteEndingsTest, ANameGivenAtCreationIsTakenBackWhenTheRecordHasNone) {
    object* unnamed = nullptr;
    {
        opf::transaction_object t(&source.m.model(), "Unnamed");
        unnamed = opf::framework::instance().create_object(type::column, source.items);
        EXPECT_TRUE(t.commit());
    }
    ASSERT_FALSE(unnamed->has_local_property(opf::property_id::name));
    ASSERT_TRUE(c->copy(source.items, true));
    name_new_columns = true;
    std::vector<object*> pasted;
    ASSERT_TRUE(paste(&pasted));
    name_new_columns = false;
    ASSERT_EQ(pasted.size(), 1u);
    object* column = pasted[0]->child_at(type::column, 0);
    ASSERT_NE(column, nullptr);
    EXPECT_FALSE(column->has_local_property(opf::property_id::name));
}

}  // namespace
