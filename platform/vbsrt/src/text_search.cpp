#include "text_search.h"
#include "qm/automation/script_memory.h"

#include <algorithm>

namespace qm::vbscript::runtime::detail {
namespace {

using automation::CompareMode;

bool isContinuationByte(unsigned char byte) noexcept { return (byte & 0xC0u) == 0x80u; }

// A bad UTF-8 byte is a character of its own; it must only match itself, so
// it gets a value outside Unicode instead of U+FFFD.
constexpr char32_t kInvalidByteBase = 0x110000;

char32_t foldCharacter(char32_t character) noexcept {
    return automation::lowerCaseOf(automation::upperCaseOf(character));
}

char32_t foldedCharacterAt(std::string_view text, std::size_t& offset) noexcept {
    const std::size_t start = offset;
    const char32_t character = automation::decodeCharacter(text, offset);
    if (character == automation::kReplacementCharacter && offset - start == 1) {
        return kInvalidByteBase + static_cast<unsigned char>(text[start]);
    }
    return foldCharacter(character);
}

// The case-folded UTF-8 copy of a text; false when a folded character has
// another length than the original (then offsets in the copy are not
// offsets in the original). Bytes that are not UTF-8 are kept as they are.
bool foldKeepingLengths(std::string_view text, std::string& folded) {
    folded.clear();
    folded.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const auto byte = static_cast<unsigned char>(text[offset]);
        if (byte < 0x80u) {
            folded.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + 32 : byte));
            ++offset;
            continue;
        }
        const std::size_t start = offset;
        const char32_t character = automation::decodeCharacter(text, offset);
        if (character == automation::kReplacementCharacter && offset - start == 1) {
            folded.push_back(text[start]);
            continue;
        }
        const std::size_t before = folded.size();
        automation::appendCharacter(folded, foldCharacter(character));
        if (folded.size() - before != offset - start) return false;
    }
    return true;
}

std::optional<TextMatch> findLastBytes(std::string_view text, std::string_view pattern, std::size_t limit) {
    if (limit > text.size()) limit = text.size();
    if (limit < pattern.size()) return std::nullopt;
    for (std::size_t at = text.rfind(pattern, limit - pattern.size()); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : text.rfind(pattern, at - 1)) {
        if (startsCharacter(text, at) && startsCharacter(text, at + pattern.size())) {
            return TextMatch{at, at + pattern.size()};
        }
    }
    return std::nullopt;
}

}  // namespace

bool startsCharacter(std::string_view text, std::size_t offset) noexcept {
    if (offset == 0 || offset >= text.size()) return true;
    if (!isContinuationByte(static_cast<unsigned char>(text[offset]))) return true;
    // A continuation byte is inside a character when a lead byte at most three
    // bytes before it decodes into a sequence reaching over it.
    const std::size_t earliest = offset >= 3 ? offset - 3 : 0;
    for (std::size_t lead = earliest; lead < offset; ++lead) {
        if (isContinuationByte(static_cast<unsigned char>(text[lead]))) continue;
        std::size_t end = lead;
        automation::decodeCharacter(text, end);
        if (end > offset) return false;
    }
    return true;
}

std::optional<TextMatch> findBytes(std::string_view text, std::string_view pattern, std::size_t from) {
    for (std::size_t at = text.find(pattern, from); at != std::string_view::npos; at = text.find(pattern, at + 1)) {
        if (startsCharacter(text, at) && startsCharacter(text, at + pattern.size())) {
            return TextMatch{at, at + pattern.size()};
        }
    }
    return std::nullopt;
}

TextMatcher::TextMatcher(std::string_view text, std::string_view pattern, CompareMode mode)
    : text_(text), pattern_(pattern) {
    if (mode != CompareMode::Text) return;
    // The folded copies, else the characters and their offsets.
    automation::script_memory::ensureRoom((text.size() + pattern.size()) * (sizeof(char32_t) + sizeof(std::size_t)));
    if (foldKeepingLengths(text, foldedText_) && foldKeepingLengths(pattern, foldedPattern_)) {
        text_ = foldedText_;
        pattern_ = foldedPattern_;
        return;
    }
    searchesCharacters_ = true;
    textCharacters_.reserve(text.size());
    characterOffsets_.reserve(text.size() + 1);
    for (std::size_t offset = 0; offset < text.size();) {
        characterOffsets_.push_back(offset);
        textCharacters_.push_back(foldedCharacterAt(text, offset));
    }
    characterOffsets_.push_back(text.size());
    for (std::size_t offset = 0; offset < pattern.size();) {
        patternCharacters_.push_back(foldedCharacterAt(pattern, offset));
    }
}

std::optional<TextMatch> TextMatcher::findFrom(std::size_t from) const {
    if (!searchesCharacters_) return findBytes(text_, pattern_, from);
    const auto first = std::lower_bound(characterOffsets_.begin(), characterOffsets_.end() - 1, from);
    const auto firstIndex = static_cast<std::size_t>(first - characterOffsets_.begin());
    const std::size_t index = textCharacters_.find(patternCharacters_, firstIndex);
    if (index == std::u32string::npos) return std::nullopt;
    return TextMatch{characterOffsets_[index], characterOffsets_[index + patternCharacters_.size()]};
}

std::optional<TextMatch> TextMatcher::findLastEndingBy(std::size_t limit) const {
    if (!searchesCharacters_) return findLastBytes(text_, pattern_, limit);
    // Characters that end at or before `limit`.
    const auto past = std::upper_bound(characterOffsets_.begin(), characterOffsets_.end(), limit);
    const auto endIndex = static_cast<std::size_t>(past - characterOffsets_.begin()) - 1;
    if (endIndex < patternCharacters_.size()) return std::nullopt;
    const std::size_t index = textCharacters_.rfind(patternCharacters_, endIndex - patternCharacters_.size());
    if (index == std::u32string::npos) return std::nullopt;
    return TextMatch{characterOffsets_[index], characterOffsets_[index + patternCharacters_.size()]};
}

}  // namespace qm::vbscript::runtime::detail
