#pragma once
// Which display options the Perspective page offers for the entry selected
// in its tree, and whether the entry may move up or down in its owner's
// display order: the rules alone, apart from any window, so that they can be
// checked row by row.

#include <cstdint>
#include <set>

namespace opf {
class object;
}  // namespace opf

namespace qm::pages::settings {

// The option controls of the Perspective page.
namespace option_control {
inline constexpr int gridLines = 1409;
inline constexpr int expandIcon = 1408;
inline constexpr int headers = 1410;
inline constexpr int labels = 1411;
inline constexpr int displayOrderGroup = 2172;
inline constexpr int generationOrder = 2174;
inline constexpr int alphabeticalOrder = 2175;
inline constexpr int columnOrderGroup = 2167;
inline constexpr int pkFirst = 2168;
inline constexpr int generationColumns = 2169;
inline constexpr int columnFilterGroup = 2178;
inline constexpr int allColumns = 2052;
inline constexpr int pksOnly = 2181;
inline constexpr int fksOnly = 2182;
inline constexpr int pksAndFks = 2183;
inline constexpr int alphabeticalColumns = 2171;
inline constexpr int subColumnsGroup = 2173;
inline constexpr int leafLevel = 2176;
inline constexpr int topLevel = 2177;
inline constexpr int fkColumns = 2199;
inline constexpr int inheritedColumns = 2198;
inline constexpr int labelCaption = 2158;
inline constexpr int label = 2157;
inline constexpr int displayLabel = 1603;
inline constexpr int minWidthCaption = 2155;
inline constexpr int minWidth = 2050;
inline constexpr int wrap = 1545;
inline constexpr int displayAsGroup = 2162;
inline constexpr int asCheckbox = 2160;
inline constexpr int asText = 2161;
inline constexpr int barker = 2164;
inline constexpr int maxStmtsCaption = 2156;
inline constexpr int maxStmts = 2051;
inline constexpr int headerIcon = 1604;
inline constexpr int icon = 1605;
inline constexpr int display = 1258;
}  // namespace option_control

// The option controls shown for the entry (none for a candidate, null).
std::set<int> optionControlsShown(const opf::object* entry);
// Up and Down: only entries inside a displayed type move; a top-level
// type's Name stays first.
bool canMoveUp(const opf::object* entry);
bool canMoveDown(const opf::object* entry);
// Whether the property of the entry's type names an object (Name, Template,
// "Datatype or Template", an object reference): it can show an icon.
bool isReferenceProperty(const opf::object* entry);

}  // namespace qm::pages::settings
