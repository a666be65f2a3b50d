#pragma once
// The single-byte character set behind Asc, Chr and String(n, code).
//
// VBScript's Asc and Chr speak the machine's ANSI code page. Our fixed
// locale is US English, whose code page is Windows-1252: Latin-1 plus
// typographic characters in 0x80-0x9F (Chr(128) is the euro sign, Chr(150)
// the en dash). The five codes Windows-1252 leaves undefined map to the C1
// control characters of the same number, as Windows maps them.

#include <cstdint>
#include <optional>

namespace qm::vbscript::runtime::detail {

// The character of a code 0-255.
char32_t characterOfCode(std::uint8_t code) noexcept;
// The code of a character; nullopt when Windows-1252 has none for it.
std::optional<std::uint8_t> codeOfCharacter(char32_t character) noexcept;

}  // namespace qm::vbscript::runtime::detail
