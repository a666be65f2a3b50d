// Asc, AscW, Chr, ChrW, Escape and Unescape.
//
// Asc and Chr use the ANSI code page of our fixed US locale, Windows-1252
// (code_page.h); a character with no code there has Asc 63 ("?"), as on a US
// machine. AscW and ChrW use Unicode. VBScript's AscW returns an Integer, so
// codes from &H8000 to &HFFFF come back negative (AscW(ChrW(&HFFFF)) = -1)
// and ChrW accepts -32768 to -1 for them. Our strings hold code points, so a
// character beyond U+FFFF is one character: AscW answers its code point as a
// Long and ChrW accepts codes up to &H10FFFF, where VBScript would see two
// UTF-16 halves. A lone surrogate half cannot exist in a UTF-8 string;
// ChrW(&HD800) gives U+FFFD.
//
// Escape and Unescape follow VBScript 5.5+: letters, digits and @*_+-./ stay,
// other characters below 256 become %XX, the rest %uXXXX (a character beyond
// U+FFFF as its two UTF-16 halves); Unescape reverses both forms and leaves a
// '%' that starts neither as it is.

#include <string>

#include "arguments.h"
#include "code_page.h"
#include "function_families.h"

namespace qm::vbscript::runtime::detail {
namespace {

namespace av = qm::automation;

constexpr char32_t kQuestionMark = 0x3F;
constexpr std::int32_t kLastCodePoint = 0x10FFFF;

// The first character of a text argument: 94 for Null, 5 for "".
char32_t firstCharacterOf(BuiltinArguments arguments) {
    const ArgumentValue value(required(arguments, 0));
    std::string storage;
    const std::string_view text = textOf(*value, storage);
    if (text.empty()) invalidArgument();
    std::size_t offset = 0;
    return av::decodeCharacter(text, offset);
}

Variant asc(BuiltinArguments arguments, RuntimeContext&) {
    const auto code = codeOfCharacter(firstCharacterOf(arguments));
    return Variant::ofInteger(static_cast<std::int16_t>(code ? *code : kQuestionMark));
}

Variant ascW(BuiltinArguments arguments, RuntimeContext&) {
    const char32_t character = firstCharacterOf(arguments);
    if (character > 0xFFFF) return Variant::ofLong(static_cast<std::int32_t>(character));
    return Variant::ofInteger(static_cast<std::int16_t>(static_cast<std::uint16_t>(character)));
}

Variant chr(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t code = longOf(required(arguments, 0));
    if (code < 0 || code > 255) invalidArgument();
    std::string text;
    av::appendCharacter(text, characterOfCode(static_cast<std::uint8_t>(code)));
    return Variant::ofString(std::move(text));
}

Variant chrW(BuiltinArguments arguments, RuntimeContext&) {
    std::int32_t code = longOf(required(arguments, 0));
    if (code < -32768 || code > kLastCodePoint) invalidArgument();
    if (code < 0) code += 65536;
    std::string text;
    av::appendCharacter(text, static_cast<char32_t>(code));
    return Variant::ofString(std::move(text));
}

bool staysUnescaped(char32_t c) noexcept {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' || c == '*' ||
           c == '_' || c == '+' || c == '-' || c == '.' || c == '/';
}

void appendEscapedUnit(std::string& out, std::uint32_t unit) {
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    out.push_back('%');
    int digits = 2;
    if (unit >= 256) {
        out.push_back('u');
        digits = 4;
    }
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out.push_back(kHexDigits[(unit >> shift) & 0xF]);
}

Variant escape(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::string storage;
    const std::string_view text = textOf(*value, storage);
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const char32_t c = av::decodeCharacter(text, offset);
        if (staysUnescaped(c)) {
            escaped.push_back(static_cast<char>(c));
        } else if (c > 0xFFFF) {
            const std::uint32_t above = c - 0x10000;
            appendEscapedUnit(escaped, 0xD800 + (above >> 10));
            appendEscapedUnit(escaped, 0xDC00 + (above & 0x3FF));
        } else {
            appendEscapedUnit(escaped, c);
        }
        ensureStringFits(escaped.size());
    }
    return Variant::ofString(std::move(escaped));
}

int hexDigit(char c) noexcept {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The value of `count` hex digits at `at`, or -1.
std::int32_t hexValue(std::string_view text, std::size_t at, std::size_t count) noexcept {
    if (at + count > text.size()) return -1;
    std::int32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int digit = hexDigit(text[at + i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

// An escape at `at` ("%XX" or "%uXXXX"): its code unit and length, or -1.
std::int32_t escapedUnitAt(std::string_view text, std::size_t at, std::size_t& length) noexcept {
    if (at >= text.size() || text[at] != '%') return -1;
    if (at + 1 < text.size() && (text[at + 1] == 'u' || text[at + 1] == 'U')) {
        const std::int32_t unit = hexValue(text, at + 2, 4);
        if (unit >= 0) {
            length = 6;
            return unit;
        }
    }
    const std::int32_t byte = hexValue(text, at + 1, 2);
    if (byte >= 0) length = 3;
    return byte;
}

Variant unescape(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::string storage;
    const std::string_view text = textOf(*value, storage);
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 0;
        const std::int32_t unit = escapedUnitAt(text, at, length);
        if (unit < 0) {
            result.push_back(text[at++]);
            continue;
        }
        at += length;
        char32_t character = static_cast<char32_t>(unit);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            std::size_t lowLength = 0;
            const std::int32_t low = escapedUnitAt(text, at, lowLength);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                character =
                    0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (static_cast<char32_t>(low) - 0xDC00);
                at += lowLength;
            }
        }
        av::appendCharacter(result, character);
    }
    return Variant::ofString(std::move(result));
}

constexpr BuiltinDescriptor kCharacterFunctions[] = {
    {"Asc", 1, 1, &asc},   {"AscW", 1, 1, &ascW},     {"Chr", 1, 1, &chr},
    {"ChrW", 1, 1, &chrW}, {"Escape", 1, 1, &escape}, {"Unescape", 1, 1, &unescape},
};

}  // namespace

std::span<const BuiltinDescriptor> characterFunctions() { return kCharacterFunctions; }

}  // namespace qm::vbscript::runtime::detail
