#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "layout/frame_layout.h"
#include "layout/layout_blobs.h"
#include "layout/layout_xml.h"

namespace qm::shell {
namespace {

QByteArray littleEndianInts(std::initializer_list<std::int32_t> values) {
    LayoutBlobWriter out;
    for (std::int32_t value : values) out.writeInt(value);
    return out.bytes();
}

TEST(PropertyGroupMemory, AKeyWithoutNamesStillWritesItsKeyWithACountOfZero) {
    PropertyGroupMemory groups;
    groups.add(7, "General");
    groups.remove(7, "General");
    EXPECT_EQ(groups.toBlob(), littleEndianInts({1, 1, 7, 0}));
}

TEST(PropertyGroupMemory, NamesAreKeptOncePerKeyAndReadBack) {
    PropertyGroupMemory groups;
    groups.add(3, "Storage");
    groups.add(3, "Storage");
    groups.add(3, "Käse");
    groups.add(-2, "General");
    EXPECT_TRUE(groups.isExpanded(3, "Storage"));
    EXPECT_FALSE(groups.isExpanded(4, "Storage")) << "an absent key has no names";
    QByteArray expected = littleEndianInts({1, 2, -2, 1, 7});
    expected += "General";
    expected += littleEndianInts({3, 2, 7});
    expected += "Storage";
    expected += littleEndianInts({5});
    expected += QByteArray("K\xc3\xa4se");
    EXPECT_EQ(groups.toBlob(), expected);

    PropertyGroupMemory read;
    ASSERT_TRUE(read.fromBlob(groups.toBlob()));
    EXPECT_EQ(read.groups(), groups.groups());
}

TEST(PropertyGroupMemory, ADamagedBlobChangesNothing) {
    PropertyGroupMemory groups;
    groups.add(1, "Kept");
    const QByteArray whole = [] {
        PropertyGroupMemory other;
        other.add(2, "Name");
        return other.toBlob();
    }();
    const QByteArray damaged[] = {
        {},
        littleEndianInts({2, 0}),           // another version
        littleEndianInts({1, 1, 2, 1, 9}),  // a name longer than the rest
        littleEndianInts({1, -1}),          // a negative count
        whole.left(whole.size() - 1),
    };
    for (const QByteArray& blob : damaged) {
        EXPECT_FALSE(groups.fromBlob(blob)) << blob.toHex().toStdString();
        EXPECT_TRUE(groups.isExpanded(1, "Kept"));
    }
}

TEST(DiagramDisplayStates, AnEmptyStreamRemovesTheEntryAndVersionsMustMatch) {
    DiagramDisplayStates states;
    states.record(10, "abc");
    states.record(10, "abcd");  // closing a diagram twice keeps one entry
    states.record(11, "x");
    states.record(11, {});
    EXPECT_EQ(states.size(), 1u);
    QByteArray expected = littleEndianInts({2, 1, 10, 4});
    expected += "abcd";
    EXPECT_EQ(states.toBlob(2), expected);

    DiagramDisplayStates read;
    EXPECT_FALSE(read.fromBlob(states.toBlob(2), 1));
    ASSERT_TRUE(read.fromBlob(states.toBlob(2), 2));
    EXPECT_EQ(read.state(10), "abcd");
    read.dropWhere([](std::uint32_t id) { return id == 10; });
    EXPECT_TRUE(read.empty());
}

TEST(WindowPlacement, IsAFortyFourByteRecord) {
    WindowPlacement placement;
    placement.showCommand = WindowPlacement::showMaximized;
    placement.normalPosition = QRect(QPoint(10, 20), QPoint(309, 219));
    const QByteArray blob = placement.toBlob();
    EXPECT_EQ(blob, littleEndianInts({44, 0, 3, -1, -1, -1, -1, 10, 20, 310, 220}));
    WindowPlacement read;
    ASSERT_TRUE(read.fromBlob(blob));
    EXPECT_EQ(read.normalPosition, placement.normalPosition);
    EXPECT_EQ(read.showCommand, WindowPlacement::showMaximized);
    EXPECT_FALSE(read.fromBlob(blob.left(40)));
    EXPECT_FALSE(read.fromBlob(littleEndianInts({40, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1})));
}

TEST(ModelViewIdBlob, FourBytesLittleEndian) {
    EXPECT_EQ(modelViewIdBlob(0x01020304u), QByteArray("\x04\x03\x02\x01", 4));
    std::uint32_t id = 0;
    ASSERT_TRUE(modelViewIdFromBlob(QByteArray("\x04\x03\x02\x01", 4), id));
    EXPECT_EQ(id, 0x01020304u);
    EXPECT_FALSE(modelViewIdFromBlob(QByteArray("\x04\x03\x02", 3), id));
}

TEST(FrameLayoutPath, IsTheProgramsPathWithNbsAndAnLForLogicalModels) {
    struct Case {
        const char* program;
        bool logical;
        const char* expected;
    };
    const Case cases[] = {
        {"/opt/qm/bin/QuillmarshViewer", false, "/opt/qm/bin/QuillmarshViewer.nbs"},
        {"/opt/qm/bin/QuillmarshViewer", true, "/opt/qm/bin/QuillmarshViewerL.nbs"},
        {"/P/x.exe", false, "/P/x.nbs"},
        {"/P/x.exe", true, "/P/xL.nbs"},
        {"/my.folder/viewer", true, "/my.folder/viewerL.nbs"},
    };
    for (const Case& c : cases) EXPECT_EQ(frameLayoutPathOf(c.program, c.logical), c.expected) << c.program;
}

TEST(WindowRectangle, ASavedRectangleIsMadeUsable) {
    // Edges as the layout file writes them: left, top, right, bottom.
    struct Case {
        const char* saved;
        QRect applied;  // null: nothing is applied
    };
    const auto edges = [](int l, int t, int r, int b) { return QRect(QPoint(l, t), QPoint(r - 1, b - 1)); };
    const Case cases[] = {
        {"100,-5,50,90", edges(100, 0, 900, 90)},
        {"10,20,410,320", edges(10, 20, 410, 320)},
        {"-30,-40,500,400", edges(0, 0, 500, 400)},
        {"50,300,450,100", edges(50, 300, 450, 900)},
        {"-50,10,-100,20", edges(0, 10, 800, 20)},
        {"0,0,0,0", QRect()},
        {"damaged", QRect()},
    };
    for (const Case& c : cases) {
        LayoutSection section("QMOptions");
        section.setText("Size", c.saved);
        EXPECT_EQ(correctedWindowRectangle(section.rectangle("Size")), c.applied) << c.saved;
    }
}

TEST(LayoutXml, SectionsValuesAndBlobsReadBackAsWritten) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LayoutSection root;
    LayoutSection& options = root.sectionToWrite("MainFrame").sectionToWrite("Options");
    options.setText("DocumentString", "\nQuillmarsh\nfirst line & <second> \"quoted\"");
    options.setBlob("Blob", QByteArray("\0\1\2\xff", 4));
    options.setRectangle("Size", QRect(QPoint(-5, 7), QPoint(94, 206)));
    LayoutSection& frames = root.sectionToWrite("ChildFrames");
    frames.addSection("ChildFrame").setInteger("ZoomLevel", 150);
    frames.addSection("ChildFrame").setBoolean("IsActiveChildFrame", true);
    const QString path = folder.filePath("w.nbs");
    ASSERT_TRUE(writeLayoutFile(path, root));

    LayoutSection read;
    QString reason;
    ASSERT_TRUE(readLayoutFile(path, read, &reason)) << reason.toStdString();
    const LayoutSection* readOptions = read.section("MainFrame")->section("Options");
    ASSERT_NE(readOptions, nullptr);
    EXPECT_EQ(readOptions->text("DocumentString"), options.text("DocumentString")) << "line feeds survive";
    EXPECT_EQ(readOptions->blob("Blob"), QByteArray("\0\1\2\xff", 4));
    EXPECT_EQ(readOptions->rectangle("Size"), QRect(QPoint(-5, 7), QPoint(94, 206)));
    ASSERT_EQ(read.section("ChildFrames")->sections().size(), 2u);
    EXPECT_EQ(read.section("ChildFrames")->sections()[0].integer("ZoomLevel", 100), 150);
    EXPECT_TRUE(read.section("ChildFrames")->sections()[1].boolean("IsActiveChildFrame", false));
    EXPECT_EQ(read.section("ChildFrames")->sections()[1].integer("ZoomLevel", 100), 100) << "absent: the default";
}

TEST(LayoutXml, AMissingFileOrAnotherRootIsRefused) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    LayoutSection read;
    EXPECT_FALSE(readLayoutFile(folder.filePath("missing.nbs"), read));
    struct Case {
        const char* name;
        const char* content;
    };
    const Case cases[] = {
        {"other-root.nbs", "<?xml version=\"1.0\"?><Layout/>"},
        {"broken.nbs", "<?xml version=\"1.0\"?><Settings><MainFrame></Settings>"},
        {"binary.nbs", "\x01\x02garbage"},
    };
    for (const Case& c : cases) {
        QFile file(folder.filePath(c.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.content);
        file.close();
        QString reason;
        EXPECT_FALSE(readLayoutFile(file.fileName(), read, &reason)) << c.name;
        EXPECT_FALSE(reason.isEmpty()) << c.name;
    }
}

}  // namespace
}  // namespace qm::shell
