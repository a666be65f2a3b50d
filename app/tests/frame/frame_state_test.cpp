#include <gtest/gtest.h>

#include "frame/frame_state.h"

namespace qm::shell {
namespace {

using F = ObjectToolFamily;

TEST(ObjectTools, TheIdsFollowTheNotation) {
    struct Case {
        int notation;
        int ids[7];  // table, view, non-identifying, identifying, select-from, many-to-many, supertype/subtype
    };
    const Case cases[] = {
        {0, {32858, 32874, 32878, 32868, 32877, 2226, 2228}},   {1, {33234, 33235, 33236, 33237, 33238, 33368, 33369}},
        {2, {33239, 33240, 33241, 33242, 33243, 33367, 2228}},  // supertype/subtype keeps the id it had
        {3, {33239, 33240, 33356, 33355, 33243, 33370, 33371}}, {7, {33239, 33240, 33241, 33242, 33243, 33367, 2228}},
    };
    const F families[] = {F::table,
                          F::view,
                          F::nonIdentifyingRelation,
                          F::identifyingRelation,
                          F::selectFromRelation,
                          F::manyToManyRelation,
                          F::supertypeSubtypeRelation};
    for (const Case& c : cases)
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(objectToolId(families[i], c.notation, 2228), c.ids[i])
                << "notation " << c.notation << " tool " << i;
    EXPECT_EQ(objectToolId(F::supertypeSubtypeRelation, 2, 33369), 33369) << "the id it had, whatever it was";
}

TEST(ObjectTools, PhysicalAndLogicalModelsShowTheirOwnTools) {
    struct Case {
        F family;
        bool physical;
        bool hasModel;
        int notation;
        bool shown;
    };
    const Case cases[] = {
        {F::table, true, true, 0, true},
        {F::table, false, true, 0, true},
        {F::view, true, true, 1, true},
        {F::view, false, true, 1, false},
        {F::selectFromRelation, false, true, 1, false},
        {F::manyToManyRelation, true, true, 1, false},
        {F::manyToManyRelation, false, true, 1, true},
        {F::supertypeSubtypeRelation, true, true, 0, false},
        {F::supertypeSubtypeRelation, false, true, 0, true},
        {F::supertypeSubtypeRelation, false, true, 3, true},
        {F::supertypeSubtypeRelation, false, true, 2, false},
        {F::supertypeSubtypeRelation, false, true, 5, false},
        {F::view, true, false, 2, true},  // no model: the physical set
    };
    for (const Case& c : cases)
        EXPECT_EQ(objectToolShown(c.family, c.physical, c.hasModel, c.notation), c.shown)
            << static_cast<int>(c.family) << " physical " << c.physical << " notation " << c.notation;
}

TEST(ZoomTexts, PercentsAndTheirTexts) {
    EXPECT_EQ(zoomText(150), "150%");
    EXPECT_EQ(zoomText(10), "10%");
    EXPECT_EQ(zoomComboEntries(), QStringList({"200%", "150%", "125%", "100%", "75%", "50%", "25%", "10%"}));
    struct Case {
        const char* text;
        int percent;
    };
    const Case cases[] = {{"75%", 75}, {" 75 ", 75}, {"200", 200}, {"75 %", 75}, {"", 0},
                          {"%", 0},    {"abc%", 0},  {"-5%", 0},   {"0%", 0}};
    for (const Case& c : cases) EXPECT_EQ(zoomPercentOf(c.text), c.percent) << c.text;
}

}  // namespace
}  // namespace qm::shell
