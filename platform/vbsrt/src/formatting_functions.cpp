// FormatNumber, FormatCurrency, FormatPercent and FormatDateTime.
//
// VBScript takes the omitted settings from the user's regional settings; we
// use one fixed form, US English, whatever the machine's locale:
//   FormatNumber(-1234.5)    "-1,234.50"   2 decimals, leading 0, "," groups
//   FormatCurrency(-1234.5)  "($1,234.50)" negative amounts in parentheses
//   FormatPercent(0.1234)    "12.34%"
//   FormatDateTime(d, vbGeneralDate) "12/31/2026 1:02:03 PM" (CStr's form)
//                     vbLongDate     "Thursday, December 31, 2026"
//                     vbShortDate    "12/31/2026"
//                     vbLongTime     "1:02:03 PM"
//                     vbShortTime    "13:02"
// The number functions round half away from zero at the last decimal shown
// (FormatNumber(2.5, 0) = "3", unlike Round), working on the number's 15
// significant digits, so FormatNumber(1.005, 2) is "1.01" as the number reads.
// Currency values are formatted from their exact digits.
//
// Arguments: NumDigitsAfterDecimal -1 (or omitted) means 2; below -1 or
// above 255 raises 5. The tristate arguments take vbUseDefault (-2, or
// omitted), vbFalse (0) or any other value for True. Null raises 94; text
// that is no number raises 13.

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "arguments.h"
#include "calendar.h"
#include "function_families.h"
#include "qm/automation/date_time.h"

namespace qm::vbscript::runtime::detail {
namespace {

namespace av = qm::automation;

// A number as decimal digits.
struct DecimalNumber {
    bool negative = false;
    std::string integerDigits = "0";
    std::string fractionDigits;
};

DecimalNumber decimalOfDouble(double value) {
    if (!std::isfinite(value)) automation::raise(RuntimeError::Overflow);
    DecimalNumber number;
    number.negative = value < 0;
    if (value == 0) return number;
    // 15 significant digits, the precision VBScript prints Doubles with.
    std::array<char, 32> buffer{};
    const auto printed = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                       std::chars_format::scientific, 14);
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(printed.ptr - buffer.data()));
    const std::size_t exponentAt = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, exponentAt)) {
        if (c != '.') digits.push_back(c);
    }
    int exponent = 0;
    const std::string_view exponentText = scientific.substr(exponentAt + 1);
    std::from_chars(exponentText.data() + (exponentText.front() == '+' ? 1 : 0),
                    exponentText.data() + exponentText.size(), exponent);
    if (exponent >= 0) {
        const auto integerLength = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() < integerLength) digits.append(integerLength - digits.size(), '0');
        number.integerDigits = digits.substr(0, integerLength);
        number.fractionDigits = digits.substr(integerLength);
    } else {
        number.fractionDigits = std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return number;
}

DecimalNumber decimalOfCurrency(av::Currency value) {
    DecimalNumber number;
    number.negative = value.scaled < 0;
    const std::uint64_t magnitude =
        number.negative ? 0 - static_cast<std::uint64_t>(value.scaled) : static_cast<std::uint64_t>(value.scaled);
    number.integerDigits = std::to_string(magnitude / av::Currency::kScale);
    std::string fraction = std::to_string(magnitude % av::Currency::kScale);
    number.fractionDigits = std::string(4 - fraction.size(), '0') + fraction;
    return number;
}

// Multiplies by 100 by moving the decimal point: exact, for percentages.
void shiftTwoPlaces(DecimalNumber& number) {
    while (number.fractionDigits.size() < 2) number.fractionDigits.push_back('0');
    number.integerDigits += number.fractionDigits.substr(0, 2);
    number.fractionDigits.erase(0, 2);
}

void roundHalfAwayFromZero(DecimalNumber& number, std::size_t decimals) {
    if (number.fractionDigits.size() <= decimals) {
        number.fractionDigits.append(decimals - number.fractionDigits.size(), '0');
        return;
    }
    const bool roundUp = number.fractionDigits[decimals] >= '5';
    number.fractionDigits.resize(decimals);
    if (!roundUp) return;
    std::string digits = number.integerDigits + number.fractionDigits;
    std::size_t at = digits.size();
    while (at > 0) {
        --at;
        if (digits[at] != '9') {
            ++digits[at];
            break;
        }
        digits[at] = '0';
        if (at == 0) digits.insert(digits.begin(), '1');
    }
    number.integerDigits = digits.substr(0, digits.size() - decimals);
    number.fractionDigits = digits.substr(digits.size() - decimals);
}

struct NumberStyle {
    std::size_t decimals = 2;
    bool leadingDigit = true;
    bool parentheses = false;
    bool groupDigits = true;
};

enum class NumberKind { Number, Currency, Percent };

std::string formatDecimal(DecimalNumber number, const NumberStyle& style, NumberKind kind) {
    if (kind == NumberKind::Percent) shiftTwoPlaces(number);
    roundHalfAwayFromZero(number, style.decimals);
    const std::size_t firstSignificant = number.integerDigits.find_first_not_of('0');
    number.integerDigits.erase(
        0, firstSignificant == std::string::npos ? number.integerDigits.size() - 1 : firstSignificant);
    const bool isZero =
        number.integerDigits == "0" && number.fractionDigits.find_first_not_of('0') == std::string::npos;
    const bool negative = number.negative && !isZero;

    std::string body;
    if (kind == NumberKind::Currency) body += '$';
    if (number.integerDigits != "0" || style.leadingDigit || style.decimals == 0) {
        const std::string& digits = number.integerDigits;
        for (std::size_t i = 0; i < digits.size(); ++i) {
            if (style.groupDigits && i > 0 && (digits.size() - i) % 3 == 0) body += ',';
            body += digits[i];
        }
    }
    if (style.decimals > 0) {
        body += '.';
        body += number.fractionDigits;
    }
    if (kind == NumberKind::Percent) body += '%';
    if (!negative) return body;
    std::string withSign;
    withSign.reserve(body.size() + 2);
    withSign += style.parentheses ? '(' : '-';
    withSign += body;
    if (style.parentheses) withSign += ')';
    return withSign;
}

bool tristateArgument(BuiltinArguments arguments, std::size_t index, bool fallback) {
    constexpr std::int32_t kUseDefault = -2;
    const std::int32_t setting = optionalLong(arguments, index, kUseDefault);
    if (setting == kUseDefault) return fallback;
    return setting != 0;
}

template <NumberKind Kind>
Variant formatNumberLike(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t decimals = optionalLong(arguments, 1, -1);
    constexpr std::int32_t kMostDecimals = 255;
    if (decimals < -1 || decimals > kMostDecimals) invalidArgument();
    NumberStyle style;
    style.decimals = decimals == -1 ? 2 : static_cast<std::size_t>(decimals);
    style.leadingDigit = tristateArgument(arguments, 2, true);
    style.parentheses = tristateArgument(arguments, 3, Kind == NumberKind::Currency);
    style.groupDigits = tristateArgument(arguments, 4, true);

    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) automation::raise(RuntimeError::InvalidUseOfNull);
    const DecimalNumber number = value->type() == av::VarType::Currency ? decimalOfCurrency(value->currency())
                                                                        : decimalOfDouble(av::toDouble(*value));
    return Variant::ofString(formatDecimal(number, style, Kind));
}

std::string twoDigits(std::int32_t value) {
    std::string digits = std::to_string(value);
    if (value < 10) digits.insert(digits.begin(), '0');
    return digits;
}

std::string shortDate(const av::DateParts& parts) {
    return std::to_string(parts.month) + "/" + std::to_string(parts.day) + "/" + std::to_string(parts.year);
}

std::string longDate(const av::DateParts& parts) {
    const std::int32_t weekday = weekdayOfDay(dayNumberOf(parts.year, parts.month, parts.day));
    return std::string(weekdayNameOf(weekday, false)) + ", " + std::string(monthNameOf(parts.month, false)) + " " +
           std::to_string(parts.day) + ", " + std::to_string(parts.year);
}

std::string longTime(const av::DateParts& parts) {
    const std::int32_t hour12 = parts.hour % 12 == 0 ? 12 : parts.hour % 12;
    return std::to_string(hour12) + ":" + twoDigits(parts.minute) + ":" + twoDigits(parts.second) +
           (parts.hour < 12 ? " AM" : " PM");
}

std::string shortTime(const av::DateParts& parts) { return twoDigits(parts.hour) + ":" + twoDigits(parts.minute); }

Variant formatDateTime(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t format = optionalLong(arguments, 1, 0);
    if (format < 0 || format > 4) invalidArgument();
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) automation::raise(RuntimeError::InvalidUseOfNull);
    const av::Date date = av::toDate(*value);
    const av::DateParts parts = av::datePartsOf(date);
    switch (format) {
    case 1: return Variant::ofString(longDate(parts));
    case 2: return Variant::ofString(shortDate(parts));
    case 3: return Variant::ofString(longTime(parts));
    case 4: return Variant::ofString(shortTime(parts));
    default: return Variant::ofString(av::formatDate(date));
    }
}

constexpr BuiltinDescriptor kFormattingFunctions[] = {
    {"FormatNumber", 1, 5, &formatNumberLike<NumberKind::Number>},
    {"FormatCurrency", 1, 5, &formatNumberLike<NumberKind::Currency>},
    {"FormatPercent", 1, 5, &formatNumberLike<NumberKind::Percent>},
    {"FormatDateTime", 1, 2, &formatDateTime},
};

}  // namespace

std::span<const BuiltinDescriptor> formattingFunctions() { return kFormattingFunctions; }

}  // namespace qm::vbscript::runtime::detail
