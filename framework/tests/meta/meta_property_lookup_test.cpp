// A meta type finds its properties by id whatever the id: the registered
// (small) ids through a table, larger ones (user-defined properties) by a
// search; and by name through an index of the names. Inherited and own ones
// alike, and again after the type changed.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "opf/framework.h"
#include "opf/meta_attribute.h"
#include "opf/meta_model.h"
#include "opf/property.h"
#include "test_meta_model.h"

namespace {

using namespace opf;

TEST(MetaPropertyLookup, FindsEveryPropertyByIdAndNothingElse) {
    opf_test::ensure_test_framework();
    meta_model mm{5, "Scratch", ""};
    meta_object* base = mm.add_meta_object(100, "Base", "", "");
    meta_object* derived = mm.add_meta_object(101, "Derived", "", "");
    ASSERT_NE(base->add_property(1, "One", datatype::string, ""), nullptr);
    ASSERT_NE(base->add_property(4095, "Last small", datatype::integer, ""), nullptr);
    ASSERT_NE(derived->add_property(700, "Own", datatype::integer, ""), nullptr);
    ASSERT_NE(derived->add_property(4096, "First large", datatype::integer, ""), nullptr);
    ASSERT_NE(derived->add_property(50001, "User defined", datatype::string, ""), nullptr);
    derived->add_base(base);

    struct lookup_case {
        std::uint32_t id;
        bool found;
    };
    const lookup_case cases[] = {{0, false},    {1, true},      {2, false},          {699, false},  {700, true},
                                 {4094, false}, {4095, true},   {4096, true},        {4097, false}, {50000, false},
                                 {50001, true}, {50002, false}, {0xFFFFFFFFu, false}};
    for (const lookup_case& c : cases) {
        const meta_property* p = derived->property(c.id);
        EXPECT_EQ(p != nullptr, c.found) << "id " << c.id;
        if (p != nullptr) {
            EXPECT_EQ(p->id(), c.id);
        }
    }

    // A property added later is found, one taken away no longer.
    ASSERT_NE(derived->add_property(2, "Two", datatype::integer, ""), nullptr);
    ASSERT_NE(derived->property(2), nullptr);
    EXPECT_EQ(derived->property(2)->id(), 2u);
    derived->remove_base(base);
    EXPECT_EQ(derived->property(1), nullptr);
    EXPECT_EQ(derived->property(4095), nullptr);
    ASSERT_NE(derived->property(700), nullptr);
}

// Templates look properties up by name all the time. Names that only differ
// in their middle (the same length and the same first and last eight
// characters) must still each find their own property, a name that differs
// from a stored one anywhere finds nothing, two properties with one name
// give the first by id, and a rename or a new property is seen at once.
TEST(MetaPropertyLookup, FindsEveryPropertyByNameEvenWhereNamesShareTheirEnds) {
    opf_test::ensure_test_framework();
    meta_model mm{5, "Scratch", ""};
    meta_object* type = mm.add_meta_object(100, "Type", "", "");
    const auto middle_name = [](int i) {
        std::string digits = std::to_string(i);
        return "Property " + std::string(3 - digits.size(), '0') + digits + " of the type";
    };
    constexpr int alike = 300;
    for (int i = 0; i < alike; ++i)
        ASSERT_NE(type->add_property(1000 + i, middle_name(i), datatype::string, ""), nullptr);
    struct named {
        std::uint32_t id;
        const char* name;
    };
    const named short_ones[] = {{1, "A"},     {2, "AB"},    {3, "BA"},        {4, "AXB"},       {5, "AYB"},
                                {6, "ABCD"},  {7, "ABDC"},  {8, "ABxCD"},     {9, "ABCDEFGH"},  {10, "ABCDEFGHI"},
                                {11, "Twin"}, {12, "Twin"}, {13, "Datatype"}, {14, "Datatype "}};
    for (const named& n : short_ones) ASSERT_NE(type->add_property(n.id, n.name, datatype::string, ""), nullptr);

    struct lookup_case {
        std::string name;
        std::uint32_t id;  // 0: none
    };
    std::vector<lookup_case> cases = {{"A", 1},
                                      {"AB", 2},
                                      {"BA", 3},
                                      {"AXB", 4},
                                      {"AYB", 5},
                                      {"AZB", 0},
                                      {"ABCD", 6},
                                      {"ABDC", 7},
                                      {"ABxCD", 8},
                                      {"ABCDEFGH", 9},
                                      {"ABCDEFGHI", 10},
                                      {"ABCDEFGHJ", 0},
                                      {"Twin", 11},
                                      {"Datatype", 13},
                                      {"Datatype ", 14},
                                      {"datatype", 0},
                                      {"", 0},
                                      {"Property 300 of the type", 0},
                                      {"Property 00 of the type", 0},
                                      {"property 001 of the type", 0},
                                      {"Property 001 of the typ", 0},
                                      {"Property 0001 of the type", 0}};
    for (int i = 0; i < alike; ++i) cases.push_back({middle_name(i), static_cast<std::uint32_t>(1000 + i)});

    const auto check_all = [&](const char* when) {
        for (const lookup_case& c : cases) {
            const meta_property* found = type->property_by_name(c.name);
            if (c.id == 0) {
                EXPECT_EQ(found, nullptr) << when << ": \"" << c.name << '"';
            } else {
                ASSERT_NE(found, nullptr) << when << ": \"" << c.name << '"';
                EXPECT_EQ(found->id(), c.id) << when << ": \"" << c.name << '"';
            }
        }
    };
    check_all("as made");

    // A rename inside the run of alike names, after the names were learnt.
    type->property(1150)->set_attribute(meta_attr::name, string_property("Property 999 of the type"));
    for (lookup_case& c : cases)
        if (c.id == 1150) c.id = 0;
    cases.push_back({"Property 999 of the type", 1150});
    // A new alike name, and a property that takes a name already there.
    ASSERT_NE(type->add_property(2000, "Property 300 of the type", datatype::string, ""), nullptr);
    ASSERT_NE(type->add_property(2001, "Property 007 of the type", datatype::string, ""), nullptr);
    for (lookup_case& c : cases)
        if (c.name == "Property 300 of the type") c.id = 2000;
    check_all("after changes");
}

}  // namespace
