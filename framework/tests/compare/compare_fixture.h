#pragma once
// Helpers of the compare engine tests: two models of the test meta model, a
// few builders, one edit in a transaction, and a one-line picture of a
// compare result tree to assert on.
//
// The picture lists the children of a node in order: "L=R" a pair that is
// the same, "L~R" a pair that differs, "L<" a left-only and ">R" a
// right-only node, with a pair's own children in braces when it has any.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/compare.h"
#include "opf/compare_impl.h"
#include "opf/compare_nodes_impl.h"
#include "opf/framework.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace opf_test::compare {

inline std::string picture_of(const opf::object_node& node);

inline std::string node_text(const opf::object_node& node) {
    const std::string left = node.left() ? name_of(node.left()) : std::string();
    const std::string right = node.right() ? name_of(node.right()) : std::string();
    std::string text;
    if (node.has_both())
        text = left + (node.is_same() ? "=" : "~") + right;
    else if (node.left())
        text = left + "<";
    else
        text = ">" + right;
    const std::string inner = picture_of(node);
    return inner.empty() ? text : text + "{" + inner + "}";
}

// The children of the node (all of them, unfiltered), in order.
inline std::string picture_of(const opf::object_node& node) {
    const auto& impl = static_cast<const opf::object_node_impl&>(node);
    std::string text;
    for (const opf::object_node* child : impl.fast_object_differences()) {
        if (!text.empty()) text += " ";
        text += node_text(*child);
    }
    return text;
}

// Two models of the test meta model and an engine over their roots.
struct compare_models : ::testing::Test {
    opf_test::scratch_model left_model;
    opf_test::scratch_model right_model;
    std::shared_ptr<opf::compare> engine;

    opf::object* left_root() { return &left_model.root(); }
    opf::object* right_root() { return &right_model.root(); }

    opf::compare_impl& impl() { return static_cast<opf::compare_impl&>(*engine); }

    void make_engine() { engine = opf::framework::instance().new_compare(left_root(), right_root()); }
    void compare_now() {
        if (!engine) make_engine();
        engine->compare_trees();
    }
    std::string picture() { return picture_of(*engine->root_node()); }

    // A table with columns, named, in its own transaction.
    static opf::object* table(opf_test::scratch_model& m, const std::string& name,
                              const std::vector<std::string>& columns = {}, opf::object* owner = nullptr) {
        opf::object* t = m.create(opf_test::type::table, owner, name);
        for (const std::string& column : columns) m.create(opf_test::type::column, t, column);
        return t;
    }

    // Runs the edit inside one committed transaction of the model.
    static void edit(opf::model& m, const std::function<void()>& change, const std::string& name = "Edit") {
        opf::transaction_object t(&m, name);
        change();
        EXPECT_TRUE(t.commit());
    }

    static void set_text(opf::object* o, std::uint32_t property_id, const std::string& text) {
        EXPECT_TRUE(o->set_property(property_id, opf::string_property(text)));
    }
};

// Counts the compare observer's calls.
struct counting_observer : opf::compare_observer {
    int changed = 0;
    int released = 0;
    std::function<void()> on_released;
    void compare_changed() override { ++changed; }
    void compare_released() override {
        ++released;
        if (on_released) on_released();
    }
};

}  // namespace opf_test::compare
