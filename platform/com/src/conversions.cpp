#include "qm/automation/conversions.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "qm/automation/date_time.h"
#include "qm/automation/invoke.h"
#include "qm/automation/script_error.h"
#include "qm/automation/text.h"
#include "qm/automation/variant_array.h"

namespace qm::automation {
namespace {

// Default members are followed this many times before giving up, so an object
// whose default value is itself cannot loop forever.
constexpr int kMaxDefaultMemberDepth = 8;

bool isBlank(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trimBlanks(std::string_view text) noexcept {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// "&H..." / "&O..." (the prefix already removed): the bits of the smallest
// signed integer that holds them.
ParsedNumber parseRadix(std::string_view digits, unsigned radix) noexcept {
    if (digits.empty()) return {};
    std::uint64_t value = 0;
    for (const char c : digits) {
        unsigned digit;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else {
            return {};
        }
        if (digit >= radix) return {};
        value = value * radix + digit;
        if (value > 0xFFFFFFFFull) return {NumberParseStatus::Overflow, 0.0};
    }
    if (value <= 0xFFFFull) return {NumberParseStatus::Ok, static_cast<double>(static_cast<std::int16_t>(value))};
    return {NumberParseStatus::Ok, static_cast<double>(static_cast<std::int32_t>(value))};
}

bool isDigit(char c) noexcept { return c >= '0' && c <= '9'; }

ParsedNumber parseDecimal(std::string_view text) noexcept {
    // Validate VBScript's shape and build the form from_chars expects.
    std::string normalized;
    normalized.reserve(text.size());
    // The US-English locale's number parser reads "(5)" as -5, takes a
    // leading "$" before or after the sign, and "," between the digits of the
    // integer part as a thousands separator, without checking the grouping.
    const bool parenthesised = text.size() >= 2 && text.front() == '(' && text.back() == ')';
    if (parenthesised) {
        text = text.substr(1, text.size() - 2);
        normalized.push_back('-');
    }
    std::size_t i = 0;
    bool hasSign = parenthesised;
    bool currency = false;
    for (;;) {
        if (i < text.size() && (text[i] == '+' || text[i] == '-') && !hasSign) {
            if (text[i] == '-') normalized.push_back('-');
            hasSign = true;
        } else if (i < text.size() && text[i] == '$' && !currency) {
            currency = true;
        } else {
            break;
        }
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            normalized.push_back(text[i++]);
            ++mantissaDigits;
        } else if (text[i] == ',' && mantissaDigits > 0 && i + 1 < text.size() && isDigit(text[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        normalized.push_back(text[i++]);
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            normalized.push_back(text[i++]);
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) return {};
    bool negativeExponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
        normalized.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negativeExponent = text[i] == '-';
            normalized.push_back(text[i++]);
        }
        std::size_t exponentDigits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            normalized.push_back(text[i++]);
            ++exponentDigits;
        }
        if (exponentDigits == 0) return {};
    }
    if (i != text.size()) return {};
    double value = 0.0;
    const char* begin = normalized.data();
    const char* end = begin + normalized.size();
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        // Too small is zero; too large is an overflow.
        if (negativeExponent) return {NumberParseStatus::Ok, 0.0};
        return {NumberParseStatus::Overflow, 0.0};
    }
    if (error != std::errc() || stop != end) return {};
    return {NumberParseStatus::Ok, value};
}

double doubleFromString(const std::string& text) {
    const ParsedNumber parsed = parseNumber(text);
    if (parsed.status == NumberParseStatus::Overflow) raise(RuntimeError::Overflow);
    if (parsed.status != NumberParseStatus::Ok) raise(RuntimeError::TypeMismatch);
    return parsed.value;
}

std::optional<bool> booleanWord(std::string_view text) noexcept {
    text = trimBlanks(text);
    if (equalsIgnoringAsciiCase(text, "True")) return true;
    if (equalsIgnoringAsciiCase(text, "False")) return false;
    return std::nullopt;
}

// Number within [low, high] after rounding half to even; 6 outside.
double roundedInRange(double value, double low, double high) {
    const double rounded = roundHalfEven(value);
    if (!(rounded >= low && rounded <= high)) raise(RuntimeError::Overflow);
    return rounded;
}

// Shared by the integer conversions: the value as a double without rounding,
// keeping exact integers exact.
double numericValue(const Variant& value) {
    Variant scratch;
    const Variant& v = operandValue(value, scratch);
    switch (v.type()) {
    case VarType::Empty: return 0.0;
    case VarType::Null: raise(RuntimeError::InvalidUseOfNull);
    case VarType::Boolean: return v.boolean() ? -1.0 : 0.0;
    case VarType::Byte: return v.byteValue();
    case VarType::Integer: return v.integer();
    case VarType::Long: return v.longValue();
    case VarType::Single: return v.single();
    case VarType::Double: return v.doubleValue();
    case VarType::Currency: return doubleFromCurrency(v.currency());
    case VarType::Date: return v.date().days;
    case VarType::String: return doubleFromString(v.string());
    default: raise(RuntimeError::TypeMismatch);
    }
}

// Writes `value` rounded to `digits` significant digits the way VBScript
// prints numbers.
std::string formatFloating(double value, int digits) {
    if (value == 0.0 || std::isnan(value)) return "0";
    if (std::isinf(value)) return value < 0 ? "-1.#INF" : "1.#INF";
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const bool negative = scientific.front() == '-';
    const std::size_t exponentAt = scientific.find('e');
    std::string mantissa;
    for (const char c : scientific.substr(negative ? 1 : 0, exponentAt - (negative ? 1 : 0))) {
        if (c != '.') mantissa.push_back(c);
    }
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    int exponent = 0;
    std::from_chars(scientific.data() + exponentAt + 1 + (scientific[exponentAt + 1] == '+' ? 1 : 0),
                    scientific.data() + scientific.size(), exponent);

    std::string text;
    if (negative) text.push_back('-');
    if (exponent >= digits || exponent <= -5) {
        text.push_back(mantissa.front());
        if (mantissa.size() > 1) {
            text.push_back('.');
            text.append(mantissa, 1);
        }
        text.push_back('E');
        text.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) text.push_back('0');
        text += std::to_string(magnitude);
    } else if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= integerDigits) {
            text += mantissa;
            text.append(integerDigits - mantissa.size(), '0');
        } else {
            text.append(mantissa, 0, integerDigits);
            text.push_back('.');
            text.append(mantissa, integerDigits);
        }
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += mantissa;
    }
    return text;
}

}  // namespace

const Variant& objectOperandValue(const Variant& object, Variant& scratch) {
    const Variant* current = &object.deref();
    for (int depth = 0; current->type() == VarType::Object; ++depth) {
        if (depth == kMaxDefaultMemberDepth) raise(RuntimeError::TypeMismatch);
        const DispatchPtr& object = current->object();
        if (!object) raise(RuntimeError::ObjectVariableNotSet);
        Variant next = invokeMember(*object, kDispIdValue, kInvokeValue);
        scratch = std::move(next);
        current = &scratch.deref();
    }
    return *current;
}

Variant valueOf(const Variant& value) {
    Variant scratch;
    return operandValue(value, scratch);
}

ParsedNumber parseNumber(std::string_view text) noexcept {
    text = trimBlanks(text);
    if (text.size() >= 2 && text[0] == '&') {
        if (text[1] == 'h' || text[1] == 'H') return parseRadix(text.substr(2), 16);
        if (text[1] == 'o' || text[1] == 'O') return parseRadix(text.substr(2), 8);
        return {};
    }
    return parseDecimal(text);
}

double roundHalfEven(double value) noexcept {
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5) return floor + 1.0;
    if (fraction < 0.5) return floor;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

Currency currencyFromDouble(double value) {
    const double scaled = roundHalfEven(value * static_cast<double>(Currency::kScale));
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    constexpr double kLimit = 9223372036854775808.0;
    if (!(scaled >= -kLimit && scaled < kLimit)) raise(RuntimeError::Overflow);
    return Currency{static_cast<std::int64_t>(scaled)};
}

bool toBoolean(const Variant& value) {
    Variant scratch;
    const Variant& v = operandValue(value, scratch);
    switch (v.type()) {
    case VarType::Boolean: return v.boolean();
    case VarType::String:
        if (const auto word = booleanWord(v.string())) return *word;
        return doubleFromString(v.string()) != 0.0;
    case VarType::Currency: return v.currency().scaled != 0;
    default: return numericValue(v) != 0.0;
    }
}

std::uint8_t toByte(const Variant& value) {
    return static_cast<std::uint8_t>(roundedInRange(numericValue(value), 0.0, 255.0));
}

std::int16_t toInteger(const Variant& value) {
    return static_cast<std::int16_t>(roundedInRange(numericValue(value), -32768.0, 32767.0));
}

std::int32_t toLong(const Variant& value) {
    Variant scratch;
    const Variant& v = operandValue(value, scratch);
    if (v.type() == VarType::Currency) {
        // Exact: round the scaled integer half to even without a detour via double.
        const std::int64_t scaled = v.currency().scaled;
        std::int64_t whole = scaled / Currency::kScale;
        const std::int64_t rest = scaled % Currency::kScale;
        const std::int64_t half = Currency::kScale / 2;
        if (rest > half || (rest == half && whole % 2 != 0)) ++whole;
        if (rest < -half || (rest == -half && whole % 2 != 0)) --whole;
        if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max()) {
            raise(RuntimeError::Overflow);
        }
        return static_cast<std::int32_t>(whole);
    }
    return static_cast<std::int32_t>(roundedInRange(numericValue(v), -2147483648.0, 2147483647.0));
}

float toSingle(const Variant& value) {
    const double number = numericValue(value);
    if (std::fabs(number) > static_cast<double>(FLT_MAX)) raise(RuntimeError::Overflow);
    return static_cast<float>(number);
}

double toDouble(const Variant& value) { return numericValue(value); }

Currency toCurrency(const Variant& value) {
    Variant scratch;
    const Variant& v = operandValue(value, scratch);
    switch (v.type()) {
    case VarType::Currency: return v.currency();
    case VarType::Long: return Currency{static_cast<std::int64_t>(v.longValue()) * Currency::kScale};
    default: return currencyFromDouble(numericValue(v));
    }
}

Date toDate(const Variant& value) {
    Variant scratch;
    const Variant& v = operandValue(value, scratch);
    switch (v.type()) {
    case VarType::Date: return v.date();
    case VarType::String: {
        if (const auto date = parseDate(v.string())) return *date;
        raise(RuntimeError::TypeMismatch);
    }
    default: {
        const double days = numericValue(v);
        if (!isDateInRange(days)) raise(RuntimeError::Overflow);
        return Date{days};
    }
    }
}

std::string toString(const Variant& value) {
    Variant scratch;
    const Variant& v = operandValue(value, scratch);
    switch (v.type()) {
    case VarType::Empty: return std::string();
    case VarType::Null: raise(RuntimeError::InvalidUseOfNull);
    case VarType::Boolean: return v.boolean() ? "True" : "False";
    case VarType::Byte: return std::to_string(v.byteValue());
    case VarType::Integer: return std::to_string(v.integer());
    case VarType::Long: return std::to_string(v.longValue());
    case VarType::Single: return formatSingle(v.single());
    case VarType::Double: return formatDouble(v.doubleValue());
    case VarType::Currency: return formatCurrency(v.currency());
    case VarType::Date: return formatDate(v.date());
    case VarType::String: return v.string();
    default: raise(RuntimeError::TypeMismatch);
    }
}

Variant convertTo(const Variant& value, VarType target) {
    switch (target) {
    case VarType::Boolean: return Variant::ofBoolean(toBoolean(value));
    case VarType::Byte: return Variant::ofByte(toByte(value));
    case VarType::Integer: return Variant::ofInteger(toInteger(value));
    case VarType::Long: return Variant::ofLong(toLong(value));
    case VarType::Single: return Variant::ofSingle(toSingle(value));
    case VarType::Double: return Variant::ofDouble(toDouble(value));
    case VarType::Currency: return Variant::ofCurrency(toCurrency(value));
    case VarType::Date: return Variant::ofDate(toDate(value));
    case VarType::String: return Variant::ofString(toString(value));
    default: raise(RuntimeError::TypeMismatch);
    }
}

std::string formatDouble(double value) { return formatFloating(value, 15); }

std::string formatSingle(float value) { return formatFloating(static_cast<double>(value), 7); }

std::string formatCurrency(Currency value) {
    const bool negative = value.scaled < 0;
    // Magnitude as unsigned so that the most negative value does not overflow.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value.scaled) : static_cast<std::uint64_t>(value.scaled);
    std::string text = negative ? "-" : "";
    text += std::to_string(magnitude / Currency::kScale);
    std::uint64_t fraction = magnitude % Currency::kScale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, 4 - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += '.';
        text += digits;
    }
    return text;
}

bool isNumeric(const Variant& value) {
    const Variant& v = value.deref();
    switch (v.type()) {
    case VarType::Empty:
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency: return true;
    case VarType::String: return parseNumber(v.string()).status == NumberParseStatus::Ok;
    case VarType::Object:
        try {
            Variant scratch;
            const Variant& inner = operandValue(v, scratch);
            return inner.type() != VarType::Object && isNumeric(inner);
        } catch (const ScriptError&) {
            return false;
        }
    default: return false;
    }
}

bool isDate(const Variant& value) {
    const Variant& v = value.deref();
    if (v.type() == VarType::Date) return true;
    if (v.type() == VarType::String) return parseDate(v.string()).has_value();
    return false;
}

std::int32_t varTypeCode(const Variant& value) noexcept { return static_cast<std::int32_t>(value.type()); }

std::string typeName(const Variant& value) {
    switch (value.type()) {
    case VarType::Empty: return "Empty";
    case VarType::Null: return "Null";
    case VarType::Boolean: return "Boolean";
    case VarType::Byte: return "Byte";
    case VarType::Integer: return "Integer";
    case VarType::Long: return "Long";
    case VarType::Single: return "Single";
    case VarType::Double: return "Double";
    case VarType::Currency: return "Currency";
    case VarType::Date: return "Date";
    case VarType::String: return "String";
    case VarType::Error: return "Error";
    case VarType::Array: return "Variant()";
    case VarType::Object: {
        const DispatchPtr& object = value.object();
        return object ? std::string(object->typeName()) : "Nothing";
    }
    }
    return "Unknown";
}

}  // namespace qm::automation
