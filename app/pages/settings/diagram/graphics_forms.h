#pragma once
// The controls of the Graphics page on each of its dialog templates: one
// page class serves every kind of drawable and graphics template, and the
// template alone decides which groups a kind shows (the page never assumes
// a control its template lacks).

#include <span>

#include "widgets/dialog_form.h"

namespace qm::pages::settings {

namespace graphics {
// Identity, icon and placement.
inline constexpr int name = 1808;
inline constexpr int templateLink = 1239;
inline constexpr int templateCombo = 1415;
inline constexpr int iconLabel = 1240;
inline constexpr int iconCombo = 1416;
inline constexpr int display = 1460;
inline constexpr int defaultFor = 1419;
inline constexpr int showTemplates = 1603;
inline constexpr int makeSame = 1420;
inline constexpr int autoWidth = 1409;
inline constexpr int autoHeight = 1127;
inline constexpr int left = 1584;
inline constexpr int top = 1585;
inline constexpr int objectLabel = 1391;
inline constexpr int objectLink = 1390;
inline constexpr int diagramLabel = 1389;
inline constexpr int diagramLink = 1392;
// The font group and its target.
inline constexpr int targetName = 2159;
inline constexpr int targetLabel = 2160;
inline constexpr int targetProp = 2161;
inline constexpr int targetComment = 2162;
inline constexpr int face = 1052;
inline constexpr int style = 1058;
inline constexpr int size = 1054;
inline constexpr int underline = 1060;
inline constexpr int strikeOut = 1057;
inline constexpr int fontColour = 1050;
// Name background, fill, line, alignment, rollover.
inline constexpr int nameBackgroundGroup = 1044;
inline constexpr int nameSolid = 1381;
inline constexpr int nameColour = 1043;
inline constexpr int nameBlend = 1153;
inline constexpr int nameBlendFrom = 2220;
inline constexpr int nameBlendTo = 2221;
inline constexpr int fillSolid = 1154;
inline constexpr int fillColour = 1041;
inline constexpr int fillBlend = 1155;
inline constexpr int fillBlendFrom = 2222;
inline constexpr int fillBlendTo = 1388;
inline constexpr int lineColour = 1069;
inline constexpr int lineWidth = 1073;
inline constexpr int horizontalLabel = 1413;
inline constexpr int horizontal = 1000;
inline constexpr int verticalLabel = 1414;
inline constexpr int vertical = 1001;
inline constexpr int rolloverBorder = 1944;
inline constexpr int rolloverFill = 2219;
inline constexpr int rollover = 1945;
}  // namespace graphics

// The template of the Graphics page (185, 583, 187, 1428, 580, 186, 581,
// 1769 or 1427); an unknown id gets the form of 1427.
std::span<const widgets::FormControl> graphicsForm(int templateId);
// Whether the template lets the user choose which text the font group edits.
bool hasFontTargets(int templateId);

}  // namespace qm::pages::settings
