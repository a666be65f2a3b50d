#include "graphics_forms.h"

#include <map>
#include <vector>

namespace qm::pages::settings {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace gfid = graphics;
constexpr int kGfOutside = widgets::DialogForm::outside;
constexpr int kGfStatic = widgets::DialogForm::staticId;
constexpr int kGfFontGroup = 1061;
constexpr int kGfFillGroup = 1042;

// The runs of controls the templates are made of, each on its rows.
enum Part : unsigned {
    pName = 1u << 0,
    pTemplate = 1u << 1,
    pIcon = 1u << 2,
    pTargets = 1u << 3,
    pFont = 1u << 4,
    pNameBackground = 1u << 5,
    pFillBlend = 1u << 6,
    pFillColour = 1u << 7,
    pOutline = 1u << 8,
    pLineColour = 1u << 9,
    pAlignment = 1u << 10,
    pRollover = 1u << 11,
    pRolloverBorder = 1u << 12,
    pDisplay = 1u << 13,
    pAutoResize = 1u << 14,
    pPlace = 1u << 15,
    pKeyFonts = 1u << 16,
    pLinks = 1u << 17,
    pDefaultFor = 1u << 18,
    pShowTemplates = 1u << 19,
    pMakeSame = 1u << 20,
};

// The foreign-key and primary-key font groups of column symbols.
constexpr int kGfFkGroup = 1131;
constexpr int kGfPkGroup = 1132;

unsigned partsOf(int templateId) {
    switch (templateId) {
    case 185:
        return pName | pTemplate | pIcon | pTargets | pFont | pNameBackground | pFillBlend | pOutline | pAlignment |
               pRollover | pDisplay | pMakeSame | pAutoResize | pPlace | pLinks;
    case 1769:
        return pName | pTemplate | pDefaultFor | pShowTemplates | pTargets | pFont | pNameBackground | pFillBlend |
               pOutline | pAlignment | pRollover | pDisplay | pMakeSame | pAutoResize | pPlace | pLinks;
    case 583: return pName | pTemplate | pFont | pLineColour | pRolloverBorder | pDisplay | pMakeSame | pLinks;
    case 187: return pName | pTemplate | pIcon | pFont | pKeyFonts | pRollover | pDisplay | pMakeSame | pLinks;
    case 1428: return pName | pTemplate | pDefaultFor | pFont;
    case 580: return pFillColour | pLineColour;
    case 186: return pLineColour;
    case 581: return pTemplate | pFont | pFillColour | pOutline | pAlignment;
    default: return pName | pTemplate | pFont | pDisplay | pMakeSame | pLinks;
    }
}

std::vector<FormControl> build(int templateId) {
    const unsigned parts = partsOf(templateId);
    std::vector<FormControl> rows;
    int row = 0;
    const auto has = [parts](Part p) { return (parts & p) != 0; };
    if (has(pName)) {
        rows.push_back({1169, FormKind::label, "&Name:", kGfOutside, row});
        rows.push_back({gfid::name, FormKind::edit, "", kGfOutside, row++});
    }
    if (has(pTemplate)) {
        rows.push_back({gfid::templateLink, FormKind::link, "Template:", kGfOutside, row});
        rows.push_back({gfid::templateCombo, FormKind::combo, "", kGfOutside, row++});
    }
    if (has(pIcon)) {
        rows.push_back({gfid::iconLabel, FormKind::label, "Icon:", kGfOutside, row});
        rows.push_back({gfid::iconCombo, FormKind::combo, "", kGfOutside, row++});
    }
    if (has(pDefaultFor)) {
        rows.push_back({kGfStatic, FormKind::label, "Default For:", kGfOutside, row++});
        rows.push_back({gfid::defaultFor, FormKind::list, "", kGfOutside, row++});
    }
    if (has(pShowTemplates)) rows.push_back({gfid::showTemplates, FormKind::check, "Show Templates", kGfOutside, row++});
    if (has(pFont)) {
        rows.push_back({kGfFontGroup, FormKind::group, "Font Props", kGfOutside, row++});
        int inner = 0;
        if (has(pTargets)) {
            rows.push_back({gfid::targetName, FormKind::radio, "&Name", kGfFontGroup, inner});
            rows.push_back({gfid::targetLabel, FormKind::radio, "&Label", kGfFontGroup, inner});
            rows.push_back({gfid::targetProp, FormKind::radio, "&Prop", kGfFontGroup, inner});
            rows.push_back({gfid::targetComment, FormKind::radio, "&Comment", kGfFontGroup, inner++});
        }
        rows.push_back({gfid::face, FormKind::combo, "", kGfFontGroup, inner++});
        rows.push_back({gfid::style, FormKind::combo, "", kGfFontGroup, inner});
        rows.push_back({gfid::size, FormKind::combo, "", kGfFontGroup, inner++});
        rows.push_back({gfid::underline, FormKind::check, "&Underline", kGfFontGroup, inner});
        rows.push_back({gfid::strikeOut, FormKind::check, "&Strike-Out", kGfFontGroup, inner++});
        rows.push_back({1059, FormKind::label, "&Foreground: ", kGfFontGroup, inner});
        rows.push_back({gfid::fontColour, FormKind::button, "", kGfFontGroup, inner});
    }
    if (has(pKeyFonts)) {
        struct Key {
            int group;
            const char* caption;
            std::vector<FormControl> options;
            int face, style, size, underline, strikeOut, colourLabel, colour;
        };
        const Key keys[] = {
            {kGfFkGroup,
             "FK Font/Color Option",
             {{1135, FormKind::radio, "Same As PK", kGfFkGroup, 0},
              {1136, FormKind::radio, "Same As Relation", kGfFkGroup, 0},
              {1137, FormKind::radio, "Specify", kGfFkGroup, 1},
              {1138, FormKind::radio, "Normal Inheritence", kGfFkGroup, 1}},
             1241, 2227, 2225, 2228, 2229, 2230, 2224},
            {kGfPkGroup,
             "PK Font/Color Option",
             {{1141, FormKind::radio, "Specify", kGfPkGroup, 0},
              {1142, FormKind::radio, "Normal Inheritence", kGfPkGroup, 0}},
             1243, 2232, 2226, 2233, 2234, 2235, 2223},
        };
        for (const Key& key : keys) {
            rows.push_back({key.group, FormKind::group, key.caption, kGfOutside, row++});
            rows.insert(rows.end(), key.options.begin(), key.options.end());
            rows.push_back({key.face, FormKind::combo, "", key.group, 2});
            rows.push_back({key.style, FormKind::combo, "", key.group, 3});
            rows.push_back({key.size, FormKind::combo, "", key.group, 3});
            rows.push_back({key.underline, FormKind::check, "Underline", key.group, 4});
            rows.push_back({key.strikeOut, FormKind::check, "Strike-Out", key.group, 4});
            rows.push_back({key.colourLabel, FormKind::label, "Color: ", key.group, 5});
            rows.push_back({key.colour, FormKind::button, "", key.group, 5});
        }
    }
    if (has(pNameBackground)) {
        rows.push_back({gfid::nameBackgroundGroup, FormKind::group, "Name Background", kGfOutside, row++});
        rows.push_back({gfid::nameSolid, FormKind::radio, "Solid:", gfid::nameBackgroundGroup, 0});
        rows.push_back({gfid::nameColour, FormKind::button, "", gfid::nameBackgroundGroup, 0});
        rows.push_back({gfid::nameBlend, FormKind::radio, "Blend:", gfid::nameBackgroundGroup, 1});
        rows.push_back({gfid::nameBlendFrom, FormKind::button, "", gfid::nameBackgroundGroup, 1});
        rows.push_back({1410, FormKind::label, "To:", gfid::nameBackgroundGroup, 1});
        rows.push_back({gfid::nameBlendTo, FormKind::button, "", gfid::nameBackgroundGroup, 1});
    }
    if (has(pFillBlend)) {
        rows.push_back({kGfFillGroup, FormKind::group, "Background Color", kGfOutside, row++});
        rows.push_back({gfid::fillSolid, FormKind::radio, "Solid:", kGfFillGroup, 0});
        rows.push_back({gfid::fillColour, FormKind::button, "", kGfFillGroup, 0});
        rows.push_back({gfid::fillBlend, FormKind::radio, "Blend:", kGfFillGroup, 1});
        rows.push_back({gfid::fillBlendFrom, FormKind::button, "", kGfFillGroup, 1});
        rows.push_back({kGfStatic, FormKind::label, "To:", kGfFillGroup, 1});
        rows.push_back({gfid::fillBlendTo, FormKind::button, "", kGfFillGroup, 1});
    }
    if (has(pFillColour)) {
        rows.push_back({kGfFillGroup, FormKind::label, templateId == 581 ? "&Background Color: " : "&Fill Color: ", kGfOutside, row});
        rows.push_back({gfid::fillColour, FormKind::button, "", kGfOutside, row++});
    }
    if (has(pOutline) || has(pLineColour)) {
        rows.push_back({1070, FormKind::label, has(pOutline) ? "Outline Color: " : "&Line Color: ", kGfOutside, row});
        rows.push_back({gfid::lineColour, FormKind::button, "", kGfOutside, row++});
        if (has(pOutline) || templateId == 580 || templateId == 186) {
            rows.push_back({1074, FormKind::label, has(pOutline) ? "Outline &Width: " : "Line &Width: ", kGfOutside, row});
            rows.push_back({gfid::lineWidth, FormKind::combo, "", kGfOutside, row++});
        }
    }
    if (has(pAlignment)) {
        rows.push_back({gfid::horizontalLabel, FormKind::label, "&Horiz. Alignment:", kGfOutside, row});
        rows.push_back({gfid::horizontal, FormKind::combo, "", kGfOutside, row++});
        rows.push_back({gfid::verticalLabel, FormKind::label, "&Vert. Alignment:", kGfOutside, row});
        rows.push_back({gfid::vertical, FormKind::combo, "", kGfOutside, row++});
    }
    if (has(pRollover) || has(pRolloverBorder)) {
        rows.push_back({kGfStatic, FormKind::label, "Border:", kGfOutside, row});
        rows.push_back({gfid::rolloverBorder, FormKind::button, "", kGfOutside, row});
        if (has(pRollover)) {
            rows.push_back({kGfStatic, FormKind::label, "Fill:", kGfOutside, row});
            rows.push_back({gfid::rolloverFill, FormKind::button, "", kGfOutside, row});
        }
        ++row;
        rows.push_back({gfid::rollover, FormKind::check, has(pRollover) ? "Display Rollover Highlighting" : "Highlight", kGfOutside,
                        row++});
    }
    if (has(pDisplay)) {
        rows.push_back({gfid::display, FormKind::check, "&Display", kGfOutside, row});
        if (has(pMakeSame)) rows.push_back({gfid::makeSame, FormKind::button, "&Make Same In Other Diagrams", kGfOutside, row});
        ++row;
    }
    if (has(pAutoResize)) {
        rows.push_back({gfid::autoWidth, FormKind::check, "Auto-Resize &Width", kGfOutside, row});
        rows.push_back({gfid::autoHeight, FormKind::check, "Auto-Resize &Height", kGfOutside, row++});
    }
    if (has(pPlace)) {
        rows.push_back({1676, FormKind::label, "&Left:", kGfOutside, row});
        rows.push_back({gfid::left, FormKind::edit, "", kGfOutside, row});
        rows.push_back({1677, FormKind::label, "&Top:", kGfOutside, row});
        rows.push_back({gfid::top, FormKind::edit, "", kGfOutside, row++});
    }
    if (has(pLinks)) {
        rows.push_back({gfid::objectLabel, FormKind::label, "Graphics Only:", kGfOutside, row});
        rows.push_back({gfid::objectLink, FormKind::link, "", kGfOutside, row++});
        rows.push_back({gfid::diagramLabel, FormKind::label, "Diagram:", kGfOutside, row});
        rows.push_back({gfid::diagramLink, FormKind::link, "", kGfOutside, row++});
    }
    return rows;
}

}  // namespace

std::span<const FormControl> graphicsForm(int templateId) {
    static std::map<int, std::vector<FormControl>> forms;
    const int known = partsOf(templateId) == partsOf(1427) && templateId != 1427 ? 1427 : templateId;
    auto found = forms.find(known);
    if (found == forms.end()) found = forms.emplace(known, build(known)).first;
    return found->second;
}

bool hasFontTargets(int templateId) { return (partsOf(templateId) & pTargets) != 0; }

}  // namespace qm::pages::settings
