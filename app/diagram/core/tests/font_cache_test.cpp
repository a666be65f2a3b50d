// The shared diagram fonts: one entry per distinct definition, counted by
// its holders; the fixed defaults are never given back.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPicture>

#include "core/font_cache.h"
#include "domain_framework.h"
#include "opf/framework.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::diagram {
namespace {

constexpr std::uint32_t kName = 486, kSize = 487, kWeight = 489, kItalic = 490, kUnderline = 491;
constexpr FontPropertyIds kIds{kName, kSize, kWeight, kItalic, kUnderline, 0};

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override { nbx_test::domain_framework(); }
    // A diagram (type 5) holding a category font.
    opf::object* diagramWithFont(const char* face, int size) {
        opf::object* root = nbx_test::new_model_root();
        opf::object* diagram = opf::framework::instance().create_object(5, root);
        EXPECT_NE(diagram, nullptr);
        EXPECT_TRUE(diagram->set_property(kName, opf::string_property(face)));
        if (size != 0) { EXPECT_TRUE(diagram->set_property(kSize, opf::short_property(static_cast<std::int16_t>(size)))); }
        return diagram;
    }
    DiagramFontCache cache;
};

TEST_F(FontCacheTest, TwoDiagramsOfOneFontShareItsEntryUntilBothLetGo) {
    opf::object* a = diagramWithFont("Tahoma", 11);
    opf::object* b = diagramWithFont("Tahoma", 11);
    DiagramFontEntry* heldA = nullptr;
    DiagramFontEntry* heldB = nullptr;
    EXPECT_TRUE(holdFont(cache, heldA, a, kIds));
    EXPECT_TRUE(holdFont(cache, heldB, b, kIds));
    ASSERT_EQ(heldA, heldB);
    EXPECT_EQ(heldA->useCount, 2);
    EXPECT_FALSE(holdFont(cache, heldA, a, kIds)) << "the same definition keeps the entry held";
    EXPECT_EQ(heldA->useCount, 2);
    cache.release(heldA);
    EXPECT_EQ(cache.size(), 1u);
    cache.release(heldB);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(FontCacheTest, FaceNamesDifferingInCaseAreTwoFonts) {
    EXPECT_NE(cache.acquire(diagramWithFont("Arial", 9), kIds), cache.acquire(diagramWithFont("ARIAL", 9), kIds));
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(FontCacheTest, ADefinitionWithoutSizeIsNinePoints) {
    DiagramFontEntry* sized = cache.acquire(diagramWithFont("Verdana", 9), kIds);
    DiagramFontEntry* unsized = cache.acquire(diagramWithFont("Verdana", 0), kIds);
    EXPECT_EQ(sized, unsized);
    EXPECT_EQ(unsized->key.height, -DiagramFontCache::pointsToLogical(9));
}

TEST_F(FontCacheTest, TheDefaultsStayUntilEverythingIsReleased) {
    DiagramFontEntry* screen = cache.defaultFont();
    EXPECT_EQ(screen->key.faceName, "Arial");
    EXPECT_EQ(screen->key.height, -DiagramFontCache::pointsToLogical(10));
    EXPECT_EQ(cache.printFont()->key.height, -DiagramFontCache::pointsToLogical(12));
    cache.release(screen);
    EXPECT_EQ(cache.defaultFont(), screen) << "releasing the default changes nothing";
    cache.releaseAll();
    EXPECT_EQ(cache.defaultFont()->key.faceName, "Arial") << "made again on its next use";
}

TEST_F(FontCacheTest, AZoomScalesTheDefaultFontToNinePointsAtThatZoom) {
    DiagramFontEntry* screen = cache.defaultFont();
    const struct {
        int percent;
        int points;
    } cases[] = {{100, 9}, {200, 18}, {55, 4}, {10, 1}, {1, 1}, {150, 13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        cache.scaleDefaultFont(c.percent);
        EXPECT_EQ(cache.defaultFont(), screen) << "the same entry, changed";
        EXPECT_EQ(screen->key.height, -DiagramFontCache::pointsToLogical(c.points));
        EXPECT_EQ(screen->font.pixelSize(), DiagramFontCache::pointsToLogical(c.points));
        EXPECT_EQ(screen->key.faceName, "Arial");
    }
    EXPECT_EQ(cache.printFont()->key.height, -DiagramFontCache::pointsToLogical(12)) << "print keeps its font";
}

TEST_F(FontCacheTest, ALongFaceNameIsCutTo31Characters) {
    DiagramFontEntry* e = cache.acquire(diagramWithFont("A Very Long Font Family Name Of Many Words", 9), kIds);
    EXPECT_EQ(e->key.faceName.size(), 31);
}

// A print preview records every page into a picture, the fonts of its texts
// included: every font the cache gives, with or without a face named, is
// drawn there and played back as it is drawn on the screen.
TEST_F(FontCacheTest, EveryFontCanBeRecordedForThePrintPreview) {
    struct Case {
        const char* face;
        bool faceKept;  // the font's family is the face named
    };
    for (const Case& c : {Case{"", false}, Case{"Tahoma", true}, Case{"Courier New", true}}) {
        SCOPED_TRACE(c.face);
        DiagramFontEntry* entry = cache.acquire(diagramWithFont(c.face, 11), kIds);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->key.faceName, QString::fromLatin1(c.face)) << "the key keeps what the model says";
        ASSERT_FALSE(entry->font.families().isEmpty()) << "a font naming no family cannot be recorded";
        if (c.faceKept) { EXPECT_EQ(entry->font.families().front(), QString::fromLatin1(c.face)); }
        QPicture page;
        QPainter recorder(&page);
        recorder.setFont(entry->font);
        recorder.drawText(QPointF(10, 20), QStringLiteral("CUSTOMER"));
        recorder.fillRect(QRect(0, 0, 40, 10), Qt::gray);
        ASSERT_TRUE(recorder.end());
        EXPECT_GT(page.size(), 0u);
        QImage played(100, 40, QImage::Format_ARGB32);
        played.fill(Qt::white);
        QPainter player(&played);
        EXPECT_TRUE(page.play(&player));
    }
}

}  // namespace
}  // namespace qm::diagram
