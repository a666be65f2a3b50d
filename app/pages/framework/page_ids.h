#pragma once
// The ids the page framework shares: the dialog templates the sheet compares
// to re-activate a page, the common controls, and the properties its own
// pages edit.

#include <cstdint>

namespace qm::pages {

namespace dialog {
inline constexpr int placeholder = 160;
inline constexpr int reset = 226;
inline constexpr int children = 230;
inline constexpr int textPage = 235;
inline constexpr int links = 237;
inline constexpr int richText = 541;
inline constexpr int comment = 549;
inline constexpr int sql = 568;
inline constexpr int note = 607;  // a rich-text page on 541 for the note
inline constexpr int modelViewGrid = 1435;  // a diagram's Grid page
inline constexpr int usedBy = 1549;
inline constexpr int revisions = 1777;
inline constexpr int typeTable = 1781;
}  // namespace dialog

namespace control {
inline constexpr int generate = 1573;
inline constexpr int name = 1808;
inline constexpr int text = 1000;  // the one text of a text page
inline constexpr int userDefinedProperties = 1840;
inline constexpr int seeAlso = 1842;
}  // namespace control

namespace property {
inline constexpr std::uint32_t name = 1;
inline constexpr std::uint32_t definition = 2;
inline constexpr std::uint32_t comment = 39;
inline constexpr std::uint32_t generate = 76;
inline constexpr std::uint32_t sqlBody = 167;
inline constexpr std::uint32_t userDefinedView = 195;
inline constexpr std::uint32_t condition = 196;
inline constexpr std::uint32_t selectSql = 609;
inline constexpr std::uint32_t note = 647;
inline constexpr std::uint32_t templateRef = 671;
inline constexpr std::uint32_t defaultGraphicsTemplate = 1347;
}  // namespace property

// The text the controls show where the edited objects disagree.
inline constexpr const char* multipleText = "<multiple>";

}  // namespace qm::pages
