// The option block an XSL report file keeps: its lines as they are written,
// where it goes in the file (the file stays a well-formed style sheet that
// xmllint reads), and what reading it back gives, bad blocks included.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QProcess>
#include <QStandardPaths>

#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "report_options.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using Item = opf::meta_types_filter::filter_item;
using tools::ReportOptions;

bool wellFormed(const QByteArray& text, const QString& file) {
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size()) return false;
    out.close();
    QProcess lint;
    lint.start(QStandardPaths::findExecutable("xmllint"), {"--noout", file});
    EXPECT_TRUE(lint.waitForFinished(30000));
    return lint.exitStatus() == QProcess::NormalExit && lint.exitCode() == 0;
}

class ReportOptionsTest : public shell::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        start({examplePath("orders-postgresql.nbx")});
        ASSERT_NE(currentModel(), nullptr);
        ASSERT_FALSE(QStandardPaths::findExecutable("xmllint").isEmpty()) << "xmllint reads the style sheets";
    }
    const opf::meta_model& meta() const { return currentModel()->meta_model(); }
};

const ReportOptions kTableNames{
    Item{opf::meta_type::model, {}, {Item{nbx::meta_type::table, {opf::property_id::name}, {}}}}, true, false, false};

TEST_F(ReportOptionsTest, TheBlockOfATableWithItsNameIsTwelveCommentLines) {
    EXPECT_EQ(tools::reportOptionBlock(kTableNames, meta()),
              "<!-- <options version=\"1.0\"> -->\r\n"
              "<!-- <local-props-only /> -->\r\n"
              "<!-- \t<object name=\"Model\"> -->\r\n"
              "<!-- \t\t<children> -->\r\n"
              "<!-- \t\t\t<object name=\"Table\"> -->\r\n"
              "<!-- \t\t\t\t<properties> -->\r\n"
              "<!-- \t\t\t\t\t<property name=\"Name\" /> -->\r\n"
              "<!-- \t\t\t\t</properties> -->\r\n"
              "<!-- \t\t\t</object> -->\r\n"
              "<!-- \t\t</children> -->\r\n"
              "<!-- \t</object> -->\r\n"
              "<!-- </options> -->");
    ReportOptions nothing;
    nothing.selectedTablesOnly = true;
    EXPECT_EQ(tools::reportOptionBlock(nothing, meta()),
              "<!-- <options version=\"1.0\"> -->\r\n<!-- <selected-tables-only /> -->\r\n<!-- </options> -->");
}

// Every property and child type of the table, whatever their names hold,
// reads back as written; no name puts "--" into a comment.
TEST_F(ReportOptionsTest, EveryNameOfTheMetaModelReadsBackFromTheBlock) {
    const opf::meta_object* table = meta().meta_object(nbx::meta_type::table);
    ASSERT_NE(table, nullptr);
    Item tables{nbx::meta_type::table, {}, {}};
    for (const opf::meta_property* p : table->all_properties()) tables.props.push_back(p->id());
    for (const opf::meta_composition* c : table->all_compositions())
        if (const opf::meta_object* child = c->child_meta_object(); child != nullptr && !tables.has_child(child->id())) {
            tables.childs.push_back(Item{child->id(), {}, {}});
            tables = opf::meta_types_filter(tables).top_item();
        }
    ReportOptions options{Item{opf::meta_type::model, {}, {tables}}, false, true, true};
    const QByteArray block = tools::reportOptionBlock(options, meta());
    for (const QByteArray& line : block.split('\n')) {
        ASSERT_TRUE(line.startsWith("<!-- ")) << line.toStdString();
        const QByteArray body = line.trimmed().mid(4, line.trimmed().size() - 7);
        EXPECT_FALSE(body.contains("--")) << line.toStdString();
    }
    EXPECT_TRUE(wellFormed("<x>\r\n" + block + "\r\n</x>", tempPath("block.xml")));
    ReportOptions back;
    ASSERT_TRUE(tools::parseReportOptions(block, back, meta()));
    EXPECT_EQ(back.selection, opf::meta_types_filter(options.selection).top_item());
    EXPECT_FALSE(back.localPropertiesOnly);
    EXPECT_TRUE(back.modelSubsetTablesOnly);
    EXPECT_TRUE(back.selectedTablesOnly);
}

TEST_F(ReportOptionsTest, TheBlockGoesWhereTheFileStaysAStyleSheet) {
    const QByteArray block = tools::reportOptionBlock(kTableNames, meta());
    const QByteArray sheet = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>\n";
    const QByteArray declared = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + sheet;
    struct Case {
        const char* what;
        QByteArray text;
        QByteArray expected;
    };
    const Case cases[] = {
        {"no block, no declaration: in front", sheet, block + "\r\n" + sheet},
        {"no block: after the declaration", declared,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + block + "\r\n" + sheet},
        {"a block inside the file is replaced where it stands",
         "<?xml version=\"1.0\"?>\n<a>\n<!-- <options version=\"1.0\"> -->\r\n<!-- </options> -->\r\n  tail</a>\n",
         "<?xml version=\"1.0\"?>\n<a>\n" + block + "\r\n  tail</a>\n"},
        {"an older block before the declaration moves after it",
         "<!-- <options version=\"1.0\"> -->\r\n<!-- </options> -->\r\n" + declared,
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + block + "\r\n" + sheet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray once = tools::withReportOptionBlock(c.text, block);
        EXPECT_EQ(once, c.expected);
        EXPECT_EQ(tools::withReportOptionBlock(once, block), once) << "a second save adds nothing";
        EXPECT_TRUE(wellFormed(once, tempPath("sheet.xsl")));
        ReportOptions back;
        EXPECT_TRUE(tools::parseReportOptions(once, back, meta()));
        EXPECT_EQ(back.selection, kTableNames.selection);
    }
}

TEST_F(ReportOptionsTest, ABlockReadsBackAsFarAsItIsValid) {
    const QByteArray head = "<!-- <options version=\"1.0\"> -->\r\n<!-- \t<object name=\"Model\"> -->\r\n<!-- <children> -->\r\n";
    const QByteArray tail = "<!-- </children> -->\r\n<!-- </object> -->\r\n<!-- </options> -->";
    const QByteArray table = "<!-- <object name=\"Table\"> -->\r\n<!-- <properties> -->\r\n"
                             "<!-- <property name=\"Name\" /> -->\r\n<!-- <property name=\"No Such Property\" /> -->\r\n"
                             "<!-- </properties> -->\r\n<!-- </object> -->\r\n";
    struct Case {
        const char* what;
        QByteArray text;
        bool read;
        Item selection;
        bool local;
    };
    const Item tableNames{opf::meta_type::model, {}, {Item{nbx::meta_type::table, {opf::property_id::name}, {}}}};
    const Case cases[] = {
        {"an unknown property is skipped", head + table + tail, true, tableNames, false},
        {"an unknown type ends the selection, what came before kept",
         head + table + "<!-- <object name=\"No Such Type\"> -->\r\n<!-- </object> -->\r\n" + tail, true, tableNames,
         false},
        {"no block", "<xsl:stylesheet/>", false, Item{}, false},
        {"the block is not the first comment", "<!-- made by hand -->\r\n" + head + table + tail, false, Item{}, false},
        {"tags are compared exactly", "<!-- <options> -->\r\n<!-- <LOCAL-PROPS-ONLY /> -->\r\n<!-- </options> -->",
         true, Item{}, false},
        {"the property prefix is compared ignoring case, its tag exactly",
         "<!-- <options> -->\r\n<!-- <local-props-only /> -->\r\n<!-- <object name=\"Model\"> -->\r\n"
         "<!-- <properties> -->\r\n<!-- <property NAME=\"Name\" /> -->\r\n<!-- <PROPERTY name=\"Definition\" /> -->\r\n<!-- </properties> -->\r\n"
         "<!-- </object> -->\r\n<!-- </options> -->",
         true, Item{opf::meta_type::model, {opf::property_id::name}, {}}, true},
        {"no end marker", head + table, false, tableNames, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReportOptions back;
        back.selectedTablesOnly = true;
        EXPECT_EQ(tools::parseReportOptions(c.text, back, meta()), c.read);
        EXPECT_EQ(back.selection, c.selection);
        EXPECT_EQ(back.localPropertiesOnly, c.local);
        EXPECT_FALSE(back.selectedTablesOnly) << "cleared first";
    }
}

TEST_F(ReportOptionsTest, AFileThatCannotBeReadOrWrittenIsLeftAsItWas) {
    QString error;
    const QString missing = tempPath("missing.xsl");
    EXPECT_FALSE(tools::saveReportOptions(missing, kTableNames, meta(), &error));
    EXPECT_TRUE(error.contains("cannot be read")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
    ReportOptions back;
    EXPECT_FALSE(tools::readReportOptions(missing, back, meta()));

    // A file the program may read but not replace (as root no folder is
    // locked, /proc is): the file is left as it was.
    const QString sheet = "/proc/version";
    QFile before(sheet);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray text = before.readAll();
    error.clear();
    EXPECT_FALSE(tools::saveReportOptions(sheet, kTableNames, meta(), &error));
    EXPECT_TRUE(error.contains("cannot be written")) << error.toStdString();
    QFile after(sheet);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), text);
}

}  // namespace
}  // namespace qm::program
