// Abs, Sgn, Int, Fix, Round, Sqr, Exp, Log, Sin, Cos, Tan, Atn, Rnd and
// Randomize.
//
// Abs, Int, Fix and Round keep the subtype of a number (Int(2.5!) is a
// Single, Fix(CCur(-2.5)) a Currency), give Null for Null, treat Empty as the
// Integer 0 and Boolean as Integer, and turn text into a Double; Int and Fix
// of a Date give a Date. Abs of the most negative Integer or Long moves to
// the next wider subtype, as VBScript's arithmetic does. Round rounds half
// to even (Round(2.5) = 2, Round(3.5) = 4, Round(0.125, 2) = 0.12). The other
// functions take a Double (94 for Null) and give a Double.

#include <cmath>
#include <limits>

#include "arguments.h"
#include "function_families.h"
#include "qm/automation/date_time.h"
#include "qm/vbscript/runtime/context.h"

namespace qm::vbscript::runtime::detail {
namespace {

namespace av = qm::automation;
using av::VarType;

constexpr std::int64_t kCurrencyScale = av::Currency::kScale;

Variant currencyOf(std::int64_t scaled) { return Variant::ofCurrency(av::Currency{scaled}); }

Variant booleanAsInteger(const Variant& value) { return Variant::ofInteger(value.boolean() ? -1 : 0); }

Variant absoluteValue(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue value(required(arguments, 0));
    switch (value->type()) {
    case VarType::Null: return Variant::null();
    case VarType::Empty: return Variant::ofInteger(0);
    case VarType::Boolean: return Variant::ofInteger(value->boolean() ? 1 : 0);
    case VarType::Byte: return *value;
    case VarType::Integer: {
        const std::int16_t number = value->integer();
        if (number == std::numeric_limits<std::int16_t>::min())
            return Variant::ofLong(-static_cast<std::int32_t>(number));
        return Variant::ofInteger(static_cast<std::int16_t>(number < 0 ? -number : number));
    }
    case VarType::Long: {
        const std::int32_t number = value->longValue();
        if (number == std::numeric_limits<std::int32_t>::min()) return Variant::ofDouble(-static_cast<double>(number));
        return Variant::ofLong(number < 0 ? -number : number);
    }
    case VarType::Single: return Variant::ofSingle(std::fabs(value->single()));
    case VarType::Currency: {
        const std::int64_t scaled = value->currency().scaled;
        if (scaled == std::numeric_limits<std::int64_t>::min()) automation::raise(RuntimeError::Overflow);
        return currencyOf(scaled < 0 ? -scaled : scaled);
    }
    default: return Variant::ofDouble(std::fabs(av::toDouble(*value)));
    }
}

Variant sign(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    double number = 0.0;
    if (value->type() == VarType::Currency) {
        number = static_cast<double>(value->currency().scaled);
    } else {
        number = av::toDouble(*value);
    }
    return Variant::ofInteger(static_cast<std::int16_t>(number > 0 ? 1 : (number < 0 ? -1 : 0)));
}

// Currency to a whole number, exactly on the scaled integer.
std::int64_t wholeCurrency(std::int64_t scaled, bool towardsMinusInfinity) {
    std::int64_t whole = scaled / kCurrencyScale;
    if (towardsMinusInfinity && scaled % kCurrencyScale < 0) --whole;
    if (whole > std::numeric_limits<std::int64_t>::max() / kCurrencyScale ||
        whole < std::numeric_limits<std::int64_t>::min() / kCurrencyScale) {
        automation::raise(RuntimeError::Overflow);
    }
    return whole * kCurrencyScale;
}

// Int (floor) and Fix (towards zero).
template <bool Floor>
Variant wholePart(BuiltinArguments arguments) {
    const auto cut = [](double number) { return Floor ? std::floor(number) : std::trunc(number); };
    const ArgumentValue value(required(arguments, 0));
    switch (value->type()) {
    case VarType::Null: return Variant::null();
    case VarType::Empty: return Variant::ofInteger(0);
    case VarType::Boolean: return booleanAsInteger(*value);
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return *value;
    case VarType::Single: return Variant::ofSingle(static_cast<float>(cut(value->single())));
    case VarType::Currency: return currencyOf(wholeCurrency(value->currency().scaled, Floor));
    case VarType::Date: {
        const double days = cut(value->date().days);
        if (!av::isDateInRange(days)) automation::raise(RuntimeError::Overflow);
        return Variant::ofDate(av::Date{days});
    }
    default: return Variant::ofDouble(cut(av::toDouble(*value)));
    }
}

Variant intPart(BuiltinArguments arguments, RuntimeContext&) { return wholePart<true>(arguments); }
Variant fixPart(BuiltinArguments arguments, RuntimeContext&) { return wholePart<false>(arguments); }

// A Double rounded half to even at `digits` decimals. Scaling by a power of
// ten and rounding the product reproduces VBScript's documented results
// (Round(0.12345, 4) = 0.1234, Round(0.12355, 4) = 0.1236); a number with no
// digits left at that scale is already rounded.
double roundDouble(double number, std::int32_t digits) {
    if (digits == 0) return av::roundHalfEven(number);
    constexpr std::int32_t kExactPowersOfTen = 22;
    if (digits > kExactPowersOfTen || !std::isfinite(number)) return number;
    const double factor = std::pow(10.0, digits);
    const double scaled = number * factor;
    constexpr double kNoFraction = 4503599627370496.0;  // 2^52
    if (!std::isfinite(scaled) || std::fabs(scaled) >= kNoFraction) return number;
    return av::roundHalfEven(scaled) / factor;
}

// Currency keeps four decimals; rounding to fewer works on the scaled integer.
std::int64_t roundCurrency(std::int64_t scaled, std::int32_t digits) {
    if (digits >= 4) return scaled;
    std::int64_t factor = 1;
    for (std::int32_t i = digits; i < 4; ++i) factor *= 10;
    std::int64_t quotient = scaled / factor;
    const std::int64_t remainder = scaled % factor;
    const std::int64_t twice = remainder * 2;
    if (twice > factor || (twice == factor && quotient % 2 != 0)) ++quotient;
    if (twice < -factor || (twice == -factor && quotient % 2 != 0)) --quotient;
    if (quotient > std::numeric_limits<std::int64_t>::max() / factor ||
        quotient < std::numeric_limits<std::int64_t>::min() / factor) {
        automation::raise(RuntimeError::Overflow);
    }
    return quotient * factor;
}

Variant round(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t digits = optionalLong(arguments, 1, 0);
    if (digits < 0) invalidArgument();
    const ArgumentValue value(required(arguments, 0));
    switch (value->type()) {
    case VarType::Null: return Variant::null();
    case VarType::Empty: return Variant::ofInteger(0);
    case VarType::Boolean: return booleanAsInteger(*value);
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long: return *value;
    case VarType::Single: return Variant::ofSingle(static_cast<float>(roundDouble(value->single(), digits)));
    case VarType::Currency: return currencyOf(roundCurrency(value->currency().scaled, digits));
    default: return Variant::ofDouble(roundDouble(av::toDouble(*value), digits));
    }
}

double numberArgument(BuiltinArguments arguments) { return av::toDouble(required(arguments, 0)); }

Variant squareRoot(BuiltinArguments arguments, RuntimeContext&) {
    const double number = numberArgument(arguments);
    if (number < 0) invalidArgument();
    return Variant::ofDouble(std::sqrt(number));
}

Variant exponential(BuiltinArguments arguments, RuntimeContext&) {
    const double result = std::exp(numberArgument(arguments));
    if (!std::isfinite(result)) automation::raise(RuntimeError::Overflow);
    return Variant::ofDouble(result);
}

Variant logarithm(BuiltinArguments arguments, RuntimeContext&) {
    const double number = numberArgument(arguments);
    if (!(number > 0)) invalidArgument();
    return Variant::ofDouble(std::log(number));
}

template <double (*Function)(double)>
Variant trigonometric(BuiltinArguments arguments, RuntimeContext&) {
    return Variant::ofDouble(Function(numberArgument(arguments)));
}

double sine(double x) { return std::sin(x); }
double cosine(double x) { return std::cos(x); }
double tangent(double x) { return std::tan(x); }
double arcTangent(double x) { return std::atan(x); }

Variant rnd(BuiltinArguments arguments, RuntimeContext& context) {
    if (!isPassed(arguments, 0)) return Variant::ofSingle(context.random.next());
    const float number = av::toSingle(arguments[0]);
    if (number < 0) return Variant::ofSingle(context.random.reseedAndNext(number));
    if (number == 0) return Variant::ofSingle(context.random.last());
    return Variant::ofSingle(context.random.next());
}

// Randomize [number]: without a number (or with Empty) the seed comes from
// Timer, so every run differs; with one, the same number gives the same
// sequence.
Variant randomize(BuiltinArguments arguments, RuntimeContext& context) {
    double seed = 0.0;
    if (isPassed(arguments, 0) && !arguments[0].isEmpty()) {
        seed = av::toDouble(arguments[0]);
    } else {
        const double days = context.now().days;
        seed = static_cast<float>((days - std::floor(days)) * 86400.0);  // Timer is a Single
    }
    context.random.randomize(seed);
    return Variant();
}

constexpr BuiltinDescriptor kMathFunctions[] = {
    {"Abs", 1, 1, &absoluteValue},
    {"Sgn", 1, 1, &sign},
    {"Int", 1, 1, &intPart},
    {"Fix", 1, 1, &fixPart},
    {"Round", 1, 2, &round},
    {"Sqr", 1, 1, &squareRoot},
    {"Exp", 1, 1, &exponential},
    {"Log", 1, 1, &logarithm},
    {"Sin", 1, 1, &trigonometric<sine>},
    {"Cos", 1, 1, &trigonometric<cosine>},
    {"Tan", 1, 1, &trigonometric<tangent>},
    {"Atn", 1, 1, &trigonometric<arcTangent>},
    {"Rnd", 0, 1, &rnd},
    {"Randomize", 0, 1, &randomize},
};

}  // namespace

std::span<const BuiltinDescriptor> mathFunctions() { return kMathFunctions; }

}  // namespace qm::vbscript::runtime::detail
