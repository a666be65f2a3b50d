#pragma once
// Helpers of the merge tests: two models of the test meta model with an
// engine over their roots (compare_fixture.h), merge actions made in one
// line, the action list that carries every difference of the result tree,
// and rules that answer through a function their test gives them. The engine
// keeps clones of its rules: a clone shares its rule's state.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "compare/compare_fixture.h"
#include "model_file_helpers.h"
#include "opf/compare_action.h"
#include "opf/compare_rules.h"
#include "opf/object_utils.h"

namespace opf_test::merging {

namespace kind = opf::compare_action_kind;

inline opf::compare_action action(std::int32_t k, opf::object* source, opf::object* target,
                                  std::uint32_t property_id = 0, bool flag = false) {
    opf::compare_action a;
    a.kind = k;
    a.source = source;
    a.target = target;
    a.property_id = property_id;
    a.flag = flag;
    return a;
}

inline std::string text_of(const opf::object* o, std::uint32_t property_id) {
    std::string text;
    return o && o->get_property_as_string(property_id, text) ? text : std::string("<none>");
}

// The object a reference property points to; null when none.
inline opf::object* target_of(const opf::object* o, std::uint32_t property_id) {
    const auto value = o ? o->get_local_property(property_id) : nullptr;
    const auto* reference = dynamic_cast<const opf::reference_property*>(value.get());
    return reference ? reference->value() : nullptr;
}

// The names of the objects a list of references points to, "-" for a slot
// that points nowhere and the text of any other element.
inline std::string list_of(const opf::object* o, std::uint32_t property_id) {
    const auto value = o ? o->get_local_property(property_id) : nullptr;
    const auto* list = dynamic_cast<const opf::vector_property*>(value.get());
    if (!list) return "<none>";
    std::string text;
    for (const opf::abstract_property* element : list->elements()) {
        const auto* reference = dynamic_cast<const opf::reference_property*>(element);
        text +=
            "[" + (reference ? (reference->value() ? name_of(reference->value()) : "-") : element->as_string()) + "]";
    }
    return text;
}

// The result tree below the node like picture_of, with the nodes of each
// level in text order: nodes of one type keep no order among themselves
// once the tree has been edited.
inline std::string sorted_picture(const opf::object_node& node) {
    std::vector<std::string> parts;
    for (const opf::object_node* child : static_cast<const opf::object_node_impl&>(node).fast_object_differences()) {
        const std::string left = child->left() ? name_of(child->left()) : std::string();
        const std::string right = child->right() ? name_of(child->right()) : std::string();
        std::string text = child->has_both() ? left + (child->is_same() ? "=" : "~") + right
                                             : (child->left() ? left + "<" : ">" + right);
        const std::string inner = sorted_picture(*child);
        parts.push_back(inner.empty() ? text : text + "{" + inner + "}");
    }
    std::sort(parts.begin(), parts.end());
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : " ") + part;
    return text;
}

// --- rules that answer through their test's function ------------------------------

struct compare_values_rule final : opf::property_compare_rule {
    std::shared_ptr<std::function<bool(std::uint32_t, opf::object*, opf::object*)>> answer =
        std::make_shared<std::function<bool(std::uint32_t, opf::object*, opf::object*)>>();
    bool do_it(std::uint32_t property_id, opf::object* left, opf::object* right, const opf::abstract_property*,
               const opf::abstract_property*, opf::compare&) override {
        return (*answer)(property_id, left, right);
    }
    opf::property_compare_rule* clone() const override { return new compare_values_rule(*this); }
};

struct set_call {
    std::uint32_t property_id;
    opf::object* source;
    opf::object* target;
    std::string value;
    bool source_is_left;
};

// Records every set and lets the target set the value, unless `refuse` says no.
struct recording_set_rule final : opf::set_property_rule {
    std::shared_ptr<std::vector<set_call>> calls = std::make_shared<std::vector<set_call>>();
    std::shared_ptr<bool> refuse = std::make_shared<bool>(false);
    bool do_it(std::uint32_t property_id, opf::object* source, opf::object* target, const opf::abstract_property& value,
               opf::compare&, bool source_is_left) override {
        calls->push_back({property_id, source, target, value.as_string(), source_is_left});
        return !*refuse && target->set_property(property_id, value);
    }
    opf::set_property_rule* clone() const override { return new recording_set_rule(*this); }
};

struct after_set_rule final : opf::post_property_set_rule {
    std::shared_ptr<std::vector<set_call>> calls = std::make_shared<std::vector<set_call>>();
    std::shared_ptr<bool> answer = std::make_shared<bool>(true);
    bool do_it(opf::object* source, opf::object* target, std::uint32_t property_id, bool source_is_left,
               opf::compare&) override {
        calls->push_back({property_id, source, target, {}, source_is_left});
        return *answer;
    }
    opf::post_property_set_rule* clone() const override { return new after_set_rule(*this); }
};

struct executed_rule final : opf::executed_actions_rule {
    std::shared_ptr<std::vector<std::vector<opf::compare_action>>> runs =
        std::make_shared<std::vector<std::vector<opf::compare_action>>>();
    void do_it(const std::vector<opf::compare_action>& actions) override { runs->push_back(actions); }
    opf::executed_actions_rule* clone() const override { return new executed_rule(*this); }
};

struct inserted_rule final : opf::object_inserted_rule {
    std::shared_ptr<std::vector<std::pair<opf::object*, opf::object*>>> calls =
        std::make_shared<std::vector<std::pair<opf::object*, opf::object*>>>();
    void do_it(opf::object* inserted, opf::object* source) override { calls->emplace_back(inserted, source); }
    opf::object_inserted_rule* clone() const override { return new inserted_rule(*this); }
};

// --- the fixture -------------------------------------------------------------------------

struct merge_models : opf_test::compare::compare_models {
    // Appends the actions and executes them.
    bool merge(const std::vector<opf::compare_action>& actions, bool post_process_in_callers_transaction = false) {
        for (const opf::compare_action& a : actions) engine->add_action(a);
        return engine->execute_actions(post_process_in_callers_transaction);
    }

    // Whether a new engine over the two roots finds any difference.
    bool differ_afresh() {
        auto fresh = opf::framework::instance().new_compare(left_root(), right_root());
        fresh->compare_trees();
        return !fresh->root_node()->is_same();
    }
    std::string picture_afresh() {
        auto fresh = opf::framework::instance().new_compare(left_root(), right_root());
        fresh->compare_trees();
        return opf_test::compare::picture_of(*fresh->root_node());
    }

    // Every difference of the result tree as actions that carry it to the
    // other side: inserts of one-sided source objects, transfers (and
    // deletions) of differing values, then deletions of one-sided targets.
    std::vector<opf::compare_action> actions_for_all_differences(bool left_to_right) {
        std::vector<opf::compare_action> inserts;
        std::vector<opf::compare_action> values;
        std::vector<opf::compare_action> deletions;
        collect(*engine->root_node(), left_to_right, inserts, values, deletions);
        inserts.insert(inserts.end(), values.begin(), values.end());
        inserts.insert(inserts.end(), deletions.begin(), deletions.end());
        return inserts;
    }

private:
    static void collect(const opf::object_node& node, bool left_to_right, std::vector<opf::compare_action>& inserts,
                        std::vector<opf::compare_action>& values, std::vector<opf::compare_action>& deletions) {
        opf::object* source = left_to_right ? node.left() : node.right();
        opf::object* target = left_to_right ? node.right() : node.left();
        std::vector<opf::property_node*> properties;
        node.property_nodes(properties);
        for (const opf::property_node* p : properties) {
            const bool source_has = (left_to_right ? p->left_value() : p->right_value()) != nullptr;
            const bool target_has = (left_to_right ? p->right_value() : p->left_value()) != nullptr;
            if (source_has && (!target_has || !p->is_same()))
                values.push_back(action(kind::copy_value, source, target, p->property_id()));
            else if (!source_has && target_has)
                values.push_back(action(kind::delete_value, nullptr, target, p->property_id()));
        }
        std::vector<opf::object_node*> children;
        node.children(children);
        for (const opf::object_node* child : children) {
            opf::object* from = left_to_right ? child->left() : child->right();
            opf::object* to = left_to_right ? child->right() : child->left();
            if (from && to) {
                if (!child->is_same()) collect(*child, left_to_right, inserts, values, deletions);
            } else if (from) {
                inserts.push_back(action(kind::insert, from, target));
            } else {
                deletions.push_back(action(kind::remove, nullptr, to, 0, true));
            }
        }
    }
};

}  // namespace opf_test::merging
