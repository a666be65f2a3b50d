// InStr, InStrRev and Replace.
//
// The documented edge cases, in the order VBScript applies them:
//   InStr([start,] s1, s2[, compare])
//     start < 1 -> 5; s1 or s2 Null -> Null; s1 "" -> 0; start > Len(s1) -> 0;
//     s2 "" -> start; otherwise the position of the first match at or after
//     start, or 0.
//   InStrRev(s1, s2[, start[, compare]])
//     start 0 or below -1 -> 5; Null -> Null; s1 "" -> 0; start -1 means
//     Len(s1); start > Len(s1) -> 0; s2 "" -> start; otherwise the last match
//     lying wholly within the first `start` characters, or 0.
//   Replace(expression, find, replacewith[, start[, count[, compare]]])
//     Null anywhere -> 94; start < 1 or count < -1 -> 5; the result is the
//     text FROM start (what lies before start is dropped), with up to count
//     replacements (-1: all); find "" or count 0 leave that text unchanged.

#include <string>

#include "arguments.h"
#include "function_families.h"
#include "search_functions.h"
#include "text_search.h"

namespace qm::vbscript::runtime::detail {

namespace av = qm::automation;

std::int32_t findForward(std::string_view text, std::string_view pattern, std::int32_t start, CompareMode mode) {
    if (text.empty()) return 0;
    const std::size_t startByte = start == 1 ? 0 : av::byteOffsetOfCharacter(text, static_cast<std::size_t>(start - 1));
    if (startByte >= text.size()) return 0;
    if (pattern.empty()) return start;
    const std::string_view searched = text.substr(startByte);
    // A binary search needs no matcher: it would neither fold nor decode.
    const auto match = mode == CompareMode::Binary ? findBytes(searched, pattern, 0)
                                                   : TextMatcher(searched, pattern, mode).findFrom(0);
    if (!match) return 0;
    return start + static_cast<std::int32_t>(av::characterIndexOfByte(searched, match->begin));
}

namespace {

Variant inStr(BuiltinArguments arguments, RuntimeContext&) {
    // Most calls search one text for another, from the start, comparing
    // bytes: those need none of the argument checks below.
    if (arguments.size() == 2) {
        const Variant& text = arguments[0].deref();
        const Variant& pattern = arguments[1].deref();
        if (text.isString() && pattern.isString()) {
            return Variant::ofLong(findForward(text.string(), pattern.string(), 1, CompareMode::Binary));
        }
    }
    // With three or four arguments the first is the start position.
    const bool hasStart = arguments.size() >= 3;
    std::int32_t start = 1;
    if (hasStart && isPassed(arguments, 0)) {
        start = longOf(arguments[0]);
        if (start < 1) invalidArgument();
    }
    const CompareMode mode = compareModeOf(arguments, 3);
    const std::size_t first = hasStart ? 1 : 0;
    const ArgumentValue text(required(arguments, first));
    const ArgumentValue pattern(required(arguments, first + 1));
    if (text->isNull() || pattern->isNull()) return Variant::null();
    std::string textStorage;
    std::string patternStorage;
    return Variant::ofLong(findForward(textOf(*text, textStorage), textOf(*pattern, patternStorage), start, mode));
}

Variant inStrRev(BuiltinArguments arguments, RuntimeContext&) {
    std::int32_t start = optionalLong(arguments, 2, -1);
    if (start == 0 || start < -1) invalidArgument();
    const CompareMode mode = compareModeOf(arguments, 3);
    const ArgumentValue textValue(required(arguments, 0));
    const ArgumentValue patternValue(required(arguments, 1));
    if (textValue->isNull() || patternValue->isNull()) return Variant::null();
    std::string textStorage;
    std::string patternStorage;
    const std::string_view text = textOf(*textValue, textStorage);
    const std::string_view pattern = textOf(*patternValue, patternStorage);
    if (text.empty()) return Variant::ofLong(0);
    const auto length = static_cast<std::int32_t>(av::characterCount(text));
    if (start == -1) start = length;
    if (start > length) return Variant::ofLong(0);
    if (pattern.empty()) return Variant::ofLong(start);
    const std::size_t limit = av::byteOffsetOfCharacter(text, static_cast<std::size_t>(start));
    const auto match = TextMatcher(text.substr(0, limit), pattern, mode).findLastEndingBy(limit);
    if (!match) return Variant::ofLong(0);
    return Variant::ofLong(static_cast<std::int32_t>(av::characterIndexOfByte(text, match->begin)) + 1);
}

Variant replace(BuiltinArguments arguments, RuntimeContext&) {
    const std::int32_t start = optionalLong(arguments, 3, 1);
    if (start < 1) invalidArgument();
    const std::int32_t count = optionalLong(arguments, 4, -1);
    if (count < -1) invalidArgument();
    const CompareMode mode = compareModeOf(arguments, 5);
    const ArgumentValue expressionValue(required(arguments, 0));
    const ArgumentValue findValue(required(arguments, 1));
    const ArgumentValue replacementValue(required(arguments, 2));
    std::string expressionStorage;
    std::string findStorage;
    std::string replacementStorage;
    const std::string_view expression = textOf(*expressionValue, expressionStorage);
    const std::string_view find = textOf(*findValue, findStorage);
    const std::string_view replacement = textOf(*replacementValue, replacementStorage);

    const std::string_view source =
        expression.substr(av::byteOffsetOfCharacter(expression, static_cast<std::size_t>(start - 1)));
    if (find.empty() || count == 0 || source.empty()) return Variant::ofString(std::string(source));

    const TextMatcher matcher(source, find, mode);
    std::string result;
    std::size_t copiedUpTo = 0;
    for (std::int32_t done = 0; count == -1 || done < count; ++done) {
        const auto match = matcher.findFrom(copiedUpTo);
        if (!match) break;
        ensureStringFits(result.size() + (match->begin - copiedUpTo) + replacement.size());
        result.append(source.substr(copiedUpTo, match->begin - copiedUpTo));
        result.append(replacement);
        copiedUpTo = match->end;
    }
    ensureStringFits(result.size() + (source.size() - copiedUpTo));
    result.append(source.substr(copiedUpTo));
    return Variant::ofString(std::move(result));
}

constexpr BuiltinDescriptor kSearchFunctions[] = {
    {"InStr", 2, 4, &inStr},
    {"InStrRev", 2, 4, &inStrRev},
    {"Replace", 3, 6, &replace},
};

}  // namespace

std::span<const BuiltinDescriptor> searchFunctions() { return kSearchFunctions; }

}  // namespace qm::vbscript::runtime::detail
