#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "domain_framework.h"
#include "meta/definition_order.h"
#include "opf/framework.h"
#include "opf/meta_model.h"

namespace {

TEST(DefinitionOrder, Has305EntriesFromGenericObjectToDb2Luw10_5) {
    const auto order = nbx::typeDefinitionOrder();
    ASSERT_EQ(order.size(), 305u);
    EXPECT_EQ(order.front().type, 3u);
    EXPECT_EQ(order.back().type, 347u);
}

// Positions (counted from 1) and the type defined there, as the builder's
// order lists them.
TEST(DefinitionOrder, SpotPositions) {
    struct position {
        std::size_t at;
        std::uint32_t type;
    };
    const position expected[] = {
        {1, 3},     {2, 58},    {3, 1},     {4, 320},   {5, 4},     {6, 121},   {12, 163},    {21, 63},
        {22, 120},  {28, 114},  {33, 12},   {38, 7},    {39, 119},  {86, 2},    {87, 33},     {88, 34},
        {102, 321}, {103, 197}, {135, 361}, {136, 26},  {144, 16},  {150, 42},  {169, 49999}, {193, 106},
        {199, 118}, {200, 6},   {205, 123}, {209, 172}, {214, 177}, {249, 239}, {265, 262},   {269, 261},
        {276, 270}, {289, 322}, {297, 337}, {303, 346}, {304, 345}, {305, 347},
    };
    const auto order = nbx::typeDefinitionOrder();
    for (const position& p : expected) EXPECT_EQ(order[p.at - 1].type, p.type) << "position " << p.at;
}

TEST(DefinitionOrder, EveryTypeButCommonOracleStorageUserIsDefinedOnce) {
    const opf::meta_model& application = nbx_test::domain_framework().meta_model();
    std::multiset<std::uint32_t> defined;
    for (const nbx::type_definition& d : nbx::typeDefinitionOrder()) {
        defined.insert(d.type);
        EXPECT_NE(d.define, nullptr);
        EXPECT_NE(application.meta_object(d.type), nullptr) << d.type;
    }
    for (const opf::meta_object* type : application.meta_object_list())
        EXPECT_EQ(defined.count(type->id()), type->id() == 85 ? 0u : 1u) << type->id();
}

// Model (1) runs third and names Drawable Template Referencer (172), defined
// at position 209, as a base: the base is registered before any definition.
TEST(DefinitionOrder, ForwardBaseIsRegisteredBeforeItsDefinitionRuns) {
    const auto order = nbx::typeDefinitionOrder();
    const auto position_of = [&](std::uint32_t type) {
        return std::find_if(order.begin(), order.end(), [&](const auto& d) { return d.type == type; }) - order.begin();
    };
    EXPECT_LT(position_of(1), position_of(172));
    EXPECT_NE(nbx_test::domain_framework().meta_model().meta_object(172), nullptr);
}

}  // namespace
