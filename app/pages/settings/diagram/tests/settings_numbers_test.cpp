// How the diagram settings pages print their numbers, which styles a face
// offers, and what the settings accessors answer without a diagram.

#include <gtest/gtest.h>

#include "core/diagram_settings.h"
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

}  // namespace
}  // namespace qm::pages::settings
