// The RTF reader and writer: what the program writes reads back the same,
// and unrtf (an independent reader) reads its text; texts of other writers
// and damaged texts are read as far as they go, never past their end.

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <tuple>

#include "rtf/rtf_document.h"

namespace qm::rtf {
namespace {

RtfParagraph para(std::vector<RtfRun> runs, RtfAlignment alignment = RtfAlignment::left, bool bullet = false) {
    return {std::move(runs), alignment, bullet};
}
RtfRun plain(std::string text) { return {std::move(text), false, false, false}; }
RtfRun bold(std::string text) { return {std::move(text), true, false, false}; }
RtfRun italic(std::string text) { return {std::move(text), false, true, false}; }
RtfRun underline(std::string text) { return {std::move(text), false, false, true}; }

struct RoundTrip {
    const char* name;
    RtfDocument document;
};

std::vector<RoundTrip> roundTrips() {
    return {
        {"empty", {}},
        {"one plain paragraph", {{para({plain("Orders placed by customers")})}}},
        {"bold italic underline runs",
         {{para({plain("The "), bold("key"), plain(" and "), italic("the date"), plain(", "), underline("never"),
                 RtfRun{"both", true, true, false}})}}},
        {"bullets and alignment",
         {{para({plain("Kinds:")}), para({plain("retail")}, RtfAlignment::left, true),
           para({bold("wholesale")}, RtfAlignment::left, true), para({plain("centred")}, RtfAlignment::center),
           para({plain("right")}, RtfAlignment::right), para({plain("justified")}, RtfAlignment::justify)}}},
        {"empty paragraphs kept", {{para({plain("a")}), para({}), para({plain("b")}), para({})}}},
        {"characters RTF escapes", {{para({plain("C:\\temp {braces} tab\there")})}}},
        {"line break inside a paragraph", {{para({plain("first\nsecond")})}}},
        {"text colours, the reader's own between them",
         {{para({RtfRun{"red", false, false, false, 0xC00000}, plain(" own "), RtfRun{"blue", true, false, false, 0x0000FF},
                 RtfRun{"red again", false, false, false, 0xC00000}}),
           para({RtfRun{"next paragraph", false, true, false, 0x0000FF}})}}},
        {"fonts and sizes, back to the default between them",
         {{para({RtfRun{"serif", false, false, false, -1, "Times New Roman", 0}, RtfRun{"big", true, false, false, -1, "", 32},
                 plain(" own "), RtfRun{"both", false, true, false, 0x0000FF, "Courier New", 18},
                 RtfRun{"Arial chosen", false, false, false, -1, "Arial", 0}}),
           para({RtfRun{"serif again", false, false, false, -1, "Times New Roman", 24}})}}},
        {"beyond ASCII", {{para({plain("caf\xc3\xa9 \xe2\x82\xac 5 \xe2\x80\x94 \xf0\x9f\x98\x80 \xe4\xb8\xad")})}}},
    };
}

TEST(RtfDocument, WhatTheWriterWritesReadsBackTheSame) {
    for (const RoundTrip& c : roundTrips()) {
        SCOPED_TRACE(c.name);
        const std::string rtf = writeRtf(c.document);
        EXPECT_TRUE(looksLikeRtf(rtf));
        std::string reason;
        EXPECT_EQ(readRtf(rtf, &reason), c.document) << rtf;
        EXPECT_EQ(reason, "");
    }
}

// Texts as other writers store them.
struct Foreign {
    const char* name;
    const char* rtf;
    std::string plainText;
    bool firstBold;
    bool secondBullet;
};

const Foreign kForeign[] = {
    {"word processor with tables of fonts, colours and styles",
     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red255\\green0\\blue0;}"
     "{\\stylesheet{\\s0 Normal;}}{\\info{\\title Secret}}{\\*\\generator Other 1.0;}"
     "\\viewkind4\\uc1\\pard\\b\\f0\\fs24 Hello\\b0  world\\par "
     "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-720\\li720 item\\par}",
     "Hello world\nitem", true, true},
    {"list of a newer writer",
     "{\\rtf1{\\*\\listtable{\\list{\\listlevel{\\leveltext\\'01\\u-3913 ?;}}}}"
     "\\pard plain\\par\\pard\\ls1{\\listtext\\'b7\\tab}listed\\par}",
     "plain\nlisted", false, true},
    {"code page and unicode escapes", "{\\rtf1\\ansi\\uc2 caf\\'e9 \\u8364\\'80\\'80 \\'93q\\'94\\par}",
     "caf\xc3\xa9 \xe2\x82\xac \xe2\x80\x9cq\xe2\x80\x9d", false, false},
    {"symbols and ignorable destinations", "{\\rtf1 a\\~b\\_c\\-d{\\*\\unknown hidden}\\emdash\\tab e}",
     "a\xc2\xa0"
     "b-cd\xe2\x80\x94\te",
     false, false},
};

TEST(RtfDocument, TextsOfOtherWritersGiveTheirTextAndFormat) {
    for (const Foreign& c : kForeign) {
        SCOPED_TRACE(c.name);
        std::string reason;
        const RtfDocument read = readRtf(c.rtf, &reason);
        EXPECT_EQ(reason, "");
        EXPECT_EQ(read.plainText(), c.plainText);
        ASSERT_FALSE(read.paragraphs.empty());
        ASSERT_FALSE(read.paragraphs[0].runs.empty());
        EXPECT_EQ(read.paragraphs[0].runs[0].bold, c.firstBold);
        if (read.paragraphs.size() > 1) {
            EXPECT_EQ(read.paragraphs[1].bullet, c.secondBullet);
        }
    }
}

// Text colours of other writers: the table's entries by position, entry 0
// (and a position the table lacks) the reader's own colour, \plain too.
TEST(RtfDocument, TextColoursOfOtherWritersFollowTheirColourTable) {
    const std::string rtf =
        "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue0 ;}"
        "\\cf1 red \\cf2 green \\cf0 own \\cf7 unknown \\cf1 red\\plain  plain}";
    std::string reason;
    const RtfDocument read = readRtf(rtf, &reason);
    EXPECT_EQ(reason, "");
    ASSERT_EQ(read.paragraphs.size(), 1u);
    const std::vector<std::pair<std::string, std::int32_t>> expected = {
        {"red ", 0xFF0000}, {"green ", 0x008000}, {"own unknown ", -1}, {"red", 0xFF0000}, {" plain", -1}};
    std::vector<std::pair<std::string, std::int32_t>> runs;
    for (const RtfRun& run : read.paragraphs[0].runs) runs.emplace_back(run.text, run.colour);
    EXPECT_EQ(runs, expected);
}

// Fonts of other writers: \fN by the font table's numbers (the \deff font,
// and a number the table lacks, the reader's own), names without their
// alternative names and panose parts; \fs in half points; \plain resets both.
TEST(RtfDocument, FontsAndSizesOfOtherWritersFollowTheirFontTable) {
    const std::string rtf =
        "{\\rtf1\\ansi\\deff3{\\fonttbl{\\f3\\froman\\fcharset0 Times New Roman;}"
        "{\\f7\\fmodern{\\*\\panose 02070309020205020404}Courier New{\\*\\falt Courier};}"
        "{\\f9\\fswiss Liberation Sans;}}"
        "\\f3\\fs24 own \\f7 mono \\f9\\fs36 sans \\f12 unknown \\plain plain}";
    std::string reason;
    const RtfDocument read = readRtf(rtf, &reason);
    EXPECT_EQ(reason, "");
    ASSERT_EQ(read.paragraphs.size(), 1u);
    const std::vector<std::tuple<std::string, std::string, int>> expected = {
        {"own ", "", 24}, {"mono ", "Courier New", 24}, {"sans ", "Liberation Sans", 36}, {"unknown ", "", 36},
        {"plain", "", 0}};
    std::vector<std::tuple<std::string, std::string, int>> runs;
    for (const RtfRun& run : read.paragraphs[0].runs) runs.emplace_back(run.text, run.font, run.halfPoints);
    EXPECT_EQ(runs, expected);
}

struct Damaged {
    const char* name;
    std::string rtf;
    std::string plainText;
    const char* reason;
};

TEST(RtfDocument, DamagedTextsAreReadUpToTheFaultAndSaySo) {
    const Damaged cases[] = {
        {"not RTF", "just words", "", "the text is not RTF"},
        {"cut inside a group", "{\\rtf1 kept {\\b bold", "kept bold", "the text ends inside a group"},
        {"cut after a backslash", "{\\rtf1 kept\\", "kept", "the text ends after a backslash"},
        {"cut inside a character code", "{\\rtf1 kept\\'e", "kept", "the text ends inside a character code"},
        {"a group closes twice", "{\\rtf1 kept}}", "kept", ""},
        {"nesting without end", "{\\rtf1 x" + std::string(100000, '{'), "x", "groups nest too deep"},
        {"a parameter longer than a number", "{\\rtf1\\fs99999999999999999999 y}", "y", ""},
    };
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_EQ(readRtf(c.rtf, &reason).plainText(), c.plainText);
        EXPECT_EQ(reason, c.reason);
    }
}

// unrtf reads the text of what the writer wrote: every word of it in its
// text form, and in its HTML form the formats and the characters beyond ASCII.
class UnrtfReader : public ::testing::Test {
protected:
    void SetUp() override {
        unrtf_ = QStandardPaths::findExecutable("unrtf");
        if (unrtf_.isEmpty()) {
            if (std::getenv("CI") != nullptr) FAIL() << "unrtf is not installed";
            GTEST_SKIP() << "unrtf is not installed";
        }
        ASSERT_TRUE(folder_.isValid());
    }
    QString read(const RtfDocument& document, const char* mode) {
        const QString file = folder_.filePath("text.rtf");
        {
            std::ofstream out(file.toStdString(), std::ios::binary | std::ios::trunc);
            out << writeRtf(document);
        }
        QProcess reader;
        reader.start(unrtf_, {"--nopict", mode, file});
        EXPECT_TRUE(reader.waitForFinished(10000));
        EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
        return QString::fromUtf8(reader.readAllStandardOutput());
    }
    QString unrtf_;
    QTemporaryDir folder_;
};

TEST_F(UnrtfReader, ReadsEveryWordTheWriterWrote) {
    for (const RoundTrip& c : roundTrips()) {
        if (c.document.paragraphs.empty()) continue;
        SCOPED_TRACE(c.name);
        const QString text = read(c.document, "--text");
        for (const RtfParagraph& p : c.document.paragraphs)
            for (const RtfRun& run : p.runs)
                for (const QString& word :
                     QString::fromStdString(run.text).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
                    // Its text form shows "?" beyond ASCII: those are checked in HTML.
                    if (std::any_of(word.begin(), word.end(), [](QChar ch) { return ch.unicode() > 0x7E; })) continue;
                    EXPECT_TRUE(text.contains(word)) << word.toStdString() << " not in\n" << text.toStdString();
                }
    }
}

TEST_F(UnrtfReader, ReadsTheFormatsAndTheCharactersBeyondAscii) {
    const struct {
        RtfDocument document;
        QStringList html;
    } cases[] = {
        {{{para({plain("The "), bold("key"), plain(" and "), italic("date")})}}, {"<b>key</b>", "<i>date</i>"}},
        {{{para({underline("never")})}}, {"<u>never</u>"}},
        {{{para({plain("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80")})}}, {"caf&eacute;", "&euro;", "&#55357;&#56832;"}},
    };
    for (const auto& c : cases) {
        const QString html = read(c.document, "--html");
        for (const QString& expected : c.html)
            EXPECT_TRUE(html.contains(expected)) << expected.toStdString() << " not in\n" << html.toStdString();
    }
}

}  // namespace
}  // namespace qm::rtf
