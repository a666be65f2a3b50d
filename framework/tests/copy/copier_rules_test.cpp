// How a paste consults the rules the domain library registers: paste rules
// and their six answers, property paste rules, object order rules, the
// end-of-transaction rule and copy rules.

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include "copy/copier_spy_rules.h"

namespace {

using namespace opf_test;
using namespace opf_test::copying;
using opf::object;

using CopierRulesTest = copier_rules_fixture;

// --- paste rules ---------------------------------------------------------------------

struct answer_case {
    int answer;
    bool result_is_existing;
    bool paste_succeeds;
    const char* target_after;  // table names under the target's root
    bool left_deferred;
};

TEST_F(CopierRulesTest, EachPasteRuleAnswerIsFollowed) {
    const answer_case cases[] = {
        {0, false, true, "Existing;Items;", false},
        {7, false, true, "Existing;Items;", false},  // unlisted answers paste normally
        {1, true, true, "Items;", false},            // the named object goes first
        {2, true, true, "Items;", false},            // the named object takes the values
        {3, false, true, "Existing;", true},         // deferred to the end, never pasted
        {4, true, true, "Existing;", false},         // the named object stands for the record
        {5, false, false, "Existing;", false},       // the paste fails
        {2, false, false, "Existing;", false},       // no object named to use: the paste fails
    };
    {
        opf::transaction_object t(&source.m.model(), "Empty");
        EXPECT_TRUE(source.items->set_property(prop::tags, opf::vector_property()));
        EXPECT_TRUE(t.commit());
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
        if (a.answer == 2 && a.paste_succeeds) {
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
        EXPECT_TRUE(t.commit());
    }
    ASSERT_TRUE(c->copy(second_box, true));  // container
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

}  // namespace
