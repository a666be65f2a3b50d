#include "util/size_numbers.h"

#include <limits>

#include "nbx/util.h"
#include "opf/string_utils.h"

namespace nbx::util {

std::int64_t sizeMultiplier(char letter) {
    switch (letter) {
    case 'K': return std::int64_t{1} << 10;
    case 'M': return std::int64_t{1} << 20;
    case 'G': return std::int64_t{1} << 30;
    case 'T': return std::int64_t{1} << 40;
    default: return 1;
    }
}

std::optional<std::int64_t> parseInt64Prefix(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && opf::ascii::is_space(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Accumulated as a negative number, whose range holds the most negative value too.
    std::int64_t value = 0;
    constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
    for (; i < text.size() && opf::ascii::is_digit(text[i]); ++i) {
        const int digit = text[i] - '0';
        if (value < (lowest + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    if (value == lowest) return std::nullopt;
    return -value;
}

std::optional<std::int64_t> checkedMultiply(std::int64_t value, std::int64_t multiplier) {
    std::int64_t product = 0;
    if (__builtin_mul_overflow(value, multiplier, &product)) return std::nullopt;
    return product;
}

}  // namespace nbx::util

namespace nbx {

std::optional<std::int64_t> NBXUtil::readModifiedNumber(std::string text, const std::string& modifiers) {
    if (text.empty()) return -1;
    char letter = 0;
    for (const char candidate : modifiers) {
        const std::size_t at = text.find(candidate);
        if (at == std::string::npos) continue;
        text.resize(at);
        letter = candidate;
        break;
    }
    const std::optional<std::int64_t> number = util::parseInt64Prefix(text);
    if (!number) return std::nullopt;
    return util::checkedMultiply(*number, util::sizeMultiplier(letter));
}

std::int64_t NBXUtil::interpretModifiedNumber(std::string text, std::string modifiers) {
    return readModifiedNumber(std::move(text), modifiers).value_or(-1);
}

std::string NBXUtil::modifiedNumberBestDisplayString(std::int64_t value, std::string modifiers,
                                                     std::int64_t* shownNumber, char* shownLetter) {
    if (shownNumber != nullptr) *shownNumber = 0;
    if (shownLetter != nullptr) *shownLetter = '\0';
    std::int64_t shown = value;
    char letter = '\0';
    if (value > 0) {
        for (const char candidate : {'T', 'G', 'M', 'K'}) {
            if (modifiers.find(candidate) == std::string::npos) continue;
            const std::int64_t unit = util::sizeMultiplier(candidate);
            if (value >= unit && value % unit == 0) {
                shown = value / unit;
                letter = candidate;
                break;
            }
        }
    }
    if (shownNumber != nullptr) *shownNumber = shown;
    if (shownLetter != nullptr) *shownLetter = letter;
    std::string text = std::to_string(shown);
    if (letter != '\0') text += letter;
    return text;
}

}  // namespace nbx
