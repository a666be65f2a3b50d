// Operator results, promotion, overflow and Null propagation, table by table.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "qm/automation/operators.h"
#include "qm/automation/variant_array.h"
#include "test_support.h"

namespace qm::automation {
namespace {

using namespace qm::automation::testing;

using BinaryOperator = std::function<Variant(const Variant&, const Variant&)>;

struct BinaryCase {
    std::string label;
    Variant left;
    Variant right;
    Variant expected;    // ignored when `error` is set
    std::int32_t error;  // expected ScriptError number, 0 for none
};

void checkTable(const BinaryOperator& op, const std::vector<BinaryCase>& cases) {
    for (const BinaryCase& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.error != 0) {
            EXPECT_EQ(errorNumberOf([&] { op(c.left, c.right); }), c.error);
        } else {
            Variant result;
            ASSERT_NO_THROW(result = op(c.left, c.right));
            EXPECT_EQ(result, c.expected);
        }
    }
}

constexpr std::int32_t kLongMin = std::numeric_limits<std::int32_t>::min();

TEST(Operators, AdditionPromotesAndConcatenates) {
    checkTable(add, {
                        {"Integer + Integer", i16(1), i16(2), i16(3), 0},
                        {"Integer overflow gives Long", i16(32767), i16(1), i32(32768), 0},
                        {"Long overflow gives Double", i32(2147483647), i32(1), f64(2147483648.0), 0},
                        {"Byte overflow gives Integer", u8(200), u8(100), i16(300), 0},
                        {"Empty + Empty is Integer 0", Variant(), Variant(), i16(0), 0},
                        {"Empty keeps the other subtype", Variant(), u8(5), u8(5), 0},
                        {"Empty + String is the String", Variant(), str("a"), str("a"), 0},
                        {"String + String concatenates", str("a"), str("b"), str("ab"), 0},
                        {"numeric String + number adds as Double", str("1"), i16(1), f64(2), 0},
                        {"text String + number mismatches", str("abc"), i16(1), Variant(), 13},
                        {"Null propagates left", Variant::null(), i16(1), Variant::null(), 0},
                        {"Null propagates right", str("a"), Variant::null(), Variant::null(), 0},
                        {"Boolean + Boolean is Integer", boolean(true), boolean(true), i16(-2), 0},
                        {"Single + Single", f32(1.5f), f32(2.0f), f32(3.5f), 0},
                        {"Single + Long gives Double", f32(1.0f), i32(1), f64(2), 0},
                        {"Single + Integer stays Single", f32(1.0f), i16(1), f32(2.0f), 0},
                        {"Double overflow raises", f64(1e308), f64(1e308), Variant(), 6},
                        {"Currency outranks Double in +", cur(1.5), f64(0.25), cur(1.75), 0},
                        {"Currency overflow raises",
                         Variant::ofCurrency(Currency{std::numeric_limits<std::int64_t>::max()}), cur(1), Variant(), 6},
                        {"Date + number is Date", date(1), i16(1), date(2), 0},
                        {"Date beyond 9999 overflows", date(2958465), i32(10), Variant(), 6},
                        {"Error values mismatch", Variant::ofError(5), i16(1), Variant(), 13},
                        {"Nothing is not set", Variant::nothing(), i16(1), Variant(), 91},
                    });
}

TEST(Operators, Subtraction) {
    checkTable(subtract, {
                             {"Byte - Byte below zero gives Integer", u8(1), u8(2), i16(-1), 0},
                             {"Long underflow gives Double", i32(-2147483647), i32(2), f64(-2147483649.0), 0},
                             {"Date - Date is Double", date(10), date(3), f64(7), 0},
                             {"Date - number is Date", date(10), i16(3), date(7), 0},
                             {"String - String is Double", str("5"), str("2"), f64(3), 0},
                         });
}

TEST(Operators, Multiplication) {
    checkTable(multiply, {
                             {"Integer overflow gives Long", i16(200), i16(200), i32(40000), 0},
                             {"Long overflow gives Double", i32(65536), i32(65536), f64(4294967296.0), 0},
                             {"Currency * Currency is exact", cur(1.5), cur(2), cur(3), 0},
                             {"Currency * Currency rounds half to even", cur(0.0001), cur(0.5), cur(0), 0},
                             {"Double outranks Currency in *", cur(2), f64(1.5), f64(3), 0},
                             {"Date * number is Double", date(2), i16(2), f64(4), 0},
                         });
}

TEST(Operators, Division) {
    checkTable(divide, {
                           {"Integer / Integer is Double", i16(1), i16(2), f64(0.5), 0},
                           {"Single / Integer stays Single", f32(1.0f), i16(2), f32(0.5f), 0},
                           {"Long / Single is Double", i32(1), f32(2.0f), f64(0.5), 0},
                           {"x / 0 divides by zero", i16(1), i16(0), Variant(), 11},
                           {"0 / 0 overflows", i16(0), i16(0), Variant(), 6},
                           {"Null / 0 is Null", Variant::null(), i16(0), Variant::null(), 0},
                           {"Empty / 1 is 0", Variant(), i16(1), f64(0), 0},
                       });
}

TEST(Operators, IntegerDivisionAndModulo) {
    checkTable(integerDivide, {
                                  {"truncates", i16(7), i16(2), i16(3), 0},
                                  {"truncates towards zero", i16(-7), i16(2), i16(-3), 0},
                                  {"rounds Double operands half to even", f64(7.5), i16(2), i32(4), 0},
                                  {"Byte \\ Byte stays Byte", u8(7), u8(2), u8(3), 0},
                                  {"Integer minimum \\ -1 promotes", i16(-32768), i16(-1), i32(32768), 0},
                                  {"Long minimum \\ -1 overflows", i32(kLongMin), i32(-1), Variant(), 6},
                                  {"division by zero", i16(1), i16(0), Variant(), 11},
                                  {"zero after rounding is zero", i16(1), f64(0.4), Variant(), 11},
                              });
    checkTable(modulo, {
                           {"sign follows the dividend", i16(-7), i16(3), i16(-1), 0},
                           {"positive dividend", i16(7), i16(-3), i16(1), 0},
                           {"5.5 rounds to 6", f64(5.5), i16(2), i32(0), 0},
                           {"4.5 rounds to 4", f64(4.5), i16(3), i32(1), 0},
                           {"Long minimum Mod -1", i32(kLongMin), i32(-1), i32(0), 0},
                           {"modulo zero", i16(1), i16(0), Variant(), 11},
                           {"Null", i16(1), Variant::null(), Variant::null(), 0},
                       });
}

TEST(Operators, PowerAndConcatenation) {
    checkTable(power, {
                          {"always Double", i16(2), i16(10), f64(1024), 0},
                          {"negative base, fractional exponent", f64(-8), f64(0.5), Variant(), 5},
                          {"too large", f64(10), f64(400), Variant(), 6},
                          {"Null", Variant::null(), i16(2), Variant::null(), 0},
                      });
    checkTable(concatenate, {
                                {"number as text", str("a"), i16(1), str("a1"), 0},
                                {"Null & Null is Null", Variant::null(), Variant::null(), Variant::null(), 0},
                                {"Null alone is empty text", Variant::null(), str("x"), str("x"), 0},
                                {"Empty and Boolean", Variant(), boolean(true), str("True"), 0},
                                {"Double text", f64(1.5), str(""), str("1.5"), 0},
                                {"array mismatches", Variant::ofArray(VariantArray()), str(""), Variant(), 13},
                            });
}

TEST(Operators, Negation) {
    struct Case {
        Variant operand;
        Variant expected;
    };
    const std::vector<Case> cases = {
        {i16(5), i16(-5)},       {i16(-32768), i32(32768)}, {i32(kLongMin), f64(2147483648.0)},
        {u8(5), i16(-5)},        {Variant(), i16(0)},       {Variant::null(), Variant::null()},
        {boolean(true), i16(1)}, {str("2.5"), f64(-2.5)},   {cur(1.5), cur(-1.5)},
        {f32(1.5f), f32(-1.5f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.operand));
        EXPECT_EQ(negate(c.operand), c.expected);
    }
    EXPECT_EQ(errorNumberOf([] { negate(Variant::ofCurrency(Currency{std::numeric_limits<std::int64_t>::min()})); }),
              6);
}

TEST(Operators, LogicalAndBitwise) {
    checkTable(logicalAnd, {
                               {"Booleans", boolean(true), boolean(false), boolean(false), 0},
                               {"bitwise Integer", i16(12), i16(10), i16(8), 0},
                               {"Boolean with number is bitwise Integer", boolean(true), i16(6), i16(6), 0},
                               {"Null And False is False", Variant::null(), boolean(false), boolean(false), 0},
                               {"Null And True is Null", Variant::null(), boolean(true), Variant::null(), 0},
                               {"Null And 0 is 0", i16(0), Variant::null(), i16(0), 0},
                               {"boolean words", str("True"), boolean(true), boolean(true), 0},
                               {"text mismatches", str("abc"), i16(1), Variant(), 13},
                               {"too large overflows", f64(1e10), i16(1), Variant(), 6},
                           });
    checkTable(logicalOr, {
                              {"Bytes stay Byte", u8(12), u8(3), u8(15), 0},
                              {"Integer with Long", i16(1), i32(2), i32(3), 0},
                              {"Null Or True is True", Variant::null(), boolean(true), boolean(true), 0},
                              {"Null Or False is Null", Variant::null(), boolean(false), Variant::null(), 0},
                              {"Double rounds to Long", f64(1.6), i16(0), i32(2), 0},
                          });
    checkTable(logicalXor, {
                               {"bitwise", i16(5), i16(3), i16(6), 0},
                               {"Null", Variant::null(), boolean(true), Variant::null(), 0},
                           });
    checkTable(equivalence, {
                                {"True Eqv True", boolean(true), boolean(true), boolean(true), 0},
                                {"bitwise", i16(0), i16(0), i16(-1), 0},
                                {"Null", boolean(true), Variant::null(), Variant::null(), 0},
                            });
    checkTable(implication, {
                                {"True Imp False", boolean(true), boolean(false), boolean(false), 0},
                                {"False Imp Null is True", boolean(false), Variant::null(), boolean(true), 0},
                                {"Null Imp True is True", Variant::null(), boolean(true), boolean(true), 0},
                                {"True Imp Null is Null", boolean(true), Variant::null(), Variant::null(), 0},
                                {"Null Imp False is Null", Variant::null(), boolean(false), Variant::null(), 0},
                            });
}

TEST(Operators, NotKeepsTheOperandsKind) {
    EXPECT_EQ(logicalNot(boolean(true)), boolean(false));
    EXPECT_EQ(logicalNot(i16(0)), i16(-1));
    EXPECT_EQ(logicalNot(Variant()), i16(-1));
    EXPECT_EQ(logicalNot(Variant::null()), Variant::null());
    EXPECT_EQ(logicalNot(u8(0)), u8(255));
    EXPECT_EQ(logicalNot(f64(1.6)), i32(-3));
}

TEST(Operators, OperandsAreReadThroughReferences) {
    Variant target = i16(40);
    const Variant reference = Variant::referenceTo(target);
    EXPECT_EQ(add(reference, i16(2)), i16(42));
    target = str("x");
    EXPECT_EQ(concatenate(reference, reference), str("xx"));
}

}  // namespace
}  // namespace qm::automation
