// Array, LBound, UBound, Split, Join and Filter.

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

class ArrayFunctions : public BuiltinTest {};

TEST_F(ArrayFunctions, ArrayMakesAZeroBasedArrayOfItsArguments) {
    const Variant array = call("Array", {i16(1), str("two"), null()});
    ASSERT_TRUE(array.isArray());
    EXPECT_EQ(array, arrayOf({i16(1), str("two"), null()}));
    EXPECT_EQ(call("LBound", {array}), i32(0));
    EXPECT_EQ(call("UBound", {array}), i32(2));
    EXPECT_EQ(call("TypeName", {array}), str("Variant()"));

    const Variant none = call("Array");
    EXPECT_EQ(call("UBound", {none}), i32(-1));
    EXPECT_EQ(call("LBound", {none}), i32(0));
}

TEST_F(ArrayFunctions, ArrayCopiesByRefArgumentsByValue) {
    Variant variable = i16(5);
    const Variant array = call("Array", {Variant::referenceTo(variable)});
    variable = str("changed");
    EXPECT_EQ(array, arrayOf({i16(5)}));
}

TEST_F(ArrayFunctions, BoundsOfEveryDimension) {
    automation::VariantArray grid({{1, 3}, {-2, 5}}, false);  // (1 To 3, -2 To 2)
    const Variant array = Variant::ofArray(std::move(grid));
    expectCases({
        {"LBound 1", "LBound", {array}, i32(1)},
        {"UBound 1", "UBound", {array}, i32(3)},
        {"LBound 2", "LBound", {array, i16(2)}, i32(-2)},
        {"UBound 2", "UBound", {array, i16(2)}, i32(2)},
    });
    Variant byReference = array;
    EXPECT_EQ(call("UBound", {Variant::referenceTo(byReference), i16(2)}), i32(2));
    expectErrors({
        {"dimension 0", "UBound", {array, i16(0)}, 9},
        {"dimension 3", "LBound", {array, i16(3)}, 9},
        {"unallocated array", "UBound", {Variant::ofArray(automation::VariantArray())}, 9},
        {"not an array", "UBound", {str("abc")}, 13},
        {"Null", "LBound", {null()}, 13},
        {"Empty", "UBound", {empty()}, 13},
    });
}

TEST_F(ArrayFunctions, SplitCutsAtEveryDelimiter) {
    expectCases({
        {"default delimiter is a space", "Split", {str("a b  c")}, strings({"a", "b", "", "c"})},
        {"delimiter", "Split", {str("a,b,c"), str(",")}, strings({"a", "b", "c"})},
        {"longer delimiter", "Split", {str("a::b::c"), str("::")}, strings({"a", "b", "c"})},
        {"leading and trailing delimiters", "Split", {str(",a,"), str(",")}, strings({"", "a", ""})},
        {"limit keeps the rest in the last piece",
         "Split",
         {str("a,b,c,d"), str(","), i16(2)},
         strings({"a", "b,c,d"})},
        {"limit 1", "Split", {str("a,b"), str(","), i16(1)}, strings({"a,b"})},
        {"limit larger than the pieces", "Split", {str("a,b"), str(","), i16(10)}, strings({"a", "b"})},
        {"limit 0 gives no pieces", "Split", {str("a,b"), str(","), i16(0)}, strings({})},
        {"empty text gives an empty array", "Split", {str(""), str(",")}, strings({})},
        {"empty delimiter gives the whole text", "Split", {str("a,b"), str("")}, strings({"a,b"})},
        {"delimiter not found", "Split", {str("abc"), str(",")}, strings({"abc"})},
        {"text compare", "Split", {str("aXbxc"), str("x"), i16(-1), i16(1)}, strings({"a", "b", "c"})},
        {"binary compare", "Split", {str("aXbxc"), str("x"), i16(-1), i16(0)}, strings({"aXb", "c"})},
        {"multibyte delimiter", "Split", {str("a→b→c"), str("→")}, strings({"a", "b", "c"})},
        {"a number", "Split", {f64(1.5), str(".")}, strings({"1", "5"})},
    });
    EXPECT_EQ(call("UBound", {call("Split", {str("")})}), i32(-1));
    expectErrors({
        {"Null text", "Split", {null()}, 94},
        {"Null delimiter", "Split", {str("a"), null()}, 94},
        {"limit -2", "Split", {str("a"), str(","), i16(-2)}, 5},
        {"compare 2", "Split", {str("a"), str(","), i16(-1), i16(2)}, 5},
    });
}

TEST_F(ArrayFunctions, JoinUndoesSplit) {
    expectCases({
        {"default delimiter is a space", "Join", {strings({"a", "b", "c"})}, str("a b c")},
        {"delimiter", "Join", {strings({"a", "b"}), str(", ")}, str("a, b")},
        {"empty delimiter", "Join", {strings({"a", "b"}), str("")}, str("ab")},
        {"one element", "Join", {strings({"a"}), str(",")}, str("a")},
        {"no elements", "Join", {strings({}), str(",")}, str("")},
        {"an unallocated array", "Join", {Variant::ofArray(automation::VariantArray()), str(",")}, str("")},
        {"elements as text",
         "Join",
         {arrayOf({i16(1), f64(2.5), boolean(true), empty()}), str("|")},
         str("1|2.5|True|")},
    });
    for (const char* text : {"a,b,c", ",,", "", "one", "x,,y,", "ü,€,\U0001F600"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(call("Join", {call("Split", {str(text), str(",")}), str(",")}), str(text));
    }
    automation::VariantArray grid({{0, 2}, {0, 2}}, false);
    expectErrors({
        {"not an array", "Join", {str("abc")}, 13},
        {"Null", "Join", {null()}, 94},
        {"two dimensions", "Join", {Variant::ofArray(std::move(grid))}, 5},
        {"a Null element", "Join", {arrayOf({str("a"), null()})}, 94},
        {"an array element", "Join", {arrayOf({strings({"a"})})}, 13},
        {"Null delimiter", "Join", {strings({"a"}), null()}, 94},
    });
}

TEST_F(ArrayFunctions, FilterKeepsOrDropsElementsContainingTheValue) {
    const Variant days = strings({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"});
    expectCases({
        {"include", "Filter", {days, str("S")}, strings({"Sunday", "Saturday"})},
        {"exclude",
         "Filter",
         {days, str("S"), boolean(false)},
         strings({"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"})},
        {"text compare",
         "Filter",
         {days, str("S"), boolean(true), i16(1)},
         strings({"Sunday", "Tuesday", "Wednesday", "Thursday", "Saturday"})},
        {"no match gives an empty array", "Filter", {days, str("xyz")}, strings({})},
        {"elements as text", "Filter", {arrayOf({i16(10), i16(21), i16(30)}), str("1")}, strings({"10", "21"})},
    });
    expectErrors({
        {"Null list", "Filter", {null(), str("a")}, 94},
        {"not an array", "Filter", {str("abc"), str("a")}, 13},
        {"Null value", "Filter", {days, null()}, 94},
        {"a Null element", "Filter", {arrayOf({null()}), str("a")}, 94},
    });
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
