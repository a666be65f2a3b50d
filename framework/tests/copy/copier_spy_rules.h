#pragma once
// Spy rules for the copier tests: each records what the copier gives it and
// answers what its test says. The copier keeps clones: clones share their
// spy's state. Also the fixture the rule tests share.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "copier_test_helpers.h"
#include "opf/copy_rules.h"

namespace opf_test::copying {

using opf::object;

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
    int do_it(object* owner, std::uint32_t type, const opf::paste_values& values, const std::vector<object*>& parents,
              bool last_pass, std::uint32_t source_id) override {
        paste_call call{owner, type, source_id, last_pass, {}, parents};
        for (const auto& [id, value] : values)
            call.values.push_back(std::to_string(id) + "=" + value_text(value.get()));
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

// A source model, a copier for it, and a target with a table "Existing"
// whose tags hold one element.
class copier_rules_fixture : public ::testing::Test {
protected:
    copier_rules_fixture() {
        c = opf::framework::instance().new_copier(&source.m.model());
        opf::transaction_object t(&target.model(), "Existing");
        existing = source_model::make(type::table, &target.root(), "Existing");
        opf::vector_property tags;
        tags.push_back(new opf::int_property(1));
        EXPECT_TRUE(existing->set_property(prop::tags, tags));
        EXPECT_TRUE(t.commit());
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

inline std::string table_names(opf::object& root) {
    std::string names;
    for (opf::object* child : root.children()) names += name_of(child) + ";";
    return names;
}

}  // namespace opf_test::copying
