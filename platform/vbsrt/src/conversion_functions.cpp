// CBool, CByte, CCur, CDate, CDbl, CInt, CLng, CSng, CStr, Hex, Oct and the
// type queries IsArray, IsDate, IsEmpty, IsNull, IsNumeric, IsObject,
// TypeName and VarType.
//
// The C* functions are the automation layer's conversions (conversions.h):
// Null raises 94, a value out of range 6, text that is no number or date 13.
//
// Hex and Oct print the two's complement of a negative number in the width
// of its subtype, as VBScript does: Hex(-1) is "FFFF" because -1 is an
// Integer, Hex(-65536) is "FFFF0000" because -65536 is a Long. Byte, Integer
// and Boolean values use 16 bits; every other value is rounded to a Long
// (6 outside its range) and uses 32 bits. Hex(Null) is Null, Hex(Empty) "0".

#include <string>

#include "arguments.h"
#include "function_families.h"

namespace qm::vbscript::runtime::detail {
namespace {

namespace av = qm::automation;
using av::VarType;

template <VarType Target>
Variant convert(BuiltinArguments arguments, RuntimeContext&) {
    return av::convertTo(required(arguments, 0), Target);
}

// The bits Hex and Oct print: a negative Integer as 16 bits, a negative Long
// as 32, as explained above.
std::uint32_t radixBitsOf(const Variant& value) {
    switch (value.type()) {
    case VarType::Byte: return value.byteValue();
    case VarType::Integer: return static_cast<std::uint16_t>(value.integer());
    case VarType::Boolean: return value.boolean() ? 0xFFFFu : 0u;
    default: return static_cast<std::uint32_t>(av::toLong(value));
    }
}

template <unsigned BitsPerDigit>
Variant printRadix(BuiltinArguments arguments) {
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::uint32_t bits = radixBitsOf(*value);
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEF"[bits & ((1u << BitsPerDigit) - 1)]);
        bits >>= BitsPerDigit;
    } while (bits != 0);
    return Variant::ofString(std::move(digits));
}

Variant hex(BuiltinArguments arguments, RuntimeContext&) { return printRadix<4>(arguments); }
Variant oct(BuiltinArguments arguments, RuntimeContext&) { return printRadix<3>(arguments); }

Variant isArray(BuiltinArguments arguments, RuntimeContext&) {
    return Variant::ofBoolean(required(arguments, 0).isArray());
}
Variant isDate(BuiltinArguments arguments, RuntimeContext&) {
    return Variant::ofBoolean(av::isDate(required(arguments, 0)));
}
Variant isEmpty(BuiltinArguments arguments, RuntimeContext&) {
    return Variant::ofBoolean(required(arguments, 0).isEmpty());
}
Variant isNull(BuiltinArguments arguments, RuntimeContext&) {
    return Variant::ofBoolean(required(arguments, 0).isNull());
}
Variant isNumeric(BuiltinArguments arguments, RuntimeContext&) {
    return Variant::ofBoolean(av::isNumeric(required(arguments, 0)));
}
Variant isObject(BuiltinArguments arguments, RuntimeContext&) {
    return Variant::ofBoolean(required(arguments, 0).isObject());
}
Variant typeName(BuiltinArguments arguments, RuntimeContext&) {
    return Variant::ofString(av::typeName(required(arguments, 0)));
}
Variant varType(BuiltinArguments arguments, RuntimeContext&) {
    return Variant::ofInteger(static_cast<std::int16_t>(av::varTypeCode(required(arguments, 0))));
}

constexpr BuiltinDescriptor kConversionFunctions[] = {
    {"CBool", 1, 1, &convert<VarType::Boolean>},
    {"CByte", 1, 1, &convert<VarType::Byte>},
    {"CCur", 1, 1, &convert<VarType::Currency>},
    {"CDate", 1, 1, &convert<VarType::Date>},
    {"CDbl", 1, 1, &convert<VarType::Double>},
    {"CInt", 1, 1, &convert<VarType::Integer>},
    {"CLng", 1, 1, &convert<VarType::Long>},
    {"CSng", 1, 1, &convert<VarType::Single>},
    {"CStr", 1, 1, &convert<VarType::String>},
    {"Hex", 1, 1, &hex},
    {"Oct", 1, 1, &oct},
    {"IsArray", 1, 1, &isArray},
    {"IsDate", 1, 1, &isDate},
    {"IsEmpty", 1, 1, &isEmpty},
    {"IsNull", 1, 1, &isNull},
    {"IsNumeric", 1, 1, &isNumeric},
    {"IsObject", 1, 1, &isObject},
    {"TypeName", 1, 1, &typeName},
    {"VarType", 1, 1, &varType},
};

}  // namespace

std::span<const BuiltinDescriptor> conversionFunctions() { return kConversionFunctions; }

}  // namespace qm::vbscript::runtime::detail
