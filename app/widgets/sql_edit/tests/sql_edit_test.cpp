// The SQL editor: which lexer a language name picks, bytes in and out
// unchanged, the line marks and their bounds, the execution entries of the
// context menu, and which edits it reports to its holder.

#include "widgets/sql_edit/sql_edit.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <memory>

namespace qm::widgets {
namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "widgets_sql_edit_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) application_ = std::make_unique<QApplication>(argc, argv);
    }
    void TearDown() override { application_.reset(); }

private:
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Scintilla's ids of its SQL and VBScript lexers.
constexpr long kSqlLexer = 7;
constexpr long kVbScriptLexer = 28;

struct LanguageCase {
    const char* name;
    long lexer;
};

class SqlEditLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(SqlEditLanguageTest, TheLanguageNamePicksTheLexer) {
    CnubixSQLEdit editor;
    editor.setLanguage(GetParam().name);
    EXPECT_EQ(editor.language(), GetParam().name);
    EXPECT_EQ(editor.SendScintilla(QsciScintilla::SCI_GETLEXER), GetParam().lexer);
}

INSTANTIATE_TEST_SUITE_P(Names, SqlEditLanguageTest,
                         ::testing::Values(LanguageCase{"VBscript", kVbScriptLexer},
                                           LanguageCase{"PostgreSQL 15", kSqlLexer},
                                           LanguageCase{"MySQL 8.0", kSqlLexer},
                                           LanguageCase{"", kSqlLexer}));

TEST(SqlEditTest, LanguagesSwitchBackAndForth) {
    CnubixSQLEdit editor;
    editor.setLanguage("Oracle 19c");
    editor.setLanguage(CnubixSQLEdit::scriptLanguage);
    EXPECT_EQ(editor.SendScintilla(QsciScintilla::SCI_GETLEXER), kVbScriptLexer);
    editor.setLanguage("Oracle 19c");
    EXPECT_EQ(editor.SendScintilla(QsciScintilla::SCI_GETLEXER), kSqlLexer);
}

TEST(SqlEditTest, TheBytesComeBackUnchanged) {
    const QByteArray texts[] = {
        "CREATE TABLE a(\r\n  id int\r\n);\r\n",
        "CREATE TABLE b(\n  x varchar(10) -- caf\xc3\xa9\n)\n;\n\n",
        "mixed\rline\r\nends\n",
        "",
    };
    CnubixSQLEdit editor;
    for (const QByteArray& text : texts) {
        editor.setScript(text);
        EXPECT_EQ(editor.script(), text);
        EXPECT_FALSE(editor.isModified());
        EXPECT_FALSE(editor.isUndoAvailable()) << "a new text has nothing to undo";
    }
}

TEST(SqlEditTest, SettingATextIntoAReadOnlyEditorKeepsItReadOnly) {
    CnubixSQLEdit editor;
    editor.setReadOnly(true);
    editor.setScript("SELECT 1;\n");
    EXPECT_EQ(editor.script(), "SELECT 1;\n");
    EXPECT_TRUE(editor.isReadOnly());
}

TEST(SqlEditTest, TheStartMarkIsOnOneLineAtATime) {
    CnubixSQLEdit editor;
    editor.setScript("a;\nb;\nc;\n");
    EXPECT_EQ(editor.startLine(), -1);
    editor.setStartLineMark(1);
    EXPECT_TRUE(editor.hasLineMark(1, LineMark::executionStart));
    editor.setStartLineMark(2);
    EXPECT_FALSE(editor.hasLineMark(1, LineMark::executionStart));
    EXPECT_TRUE(editor.hasLineMark(2, LineMark::executionStart));
    EXPECT_EQ(editor.startLine(), 2);
    editor.setStartLineMark(-1);
    EXPECT_FALSE(editor.hasLineMark(2, LineMark::executionStart));
    EXPECT_EQ(editor.startLine(), -1);
    // Past the text: no mark anywhere.
    editor.setStartLineMark(99);
    EXPECT_EQ(editor.startLine(), -1);
}

struct ClearCase {
    int from;
    std::vector<bool> left;  // whether lines 0..3 keep the mark
};

class SqlEditClearTest : public ::testing::TestWithParam<ClearCase> {};

TEST_P(SqlEditClearTest, ClearMarkFromClearsThroughTheLastLineOnly) {
    CnubixSQLEdit editor;
    editor.setScript("a;\nb;\nc;\nd;");
    for (int line = 0; line < 4; ++line) {
        editor.setLineMark(line, LineMark::resultSucceeded, true);
        editor.setLineMark(line, LineMark::resultFailed, true);
    }
    editor.clearMarkFrom(GetParam().from, LineMark::resultSucceeded);
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(editor.hasLineMark(line, LineMark::resultSucceeded), GetParam().left[static_cast<std::size_t>(line)])
            << "line " << line;
        EXPECT_TRUE(editor.hasLineMark(line, LineMark::resultFailed)) << "another mark is left alone";
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, SqlEditClearTest,
                         ::testing::Values(ClearCase{0, {false, false, false, false}},
                                           ClearCase{2, {true, true, false, false}},
                                           ClearCase{3, {true, true, true, false}},
                                           ClearCase{4, {true, true, true, true}},
                                           ClearCase{-1, {true, true, true, true}}));

QStringList entries(QMenu& menu) {
    QStringList out;
    for (QAction* action : menu.actions())
        if (!action->isSeparator()) out << action->text();
    return out;
}

struct MenuCase {
    const char* name;
    bool execution;
    int caretLine;
    LineMark mark;
    bool marked;
    bool result;  // "Execution Result" offered
};

class SqlEditMenuTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(SqlEditMenuTest, TheExecutionEntriesFollowTheEditorAndTheCaretLine) {
    const MenuCase& c = GetParam();
    CnubixSQLEdit editor;
    editor.setShowExecutionCommands(c.execution);
    editor.setScript("a;\nb;\nc;");
    if (c.marked) editor.setLineMark(c.caretLine, c.mark, true);
    editor.setCursorPosition(c.caretLine, 0);
    std::unique_ptr<QMenu> menu(editor.createContextMenu(nullptr));
    const QStringList shown = entries(*menu);
    EXPECT_EQ(shown.contains("Set Execution Starting Line"), c.execution) << shown.join('|').toStdString();
    EXPECT_EQ(shown.contains("Start Executing From Here"), c.execution);
    EXPECT_EQ(shown.contains("Toggle Breakpoint"), c.execution);
    EXPECT_EQ(shown.contains("Execution Result"), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Menus, SqlEditMenuTest,
    ::testing::Values(MenuCase{"plain", false, 1, LineMark::resultSucceeded, true, false},
                      MenuCase{"unmarked", true, 1, LineMark::resultSucceeded, false, false},
                      MenuCase{"succeeded", true, 1, LineMark::resultSucceeded, true, true},
                      MenuCase{"failed", true, 2, LineMark::resultFailed, true, true},
                      MenuCase{"start only", true, 0, LineMark::executionStart, true, false}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(SqlEditTest, TheExecutionEntriesReachTheHolder) {
    CnubixSQLEdit editor;
    editor.setShowExecutionCommands(true);
    editor.setScript("a;\nb;");
    editor.setCursorPosition(1, 0);
    QSignalSpy commands(&editor, &CnubixSQLEdit::executionCommand);
    std::unique_ptr<QMenu> menu(editor.createContextMenu(nullptr));
    for (QAction* action : menu->actions())
        if (action->text() == "Set Execution Starting Line" || action->text() == "Start Executing From Here" ||
            action->text() == "Toggle Breakpoint")
            action->trigger();
    ASSERT_EQ(commands.count(), 2);
    EXPECT_EQ(commands.at(0).at(0).toInt(), sql_edit_command::setStartLine);
    EXPECT_EQ(commands.at(1).at(0).toInt(), sql_edit_command::executeFromHere);
    EXPECT_TRUE(editor.hasLineMark(1, LineMark::breakpoint)) << "the editor toggles its breakpoints itself";
}

struct ReportCase {
    const char* name;
    bool execution;
    bool always;
    bool reported;
};

class SqlEditReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(SqlEditReportTest, AnExecutionEditorReportsEditsOnlyWhenAsked) {
    const ReportCase& c = GetParam();
    CnubixSQLEdit editor;
    editor.setShowExecutionCommands(c.execution);
    editor.setAlwaysReportEdits(c.always);
    QSignalSpy started(&editor, &CnubixSQLEdit::editStarted);
    editor.setScript("SELECT 1;");
    EXPECT_EQ(started.count(), 0) << "a text set by the holder is no edit";
    editor.insertAt("x", 0, 0);
    EXPECT_EQ(started.count(), c.reported ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Editors, SqlEditReportTest,
                         ::testing::Values(ReportCase{"template", false, false, true},
                                           ReportCase{"execution", true, false, false},
                                           ReportCase{"executionAlways", true, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqlEditTest, TheGutterHidesAndShowsItsNumbers) {
    CnubixSQLEdit editor;
    editor.setScript(QByteArray("x\n").repeated(1200));
    ASSERT_TRUE(editor.gutterShown());
    const int wide = editor.marginWidth(0);
    EXPECT_GT(wide, 0);
    editor.setGutterShown(false);
    EXPECT_EQ(editor.marginWidth(0), 0);
    EXPECT_EQ(editor.marginWidth(1), 0);
    editor.setGutterShown(true);
    EXPECT_EQ(editor.marginWidth(0), wide) << "recomputed for the text's lines";
    editor.setScript("x\n");
    EXPECT_LT(editor.marginWidth(0), wide) << "fewer digits for fewer lines";
}

}  // namespace
}  // namespace qm::widgets
