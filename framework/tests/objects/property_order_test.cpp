// The properties a few ids name, put in the order of their type's list.

#include "objects/property_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "opf/meta_model.h"
#include "test_meta_model.h"

namespace {

using namespace opf;

// What the order means: the type's list walked, keeping the ids asked.
std::vector<std::uint32_t> walked(const meta_object& type, const std::vector<std::uint32_t>& ids) {
    std::vector<std::uint32_t> out;
    for (const meta_property* p : type.all_properties())
        if (std::find(ids.begin(), ids.end(), p->id()) != ids.end()) out.push_back(p->id());
    return out;
}

std::vector<std::uint32_t> ordered(const meta_object& type, const std::vector<std::uint32_t>& ids) {
    placed_properties placed;
    properties_in_list_order(type, ids, placed);
    std::vector<std::uint32_t> out;
    for (const placed_property& p : placed) {
        EXPECT_EQ(type.all_properties().at(p.position), p.property);
        out.push_back(p.property->id());
    }
    return out;
}

// A scratch meta model: a base type with "Name" and "Definition", and types
// whose own properties are declared out of the order of their ids (one of
// them beyond the ids kept in a table), so that the list's order differs
// from the ids' order.
struct PropertyOrder : ::testing::Test {
    void SetUp() override {
        opf_test::ensure_test_framework();
        base = app->add_meta_object(3, "Generic", "", "");
        base->add_property(1, "Name", 0, "");
        base->add_property(2, "Definition", 0, "");
        for (std::uint32_t t = 0; t < types.size(); ++t) {
            types[t] = app->add_meta_object(20 + t, "Type", "", "");
            types[t]->add_base(base);
            types[t]->add_property(300 + t, "Late", 0, "");
            types[t]->add_property(150, "Middle", 0, "");
            types[t]->add_property(50000, "Far", 0, "");
        }
    }

    std::unique_ptr<meta_model> app = std::make_unique<meta_model>(0, "Scratch Application", "");
    meta_object* base = nullptr;
    std::array<meta_object*, 10> types{};
};

TEST_F(PropertyOrder, TheIdsComeInTheOrderOfTheTypesListAndOnlyThoseItHas) {
    const std::vector<std::vector<std::uint32_t>> asked = {
        {1, 150, 300, 50000}, {2, 150}, {1, 2}, {150}, {7, 8, 9}, {}, {1, 7, 300, 50000, 60000}};
    for (const std::vector<std::uint32_t>& ids : asked) {
        EXPECT_EQ(ordered(*types[0], ids), walked(*types[0], ids)) << ids.size() << " ids";
    }
    EXPECT_EQ(ordered(*types[0], {1, 150, 300, 50000}), (std::vector<std::uint32_t>{300, 150, 50000, 1}));
}

// The order is kept per list: many types asked in turn (more than are kept
// at once), a property added to a type and one taken from the base after
// their lists were asked about, each answer is the list's as it is now.
TEST_F(PropertyOrder, ManyTypesAndChangedListsAreAnsweredAsTheyAreNow) {
    const std::vector<std::uint32_t> ids = {1, 2, 100, 150, 300, 301, 309, 50000};
    for (int round = 0; round < 2; ++round)
        for (const meta_object* type : types) EXPECT_EQ(ordered(*type, ids), walked(*type, ids));

    ASSERT_NE(types[0]->add_property(100, "Added", 0, ""), nullptr);
    EXPECT_EQ(ordered(*types[0], ids), (std::vector<std::uint32_t>{300, 150, 50000, 100, 1, 2}));
    ASSERT_TRUE(base->remove_property(1));
    for (const meta_object* type : types) EXPECT_EQ(ordered(*type, ids), walked(*type, ids));
}

}  // namespace
