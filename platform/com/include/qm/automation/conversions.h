#pragma once
// VBScript's conversions between subtypes (CBool, CByte, CInt, CLng, CSng,
// CDbl, CCur, CDate, CStr and the implicit ones of the operators).
//
// Rules, as VBScript documents them:
// - Empty converts to 0, "" or False; Null raises 94 "Invalid use of Null"
//   wherever a value is needed; an Error value or an array raises 13.
// - An object converts through its default member (id 0): Nothing raises 91
//   "Object variable not set", an object without one raises 438.
// - Booleans are -1 (True) and 0 (False) as numbers, "True"/"False" as text.
// - Integer conversions round half to even (CInt(2.5) = 2, CInt(3.5) = 4) and
//   raise 6 "Overflow" outside their range; Currency rounds to 4 decimals the
//   same way.
// - Strings convert to numbers as VBScript reads them under the US-English
//   locale, whatever the machine's locale: surrounding blanks, a sign, digits
//   with "," as thousands separator between the digits of the integer part
//   (the grouping is not checked: "1,5" is 15), a "." fraction, an exponent
//   ("1e3", also "1d3"), a leading "$" before or after the sign, or the whole
//   in parentheses for a negative number ("(5)" is -5); or "&H" hex / "&O"
//   octal. Hex and octal strings give the bits of the smallest signed integer
//   holding them, so "&HFFFF" is -1 and "&H10000" is 65536. A string that is
//   not a number raises 13 "Type mismatch"; one too large raises 6.
// - Strings convert to Boolean as "True"/"False" (any case) or as a number.
// - Strings convert to Date by parseDate (date_time.h); numbers are days.
// - Numbers print as VBScript prints them: Double with up to 15 significant
//   digits, Single with up to 7, no trailing zeros, "E+nn"/"E-nn" exponent form
//   when the exponent is 15 (Single: 7) or more, or -5 or less: "1E+20",
//   "1E-05", "0.0001", "-1.5". Currency with up to 4 decimals. Dates as
//   formatDate prints them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "qm/automation/variant.h"

namespace qm::automation {

// The value an operand stands for: the referred Variant for a reference, the
// default member's value for an object (raising 91/438 as above), the Variant
// itself otherwise. `scratch` holds the default value when one was fetched.
// Every operator asks it of each operand: anything but an object is
// answered here, without a call.
const Variant& objectOperandValue(const Variant& object, Variant& scratch);
inline const Variant& operandValue(const Variant& value, Variant& scratch) {
    const Variant& v = value.deref();
    return v.isObject() ? objectOperandValue(v, scratch) : v;
}
// The same as a copy.
Variant valueOf(const Variant& value);

bool toBoolean(const Variant& value);
std::uint8_t toByte(const Variant& value);
std::int16_t toInteger(const Variant& value);
std::int32_t toLong(const Variant& value);
float toSingle(const Variant& value);
double toDouble(const Variant& value);
Currency toCurrency(const Variant& value);
Date toDate(const Variant& value);
std::string toString(const Variant& value);

// Converts to one of the value subtypes (Boolean, Byte, Integer, Long, Single,
// Double, Currency, Date, String) with the rules above; any other target
// raises 13. Null raises 94 for every target, as the C* functions do.
Variant convertTo(const Variant& value, VarType target);

// ---- numbers in text --------------------------------------------------------

enum class NumberParseStatus { Ok, NotNumeric, Overflow };
struct ParsedNumber {
    NumberParseStatus status = NumberParseStatus::NotNumeric;
    double value = 0.0;
};
ParsedNumber parseNumber(std::string_view text) noexcept;

std::string formatDouble(double value);
std::string formatSingle(float value);
std::string formatCurrency(Currency value);

// ---- rounding and range ----------------------------------------------------

// Round half to even, whatever the floating-point environment says.
double roundHalfEven(double value) noexcept;
// Currency from a number, rounded half to even to 4 decimals; 6 outside range.
Currency currencyFromDouble(double value);
inline double doubleFromCurrency(Currency value) noexcept {
    return static_cast<double>(value.scaled) / static_cast<double>(Currency::kScale);
}

// ---- type queries ------------------------------------------------------------

// IsNumeric: numbers, Boolean, Empty and strings that convert to a number.
bool isNumeric(const Variant& value);
// IsDate: Date values and strings parseDate accepts.
bool isDate(const Variant& value);
// VarType(): the subtype code (8204 for arrays).
std::int32_t varTypeCode(const Variant& value) noexcept;
// TypeName(): "Empty", "Null", "Boolean", "Byte", "Integer", "Long", "Single",
// "Double", "Currency", "Date", "String", "Error", "Variant()" for arrays,
// "Nothing", or the object's own type name.
std::string typeName(const Variant& value);

}  // namespace qm::automation
