// Finding a valid-values list by its values, and its completeness.

#include <gtest/gtest.h>

#include "filter_model.h"
#include "nbx/valid_values.h"

namespace {

using nbx::NBXValidValuesList;
constexpr std::uint32_t list_type = 44;
constexpr std::uint32_t value_type = 38;
constexpr std::uint32_t quote_values = 572;

class ValidValues : public ::testing::Test {
protected:
    nbx_test::filter_model m;
    opf::object* list(const std::vector<std::string>& values, bool quoted = false) {
        opf::object* l = m.make(list_type);
        for (const std::string& v : values) m.make(value_type, l, v);
        if (quoted) {
            EXPECT_TRUE(m.set(l, quote_values, opf::bool_property(true)));
        }
        return l;
    }
};

TEST_F(ValidValues, TheFirstListWithExactlyTheValuesIsFound) {
    opf::object* ab = list({"A", "B"});
    opf::object* bac = list({"B", "A", "C"});
    opf::object* quoted = list({"x"}, true);
    opf::object* aa = list({"a", "a"});
    struct search {
        std::vector<std::string> values;
        bool checkQuote;
        bool quote;
        opf::object* found;
    };
    const std::vector<search> cases = {
        {{"C", "A", "B"}, false, false, bac}, {{"A", "B"}, false, false, ab},
        {{"B", "A"}, true, false, ab},        {{"a", "b"}, false, false, nullptr},  // a and A are different values
        {{"A"}, false, false, nullptr},       {{"x"}, true, false, nullptr},        // quoted lists are left out
        {{"x"}, true, true, quoted},          {{"x"}, false, false, quoted},
        {{"a"}, false, false, nullptr},  // duplicates count
        {{"a", "a"}, false, false, aa},
    };
    for (const search& s : cases)
        EXPECT_EQ(NBXValidValuesList::validValuesMatch(m.root(), s.values, s.checkQuote, s.quote), s.found)
            << s.values.size() << (s.values.empty() ? std::string() : s.values.front());
    EXPECT_TRUE(NBXValidValuesList::quote(quoted));
    EXPECT_FALSE(NBXValidValuesList::quote(ab));
    EXPECT_TRUE(NBXValidValuesList::isValidValuesList(ab));
    EXPECT_FALSE(NBXValidValuesList::isValidValuesList(m.root()));
}

TEST_F(ValidValues, AnEmptySearchFindsTheFirstListWithoutValues) {
    list({"A"});
    opf::object* none = list({});
    list({});
    EXPECT_EQ(NBXValidValuesList::validValuesMatch(m.root(), {}, false, false), none);
}

TEST_F(ValidValues, AListWithoutValuesIsIncomplete) {
    opf::object* none = m.make(list_type, nullptr, "Colours");
    std::string text = "earlier";
    EXPECT_FALSE(nbx::validValuesListComplete(none, &text));
    EXPECT_EQ(text, "earlier\nValid Values List Colours does not have any valid values defined.");
    EXPECT_FALSE(nbx::validValuesListComplete(none, nullptr));
    m.make(value_type, none, "Red");
    EXPECT_TRUE(nbx::validValuesListComplete(none, &text));
}

}  // namespace
