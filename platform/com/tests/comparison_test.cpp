// VBScript's comparison rules between subtypes, including the literal rule.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "qm/automation/operators.h"
#include "qm/automation/variant_array.h"
#include "test_support.h"

namespace qm::automation {
namespace {

using namespace qm::automation::testing;

struct CompareCase {
    std::string label;
    Variant left;
    Variant right;
    CompareOptions options;
    std::optional<int> expected;  // sign of the order; nullopt for Null
};

TEST(Comparison, OrdersValuesAsVBScriptDoes) {
    const CompareOptions binary{};
    const CompareOptions text{CompareMode::Text, LiteralOperand::None};
    const CompareOptions rightLiteral{CompareMode::Binary, LiteralOperand::Right};
    const CompareOptions leftLiteral{CompareMode::Binary, LiteralOperand::Left};
    const CompareOptions bothLiteral{CompareMode::Binary, LiteralOperand::Both};
    const std::vector<CompareCase> cases = {
        {"Integer equals Double of the same value", i16(1), f64(1.0), binary, 0},
        {"a number is less than any string", i16(1000), str("1"), binary, -1},
        {"a string is greater than any number", str("1"), i16(1000), binary, 1},
        {"string literal: the number compares as text", i16(10), str("9"), rightLiteral, -1},
        {"numeric literal: the string converts", str("10"), i16(9), rightLiteral, 1},
        {"numeric literal on the left", i16(10), str("9"), leftLiteral, 1},
        {"equal through the literal rule", i16(1), str("1"), rightLiteral, 0},
        {"two literals compare as numbers", str("10"), i16(9), bothLiteral, 1},
        {"Empty is 0 against a number", Variant(), i16(0), binary, 0},
        {"Empty is empty text against a string", Variant(), str(""), binary, 0},
        {"Empty is less than text", Variant(), str("a"), binary, -1},
        {"Empty equals Empty", Variant(), Variant(), binary, 0},
        {"Null left", Variant::null(), i16(1), binary, std::nullopt},
        {"Null right", str("a"), Variant::null(), binary, std::nullopt},
        {"binary compare is case sensitive", str("abc"), str("ABC"), binary, 1},
        {"text compare ignores case", str("abc"), str("ABC"), text, 0},
        {"text compare orders letters", str("apple"), str("BANANA"), text, -1},
        {"True is -1", boolean(true), i16(-1), binary, 0},
        {"True is less than False", boolean(true), boolean(false), binary, -1},
        {"Currency against Double", cur(0.1), f64(0.1), binary, 0},
        {"Single widened is not the Double", f32(0.1f), f64(0.1), binary, 1},
        {"Date as its day count", date(1), i16(1), binary, 0},
        {"Long against a fraction", i32(2147483647), f64(2147483647.5), binary, -1},
        {"Currency compares exactly", Variant::ofCurrency(Currency{std::numeric_limits<std::int64_t>::max()}),
         Variant::ofCurrency(Currency{std::numeric_limits<std::int64_t>::max() - 1}), binary, 1},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<int> order = compareValues(c.left, c.right, c.options);
        ASSERT_EQ(order.has_value(), c.expected.has_value());
        if (order) {
            EXPECT_EQ((*order > 0) - (*order < 0), *c.expected);
        }
    }
}

TEST(Comparison, ErrorsOfIncomparableOperands) {
    EXPECT_EQ(errorNumberOf([] {
                  compareValues(str("abc"), i16(1), {CompareMode::Binary, LiteralOperand::Right});
              }),
              13);
    EXPECT_EQ(errorNumberOf([] { compareValues(Variant::ofArray(VariantArray()), i16(1)); }), 13);
    EXPECT_EQ(errorNumberOf([] { compareValues(Variant::nothing(), i16(1)); }), 91);
}

TEST(Comparison, OperatorsGiveBooleanOrNull) {
    EXPECT_EQ(isEqual(i16(2), f64(2)), boolean(true));
    EXPECT_EQ(isNotEqual(i16(2), f64(2)), boolean(false));
    EXPECT_EQ(isLess(str("a"), str("b")), boolean(true));
    EXPECT_EQ(isGreater(str("a"), str("b")), boolean(false));
    EXPECT_EQ(isLessOrEqual(i16(3), i16(3)), boolean(true));
    EXPECT_EQ(isGreaterOrEqual(i16(2), i16(3)), boolean(false));
    EXPECT_EQ(isEqual(Variant::null(), Variant::null()), Variant::null());
    EXPECT_EQ(isEqual(str("X"), str("x"), {CompareMode::Text, LiteralOperand::None}), boolean(true));
}

}  // namespace
}  // namespace qm::automation
