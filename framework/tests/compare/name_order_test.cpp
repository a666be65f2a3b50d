// The engine's own order of children by name, checked against a stable sort
// with obj_sort_name_no_case: the same order is what makes the compare's
// pairs, one-sided nodes and child order the same as before.

#include <algorithm>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/name_order.h"
#include "model_fixture.h"
#include "opf/filters.h"
#include "opf/sorters.h"

namespace {

std::vector<std::string> names_in(const std::vector<opf::object*>& objects) {
    std::vector<std::string> names;
    for (const opf::object* o : objects) names.push_back(opf_test::name_of(o));
    return names;
}

struct order_case {
    const char* what;
    std::vector<std::string> names;  // in child order
    std::vector<std::string> sorted;
};

void PrintTo(const order_case& c, std::ostream* os) { *os << c.what; }

class NameOrder : public ::testing::TestWithParam<order_case> {};

TEST_P(NameOrder, IsTheStableOrderOfTheCaseInsensitiveNameSorter) {
    opf_test::scratch_model m;
    std::vector<opf::object*> objects;
    for (const std::string& name : GetParam().names) objects.push_back(m.create(opf_test::type::table, nullptr, name));
    std::vector<opf::object*> by_sorter = objects;
    opf::obj_sort_name_no_case sorter;
    std::stable_sort(by_sorter.begin(), by_sorter.end(), opf::object_sorter(sorter));

    opf::sort_by_name_no_case(objects);

    EXPECT_EQ(objects, by_sorter);
    EXPECT_EQ(names_in(objects), GetParam().sorted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NameOrder,
    ::testing::Values(order_case{"case ignored", {"beta", "Alpha", "GAMMA"}, {"Alpha", "beta", "GAMMA"}},
                      // Names equal but for case keep their child order.
                      order_case{"ties stable", {"ab", "AB", "Ab", "aa"}, {"aa", "ab", "AB", "Ab"}},
                      order_case{"prefix first", {"TABLE_10", "TABLE_1", "TABLE_"}, {"TABLE_", "TABLE_1", "TABLE_10"}},
                      // Folding to lower case puts '_' (between 'Z' and 'a') before letters.
                      order_case{"underscore before letters", {"AB", "A_"}, {"A_", "AB"}},
                      // Bytes above 127 compare unsigned: after every ASCII character.
                      order_case{
                          "high bytes last", {"\xC3\xA9t\xC3\xA9", "zeta", "Z"}, {"Z", "zeta", "\xC3\xA9t\xC3\xA9"}},
                      order_case{"empty name first", {"b", "", "a"}, {"", "a", "b"}},
                      order_case{"nothing to sort", {}, {}}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST(NameOrderMany, MatchesTheSorterOnManyNamesOfMixedCaseAndRepeats) {
    opf_test::scratch_model m;
    std::mt19937 random(7);
    const std::string letters = "aAbBzZ_09";
    std::vector<opf::object*> objects;
    for (int i = 0; i < 500; ++i) {
        std::string name;
        const int length = static_cast<int>(random() % 4);
        for (int c = 0; c < length; ++c) name += letters[random() % letters.size()];
        objects.push_back(m.create(opf_test::type::table, nullptr, name));
    }
    std::vector<opf::object*> by_sorter = objects;
    opf::obj_sort_name_no_case sorter;
    std::stable_sort(by_sorter.begin(), by_sorter.end(), opf::object_sorter(sorter));

    opf::sort_by_name_no_case(objects);

    EXPECT_EQ(objects, by_sorter);
}

}  // namespace
