#include "qm/automation/operators.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "qm/automation/conversions.h"
#include "qm/automation/date_time.h"
#include "qm/automation/script_error.h"

namespace qm::automation {
namespace {

// ---- numeric operands ---------------------------------------------------------

// Ranks in the order of + and -; Empty adopts the other operand's rank.
enum class Rank { Empty, Byte, Integer, Long, Single, Double, Currency, Date };

struct Number {
    Rank rank = Rank::Empty;
    std::int64_t whole = 0;  // Empty, Byte, Integer, Long
    double real = 0.0;       // Single, Double, Date
    Currency currency;       // Currency

    bool isWhole() const noexcept { return rank <= Rank::Long; }
    double asDouble() const noexcept {
        if (isWhole()) return static_cast<double>(whole);
        if (rank == Rank::Currency) return doubleFromCurrency(currency);
        return real;
    }
    Currency asCurrency() const {
        if (rank == Rank::Currency) return currency;
        if (isWhole()) return Currency{whole * Currency::kScale};
        return currencyFromDouble(real);
    }
    bool isZero() const noexcept {
        if (isWhole()) return whole == 0;
        if (rank == Rank::Currency) return currency.scaled == 0;
        return real == 0.0;
    }
};

Number wholeNumber(Rank rank, std::int64_t value) {
    Number number;
    number.rank = rank;
    number.whole = value;
    return number;
}

Number realNumber(Rank rank, double value) {
    Number number;
    number.rank = rank;
    number.real = value;
    return number;
}

// The number an operand stands for; the operand must not be Null.
Number numberOf(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return wholeNumber(Rank::Empty, 0);
    case VarType::Boolean: return wholeNumber(Rank::Integer, v.boolean() ? -1 : 0);
    case VarType::Byte: return wholeNumber(Rank::Byte, v.byteValue());
    case VarType::Integer: return wholeNumber(Rank::Integer, v.integer());
    case VarType::Long: return wholeNumber(Rank::Long, v.longValue());
    case VarType::Single: return realNumber(Rank::Single, v.single());
    case VarType::Double: return realNumber(Rank::Double, v.doubleValue());
    case VarType::Date: return realNumber(Rank::Date, v.date().days);
    case VarType::String: return realNumber(Rank::Double, toDouble(v));
    case VarType::Currency: {
        Number number;
        number.rank = Rank::Currency;
        number.currency = v.currency();
        return number;
    }
    default: raise(RuntimeError::TypeMismatch);
    }
}

// A whole result in the narrowest subtype from `rank` upwards that holds it.
Variant wholeResult(std::int64_t value, Rank rank) {
    if (rank <= Rank::Byte && value >= 0 && value <= 255) return Variant::ofByte(static_cast<std::uint8_t>(value));
    if (rank <= Rank::Integer && value >= std::numeric_limits<std::int16_t>::min() &&
        value <= std::numeric_limits<std::int16_t>::max()) {
        return Variant::ofInteger(static_cast<std::int16_t>(value));
    }
    if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
        return Variant::ofLong(static_cast<std::int32_t>(value));
    }
    return Variant::ofDouble(static_cast<double>(value));
}

Variant doubleResult(double value) {
    if (!std::isfinite(value)) raise(RuntimeError::Overflow);
    return Variant::ofDouble(value);
}

Variant singleResult(double value) {
    if (std::isfinite(value) && std::fabs(value) <= static_cast<double>(FLT_MAX)) {
        return Variant::ofSingle(static_cast<float>(value));
    }
    return doubleResult(value);
}

Variant dateResult(double days) {
    if (!std::isfinite(days) || !isDateInRange(days)) raise(RuntimeError::Overflow);
    return Variant::ofDate(Date{days});
}

Currency checkedCurrency(__int128 scaled) {
    if (scaled < std::numeric_limits<std::int64_t>::min() || scaled > std::numeric_limits<std::int64_t>::max()) {
        raise(RuntimeError::Overflow);
    }
    return Currency{static_cast<std::int64_t>(scaled)};
}

// (a * b) / 10000 rounded half to even.
Currency multiplyCurrency(Currency a, Currency b) {
    const __int128 product = static_cast<__int128>(a.scaled) * b.scaled;
    __int128 quotient = product / Currency::kScale;
    const __int128 rest = product % Currency::kScale;
    const __int128 half = Currency::kScale / 2;
    const __int128 magnitude = rest < 0 ? -rest : rest;
    if (magnitude > half || (magnitude == half && quotient % 2 != 0)) quotient += product < 0 ? -1 : 1;
    return checkedCurrency(quotient);
}

enum class Arithmetic { Add, Subtract, Multiply };

// Multiplication ranks Currency below Double; + and - rank it above.
int precisionOf(Rank rank, Arithmetic op) noexcept {
    if (op == Arithmetic::Multiply) {
        if (rank == Rank::Currency) return static_cast<int>(Rank::Double);
        if (rank == Rank::Double) return static_cast<int>(Rank::Currency);
    }
    return static_cast<int>(rank);
}

Rank resultRank(Rank a, Rank b, Arithmetic op) noexcept {
    if (a == Rank::Empty && b == Rank::Empty) return Rank::Integer;
    if (a == Rank::Empty) return b;
    if (b == Rank::Empty) return a;
    if ((a == Rank::Single && b == Rank::Long) || (a == Rank::Long && b == Rank::Single)) return Rank::Double;
    return precisionOf(a, op) >= precisionOf(b, op) ? a : b;
}

// Integer op Integer and Long op Long: the loop counters and sums of templates.
std::optional<Variant> sameWholeSubtype(Arithmetic op, const Variant& a, const Variant& b) {
    const VarType type = a.type();
    if (type != b.type() || (type != VarType::Integer && type != VarType::Long)) return std::nullopt;
    const std::int64_t x = type == VarType::Integer ? a.integer() : a.longValue();
    const std::int64_t y = type == VarType::Integer ? b.integer() : b.longValue();
    const Rank rank = type == VarType::Integer ? Rank::Integer : Rank::Long;
    switch (op) {
    case Arithmetic::Add: return wholeResult(x + y, rank);
    case Arithmetic::Subtract: return wholeResult(x - y, rank);
    case Arithmetic::Multiply: return wholeResult(x * y, rank);
    }
    return std::nullopt;
}

Variant arithmetic(Arithmetic op, const Variant& left, const Variant& right) {
    if (auto quick = sameWholeSubtype(op, left.deref(), right.deref())) return std::move(*quick);
    Variant leftScratch;
    Variant rightScratch;
    const Variant& a = operandValue(left, leftScratch);
    const Variant& b = operandValue(right, rightScratch);
    const VarType typeA = a.type();
    const VarType typeB = b.type();

    if (typeA == VarType::Null || typeB == VarType::Null) return Variant::null();
    if (op == Arithmetic::Add) {
        const bool textA = typeA == VarType::String;
        const bool textB = typeB == VarType::String;
        if ((textA && (textB || typeB == VarType::Empty)) || (textB && typeA == VarType::Empty)) {
            return Variant::ofString(toString(a) + toString(b));
        }
    }

    const Number x = numberOf(a);
    const Number y = numberOf(b);
    if (x.rank == Rank::Date || y.rank == Rank::Date) {
        const double u = x.asDouble();
        const double v = y.asDouble();
        switch (op) {
        case Arithmetic::Add: return dateResult(u + v);
        case Arithmetic::Subtract:
            if (x.rank == Rank::Date && y.rank == Rank::Date) return doubleResult(u - v);
            return dateResult(u - v);
        case Arithmetic::Multiply: return doubleResult(u * v);
        }
    }

    const Rank rank = resultRank(x.rank, y.rank, op);
    switch (rank) {
    case Rank::Empty:
    case Rank::Byte:
    case Rank::Integer:
    case Rank::Long: {
        switch (op) {
        case Arithmetic::Add: return wholeResult(x.whole + y.whole, rank);
        case Arithmetic::Subtract: return wholeResult(x.whole - y.whole, rank);
        case Arithmetic::Multiply: return wholeResult(x.whole * y.whole, rank);
        }
        break;
    }
    case Rank::Currency: {
        const Currency c = x.asCurrency();
        const Currency d = y.asCurrency();
        switch (op) {
        case Arithmetic::Add: return Variant::ofCurrency(checkedCurrency(static_cast<__int128>(c.scaled) + d.scaled));
        case Arithmetic::Subtract:
            return Variant::ofCurrency(checkedCurrency(static_cast<__int128>(c.scaled) - d.scaled));
        case Arithmetic::Multiply: return Variant::ofCurrency(multiplyCurrency(c, d));
        }
        break;
    }
    default: break;
    }
    const double u = x.asDouble();
    const double v = y.asDouble();
    const double result = op == Arithmetic::Add ? u + v : (op == Arithmetic::Subtract ? u - v : u * v);
    return rank == Rank::Single ? singleResult(result) : doubleResult(result);
}

// ---- integer division ---------------------------------------------------------

struct WholeOperand {
    Rank rank;  // Byte, Integer or Long
    std::int64_t value;
};

WholeOperand wholeOperandOf(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return {Rank::Integer, 0};
    case VarType::Boolean: return {Rank::Integer, v.boolean() ? -1 : 0};
    case VarType::Byte: return {Rank::Byte, v.byteValue()};
    case VarType::Integer: return {Rank::Integer, v.integer()};
    case VarType::Long: return {Rank::Long, v.longValue()};
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date:
    case VarType::String: return {Rank::Long, toLong(v)};
    default: raise(RuntimeError::TypeMismatch);
    }
}

enum class WholeDivision { Quotient, Remainder };

Variant divideWhole(WholeDivision kind, const Variant& left, const Variant& right) {
    Variant leftScratch;
    Variant rightScratch;
    const Variant& a = operandValue(left, leftScratch);
    const Variant& b = operandValue(right, rightScratch);
    if (a.isNull() || b.isNull()) return Variant::null();
    const WholeOperand x = wholeOperandOf(a);
    const WholeOperand y = wholeOperandOf(b);
    if (y.value == 0) raise(RuntimeError::DivisionByZero);
    const Rank rank = x.rank >= y.rank ? x.rank : y.rank;
    const std::int64_t result = kind == WholeDivision::Quotient ? x.value / y.value : x.value % y.value;
    if (rank == Rank::Long &&
        (result < std::numeric_limits<std::int32_t>::min() || result > std::numeric_limits<std::int32_t>::max())) {
        raise(RuntimeError::Overflow);  // only Long's minimum \ -1
    }
    return wholeResult(result, rank);
}

// ---- logical operators -------------------------------------------------------

enum class LogicalKind { Byte, Integer, Long, Boolean };

struct LogicalOperand {
    LogicalKind kind;
    std::int32_t value;
};

std::optional<LogicalOperand> logicalOperandOf(const Variant& v) {
    switch (v.type()) {
    case VarType::Null: return std::nullopt;
    case VarType::Empty: return LogicalOperand{LogicalKind::Integer, 0};
    case VarType::Boolean: return LogicalOperand{LogicalKind::Boolean, v.boolean() ? -1 : 0};
    case VarType::Byte: return LogicalOperand{LogicalKind::Byte, v.byteValue()};
    case VarType::Integer: return LogicalOperand{LogicalKind::Integer, v.integer()};
    case VarType::Long: return LogicalOperand{LogicalKind::Long, v.longValue()};
    case VarType::String:
        if (parseNumber(v.string()).status != NumberParseStatus::Ok) {
            return LogicalOperand{LogicalKind::Boolean, toBoolean(v) ? -1 : 0};
        }
        return LogicalOperand{LogicalKind::Long, toLong(v)};
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date: return LogicalOperand{LogicalKind::Long, toLong(v)};
    default: raise(RuntimeError::TypeMismatch);
    }
}

LogicalKind combinedKind(LogicalKind a, LogicalKind b) noexcept {
    if (a == b) return a;
    // Boolean with a number is bitwise: Byte cannot hold True (-1).
    if (a == LogicalKind::Boolean) a = LogicalKind::Integer;
    if (b == LogicalKind::Boolean) b = LogicalKind::Integer;
    return a >= b ? a : b;
}

std::int32_t allBits(LogicalKind kind) noexcept { return kind == LogicalKind::Byte ? 0xFF : -1; }

Variant logicalResult(LogicalKind kind, std::int32_t value) {
    switch (kind) {
    case LogicalKind::Boolean: return Variant::ofBoolean(value != 0);
    case LogicalKind::Byte: return Variant::ofByte(static_cast<std::uint8_t>(value & 0xFF));
    case LogicalKind::Integer: return Variant::ofInteger(static_cast<std::int16_t>(value));
    case LogicalKind::Long: return Variant::ofLong(value);
    }
    return Variant::ofLong(value);
}

enum class Logic { And, Or, Xor, Eqv, Imp };

std::int32_t applyLogic(Logic op, std::int32_t a, std::int32_t b) noexcept {
    switch (op) {
    case Logic::And: return a & b;
    case Logic::Or: return a | b;
    case Logic::Xor: return a ^ b;
    case Logic::Eqv: return ~(a ^ b);
    case Logic::Imp: return ~a | b;
    }
    return 0;
}

Variant logical(Logic op, const Variant& left, const Variant& right) {
    Variant leftScratch;
    Variant rightScratch;
    const auto a = logicalOperandOf(operandValue(left, leftScratch));
    const auto b = logicalOperandOf(operandValue(right, rightScratch));
    if (a && b) {
        const LogicalKind kind = combinedKind(a->kind, b->kind);
        return logicalResult(kind, applyLogic(op, a->value, b->value));
    }
    if (!a && !b) return Variant::null();
    // Three-valued logic: Null is "unknown", so the result is known only when
    // the other operand decides it whatever Null stands for.
    const LogicalOperand known = a ? *a : *b;
    const bool knownIsAllBits = known.value == allBits(known.kind);
    switch (op) {
    case Logic::And:
        if (known.value == 0) return logicalResult(known.kind, 0);
        break;
    case Logic::Or:
        if (knownIsAllBits) return logicalResult(known.kind, known.value);
        break;
    case Logic::Imp:
        if (b && knownIsAllBits) return logicalResult(known.kind, known.value);            // Null Imp True
        if (a && known.value == 0) return logicalResult(known.kind, allBits(known.kind));  // False Imp Null
        break;
    case Logic::Xor:
    case Logic::Eqv: break;
    }
    return Variant::null();
}

// ---- comparison --------------------------------------------------------------

enum class Category { Empty, Number, Text };

Category categoryOf(const Variant& v) {
    switch (v.type()) {
    case VarType::Empty: return Category::Empty;
    case VarType::String: return Category::Text;
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Date: return Category::Number;
    default: raise(RuntimeError::TypeMismatch);
    }
}

int compareNumbers(const Variant& a, const Variant& b) {
    const Number x = numberOf(a);
    const Number y = numberOf(b);
    if (x.isWhole() && y.isWhole()) return x.whole < y.whole ? -1 : (x.whole > y.whole ? 1 : 0);
    const bool exact = (x.isWhole() || x.rank == Rank::Currency) && (y.isWhole() || y.rank == Rank::Currency);
    if (exact) {
        const std::int64_t u = x.asCurrency().scaled;
        const std::int64_t v = y.asCurrency().scaled;
        return u < v ? -1 : (u > v ? 1 : 0);
    }
    const double u = x.asDouble();
    const double v = y.asDouble();
    return u < v ? -1 : (u > v ? 1 : 0);
}

// A number against a string. Without literals a number is less than any
// string; a literal converts the other operand to the literal's own type; two
// literals compare as numbers.
int compareNumberWithText(const Variant& number, const Variant& text, bool numberIsLiteral, bool textIsLiteral,
                          CompareMode mode) {
    if (numberIsLiteral) return compareNumbers(number, Variant::ofDouble(toDouble(text)));
    if (textIsLiteral) return compareStrings(toString(number), text.string(), mode);
    return -1;
}

}  // namespace

Variant add(const Variant& a, const Variant& b) { return arithmetic(Arithmetic::Add, a, b); }
Variant subtract(const Variant& a, const Variant& b) { return arithmetic(Arithmetic::Subtract, a, b); }
Variant multiply(const Variant& a, const Variant& b) { return arithmetic(Arithmetic::Multiply, a, b); }

Variant divide(const Variant& left, const Variant& right) {
    Variant leftScratch;
    Variant rightScratch;
    const Variant& a = operandValue(left, leftScratch);
    const Variant& b = operandValue(right, rightScratch);
    if (a.isNull() || b.isNull()) return Variant::null();
    const Number x = numberOf(a);
    const Number y = numberOf(b);
    if (y.isZero()) raise(x.isZero() ? RuntimeError::Overflow : RuntimeError::DivisionByZero);
    const auto narrow = [](Rank rank) { return rank <= Rank::Integer || rank == Rank::Single; };
    const bool single = narrow(x.rank) && narrow(y.rank) && (x.rank == Rank::Single || y.rank == Rank::Single);
    const double result = x.asDouble() / y.asDouble();
    return single ? singleResult(result) : doubleResult(result);
}

Variant integerDivide(const Variant& a, const Variant& b) { return divideWhole(WholeDivision::Quotient, a, b); }

Variant modulo(const Variant& a, const Variant& b) { return divideWhole(WholeDivision::Remainder, a, b); }

Variant power(const Variant& left, const Variant& right) {
    Variant leftScratch;
    Variant rightScratch;
    const Variant& a = operandValue(left, leftScratch);
    const Variant& b = operandValue(right, rightScratch);
    if (a.isNull() || b.isNull()) return Variant::null();
    const double result = std::pow(numberOf(a).asDouble(), numberOf(b).asDouble());
    if (std::isnan(result)) raise(RuntimeError::InvalidProcedureCall);  // (-8) ^ 0.5
    return doubleResult(result);
}

Variant concatenate(const Variant& left, const Variant& right) {
    Variant leftScratch;
    Variant rightScratch;
    const Variant& a = operandValue(left, leftScratch);
    const Variant& b = operandValue(right, rightScratch);
    const bool nullA = a.isNull();
    const bool nullB = b.isNull();
    if (nullA && nullB) return Variant::null();
    if (nullA) return Variant::ofString(toString(b));
    if (nullB) return Variant::ofString(toString(a));
    if (a.isString() && b.isString()) {
        std::string text;
        text.reserve(a.string().size() + b.string().size());
        text += a.string();
        text += b.string();
        return Variant::ofString(std::move(text));
    }
    return Variant::ofString(toString(a) + toString(b));
}

Variant negate(const Variant& operand) {
    Variant scratch;
    const Variant& a = operandValue(operand, scratch);
    switch (a.type()) {
    case VarType::Null: return Variant::null();
    case VarType::Empty: return Variant::ofInteger(0);
    case VarType::Currency: {
        const std::int64_t scaled = a.currency().scaled;
        if (scaled == std::numeric_limits<std::int64_t>::min()) raise(RuntimeError::Overflow);
        return Variant::ofCurrency(Currency{-scaled});
    }
    case VarType::Single: return Variant::ofSingle(-a.single());
    case VarType::Date: return dateResult(-a.date().days);
    default: {
        const Number x = numberOf(a);
        if (x.isWhole()) return wholeResult(-x.whole, x.rank == Rank::Byte ? Rank::Integer : x.rank);
        return doubleResult(-x.asDouble());
    }
    }
}

Variant logicalNot(const Variant& operand) {
    Variant scratch;
    const auto a = logicalOperandOf(operandValue(operand, scratch));
    if (!a) return Variant::null();
    return logicalResult(a->kind, ~a->value);
}

Variant logicalAnd(const Variant& a, const Variant& b) { return logical(Logic::And, a, b); }
Variant logicalOr(const Variant& a, const Variant& b) { return logical(Logic::Or, a, b); }
Variant logicalXor(const Variant& a, const Variant& b) { return logical(Logic::Xor, a, b); }
Variant equivalence(const Variant& a, const Variant& b) { return logical(Logic::Eqv, a, b); }
Variant implication(const Variant& a, const Variant& b) { return logical(Logic::Imp, a, b); }

std::optional<int> compareValues(const Variant& left, const Variant& right, CompareOptions options) {
    Variant leftScratch;
    Variant rightScratch;
    const Variant& a = operandValue(left, leftScratch);
    const Variant& b = operandValue(right, rightScratch);
    if (a.isNull() || b.isNull()) return std::nullopt;
    const Category x = categoryOf(a);
    const Category y = categoryOf(b);
    if (x == Category::Text && y == Category::Text) return compareStrings(a.string(), b.string(), options.mode);
    if (x == Category::Empty && y == Category::Empty) return 0;
    if (x == Category::Text && y == Category::Empty) return a.string().empty() ? 0 : 1;
    if (x == Category::Empty && y == Category::Text) return b.string().empty() ? 0 : -1;
    if (x != Category::Text && y != Category::Text) return compareNumbers(a, b);

    const bool leftLiteral = options.literal == LiteralOperand::Left || options.literal == LiteralOperand::Both;
    const bool rightLiteral = options.literal == LiteralOperand::Right || options.literal == LiteralOperand::Both;
    if (x == Category::Number) return compareNumberWithText(a, b, leftLiteral, rightLiteral, options.mode);
    return -compareNumberWithText(b, a, rightLiteral, leftLiteral, options.mode);
}

namespace {

template <class Decide>
Variant comparison(const Variant& a, const Variant& b, CompareOptions options, Decide decide) {
    const std::optional<int> order = compareValues(a, b, options);
    if (!order) return Variant::null();
    return Variant::ofBoolean(decide(*order));
}

}  // namespace

Variant isEqual(const Variant& a, const Variant& b, CompareOptions options) {
    return comparison(a, b, options, [](int order) { return order == 0; });
}
Variant isNotEqual(const Variant& a, const Variant& b, CompareOptions options) {
    return comparison(a, b, options, [](int order) { return order != 0; });
}
Variant isLess(const Variant& a, const Variant& b, CompareOptions options) {
    return comparison(a, b, options, [](int order) { return order < 0; });
}
Variant isGreater(const Variant& a, const Variant& b, CompareOptions options) {
    return comparison(a, b, options, [](int order) { return order > 0; });
}
Variant isLessOrEqual(const Variant& a, const Variant& b, CompareOptions options) {
    return comparison(a, b, options, [](int order) { return order <= 0; });
}
Variant isGreaterOrEqual(const Variant& a, const Variant& b, CompareOptions options) {
    return comparison(a, b, options, [](int order) { return order >= 0; });
}

bool isSameObject(const Variant& a, const Variant& b) {
    if (!a.isObject() || !b.isObject()) raise(RuntimeError::ObjectRequired);
    return a.object().get() == b.object().get();
}

}  // namespace qm::automation
