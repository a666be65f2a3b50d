// How deep objects may nest: creating, placing and moving an object stay
// within max_object_depth (the model files refuse deeper trees, so a deeper
// model would save but never open again), and nothing moves under itself.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model_fixture.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"

namespace {

using namespace opf;
using opf_test::scratch_model;
namespace type = opf_test::type;

// How many owners lie above the object (the model's root has none).
std::size_t depth_of(const object* o) {
    std::size_t depth = 0;
    for (const object* up = o->owner(); up != nullptr; up = up->owner()) ++depth;
    return depth;
}

class ObjectDepthTest : public ::testing::Test {
protected:
    scratch_model m;
    framework& fw = framework::instance();

    // A chain of tables under `top`, each the only child of the one before,
    // made in one transaction; answers the last.
    object* chain(object* top, std::size_t levels) {
        transaction_object t(&m.model(), "Chain");
        object* last = top;
        for (std::size_t i = 0; i < levels; ++i) {
            last = fw.create_object(type::table, last);
            if (last == nullptr) {
                ADD_FAILURE() << "level " << i + 1 << " refused";
                return nullptr;
            }
        }
        EXPECT_TRUE(t.commit());
        return last;
    }
};

TEST_F(ObjectDepthTest, ObjectsAreMadeDownToTheDeepestLevelAndUndoneAndRedone) {
    object* deepest = chain(&m.root(), max_object_depth);
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(depth_of(deepest), max_object_depth);
    EXPECT_EQ(deepest->model(), &m.model());

    m->undo();
    EXPECT_FALSE(m.root().has_children());
    m->redo();
    EXPECT_EQ(depth_of(deepest), max_object_depth);
    EXPECT_EQ(m->find_object(deepest->id()), deepest);
}

// Every way into the tree, tried one level too deep: the operation is
// refused like a vetoed one (null or false, the open transaction rolled
// back) and the tree is as it was.
TEST_F(ObjectDepthTest, NothingGoesBelowTheDeepestLevel) {
    struct placement {
        const char* what;
        // Tries to place something under `deepest`; `table` lies under the
        // root and holds one column.
        std::function<bool(object* deepest, object* table)> place;
    };
    const std::vector<placement> placements = {
        {"create_object", [&](object* deepest, object*) { return fw.create_object(type::table, deepest) != nullptr; }},
        {"create_object_with_properties",
         [&](object* deepest, object*) {
             return fw.create_object_with_properties(type::table, deepest, {}) != nullptr;
         }},
        {"a Library",
         [&](object* deepest, object*) { return fw.create_object(meta_type::library, deepest) != nullptr; }},
        {"set_owner", [](object* deepest, object* table) { return table->set_owner(deepest); }},
        {"add_child of a removed child",
         [](object* deepest, object* table) {
             object* column = table->children()[0];
             return table->remove_child(column) && deepest->add_child(column);
         }},
    };
    object* deepest = chain(&m.root(), max_object_depth);
    ASSERT_NE(deepest, nullptr);
    for (const placement& p : placements) {
        SCOPED_TRACE(p.what);
        object* table = m.create(type::table);
        object* column = m.create(type::column, table);
        const std::uint32_t history_before = m->history_size();
        const std::size_t models_before = fw.models().size();

        transaction_object t(&m.model(), "Too deep");
        EXPECT_FALSE(p.place(deepest, table));
        EXPECT_FALSE(m->in_transaction());  // rolled back
        EXPECT_EQ(m->history_size(), history_before);
        EXPECT_FALSE(deepest->has_children());
        EXPECT_EQ(table->owner(), &m.root());
        EXPECT_EQ(table->children(), std::vector<object*>{column});
        EXPECT_EQ(fw.models().size(), models_before);
    }
}

TEST_F(ObjectDepthTest, AMovedSubTreeMustFitBelowItsNewOwner) {
    object* deep = chain(&m.root(), max_object_depth - 2);
    object* table = m.create(type::table);
    object* column = m.create(type::column, table);
    ASSERT_NE(deep, nullptr);

    // The table would lie at the deepest level, its column one below.
    object* one_deeper = chain(deep, 1);
    {
        transaction_object t(&m.model(), "Move");
        EXPECT_FALSE(table->set_owner(one_deeper));
        EXPECT_FALSE(m->in_transaction());
    }
    EXPECT_EQ(table->owner(), &m.root());
    EXPECT_EQ(column->owner(), table);
    EXPECT_FALSE(one_deeper->has_children());

    // One level higher the whole sub-tree fits.
    {
        transaction_object t(&m.model(), "Move");
        EXPECT_TRUE(table->set_owner(deep));
        EXPECT_TRUE(t.commit());
    }
    EXPECT_EQ(depth_of(column), max_object_depth);
    m->undo();
    EXPECT_EQ(table->owner(), &m.root());
}

TEST_F(ObjectDepthTest, NothingMovesUnderItself) {
    object* top = chain(&m.root(), 1);
    object* below = chain(top, 3);
    ASSERT_NE(below, nullptr);
    for (object* new_owner : {below, below->owner(), top}) {
        transaction_object t(&m.model(), "Move");
        EXPECT_FALSE(top->set_owner(new_owner));
        EXPECT_EQ(top->owner(), &m.root());
        EXPECT_EQ(depth_of(below), 4u);
        EXPECT_EQ(below->model(), &m.model());
    }
}

}  // namespace
