// How a paste consults the rules the domain library registers: paste rules
// and their six answers, property paste rules, object order rules, the
// end-of-transaction rule and copy rules; and how a paste ends when a rule
// throws or a hook refuses.

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "copier_test_helpers.h"
#include "opf/semantic.h"

namespace {

using namespace opf_test;
using namespace opf_test::copying;
using opf::object;

// --- hooks of this test program ------------------------------------------------

bool veto_lengths = false;   // the column hook refuses to set a length
bool name_new_columns = false;  // the column hook names every new column
bool veto_marks = false;     // the view hook refuses not-inheritable marks

struct length_veto final : opf::pre_prop_set_semantic {
    int id() const override { return 7001; }
    bool do_it(object*, std::uint32_t property_id, const opf::abstract_property*, object*) override {
        return !(veto_lengths && property_id == prop::length);
    }
};

struct column_namer final : opf::obj_create_semantic {
    int id() const override { return 7002; }
    bool do_it(object* o) override {
        if (name_new_columns) o->set_property(opf::property_id::name, opf::string_property("Unnamed"));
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

// --- spy rules ---------------------------------------------------------------------
// The copier keeps clones: clones share their spy's state.

struct paste_call {
    object* owner;
    std::uint32_t type;
    std::uint32_t source_id;
    bool last_pass;
    std::vector<std::string> values;  // "id=text" of each value given
    std::vector<object*> parents;
};

struct paste_spy_state {
    std::vector<paste_call> calls;
    std::function<int(const paste_call&)> answer = [](const paste_call&) { return 0; };
    object* result = nullptr;
};

struct spy_paste_rule final : opf::paste_rule {
    std::shared_ptr<paste_spy_state> state = std::make_shared<paste_spy_state>();
    int do_it(object* owner, std::uint32_t type, const opf::paste_values& values,
              const std::vector<object*>& parents, bool last_pass, std::uint32_t source_id) override {
        paste_call call{owner, type, source_id, last_pass, {}, parents};
        for (const auto& [id, value] : values) call.values.push_back(std::to_string(id) + "=" + value_text(value.get()));
        state->calls.push_back(call);
        return state->answer(call);
    }
    object* result_object() const override { return state->result; }
    opf::paste_rule* clone() const override { return new spy_paste_rule(*this); }
};

struct property_call {
    object* o;
    std::uint32_t property_id;
    std::string value;
    bool last_pass;
};

struct property_spy_state {
    std::vector<property_call> calls;
    std::function<int(const property_call&)> answer = [](const property_call&) { return 0; };
    std::vector<property_call> of(std::uint32_t property_id) const {
        std::vector<property_call> out;
        for (const property_call& c : calls)
            if (c.property_id == property_id) out.push_back(c);
        return out;
    }
};

struct spy_property_rule final : opf::property_paste_rule {
    std::shared_ptr<property_spy_state> state = std::make_shared<property_spy_state>();
    int do_it(object* o, std::uint32_t property_id, const opf::abstract_property* value, bool last_pass) override {
        property_call call{o, property_id, value_text(value), last_pass};
        state->calls.push_back(call);
        return state->answer(call);
    }
    opf::property_paste_rule* clone() const override { return new spy_property_rule(*this); }
};

struct order_spy_state {
    std::vector<std::pair<object*, std::uint32_t>> owners;
    opf::positioned_children children;
    bool answer = true;
};

struct spy_order_rule final : opf::object_order_rule {
    std::shared_ptr<order_spy_state> state = std::make_shared<order_spy_state>();
    bool do_it(object* owner, std::uint32_t child_type, const opf::positioned_children& children) override {
        state->owners.emplace_back(owner, child_type);
        state->children = children;
        return state->answer;
    }
    opf::object_order_rule* clone() const override { return new spy_order_rule(*this); }
};

struct end_spy_state {
    std::vector<opf::model*> calls;
    bool open_when_asked = false;
    bool answer = true;
};

struct spy_end_rule final : opf::end_transaction_rule {
    std::shared_ptr<end_spy_state> state = std::make_shared<end_spy_state>();
    bool do_it(opf::model* target) override {
        state->calls.push_back(target);
        state->open_when_asked = target->in_transaction();
        return state->answer;
    }
    opf::end_transaction_rule* clone() const override { return new spy_end_rule(*this); }
};

struct spy_copy_rule final : opf::copy_rule {
    std::shared_ptr<std::vector<object*>> extras = std::make_shared<std::vector<object*>>();
    std::shared_ptr<std::vector<object*>> asked = std::make_shared<std::vector<object*>>();
    bool do_it(object* copied, std::vector<object*>& also_copy) override {
        asked->push_back(copied);
        also_copy = *extras;
        return !extras->empty();
    }
    opf::copy_rule* clone() const override { return new spy_copy_rule(*this); }
};

// --- fixture -------------------------------------------------------------------------

class CopierRulesTest : public ::testing::Test {
protected:
    CopierRulesTest() {
        veto_lengths = false;
        name_new_columns = false;
        veto_marks = false;
        c = opf::framework::instance().new_copier(&source.m.model());
        opf::transaction_object t(&target.model(), "Existing");
        existing = source_model::make(type::table, &target.root(), "Existing");
        opf::vector_property tags;
        tags.push_back(new opf::int_property(1));
        existing->set_property(prop::tags, tags);
        t.commit();
    }

    bool paste(std::vector<object*>* pasted = nullptr, opf::paste_report* report = nullptr) {
        return c->paste(&target.model(), {&target.root()}, pasted, report);
    }
    std::string target_text() { return describe_children(target.root()); }

    source_model source;
    scratch_model target;
    object* existing = nullptr;
    std::shared_ptr<opf::copier> c;
};

// --- paste rules ---------------------------------------------------------------------

struct answer_case {
    int answer;
    bool result_is_existing;
    bool paste_succeeds;
    const char* target_after;  // table names under the target's root
    bool left_deferred;
};

std::string table_names(object& root) {
    std::string names;
    for (object* child : root.children()) names += name_of(child) + ";";
    return names;
}

TEST_F(CopierRulesTest, EachPasteRuleAnswerIsFollowed) {
    const answer_case cases[] = {
        {0, false, true, "Existing;Items;", false},
        {7, false, true, "Existing;Items;", false},  // unlisted answers paste normally
        {1, true, true, "Items;", false},             // the named object goes first
        {2, true, true, "Items;", false},             // the named object takes the values
        {3, false, true, "Existing;", true},          // deferred to the end, never pasted
        {4, true, true, "Existing;", false},          // the named object stands for the record
        {5, false, false, "Existing;", false},        // the paste fails
    };
    {
        opf::transaction_object t(&source.m.model(), "Empty");
        source.items->set_property(prop::tags, opf::vector_property());
        t.commit();
    }
    ASSERT_TRUE(c->copy(source.items, true));
    for (const answer_case& a : cases) {
        SCOPED_TRACE("answer " + std::to_string(a.answer));
        const std::string before = target_text();
        spy_paste_rule rule;
        rule.state->answer = [&](const paste_call&) { return a.answer; };
        rule.state->result = a.result_is_existing ? existing : nullptr;
        c->set_paste_rule(type::table, rule);
        std::vector<object*> pasted;
        opf::paste_report report;
        EXPECT_EQ(paste(&pasted, &report), a.paste_succeeds);
        EXPECT_EQ(table_names(target.root()), a.target_after);
        EXPECT_EQ(report.records_left_deferred.empty(), !a.left_deferred);
        EXPECT_FALSE(target->in_transaction());
        ASSERT_FALSE(rule.state->calls.empty());
        const paste_call& first = rule.state->calls.front();
        EXPECT_EQ(first.owner, &target.root());
        EXPECT_EQ(first.type, type::table);
        EXPECT_EQ(first.source_id, source.items->id());
        EXPECT_FALSE(first.last_pass);
        EXPECT_EQ(first.values, (std::vector<std::string>{"1=Items", "103=[]"}));
        if (a.answer == 2) {
            ASSERT_EQ(pasted, std::vector<object*>{existing});
            EXPECT_EQ(value_text(existing->get_local_property(prop::tags).get()), "[]")
                << "emptying a list reaches the target";
        }
        if (a.answer == 3) {
            EXPECT_TRUE(rule.state->calls.back().last_pass) << "asked again in the last pass";
            EXPECT_EQ(report.records_left_deferred, std::vector<std::uint32_t>{source.items->id()});
        }
        // Undo takes the paste back, the deletion of answer 1 included.
        if (a.paste_succeeds && a.answer != 3 && a.answer != 4) {
            target->undo();
            EXPECT_EQ(target_text(), before);
        }
    }
}

TEST_F(CopierRulesTest, ADeferredRecordIsPastedAfterTheOthers) {
    ASSERT_TRUE(c->copy(source.items, true));
    ASSERT_TRUE(c->copy(source.orders, true));
    spy_paste_rule rule;
    rule.state->answer = [&](const paste_call& call) {
        return call.source_id == source.items->id() && !call.last_pass &&
                       std::count_if(rule.state->calls.begin(), rule.state->calls.end(),
                                     [&](const paste_call& c) { return c.source_id == call.source_id; }) == 1
                   ? 3
                   : 0;
    };
    c->set_paste_rule(type::table, rule);
    opf::paste_report report;
    ASSERT_TRUE(paste(nullptr, &report));
    EXPECT_TRUE(report.records_left_deferred.empty());
    EXPECT_EQ(table_names(target.root()), "Existing;Orders;Items;");
    std::vector<std::uint32_t> asked;
    for (const paste_call& call : rule.state->calls) asked.push_back(call.source_id);
    EXPECT_EQ(asked, (std::vector<std::uint32_t>{source.items->id(), source.orders->id(), source.items->id()}));
    // "Orders" waited for "Items" and reaches the pasted copy.
    object* orders = target.root().child_at(type::table, 1);
    EXPECT_EQ(static_cast<opf::reference_property&>(*orders->get_local_property(prop::buddy)).value(),
              target.root().child_at(type::table, 2));
}

TEST_F(CopierRulesTest, AStandInReceivesTheReferencesToItsRecord) {
    ASSERT_TRUE(c->copy(source.orders, true));
    ASSERT_TRUE(c->copy(source.items, true));
    spy_paste_rule rule;
    rule.state->answer = [&](const paste_call& call) { return call.source_id == source.items->id() ? 4 : 0; };
    rule.state->result = existing;
    c->set_paste_rule(type::table, rule);
    std::vector<object*> pasted;
    ASSERT_TRUE(paste(&pasted));
    ASSERT_EQ(pasted.size(), 2u);
    EXPECT_EQ(pasted[1], existing);
    EXPECT_EQ(static_cast<opf::reference_property&>(*pasted[0]->get_local_property(prop::buddy)).value(), existing);
    // The first ask saw the reference unresolved, and the list with a gap
    // where its column was not pasted yet.
    const std::vector<std::string>& first = rule.state->calls.front().values;
    EXPECT_NE(std::find(first.begin(), first.end(), "104=(none)"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "103=[12;(none);]"), first.end());
}

TEST_F(CopierRulesTest, TopRecordsArePastedInTypeOrder) {
    object* box = scratch_model_box(target);
    ASSERT_TRUE(c->copy(source.report, true));  // view
    ASSERT_TRUE(c->copy(source.items, true));   // table
    object* second_box = nullptr;
    {
        opf::transaction_object t(&source.m.model(), "Box");
        second_box = source_model::make(type::container, &source.m.root(), "Second");
        t.commit();
    }
    ASSERT_TRUE(c->copy(second_box, true));     // container
    c->set_type_order({type::container, type::view});
    spy_paste_rule rule;
    for (std::uint32_t t : {type::container, type::table, type::view}) c->set_paste_rule(t, rule);
    ASSERT_TRUE(c->paste(&target.model(), {&target.root(), box}, nullptr));
    std::vector<std::uint32_t> order;
    for (const paste_call& call : rule.state->calls) order.push_back(call.type);
    EXPECT_EQ(order, (std::vector<std::uint32_t>{type::container, type::view, type::table}));
}

// --- property paste rules ------------------------------------------------------------

struct property_case {
    const char* name;
    std::function<int(const property_call&, int asked_before)> answer;
    const char* width_after;  // "(none)" when not set
    bool asked_in_last_pass;
};

TEST_F(CopierRulesTest, PropertyPasteRuleAnswersAreFollowed) {
    const property_case cases[] = {
        {"set", [](const property_call&, int) { return 0; }, "42", false},
        {"defer always", [](const property_call&, int) { return 1; }, "(none)", true},
        {"handled by the rule", [](const property_call&, int) { return 2; }, "(none)", false},
        {"defer once", [](const property_call&, int asked) { return asked == 0 ? 1 : 0; }, "42", false},
    };
    ASSERT_TRUE(c->copy(source.orders, true));
    for (const property_case& p : cases) {
        SCOPED_TRACE(p.name);
        spy_property_rule rule;
        rule.state->answer = [&](const property_call& call) {
            if (call.property_id != prop::width) return 0;
            return p.answer(call, static_cast<int>(rule.state->of(prop::width).size()) - 1);
        };
        c->set_property_paste_rule(type::table, rule);
        std::vector<object*> pasted;
        ASSERT_TRUE(paste(&pasted));
        ASSERT_EQ(pasted.size(), 1u);
        EXPECT_EQ(value_text(pasted[0]->get_local_property(prop::width).get()), p.width_after);
        const auto asked = rule.state->of(prop::width);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ(asked.front().o, pasted[0]);
        EXPECT_EQ(asked.front().value, "42");
        EXPECT_EQ(asked.back().last_pass, p.asked_in_last_pass);
        // A reference that cannot resolve is offered as no value.
        EXPECT_EQ(rule.state->of(prop::buddy).front().value, "(none)");
        target->undo();
    }
}

// --- object order, end-of-transaction and copy rules ---------------------------------

TEST_F(CopierRulesTest, ObjectOrderRuleGetsThePastedChildrenWithTheirRecordedPositions) {
    object* box = scratch_model_box(target);
    ASSERT_TRUE(c->copy(source.items, true));   // position 1 in the source box
    ASSERT_TRUE(c->copy(source.orders, true));  // position 0
    spy_order_rule rule;
    c->set_object_order_rule(type::container, type::table, rule);
    ASSERT_TRUE(c->paste(&target.model(), {box}, nullptr));
    ASSERT_EQ(rule.state->owners.size(), 1u);
    EXPECT_EQ(rule.state->owners[0], (std::pair<object*, std::uint32_t>{box, type::table}));
    ASSERT_EQ(rule.state->children.size(), 2u);
    EXPECT_EQ(name_of(rule.state->children[0].first), "Items");
    EXPECT_EQ(rule.state->children[0].second, 1u);
    EXPECT_EQ(name_of(rule.state->children[1].first), "Orders");
    EXPECT_EQ(rule.state->children[1].second, 0u);

    rule.state->answer = false;
    c->set_object_order_rule(type::container, type::table, rule);
    const std::string before = describe(box);
    EXPECT_FALSE(c->paste(&target.model(), {box}, nullptr));
    EXPECT_EQ(describe(box), before);
}

TEST_F(CopierRulesTest, EndOfTransactionRuleIsAskedOnceInEveryCase) {
    ASSERT_TRUE(c->copy(source.items, true));
    spy_end_rule end;
    c->set_end_transaction_rule(end);
    ASSERT_TRUE(paste());
    EXPECT_EQ(end.state->calls, std::vector<opf::model*>{&target.model()});
    EXPECT_TRUE(end.state->open_when_asked) << "asked before the commit";

    spy_paste_rule failing;
    failing.state->answer = [](const paste_call&) { return 5; };
    c->set_paste_rule(type::table, failing);
    EXPECT_FALSE(paste());
    EXPECT_EQ(end.state->calls.size(), 2u);

    spy_paste_rule fine;
    c->set_paste_rule(type::table, fine);
    end.state->answer = false;
    const std::string before = target_text();
    EXPECT_FALSE(paste()) << "a refusing end rule rolls the paste back";
    EXPECT_EQ(end.state->calls.size(), 3u);
    EXPECT_EQ(target_text(), before);
    EXPECT_FALSE(target->in_transaction());
}

TEST_F(CopierRulesTest, CopyRuleExtrasComeAlongUnselected) {
    spy_copy_rule rule;
    rule.extras->push_back(source.items);
    c->set_copy_rule(type::table, rule);
    ASSERT_TRUE(c->copy(source.orders, true));
    EXPECT_EQ(*rule.asked, (std::vector<object*>{source.orders, source.items}));
    EXPECT_TRUE(c->is_selected(source.orders->id()));
    EXPECT_FALSE(c->is_selected(source.items->id()));
    EXPECT_FALSE(c->copy(source.items, true));
    std::vector<object*> pasted;
    ASSERT_TRUE(paste(&pasted));
    EXPECT_EQ(table_names(target.root()), "Existing;Orders;Items;");
    EXPECT_EQ(pasted.size(), 1u);
}

// --- ways out ---------------------------------------------------------------------------

TEST_F(CopierRulesTest, ARuleThatThrowsLeavesNothingHalfDone) {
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

TEST_F(CopierRulesTest, AHookRefusalFailsThePasteAndSparesTheCallersTransaction) {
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

TEST_F(CopierRulesTest, ARefusedMarkEndsThePasteInsteadOfGoingOnOutsideItsTransaction) {
    object* box = scratch_model_box(target);
    {
        opf::transaction_object t(&source.m.model(), "Mark");
        source.report->set_not_inheritable(prop::width, true);
        t.commit();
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

TEST_F(CopierRulesTest, PastingOrReadingFromInsideAPasteIsRefused) {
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

TEST_F(CopierRulesTest, ANameGivenAtCreationIsTakenBackWhenTheRecordHasNone) {
    object* unnamed = nullptr;
    {
        opf::transaction_object t(&source.m.model(), "Unnamed");
        unnamed = opf::framework::instance().create_object(type::column, source.items);
        t.commit();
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
