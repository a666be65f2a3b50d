// Text forms and equality of the value classes.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "opf/datatype_registry.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "values/property_test_objects.h"

namespace {

using namespace opf;

// Models whose objects take the ids the tests give them.
using opf_test::id_model;

class PropertyText : public ::testing::Test {
protected:
    static void SetUpTestSuite() { register_framework_datatypes(); }
};

template <class T>
std::string text_of(T v) {
    return property<T>(std::move(v)).as_string();
}

template <class T>
T read_text(const std::string& text, T start = T()) {
    property<T> p(std::move(start));
    p.from_string(text);
    return p.value();
}

TEST_F(PropertyText, BooleanText) {
    EXPECT_EQ(text_of(true), "True");
    EXPECT_EQ(text_of(false), "False");
    const std::pair<const char*, bool> cases[] = {{"True", true}, {"true", true},   {"TRUE", true},   {"tRuE", true},
                                                  {"1", false},   {"False", false}, {" True", false}, {"True ", false},
                                                  {"", false},    {"Truex", false}};
    for (const auto& [text, expected] : cases) EXPECT_EQ(read_text<bool>(text, !expected), expected) << text;
}

TEST_F(PropertyText, IntegerTexts) {
    EXPECT_EQ(text_of<std::int32_t>(-12), "-12");
    EXPECT_EQ(text_of<std::int16_t>(-32768), "-32768");
    EXPECT_EQ(text_of<long_int>(long_int(2147483647)), "2147483647");
    EXPECT_EQ(text_of<std::int64_t>(-9223372036854775807LL - 1), "-9223372036854775808");
    // The unsigned int shows from 2^31 up as negative, like the Integer.
    EXPECT_EQ(text_of<std::uint32_t>(2147483648u), "-2147483648");
    EXPECT_EQ(text_of<std::uint32_t>(0xFFFFFFFFu), "-1");

    struct int_case {
        const char* text;
        std::int32_t as_int;
        std::int16_t as_short;
        std::uint32_t as_uint;
    };
    const int_case cases[] = {
        {"12", 12, 12, 12},
        {"  -7xyz", -7, -7, 0xFFFFFFF9u},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"65537", 65537, 1, 65537},  // Short keeps the low 16 bits
        {"40000", 40000, -25536, 40000},
        {"99999999999", 2147483647, -1, 2147483647},  // saturates, then low bits
        {"-99999999999", -2147483647 - 1, 0, 0x80000000u},
        {"-1", -1, -1, 0xFFFFFFFFu},  // reads back to the same bits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_text<std::int32_t>(c.text, 5), c.as_int) << c.text;
        EXPECT_EQ(read_text<long_int>(c.text, long_int(5)), c.as_int) << c.text;
        EXPECT_EQ(read_text<std::int16_t>(c.text, 5), c.as_short) << c.text;
        EXPECT_EQ(read_text<std::uint32_t>(c.text, 5), c.as_uint) << c.text;
    }
}

TEST_F(PropertyText, LongLongTextWrapsThroughUnsigned) {
    EXPECT_EQ(read_text<std::int64_t>("-5"), -5);
    EXPECT_EQ(read_text<std::int64_t>("18446744073709551615"), -1);
    EXPECT_EQ(read_text<std::int64_t>("123456789012345"), 123456789012345);
    EXPECT_EQ(read_text<std::int64_t>("none", 9), 0);
}

TEST_F(PropertyText, DoubleTextIsSixSignificantDigits) {
    EXPECT_EQ(text_of(0.1234567), "0.123457");
    EXPECT_EQ(text_of(1234567.0), "1.23457e+06");
    EXPECT_EQ(text_of(0.0), "0");
    EXPECT_EQ(text_of(-2.5), "-2.5");
    EXPECT_EQ(read_text<double>("  3.5 apples"), 3.5);
    EXPECT_EQ(read_text<double>("apples", 9.0), 0.0);
    EXPECT_EQ(read_text<double>("1e-3"), 0.001);
}

TEST_F(PropertyText, StringTextIsTheStringItself) {
    EXPECT_EQ(text_of<std::string>(" a, b "), " a, b ");
    EXPECT_EQ(read_text<std::string>("  x|y  ", "old"), "  x|y  ");
}

TEST_F(PropertyText, ModelIdText) {
    guid g;
    g.data1 = 0xDEADBEEF;
    g.data4[7] = 0x0A;
    EXPECT_EQ(text_of(guid{}), "{00000000-0000-0000-0000-000000000000}");
    EXPECT_EQ(text_of(g), "{DEADBEEF-0000-0000-0000-00000000000A}");
    // Model Id appends its text to what the string holds.
    std::string out = "x";
    model_id_property(g).to_string(out);
    EXPECT_EQ(out, "x{DEADBEEF-0000-0000-0000-00000000000A}");

    EXPECT_EQ(read_text<guid>("{deadbeef-0000-0000-0000-00000000000a}"), g);
    // Anything but a braced GUID leaves the value unchanged.
    for (const char* bad : {"", "DEADBEEF-0000-0000-0000-00000000000A", "{DEADBEEF-0000-0000-0000-00000000000A} ",
                            "{DEADBEEF-0000-0000-0000-00000000000A}{DEADBEEF-0000-0000-0000-00000000000A}"})
        EXPECT_EQ(read_text<guid>(bad, g), g) << bad;
}

TEST_F(PropertyText, IdMapTextIsAPlaceholder) {
    id_map map{{1, 2}};
    EXPECT_EQ(text_of(map), "TO DO");
    EXPECT_EQ(read_text<id_map>("1 2", map), map);
}

TEST_F(PropertyText, ReferenceTextIsTheTargetName) {
    id_model m;
    object& table = m.add(7, "Orders");
    EXPECT_EQ(text_of<object*>(&table), "Orders");
    EXPECT_EQ(text_of<object*>(nullptr), "");
}

TEST_F(PropertyText, ReferenceFromTextResolvesInTheGivenModel) {
    id_model first;
    id_model second;
    first.add(7, "In first");
    object& wanted = second.add(7, "In second");
    second.add(3000000000u, "High id");

    reference_property p;
    p.from_string("7", second.model());
    EXPECT_EQ(p.value(), &wanted);

    struct ref_case {
        const char* text;
        const char* expected_name;  // null: none
    };
    const ref_case cases[] = {
        {" 7", "In second"}, {"7abc", "In second"},     {"8", nullptr}, {"", nullptr}, {"abc", nullptr},
        {"-7", nullptr},     {"3000000000", "High id"},
    };
    for (const auto& c : cases) {
        reference_property r(&wanted);
        r.from_string(c.text, second.model());
        if (c.expected_name == nullptr) {
            EXPECT_EQ(r.value(), nullptr) << c.text;
        } else {
            ASSERT_NE(r.value(), nullptr) << c.text;
            EXPECT_EQ(object_name(r.value()), c.expected_name) << c.text;
        }
    }

    // Without a model to look in, the value becomes none.
    p.from_string("7");
    EXPECT_EQ(p.value(), nullptr);
}

TEST_F(PropertyText, VectorTextJoinsElementTexts) {
    vector_property v;
    EXPECT_EQ(v.as_string(), "");
    v.push_back(new int_property(12));
    v.push_back(new string_property("abc"));
    EXPECT_EQ(v.as_string(), "12, abc");
    std::string out = "old";
    v.to_string(out);
    EXPECT_EQ(out, "12, abc");
}

TEST_F(PropertyText, VectorFromText) {
    vector_property expected;
    expected.push_back(new int_property(12));
    expected.push_back(new string_property("abc"));

    struct vector_case {
        const char* text;
        const char* as_string;
    };
    const vector_case cases[] = {
        {"[12|4][abc|6]", "12, abc"},
        {"  [ 12 | 4 ]  [abc|6] ", "12, abc"},
        {"[12|4][x|9999][abc|6]", "12, abc"},  // unknown code: part skipped
        {"[a|b|c][12|4][abc|6]", "12, abc"},   // three pieces: skipped
        {"[12][12|4][abc|6]", "12, abc"},      // one piece: skipped
        {"", ""},
        {"[]", ""},
        {"[|6]", ""},  // an empty string element
        {"[True|2][2.5|7][-1|5]", "True, 2.5, -1"},
        {"[5|0]", "5"},  // code 0: the unsigned int
    };
    for (const auto& c : cases) {
        vector_property v;
        v.push_back(new int_property(99));
        v.from_string(c.text);
        EXPECT_EQ(v.as_string(), c.as_string) << c.text;
    }

    vector_property v;
    v.from_string("[12|4][abc|6]");
    EXPECT_TRUE(v.equals(&expected));

    vector_property empty_string;
    empty_string.from_string("[|6]");
    ASSERT_EQ(empty_string.size(), 1u);
    EXPECT_EQ(dynamic_cast<string_property*>(empty_string.element_at(0))->value(), "");
}

TEST_F(PropertyText, VectorFromTextPassesTheModelToItsElements) {
    id_model m;
    object& target = m.add(12, "Customers");
    vector_property v;
    v.from_string("[12|8][1|4]", m.model());
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(dynamic_cast<reference_property*>(v.element_at(0))->value(), &target);
    EXPECT_EQ(v.as_string(), "Customers, 1");

    v.from_string("[12|8]");
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(dynamic_cast<reference_property*>(v.element_at(0))->value(), nullptr);
}

// Equality ------------------------------------------------------------------

TEST_F(PropertyText, DoubleEqualityIsRelativeToTheOtherValue) {
    struct double_case {
        double self;
        double other;
        bool equal;
    };
    const double_case cases[] = {
        {1e-9, -3e-8, true},  // both below 5e-8 in magnitude
        {-3e-8, 1e-9, true},       {1.00000001, 1.0, true},  {1.0, 1.00000001, true},
        {0.0, 1e-7, false},        {1e-7, 0.0, false},       {0.0, 0.0, true},
        {1.0, 1.0001, false},      {1e10, 1e10 + 400, true},  // relative, not absolute
        {1e10, 1e10 + 600, false}, {4.9e-8, 5e-8, false},     // 5e-8 is not below the bound
        {-2.0, 2.0, false},
    };
    for (const auto& c : cases) {
        double_property self(c.self);
        double_property other(c.other);
        EXPECT_EQ(self.equals(&other), c.equal) << c.self << " vs " << c.other;
    }
}

TEST_F(PropertyText, ReferenceEquality) {
    id_model left;
    id_model right;
    object& a = left.add(5, "A");
    object& same_id_elsewhere = right.add(5, "renamed");
    object& b = left.add(6, "B");

    struct ref_case {
        object* self;
        object* other;
        bool equal;
    };
    const ref_case cases[] = {
        {nullptr, nullptr, true},  // two empty references are equal
        {nullptr, &a, false},     {&a, nullptr, false}, {&a, &a, true}, {&a, &same_id_elsewhere, true}, {&a, &b, false},
    };
    for (const auto& c : cases) {
        reference_property self(c.self);
        reference_property other(c.other);
        EXPECT_EQ(self.equals(&other), c.equal);
    }
}

TEST_F(PropertyText, ScalarEquality) {
    EXPECT_TRUE(string_property("abc").equals(std::make_unique<string_property>("abc").get()));
    EXPECT_FALSE(string_property("abc").equals(std::make_unique<string_property>("ABC").get()));
    EXPECT_FALSE(string_property("ab").equals(std::make_unique<string_property>(std::string("ab\0", 3)).get()));
    EXPECT_TRUE(bool_property(true).equals(std::make_unique<bool_property>(true).get()));
    EXPECT_FALSE(short_property(1).equals(std::make_unique<short_property>(2).get()));
    EXPECT_TRUE(long_long_property(-5).equals(std::make_unique<long_long_property>(-5).get()));
    guid g;
    g.data3 = 1;
    EXPECT_FALSE(model_id_property(g).equals(std::make_unique<model_id_property>(guid{}).get()));
    EXPECT_TRUE(id_map_property(id_map{{1, 2}, {1, 3}})
                    .equals(std::make_unique<id_map_property>(id_map{{1, 2}, {1, 3}}).get()));
    EXPECT_FALSE(id_map_property(id_map{{1, 2}, {1, 3}})
                     .equals(std::make_unique<id_map_property>(id_map{{1, 3}, {1, 2}}).get()));
    EXPECT_FALSE(id_map_property(id_map{{1, 2}}).equals(std::make_unique<id_map_property>(id_map{}).get()));

    // Null is never equal; a value of another class is not equal either.
    const int_property twelve(12);
    EXPECT_FALSE(twelve.equals(nullptr));
    EXPECT_FALSE(twelve.equals(std::make_unique<long_property>(12).get()));
    EXPECT_FALSE(twelve.equals(std::make_unique<uint_property>(12).get()));
}

TEST_F(PropertyText, VectorEquality) {
    vector_property a;
    a.push_back(new int_property(12));
    a.push_back(new string_property("abc"));
    vector_property same(a);
    EXPECT_TRUE(a.equals(&same));

    vector_property shorter;
    shorter.push_back(new int_property(12));
    EXPECT_FALSE(a.equals(&shorter));
    EXPECT_FALSE(shorter.equals(&a));

    // Same texts, other classes: not equal.
    vector_property other_classes;
    other_classes.push_back(new long_property(12));
    other_classes.push_back(new string_property("abc"));
    EXPECT_FALSE(a.equals(&other_classes));

    vector_property other_order;
    other_order.push_back(new string_property("abc"));
    other_order.push_back(new int_property(12));
    EXPECT_FALSE(a.equals(&other_order));

    const int_property scalar(12);
    EXPECT_FALSE(a.equals(&scalar));
    EXPECT_FALSE(a.equals(nullptr));
    EXPECT_TRUE(vector_property().equals(std::make_unique<vector_property>().get()));
}

}  // namespace
