// How the diagram settings pages print their numbers, which styles a face
// offers, what the settings accessors answer without a diagram, and which
// groups of controls each template of the Graphics page shows.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/diagram_settings.h"
#include "graphics_forms.h"
#include "header_page.h"
#include "settings_support.h"

namespace qm::pages::settings {
namespace {

TEST(FourDigits, PrintsTheWayTheGridPageShowsNumbers) {
    struct Case {
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {0.125, "0.125"}, {1.0, "1."},       {0.14f, "0.14"},    {2.5, "2.5"},
        {12.3456, "12.35"}, {123456.0, "1.235e+05"}, {0.0001, "0.0001"}, {0.0, "0."},
    };
    for (const Case& c : cases) EXPECT_EQ(fourDigits(c.value).toStdString(), c.shown) << c.value;
}

TEST(OfferedStyles, FollowTheStylesOfTheFace) {
    struct Case {
        int has;
        std::vector<int> offered;
    };
    const Case cases[] = {
        {styleRegular, {styleRegular, styleBold, styleItalic, styleBoldItalic}},
        {styleBold, {styleBold, styleBoldItalic}},
        {styleItalic, {styleItalic, styleBoldItalic}},
        {styleBoldItalic, {styleBold, styleItalic, styleBoldItalic}},
        {0, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(offeredStyles(c.has), c.offered) << c.has;
}

TEST(SettingsAccessors, ANullDiagramGetsTheDefaultsAndLeavesOutputsAlone) {
    EXPECT_FLOAT_EQ(diagram::horizontalGridSpacing(nullptr), 0.125f);
    EXPECT_FLOAT_EQ(diagram::verticalGridSpacing(nullptr), 0.125f);
    EXPECT_FLOAT_EQ(diagram::printScale(nullptr), 1.0f);
    double d = 7.5;
    EXPECT_FALSE(diagram::getDoubleProp(nullptr, 579, d));
    EXPECT_EQ(d, 7.5);
    std::int16_t s = 3;
    EXPECT_FALSE(diagram::getShortProp(nullptr, 1037, s));
    EXPECT_EQ(s, 3);
    EXPECT_FLOAT_EQ(diagram::absFloat(-0.005f), 0.005f);
}

// Per template, controls of the groups it shows and of groups it must not.
TEST(GraphicsForms, EachTemplateShowsItsOwnGroups) {
    struct Case {
        int templateId;
        std::vector<int> present;
        std::vector<int> absent;
    };
    // name 1808, template 1415, icon 1416, target radios 2159, font 1052,
    // name background 1044, fill blend 1154, fill 1041, line 1069, width
    // 1073, alignment 1000, rollover 1944 / 2219 / 1945, display 1460,
    // auto-resize 1409, left 1584, FK 1135 / 1241, PK 1141 / 1243, default
    // for 1419, show templates 1603, make same 1420.
    const Case cases[] = {
        {185, {1808, 1415, 1416, 2159, 1052, 1044, 1154, 1041, 1069, 1073, 1000, 1944, 2219, 1945, 1460, 1409, 1584, 1420},
         {1135, 1241, 1141, 1419, 1603}},
        {1769, {1808, 1415, 2159, 1052, 1044, 1154, 1069, 1073, 1000, 1944, 2219, 1945, 1460, 1409, 1584, 1419, 1603, 1420},
         {1416}},
        {583, {1808, 1415, 1052, 1069, 1944, 1945, 1460, 1420}, {1416, 2159, 1041, 1073, 2219, 1044, 1584, 1419}},
        {187, {1808, 1415, 1416, 1052, 1135, 1241, 1141, 1243, 1944, 2219, 1945, 1460, 1420}, {2159, 1041, 1069, 1584, 1419}},
        {1428, {1808, 1415, 1052, 1419}, {1460, 2159, 1041, 1069, 1603, 1420}},
        {580, {1041, 1069, 1073}, {1808, 1415, 1052, 1154, 1419, 1420}},
        {186, {1069, 1073}, {1041, 1808, 1052, 1420}},
        {581, {1415, 1052, 1041, 1069, 1073, 1000}, {1808, 2159, 1154, 1460, 1419, 1420}},
        {1427, {1808, 1415, 1052, 1460, 1420}, {1416, 2159, 1041, 1069, 1419, 1603}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateId);
        std::vector<int> ids;
        for (const widgets::FormControl& control : graphicsForm(c.templateId)) ids.push_back(control.id);
        const auto has = [&ids](int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
        for (int id : c.present) EXPECT_TRUE(has(id)) << id;
        for (int id : c.absent) EXPECT_FALSE(has(id)) << id;
        EXPECT_EQ(hasFontTargets(c.templateId), c.templateId == 185 || c.templateId == 1769);
    }
    // Every other drawable kind gets the form of 1427.
    EXPECT_EQ(graphicsForm(9999).data(), graphicsForm(1427).data());
}

}  // namespace
}  // namespace qm::pages::settings
