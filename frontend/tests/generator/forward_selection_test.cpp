// The forward selection: the selected objects of each type of the plug-in,
// by the option set's create and drop options.

#include <gtest/gtest.h>

#include <algorithm>

#include "generation_fixture.h"

namespace {

using dbf::generation_lists_probe;
using dbf_test::names_of;
namespace type = nbx::meta_type;

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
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
        ASSERT_TRUE(gm.set_create(options, type::table, r.create));
        ASSERT_TRUE(gm.set_drop(options, type::table, r.drop));
        ASSERT_TRUE(gm.set_create(options, type::index, r.create));
        ASSERT_TRUE(gm.set_drop(options, type::index, r.drop));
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
