// The active diagram exported from the program's window as a picture: JPG
// and DIB read back by QImage at the size the boxes cover at the window's
// zoom, EMF read back by an outside converter (emf2svg) with the tables'
// names in it; an export that cannot be written says so and leaves no file.

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include "diagram_export.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "output_fixture.h"

namespace qm::diagram::testing {
namespace {

const std::vector<TableAt> kTwoTables = {{"CUSTOMER", {40, 40}}, {"ORDERS", {400, 200}}};

class Pictures : public DiagramOutputTest {};

struct RasterCase {
    int command;
    const char* file;
    const char* format;
    QByteArray magic;  // how the file begins
    int zoom;
};

TEST_F(Pictures, JpegAndBitmapReadBackAtTheSizeTheBoxesCoverAtTheZoom) {
    build(kTwoTables);
    const RasterCase cases[] = {
        {shell::command::exportJpg, "diagram.jpg", "jpeg", QByteArray("\xFF\xD8\xFF"), 100},
        {shell::command::exportDib, "diagram.dib", "bmp", QByteArray("BM"), 100},
        {shell::command::exportJpg, "half.jpg", "jpeg", QByteArray("\xFF\xD8\xFF"), 50},
        {shell::command::exportDib, "double.dib", "bmp", QByteArray("BM"), 200},
    };
    for (const RasterCase& c : cases) {
        activeView()->setMagnification(c.zoom);
        settle();
        const exporting::ExportArea area = exporting::exportArea(*activeView());
        const QString path = tempPath(c.file);
        answerFilePrompt(path);
        ASSERT_TRUE(frame().commands().run(c.command)) << c.file;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        EXPECT_TRUE(file.read(c.magic.size()) == c.magic) << c.file;
        QImageReader reader(path, c.format);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << c.file << ": " << reader.errorString().toStdString();
        EXPECT_EQ(image.size(), area.pixels) << c.file;
        EXPECT_NEAR(image.width(), area.source.width() * c.zoom / 100.0, 1.0) << c.file;
        // Boxes are drawn: not one colour all over.
        EXPECT_NE(image.pixel(0, 0), image.pixel(image.width() / 2 - 200 * c.zoom / 100, 30 * c.zoom / 100)) << c.file;
        if (c.zoom == 100) { EXPECT_TRUE(image.save(QStringLiteral(QM_SCREENSHOT_DIR) + "/exported-" + c.file + ".png")); }
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(Pictures, TheMetafileReadsBackWithTheTablesInIt) {
    build(kTwoTables);
    if (!haveTool("emf2svg-conv")) GTEST_SKIP() << "emf2svg missing";
    const QString emf = tempPath("diagram.emf");
    answerFilePrompt(emf);
    ASSERT_TRUE(frame().commands().run(shell::command::exportEmf));
    QFile file(emf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 108);
    EXPECT_EQ(bytes.mid(40, 4), QByteArray(" EMF")) << "the header's signature";
    const QString svg = tempPath("diagram.svg");
    runTool("emf2svg-conv", {"-i", emf, "-o", svg});
    QFile read(svg);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly)) << "emf2svg wrote no picture";
    const QString text = QString::fromUtf8(read.readAll());
    for (const char* name : {"CUSTOMER", "ORDERS", "CUSTOMER_ID", "NAME"})
        EXPECT_TRUE(text.contains(name)) << name << " is in the picture";
    EXPECT_TRUE(text.contains("<path") || text.contains("<polygon") || text.contains("<polyline"))
        << "the boxes' lines";
    // A picture of what the converter read, to look at.
    QSvgRenderer picture(svg);
    ASSERT_TRUE(picture.isValid());
    QImage seen(picture.defaultSize(), QImage::Format_RGB32);
    seen.fill(Qt::white);
    QPainter painter(&seen);
    picture.render(&painter);
    painter.end();
    EXPECT_TRUE(seen.save(QStringLiteral(QM_SCREENSHOT_DIR) + "/exported-metafile-as-svg.png"));
}

TEST_F(Pictures, AnExportThatCannotBeWrittenSaysSoAndLeavesNoFile) {
    build(kTwoTables);
    using Writer = bool (*)(const CnubixView&, const QString&, QString*);
    struct FailingCase {
        const char* file;
        Writer write;
        const char* message;
    };
    const FailingCase cases[] = {
        {"no-such-folder/d.emf",
         [](const CnubixView& v, const QString& p, QString* e) { return exporting::saveAsMetafile(v, p, e); },
         "Unable to create or overwrite metafile "},
        {"no-such-folder/d.jpg",
         [](const CnubixView& v, const QString& p, QString* e) { return exporting::saveAsJPEG(v, p, e); },
         "Unable to create or overwrite JPEG file "},
        {"no-such-folder/d.dib",
         [](const CnubixView& v, const QString& p, QString* e) { return exporting::saveAsBitmap(v, p, e); },
         "Unable to create or overwrite bitmap file "},
    };
    for (const FailingCase& c : cases) {
        const QString path = tempPath(c.file);
        QString error;
        EXPECT_FALSE(c.write(*activeView(), path, &error)) << c.file << " answers the real result";
        EXPECT_EQ(error, QString::fromLatin1(c.message) + path);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST_F(Pictures, AnEmptyDiagramHasNothingToExport) {
    build({});
    QImage image;
    EXPECT_FALSE(exporting::renderToImage(*activeView(), image));
    QString error;
    EXPECT_FALSE(exporting::saveAsMetafile(*activeView(), tempPath("empty.emf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace qm::diagram::testing
