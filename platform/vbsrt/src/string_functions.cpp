// Len, Left, Right, Mid, LCase, UCase, LTrim, RTrim, Trim, Space, String,
// StrReverse and StrComp.
//
// Positions and lengths count characters (code points, see text.h), 1-based
// as in VBScript. A Null string gives Null wherever VBScript documents it;
// a Null length or position raises 94.

#include <limits>
#include <string>
#include <vector>

#include "arguments.h"
#include "code_page.h"
#include "function_families.h"
#include "qm/automation/script_memory.h"

namespace qm::vbscript::runtime::detail {
namespace {

namespace av = qm::automation;

Variant ofText(std::string_view text) { return Variant::ofString(std::string(text)); }

// A length or count argument: 5 when negative.
std::int32_t nonNegativeLong(const Variant& argument) {
    const std::int32_t value = longOf(argument);
    if (value < 0) invalidArgument();
    return value;
}

Variant len(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::string storage;
    const std::size_t count = av::characterCount(textOf(*value, storage));
    // No string a script makes is this long; a host's text might be.
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        av::raise(RuntimeError::OutOfStringSpace);
    return Variant::ofLong(static_cast<std::int32_t>(count));
}

// Left and Right: the count is checked before the string, so a bad count is
// reported even for a Null string.
template <std::string_view (*Take)(std::string_view, std::size_t) noexcept>
Variant takeCharacters(BuiltinArguments arguments) {
    const std::int32_t count = nonNegativeLong(required(arguments, 1));
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::string storage;
    return ofText(Take(textOf(*value, storage), static_cast<std::size_t>(count)));
}

Variant left(BuiltinArguments arguments, RuntimeContext&) { return takeCharacters<av::leftCharacters>(arguments); }
Variant right(BuiltinArguments arguments, RuntimeContext&) { return takeCharacters<av::rightCharacters>(arguments); }

Variant mid(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t start = longOf(required(arguments, 1));
    if (start < 1) invalidArgument();
    std::size_t count = std::string_view::npos;
    if (isPassed(arguments, 2)) count = static_cast<std::size_t>(nonNegativeLong(arguments[2]));
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::string storage;
    return ofText(av::characterSlice(textOf(*value, storage), static_cast<std::size_t>(start - 1), count));
}

template <std::string (*Map)(std::string_view)>
Variant mapText(BuiltinArguments arguments) {
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::string storage;
    return Variant::ofString(Map(textOf(*value, storage)));
}

Variant lcase(BuiltinArguments arguments, RuntimeContext&) { return mapText<av::toLowerCase>(arguments); }
Variant ucase(BuiltinArguments arguments, RuntimeContext&) { return mapText<av::toUpperCase>(arguments); }

// VBScript's trims remove spaces only, not tabs or line breaks.
enum class TrimSides { Left, Right, Both };

template <TrimSides Sides>
Variant trimSpaces(BuiltinArguments arguments) {
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::string storage;
    std::string_view text = textOf(*value, storage);
    if (Sides != TrimSides::Right) {
        const std::size_t first = text.find_first_not_of(' ');
        text.remove_prefix(first == std::string_view::npos ? text.size() : first);
    }
    if (Sides != TrimSides::Left) {
        const std::size_t last = text.find_last_not_of(' ');
        text = text.substr(0, last == std::string_view::npos ? 0 : last + 1);
    }
    return ofText(text);
}

Variant ltrim(BuiltinArguments arguments, RuntimeContext&) { return trimSpaces<TrimSides::Left>(arguments); }
Variant rtrim(BuiltinArguments arguments, RuntimeContext&) { return trimSpaces<TrimSides::Right>(arguments); }
Variant trim(BuiltinArguments arguments, RuntimeContext&) { return trimSpaces<TrimSides::Both>(arguments); }

Variant space(BuiltinArguments arguments, RuntimeContext&) {
    const auto count = static_cast<std::size_t>(nonNegativeLong(required(arguments, 0)));
    ensureStringFits(count);
    return Variant::ofString(std::string(count, ' '));
}

// String(number, character): character is a text (its first character is
// repeated) or a character code, taken modulo 256 as VBScript documents.
Variant repeatCharacter(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue number(required(arguments, 0));
    const ArgumentValue character(required(arguments, 1));
    if (number->isNull() || character->isNull()) return Variant::null();
    const auto count = static_cast<std::size_t>(nonNegativeLong(*number));
    std::string unit;
    if (character->isString()) {
        const std::string_view text = character->string();
        if (text.empty()) invalidArgument();
        unit = av::leftCharacters(text, 1);
    } else {
        const std::int32_t code = longOf(*character) % 256;
        if (code < 0) invalidArgument();
        av::appendCharacter(unit, characterOfCode(static_cast<std::uint8_t>(code)));
    }
    ensureStringFits(count * unit.size());
    std::string result;
    result.reserve(count * unit.size());
    for (std::size_t i = 0; i < count; ++i) result += unit;
    return Variant::ofString(std::move(result));
}

// StrReverse reverses characters, never the bytes inside one. VBScript
// documents Null as an error here (94), unlike most string functions.
Variant strReverse(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue value(required(arguments, 0));
    std::string storage;
    const std::string_view text = textOf(*value, storage);
    // Where each character starts, then the reversed copy.
    automation::script_memory::ensureRoom(text.size() * sizeof(std::size_t) + text.size() + 1);
    std::vector<std::size_t> starts;
    starts.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        starts.push_back(offset);
        av::decodeCharacter(text, offset);
    }
    std::string reversed;
    reversed.reserve(text.size());
    std::size_t end = text.size();
    for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        reversed.append(text.substr(*it, end - *it));
        end = *it;
    }
    return Variant::ofString(std::move(reversed));
}

Variant strComp(BuiltinArguments arguments, RuntimeContext&) {
    const CompareMode mode = compareModeOf(arguments, 2);
    const ArgumentValue first(required(arguments, 0));
    const ArgumentValue second(required(arguments, 1));
    if (first->isNull() || second->isNull()) return Variant::null();
    std::string firstStorage;
    std::string secondStorage;
    const int order = av::compareStrings(textOf(*first, firstStorage), textOf(*second, secondStorage), mode);
    return Variant::ofInteger(static_cast<std::int16_t>(order < 0 ? -1 : (order > 0 ? 1 : 0)));
}

constexpr BuiltinDescriptor kStringFunctions[] = {
    {"Len", 1, 1, &len},
    {"Left", 2, 2, &left},
    {"Right", 2, 2, &right},
    {"Mid", 2, 3, &mid},
    {"LCase", 1, 1, &lcase},
    {"UCase", 1, 1, &ucase},
    {"LTrim", 1, 1, &ltrim},
    {"RTrim", 1, 1, &rtrim},
    {"Trim", 1, 1, &trim},
    {"Space", 1, 1, &space},
    {"String", 2, 2, &repeatCharacter},
    {"StrReverse", 1, 1, &strReverse},
    {"StrComp", 2, 3, &strComp},
};

}  // namespace

std::span<const BuiltinDescriptor> stringFunctions() { return kStringFunctions; }

}  // namespace qm::vbscript::runtime::detail
