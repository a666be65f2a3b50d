#include "case_fold.h"

namespace qm::vbscript::detail {

namespace {

constexpr unsigned char kLatin1Lead = 0xC3;  // UTF-8 lead byte of U+00C0..U+00FF

char lowerAscii(char c) noexcept { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

}  // namespace

void appendFolded(std::string_view text, std::string& out) {
    // Folding never changes the length: the bytes are written in place.
    const std::size_t start = out.size();
    out.resize(start + text.size());
    char* folded = out.data() + start;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == kLatin1Lead && i + 1 < text.size()) {
            // U+00C0..U+00DE are 0xC3 0x80..0x9E; their lower case is 0x20 higher.
            const auto second = static_cast<unsigned char>(text[i + 1]);
            const bool capital = second >= 0x80 && second <= 0x9E && second != 0x97;  // 0x97: multiplication sign
            folded[i] = text[i];
            folded[i + 1] = static_cast<char>(capital ? second + 0x20 : second);
            ++i;
            continue;
        }
        folded[i] = lowerAscii(text[i]);
    }
}

bool equalsIgnoringCase(std::string_view text, std::string_view lower) noexcept {
    if (text.size() != lower.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lowerAscii(text[i]) != lower[i]) return false;
    }
    return true;
}

}  // namespace qm::vbscript::detail
