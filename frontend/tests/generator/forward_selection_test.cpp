// The forward selection: the selected objects of each type of the plug-in,
// by the option set's create and drop options.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "generation_fixture.h"

namespace {

using dbf::generation_lists_probe;
using dbf_test::names_of;
namespace type = nbx::meta_type;

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Sets the option set's create and drop options of the type.
bool set_create_and_drop(dbf_test::generation_model& gm, opf::object* options, std::uint32_t object_type, bool create,
                         bool drop) {
    return gm.set_create(options, object_type, create) && gm.set_drop(options, object_type, drop);
}

TEST(ForwardSelection, TakesTheSelectedObjectsOfATypeByItsCreateAndDropOptions) {
    struct row {
        bool create;
        bool drop;
    };
    const row rows[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const row& r : rows) {
        dbf_test::generation_model gm;
        opf::object* alpha = gm.table("Alpha");
        opf::object* beta = gm.table("Beta");
        gm.table("NotSelected");
        opf::object* index = gm.m.create(type::index, alpha, "IxAlpha");
        opf::object* options = gm.options(false);
        ASSERT_TRUE(set_create_and_drop(gm, options, type::table, r.create, r.drop));
        ASSERT_TRUE(set_create_and_drop(gm, options, type::index, r.create, r.drop));
        gm.m.commit();
        const auto context = dbf_test::forward_context(gm.m.model(), options, {alpha, beta, index});
        dbf_test::probe_generator g({type::table, type::index, type::view});
        g.set_context(context.get());
        generation_lists_probe::initialize(g);

        const std::vector<std::string> tables =
            r.create ? std::vector<std::string>{"Alpha", "Beta"} : std::vector<std::string>{};
        const std::vector<std::string> indexes =
            r.create ? std::vector<std::string>{"IxAlpha"} : std::vector<std::string>{};
        EXPECT_EQ(sorted(names_of(generation_lists_probe::tables_to_create(g))), tables) << r.create << r.drop;
        EXPECT_EQ(names_of(generation_lists_probe::objects_to_create(g)), indexes) << r.create << r.drop;
        // Drop without create still drops the selected objects.
        EXPECT_EQ(sorted(names_of(g, generation_lists_probe::tables_to_drop(g))),
                  r.drop ? (std::vector<std::string>{"Alpha", "Beta"}) : std::vector<std::string>{})
            << r.create << r.drop;
        EXPECT_EQ(names_of(g, generation_lists_probe::objects_to_drop(g)),
                  r.drop ? (std::vector<std::string>{"IxAlpha"}) : std::vector<std::string>{})
            << r.create << r.drop;
        // Nothing of a type that was not selected.
        EXPECT_TRUE(generation_lists_probe::views_to_create(g).empty());
        EXPECT_TRUE(generation_lists_probe::views_to_drop(g).empty());
        EXPECT_TRUE(generation_lists_probe::objects_to_alter(g).empty());
    }
}

// The other objects' lists hold the plug-in's types in its order, each
// type's objects in the selection's order (their addresses), whatever order
// they were made in; a type's drop follows its own option only.
TEST(ForwardSelection, OtherObjectsComeByThePlugInsTypesThenTheSelectionsOrder) {
    struct row {
        bool create_triggers;
        bool drop_triggers;
        bool create_indexes;
        bool drop_indexes;
    };
    const row rows[] = {{true, true, true, true}, {true, false, false, true}, {false, true, true, false}};
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.create_triggers << r.drop_triggers << r.create_indexes << r.drop_indexes);
        dbf_test::generation_model gm;
        std::vector<opf::object*> selected;
        std::vector<opf::object*> triggers;
        std::vector<opf::object*> indexes;
        for (const char* name : {"Alpha", "Beta", "Gamma"}) {
            opf::object* table = gm.table(name);
            indexes.push_back(gm.m.create(type::index, table, std::string("Ix") + name));
            triggers.push_back(gm.m.create(type::trigger, table, std::string("Tr") + name));
            selected.insert(selected.end(), {table, indexes.back(), triggers.back()});
        }
        opf::object* options = gm.options(false);
        ASSERT_TRUE(set_create_and_drop(gm, options, type::trigger, r.create_triggers, r.drop_triggers));
        ASSERT_TRUE(set_create_and_drop(gm, options, type::index, r.create_indexes, r.drop_indexes));
        gm.m.commit();
        const auto context = dbf_test::forward_context(gm.m.model(), options, selected);
        dbf_test::probe_generator g({type::trigger, type::table, type::index});
        g.set_context(context.get());
        generation_lists_probe::initialize(g);

        std::sort(triggers.begin(), triggers.end(), std::less<>());
        std::sort(indexes.begin(), indexes.end(), std::less<>());
        const auto expected = [&](bool triggers_on, bool indexes_on) {
            std::vector<opf::object*> objects;
            if (triggers_on) objects.insert(objects.end(), triggers.begin(), triggers.end());
            if (indexes_on) objects.insert(objects.end(), indexes.begin(), indexes.end());
            return names_of(objects);
        };
        EXPECT_EQ(names_of(generation_lists_probe::objects_to_create(g)),
                  expected(r.create_triggers, r.create_indexes));
        EXPECT_EQ(names_of(g, generation_lists_probe::objects_to_drop(g)), expected(r.drop_triggers, r.drop_indexes));
    }
}

TEST(ForwardSelection, ObjectsOfATypeThePlugInDoesNotGenerateAreLeftOut) {
    dbf_test::generation_model gm;
    opf::object* alpha = gm.table("Alpha");
    opf::object* view = gm.m.create(type::view, nullptr, "Vista");
    opf::object* options = gm.options(false);
    ASSERT_TRUE(gm.set_create(options, type::view, true));
    ASSERT_TRUE(gm.set_create(options, type::table, true));
    gm.m.commit();
    const auto context = dbf_test::forward_context(gm.m.model(), options, {alpha, view});
    dbf_test::probe_generator g({type::view});
    g.set_context(context.get());
    generation_lists_probe::initialize(g);
    EXPECT_TRUE(generation_lists_probe::tables_to_create(g).empty());
    EXPECT_EQ(names_of(generation_lists_probe::views_to_create(g)), std::vector<std::string>{"Vista"});
}

}  // namespace
