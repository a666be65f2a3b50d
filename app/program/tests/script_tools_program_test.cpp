// The Generate Schema page's tool bar in the program's whole window: its
// commands and tool tips, Cut, Copy, Paste, Undo and Redo following the
// editor, Find and Replace (F3 finding the next one, a Replace All undone
// by one Undo), and "Print SQL Script" printing the text as it stands,
// unsaved edits included, read back from the PDF by pdftotext.

#include <gtest/gtest.h>

#include <Qsci/qsciscintilla.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <functional>

#include "frame/command_ids.h"
#include "generate_database_sheet.h"
#include "generation_sheet_driving.h"
#include "schema_generate_page.h"
#include "script_executor.h"
#include "script_find_dialog.h"
#include "sql_script_editor.h"

namespace qm::program {
namespace {

using tools::GenerateDatabaseSheet;
using tools::SchemaGeneratePage;

class ScriptToolsTest : public GenerationSheetTest {
protected:
    void onScriptPage(const std::function<void(GenerateDatabaseSheet&, SchemaGeneratePage&)>& drive) {
        start({examplePath("orders-postgresql.nbx")});
        runSheetCommand(shell::command::generateDatabase, [&](GenerateDatabaseSheet& sheet) {
            runSheetGeneration(sheet);
            QTest::mouseClick(sheet.nextButton(), Qt::LeftButton);
            ASSERT_EQ(sheet.currentPage(), sheet.schemaPage());
            QApplication::processEvents();
            drive(sheet, *sheet.schemaPage());
            QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
        });
    }
};

QString pdfText(const QString& pdf) {
    QProcess reader;
    reader.start("pdftotext", {pdf, "-"});
    EXPECT_TRUE(reader.waitForFinished(20000)) << "pdftotext runs (poppler-utils)";
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

TEST_F(ScriptToolsTest, TheToolBarHoldsTheEditorsCommandsInOrder) {
    onScriptPage([&](GenerateDatabaseSheet& sheet, SchemaGeneratePage& page) {
        QStringList tips;
        for (QAction* action : page.toolBar()->actions()) tips << (action->isSeparator() ? "|" : action->toolTip());
        EXPECT_EQ(tips.join(", "),
                  "Save SQL Script to file, Print SQL Script, |, Cut, Copy, Paste, |, Find (F3 to Find Next), Replace, "
                  "|, Undo, Redo, |, Execute SQL Commands, Pause SQL Execution, Execute Next SQL Command, Restart SQL "
                  "Execution, Set Execute Start Line, |, Toggle Execution Breakpoint, Go to Next Breakpoint, Go to "
                  "Previous Breakpoint, Remove all Breakpoints");
        EXPECT_EQ(page.tool("findText")->statusTip(), "Find the specified text");
        EXPECT_EQ(page.tool("replaceText")->statusTip(), "Replace specific text with different text");
        saveSheetPicture(sheet, "script-tools");
        // The execution commands follow the start line: a script of lines to run, then none.
        EXPECT_TRUE(page.tool("executeScript")->isEnabled());
        EXPECT_TRUE(page.tool("executeNext")->isEnabled());
        EXPECT_TRUE(page.tool("restartScript")->isEnabled());
        EXPECT_FALSE(page.tool("pauseScript")->isEnabled()) << "nothing runs";
        page.editor()->editor()->setCursorPosition(page.editor()->lineCount() - 1, 0);
        EXPECT_TRUE(page.tool("setStartLine")->isEnabled()) << "the caret on the last line";
        page.tool("setStartLine")->trigger();
        EXPECT_EQ(page.executor()->startLine(), page.editor()->lineCount() - 1);
        EXPECT_FALSE(page.tool("executeScript")->isEnabled()) << "the start line is the last line";
        page.editor()->setScript({});
        page.executor()->setStartLine(0);
        EXPECT_EQ(page.executor()->startOffset(), 0);
        EXPECT_FALSE(page.tool("executeScript")->isEnabled()) << "an empty script has nothing to run";
        EXPECT_FALSE(page.tool("executeNext")->isEnabled());
    });
}

TEST_F(ScriptToolsTest, CutCopyPasteUndoAndRedoFollowTheEditor) {
    onScriptPage([&](GenerateDatabaseSheet&, SchemaGeneratePage& page) {
        QsciScintilla& text = *page.editor()->editor();
        const QString script = text.text();
        auto enabled = [&page] {
            QStringList on;
            for (const char* name : {"cutText", "copyText", "pasteText", "undoEdit", "redoEdit"})
                if (page.tool(name)->isEnabled()) on << name;
            return on.join(' ');
        };
        QApplication::clipboard()->clear();
        text.setCursorPosition(0, 0);
        QApplication::processEvents();
        EXPECT_EQ(enabled(), "") << "nothing selected, nothing to paste, nothing done";

        struct Step {
            const char* what;
            std::function<void()> act;
            const char* enabledAfter;
            std::function<bool()> check;
        };
        const int first = static_cast<int>(text.lineLength(0));
        const QString firstLine = text.text(0);
        const std::vector<Step> steps = {
            {"select the first line", [&] { text.setSelection(0, 0, 1, 0); }, "cutText copyText", [] { return true; }},
            {"copy", [&] { page.tool("copyText")->trigger(); }, "cutText copyText pasteText",
             [&] { return QApplication::clipboard()->text() == firstLine; }},
            {"cut", [&] { page.tool("cutText")->trigger(); }, "pasteText undoEdit",
             [&] { return text.text() == script.mid(first); }},
            {"undo", [&] { page.tool("undoEdit")->trigger(); }, "pasteText redoEdit",
             [&] { return text.text() == script; }},
            {"redo", [&] { page.tool("redoEdit")->trigger(); }, "pasteText undoEdit",
             [&] { return text.text() == script.mid(first); }},
            {"paste at the end",
             [&] {
                 text.setCursorPosition(text.lines() - 1, 0);
                 page.tool("pasteText")->trigger();
             },
             "pasteText undoEdit", [&] { return text.text() == script.mid(first) + firstLine; }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.act();
            QApplication::processEvents();
            EXPECT_EQ(enabled().toStdString(), step.enabledAfter);
            EXPECT_TRUE(step.check());
        }
        // While the script runs the editor is read-only: nothing edits it.
        text.setReadOnly(true);
        text.setSelection(0, 0, 1, 0);
        QApplication::processEvents();
        EXPECT_EQ(enabled(), "copyText");
        text.setReadOnly(false);
    });
}

TEST_F(ScriptToolsTest, FindAndReplaceWorkOnTheScript) {
    onScriptPage([&](GenerateDatabaseSheet&, SchemaGeneratePage& page) {
        QsciScintilla& text = *page.editor()->editor();
        const QString script = text.text();
        // CUSTOMER_ID as a word of its own (not inside CUSTOMER_CUSTOMER_ID).
        const QRegularExpression word("(?<![A-Za-z0-9_])CUSTOMER_ID(?![A-Za-z0-9_])");
        const int occurrences = static_cast<int>(script.count(word));
        ASSERT_GT(occurrences, 1);
        text.setCursorPosition(0, 0);
        page.tool("findText")->trigger();
        tools::ScriptFindDialog& find = *page.findDialog();
        EXPECT_TRUE(find.isVisible());
        EXPECT_EQ(find.windowTitle(), "Find");
        EXPECT_FALSE(find.replaceText()->isVisible());
        find.findText()->setText("customer_id");
        ASSERT_TRUE(find.findNext());
        EXPECT_EQ(text.selectedText(), "CUSTOMER_ID") << "the case is not matched";
        int line = 0;
        int index = 0;
        text.getCursorPosition(&line, &index);
        const int firstFound = text.positionFromLineIndex(line, index);
        // F3 in the editor finds the next one.
        text.setFocus();
        QTest::keyClick(&text, Qt::Key_F3);
        text.getCursorPosition(&line, &index);
        EXPECT_GT(text.positionFromLineIndex(line, index), firstFound);
        EXPECT_EQ(text.selectedText(), "CUSTOMER_ID");
        find.findText()->setText("no such text anywhere");
        EXPECT_FALSE(find.findNext());
        EXPECT_EQ(find.note()->text(), "Cannot find \"no such text anywhere\".");
        // With the case matched, "customer_id" is not "CUSTOMER_ID".
        find.findText()->setText("customer_id");
        find.matchCase()->setChecked(true);
        EXPECT_FALSE(find.findNext());
        find.matchCase()->setChecked(false);
        EXPECT_TRUE(find.findNext());
        // Whole words: "CUSTOMER_CUSTOMER_ID" is no "CUSTOMER_ID".
        find.findText()->setText("CUSTOMER_CUSTOMER_ID");
        find.wholeWord()->setChecked(true);
        find.matchCase()->setChecked(true);
        EXPECT_TRUE(find.findNext());
        find.findText()->setText("CUSTOMER_CUSTOMER");
        EXPECT_FALSE(find.findNext());

        page.tool("replaceText")->trigger();
        EXPECT_EQ(find.windowTitle(), "Replace");
        EXPECT_TRUE(find.replaceText()->isVisible());
        saveSheetPicture(find, "script-replace");
        find.findText()->setText("CUSTOMER_ID");
        find.replaceText()->setText("CLIENT_ID");
        EXPECT_EQ(find.replaceAll(), occurrences);
        EXPECT_EQ(find.note()->text(), QString("%1 occurrences replaced.").arg(occurrences));
        EXPECT_EQ(text.text().count(word), 0);
        EXPECT_EQ(text.text().count("CLIENT_ID"), occurrences);
        EXPECT_EQ(text.text().count("CUSTOMER_CUSTOMER_ID"), script.count("CUSTOMER_CUSTOMER_ID"));
        page.tool("undoEdit")->trigger();
        EXPECT_EQ(text.text(), script) << "one Undo takes back the whole Replace All";
        // Replace replaces the found text and goes on to the next.
        text.setCursorPosition(0, 0);
        ASSERT_TRUE(find.findNext());
        EXPECT_TRUE(find.replaceOne());
        EXPECT_EQ(text.text().count(word), occurrences - 1);
        EXPECT_EQ(text.selectedText(), "CUSTOMER_ID");
        find.hide();
    });
}

TEST_F(ScriptToolsTest, PrintSqlScriptPrintsTheTextAsItStands) {
    onScriptPage([&](GenerateDatabaseSheet&, SchemaGeneratePage& page) {
        QsciScintilla& text = *page.editor()->editor();
        // An edit not saved: the printout has it.
        text.setCursorPosition(0, 0);
        text.insert("-- printed before saving\n");
        const QString pdf = tempPath("script.pdf");
        answerNext([](QDialog&) { return static_cast<int>(QDialog::Rejected); });
        page.tool("printScript")->trigger();
        EXPECT_FALSE(QFile::exists(pdf)) << "a cancelled dialog prints nothing";
        answerNext([&pdf](QDialog& dialog) {
            auto* print = qobject_cast<QPrintDialog*>(&dialog);
            EXPECT_NE(print, nullptr) << dialog.metaObject()->className();
            if (print == nullptr) return static_cast<int>(QDialog::Rejected);
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
            return static_cast<int>(QDialog::Accepted);
        });
        page.tool("printScript")->trigger();
        ASSERT_TRUE(QFile::exists(pdf));
        auto words = [](QString t) { return t.remove(QRegularExpression("\\s")); };
        const QString printed = words(pdfText(pdf));
        int lines = 0;
        for (const QString& line : text.text().split('\n')) {
            if (words(line).isEmpty()) continue;
            ++lines;
            EXPECT_TRUE(printed.contains(words(line))) << line.toStdString();
        }
        EXPECT_GT(lines, 5);
        EXPECT_TRUE(printed.contains("--printedbeforesaving"));
    });
}

}  // namespace
}  // namespace qm::program
