// Abs, Sgn, Int, Fix, Round, the Double functions, Rnd and Randomize.

#include <cmath>
#include <limits>
#include <numbers>

#include "test_support.h"

namespace qm::vbscript::runtime::testing {
namespace {

class MathFunctions : public BuiltinTest {};

TEST_F(MathFunctions, IntFloorsAndFixTruncatesKeepingTheSubtype) {
    expectCases({
        {"Int(-2.5)", "Int", {f64(-2.5)}, f64(-3)},
        {"Fix(-2.5)", "Fix", {f64(-2.5)}, f64(-2)},
        {"Int(2.5)", "Int", {f64(2.5)}, f64(2)},
        {"Fix(2.9)", "Fix", {f64(2.9)}, f64(2)},
        {"Int of a Single", "Int", {f32(-1.5f)}, f32(-2)},
        {"Int of Currency", "Int", {cur(-2.0001)}, cur(-3)},
        {"Fix of Currency", "Fix", {cur(-2.9999)}, cur(-2)},
        {"Int of an Integer", "Int", {i16(7)}, i16(7)},
        {"Fix of a Long", "Fix", {i32(-70000)}, i32(-70000)},
        {"Int of a Byte", "Int", {u8(9)}, u8(9)},
        {"Int of a Boolean", "Int", {boolean(true)}, i16(-1)},
        {"Int of Empty", "Int", {empty()}, i16(0)},
        {"Int of text", "Int", {str("-8.4")}, f64(-9)},
        {"Int of a date drops the time", "Int", {date(2026, 3, 15, 18, 0, 0)}, date(2026, 3, 15)},
        {"Int of Null", "Int", {null()}, null()},
        {"Fix of Null", "Fix", {null()}, null()},
    });
    EXPECT_EQ(errorOf("Int", {str("abc")}), 13);
}

TEST_F(MathFunctions, RoundRoundsHalfToEven) {
    expectCases({
        {"Round(2.5)", "Round", {f64(2.5)}, f64(2)},
        {"Round(3.5)", "Round", {f64(3.5)}, f64(4)},
        {"Round(-2.5)", "Round", {f64(-2.5)}, f64(-2)},
        {"Round(24.75122)", "Round", {f64(24.75122)}, f64(25)},
        {"two decimals", "Round", {f64(24.13278), i16(2)}, f64(24.13)},
        {"Round(0.12345, 4)", "Round", {f64(0.12345), i16(4)}, f64(0.1234)},
        {"Round(0.12355, 4)", "Round", {f64(0.12355), i16(4)}, f64(0.1236)},
        {"Round(0.00005, 4)", "Round", {f64(0.00005), i16(4)}, f64(0)},
        {"more decimals than the number has", "Round", {f64(1.5), i16(10)}, f64(1.5)},
        {"a large number is already whole", "Round", {f64(1e20), i16(3)}, f64(1e20)},
        {"a Single stays Single", "Round", {f32(2.5f)}, f32(2)},
        {"an Integer stays Integer", "Round", {i16(7), i16(2)}, i16(7)},
        {"Currency half to even", "Round", {cur(2.125), i16(2)}, cur(2.12)},
        {"Currency half to even upwards", "Round", {cur(2.135), i16(2)}, cur(2.14)},
        {"Currency negative", "Round", {cur(-0.5)}, cur(0)},
        {"text becomes a Double", "Round", {str("2.5")}, f64(2)},
        {"Boolean", "Round", {boolean(true)}, i16(-1)},
        {"Empty", "Round", {empty()}, i16(0)},
        {"Null", "Round", {null()}, null()},
    });
    expectErrors({
        {"negative decimals", "Round", {f64(1.5), i16(-1)}, 5},
        {"Null decimals", "Round", {f64(1.5), null()}, 94},
        {"words", "Round", {str("x")}, 13},
    });
}

TEST_F(MathFunctions, AbsAndSgn) {
    expectCases({
        {"Abs Double", "Abs", {f64(-1.5)}, f64(1.5)},
        {"Abs Integer", "Abs", {i16(-3)}, i16(3)},
        {"Abs of the smallest Integer widens", "Abs", {i16(-32768)}, i32(32768)},
        {"Abs of the smallest Long widens", "Abs", {i32(std::numeric_limits<std::int32_t>::min())}, f64(2147483648.0)},
        {"Abs Currency", "Abs", {cur(-2.5)}, cur(2.5)},
        {"Abs Single", "Abs", {f32(-0.5f)}, f32(0.5f)},
        {"Abs Boolean", "Abs", {boolean(true)}, i16(1)},
        {"Abs Empty", "Abs", {empty()}, i16(0)},
        {"Abs text", "Abs", {str("-4")}, f64(4)},
        {"Abs Null", "Abs", {null()}, null()},
        {"Sgn positive", "Sgn", {f64(0.001)}, i16(1)},
        {"Sgn zero", "Sgn", {i16(0)}, i16(0)},
        {"Sgn negative", "Sgn", {cur(-0.0001)}, i16(-1)},
        {"Sgn text", "Sgn", {str("-3")}, i16(-1)},
        {"Sgn Null", "Sgn", {null()}, null()},
    });
    EXPECT_EQ(errorOf("Abs", {str("x")}), 13);
}

TEST_F(MathFunctions, DoubleFunctions) {
    EXPECT_EQ(call("Sqr", {i16(16)}), f64(4));
    EXPECT_EQ(call("Exp", {i16(0)}), f64(1));
    EXPECT_EQ(call("Log", {f64(std::exp(2.0))}), f64(2));
    EXPECT_EQ(call("Sin", {i16(0)}), f64(0));
    EXPECT_EQ(call("Cos", {i16(0)}), f64(1));
    EXPECT_DOUBLE_EQ(call("Tan", {f64(std::atan(1.0))}).doubleValue(), 1.0);
    EXPECT_DOUBLE_EQ(call("Atn", {i16(1)}).doubleValue() * 4, std::numbers::pi);
    expectErrors({
        {"Sqr of a negative number", "Sqr", {i16(-1)}, 5},
        {"Log of 0", "Log", {i16(0)}, 5},
        {"Log of a negative number", "Log", {f64(-1)}, 5},
        {"Exp overflow", "Exp", {i16(710)}, 6},
        {"Sqr Null", "Sqr", {null()}, 94},
        {"Sin of words", "Sin", {str("x")}, 13},
    });
}

TEST_F(MathFunctions, RndFollowsVbScriptsSequence) {
    // A script that never calls Randomize sees the same numbers on every run.
    const float expected[] = {0.7055475f, 0.533424f, 0.5795186f, 0.2895625f, 0.301948f};
    for (const float value : expected) EXPECT_NEAR(call("Rnd").single(), value, 1e-7);
    EXPECT_NEAR(call("Rnd", {i16(0)}).single(), expected[4], 1e-7) << "Rnd(0) repeats the last number";
    EXPECT_NEAR(call("Rnd", {i16(0)}).single(), expected[4], 1e-7);
    EXPECT_EQ(call("Rnd", {i16(1)}).type(), VarType::Single);
}

TEST_F(MathFunctions, RndOfANegativeNumberIsFixedByThatNumber) {
    const float first = call("Rnd", {i16(-1)}).single();
    EXPECT_NEAR(first, 0.224007f, 1e-6);
    call("Rnd");
    call("Rnd");
    EXPECT_EQ(call("Rnd", {i16(-1)}).single(), first);
    EXPECT_NE(call("Rnd", {f64(-2.5)}).single(), first);
}

TEST_F(MathFunctions, RandomizeWithTheSameNumberAfterRndNegativeRepeatsTheSequence) {
    const auto sequence = [&] {
        call("Rnd", {i16(-1)});
        call("Randomize", {i16(42)});
        return std::vector<float>{call("Rnd").single(), call("Rnd").single(), call("Rnd").single()};
    };
    const std::vector<float> first = sequence();
    call("Rnd");
    EXPECT_EQ(sequence(), first);
    call("Rnd", {i16(-1)});
    call("Randomize", {i16(43)});
    EXPECT_NE(call("Rnd").single(), first[0]);
}

TEST_F(MathFunctions, RandomizeWithoutANumberSeedsFromTheClock) {
    const auto firstNumberAt = [&](double days) {
        RuntimeContext context;
        context.clock = [days] { return automation::Date{days}; };
        call("Randomize", {}, context);
        return call("Rnd", {}, context).single();
    };
    const double noon = dateOf(2026, 3, 15, 12, 0, 0).days;
    EXPECT_EQ(firstNumberAt(noon), firstNumberAt(noon));
    EXPECT_NE(firstNumberAt(noon), firstNumberAt(noon + 1.0 / 86400));
}

TEST_F(MathFunctions, RndValuesStayInTheUnitInterval) {
    context().random.setSeed(0xFFFFFF);
    for (int i = 0; i < 10000; ++i) {
        const float value = call("Rnd").single();
        ASSERT_GE(value, 0.0f);
        ASSERT_LT(value, 1.0f);
    }
    EXPECT_EQ(errorOf("Rnd", {null()}), 94);
}

}  // namespace
}  // namespace qm::vbscript::runtime::testing
