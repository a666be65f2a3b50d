// LenB, LeftB, RightB, MidB, InStrB, AscB and ChrB.
//
// In VBScript these count the bytes of the UTF-16 string (two per character
// of the Basic Multilingual Plane) and can split a character in half, which
// is how scripts once handled binary data in strings. Our strings are UTF-8
// and cannot hold half a character, so we emulate the UTF-16 byte count
// where the answer is a whole number of characters and round to whole
// characters where it is not:
//   LenB(s)        2 bytes per character (4 beyond U+FFFF): Len(s) * 2 for
//                  ordinary text, exactly as VBScript answers.
//   LeftB/RightB   the characters that fit whole in the given byte count
//                  (LeftB("abc", 3) = "a").
//   MidB(s, p, n)  from the first character that starts at or after byte p,
//                  the characters that fit whole in n bytes.
//   InStrB         the byte position (2 * characters before + 1) of the match.
//   AscB(s)        the low byte of the first UTF-16 unit (AscB("A") = 65).
//   ChrB(n)        the character U+00nn: a lone byte cannot exist in our
//                  strings, so ChrB(65) is "A", two bytes long in UTF-16
//                  (VBScript's ChrB(65) & ChrB(0)).

#include <string>

#include "arguments.h"
#include "function_families.h"
#include "search_functions.h"

namespace qm::vbscript::runtime::detail {
namespace {

namespace av = qm::automation;

// Bytes a character takes in UTF-16.
std::size_t utf16BytesOf(char32_t character) noexcept { return character > 0xFFFF ? 4 : 2; }

// Walks the characters of a text with their UTF-16 byte sizes.
class Utf16Walker {
public:
    explicit Utf16Walker(std::string_view text) noexcept : text_(text) {}
    bool atEnd() const noexcept { return offset_ >= text_.size(); }
    std::size_t offset() const noexcept { return offset_; }          // UTF-8 byte offset
    std::size_t utf16Bytes() const noexcept { return utf16Bytes_; }  // UTF-16 bytes walked
    // Size in UTF-16 bytes of the character at the current position.
    std::size_t peekSize() const noexcept {
        std::size_t at = offset_;
        return utf16BytesOf(av::decodeCharacter(text_, at));
    }
    void step() noexcept { utf16Bytes_ += utf16BytesOf(av::decodeCharacter(text_, offset_)); }

private:
    std::string_view text_;
    std::size_t offset_ = 0;
    std::size_t utf16Bytes_ = 0;
};

std::size_t utf16ByteCount(std::string_view text) noexcept {
    Utf16Walker walker(text);
    while (!walker.atEnd()) walker.step();
    return walker.utf16Bytes();
}

// From the walker's position, the characters that fit whole in `budget` bytes.
std::string_view takeWhole(std::string_view text, Utf16Walker& walker, std::size_t budget) noexcept {
    const std::size_t begin = walker.offset();
    const std::size_t limit = walker.utf16Bytes() + budget;
    while (!walker.atEnd() && walker.utf16Bytes() + walker.peekSize() <= limit) walker.step();
    return text.substr(begin, walker.offset() - begin);
}

std::size_t byteCountArgument(const Variant& argument) {
    const std::int32_t count = longOf(argument);
    if (count < 0) invalidArgument();
    return static_cast<std::size_t>(count);
}

Variant lenB(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::string storage;
    const std::size_t bytes = utf16ByteCount(textOf(*value, storage));
    if (bytes > static_cast<std::size_t>(INT32_MAX)) automation::raise(RuntimeError::Overflow);
    return Variant::ofLong(static_cast<std::int32_t>(bytes));
}

Variant leftB(BuiltinArguments arguments, RuntimeContext&) {
    const std::size_t count = byteCountArgument(required(arguments, 1));
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::string storage;
    const std::string_view text = textOf(*value, storage);
    Utf16Walker walker(text);
    return Variant::ofString(std::string(takeWhole(text, walker, count)));
}

Variant rightB(BuiltinArguments arguments, RuntimeContext&) {
    const std::size_t count = byteCountArgument(required(arguments, 1));
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::string storage;
    const std::string_view text = textOf(*value, storage);
    std::size_t remaining = utf16ByteCount(text);
    Utf16Walker walker(text);
    while (!walker.atEnd() && remaining > count) {
        remaining -= walker.peekSize();
        walker.step();
    }
    return Variant::ofString(std::string(text.substr(walker.offset())));
}

// Moves the walker to the first character starting at or after the 1-based
// UTF-16 byte position `start`.
void skipToBytePosition(Utf16Walker& walker, std::size_t start) noexcept {
    while (!walker.atEnd() && walker.utf16Bytes() < start - 1) walker.step();
}

Variant midB(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t start = longOf(required(arguments, 1));
    if (start < 1) invalidArgument();
    std::size_t count = std::string_view::npos;
    if (isPassed(arguments, 2)) count = byteCountArgument(arguments[2]);
    const ArgumentValue value(required(arguments, 0));
    if (value->isNull()) return Variant::null();
    std::string storage;
    const std::string_view text = textOf(*value, storage);
    Utf16Walker walker(text);
    skipToBytePosition(walker, static_cast<std::size_t>(start));
    if (count == std::string_view::npos) return Variant::ofString(std::string(text.substr(walker.offset())));
    return Variant::ofString(std::string(takeWhole(text, walker, count)));
}

Variant inStrB(BuiltinArguments arguments, RuntimeContext&) {
    const bool hasStart = arguments.size() >= 3;
    std::int32_t start = 1;
    if (hasStart && isPassed(arguments, 0)) {
        start = longOf(arguments[0]);
        if (start < 1) invalidArgument();
    }
    const CompareMode mode = compareModeOf(arguments, 3);
    const std::size_t first = hasStart ? 1 : 0;
    const ArgumentValue textValue(required(arguments, first));
    const ArgumentValue patternValue(required(arguments, first + 1));
    if (textValue->isNull() || patternValue->isNull()) return Variant::null();
    std::string textStorage;
    std::string patternStorage;
    const std::string_view text = textOf(*textValue, textStorage);
    const std::string_view pattern = textOf(*patternValue, patternStorage);
    if (text.empty()) return Variant::ofLong(0);
    Utf16Walker walker(text);
    skipToBytePosition(walker, static_cast<std::size_t>(start));
    if (walker.atEnd()) return Variant::ofLong(0);
    if (pattern.empty()) return Variant::ofLong(start);
    const auto startCharacter = static_cast<std::int32_t>(av::characterIndexOfByte(text, walker.offset())) + 1;
    const std::int32_t found = findForward(text, pattern, startCharacter, mode);
    if (found == 0) return Variant::ofLong(0);
    const std::size_t before = utf16ByteCount(av::leftCharacters(text, static_cast<std::size_t>(found - 1)));
    return Variant::ofLong(static_cast<std::int32_t>(before) + 1);
}

Variant ascB(BuiltinArguments arguments, RuntimeContext&) {
    const ArgumentValue value(required(arguments, 0));
    std::string storage;
    const std::string_view text = textOf(*value, storage);
    if (text.empty()) invalidArgument();
    std::size_t offset = 0;
    const char32_t character = av::decodeCharacter(text, offset);
    const char32_t firstUnit = character > 0xFFFF ? 0xD800 + ((character - 0x10000) >> 10) : character;
    return Variant::ofInteger(static_cast<std::int16_t>(firstUnit & 0xFF));
}

Variant chrB(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t code = longOf(required(arguments, 0));
    if (code < 0 || code > 255) automation::raise(RuntimeError::Overflow);
    std::string text;
    av::appendCharacter(text, static_cast<char32_t>(code));
    return Variant::ofString(std::move(text));
}

constexpr BuiltinDescriptor kByteFunctions[] = {
    {"LenB", 1, 1, &lenB},     {"LeftB", 2, 2, &leftB}, {"RightB", 2, 2, &rightB}, {"MidB", 2, 3, &midB},
    {"InStrB", 2, 4, &inStrB}, {"AscB", 1, 1, &ascB},   {"ChrB", 1, 1, &chrB},
};

}  // namespace

std::span<const BuiltinDescriptor> byteFunctions() { return kByteFunctions; }

}  // namespace qm::vbscript::runtime::detail
