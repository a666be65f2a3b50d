// The Definition page's fonts in the real window: a font picked from the
// font name list, a size typed into the size list and left by Tab, and a
// font and size chosen in the Format Font dialog are stored with the text,
// and come back the same from the saved model file, as qm-script reads it.

#include <QApplication>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>

#include "frame/main_frame.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "framework/prop_sheet.h"
#include "grids/grid_pages.h"
#include "grids/rich_text_page.h"
#include "nbx/object.h"
#include "opf/model.h"
#include "rtf/rtf_document.h"
#include "support/script_read_back.h"
#include "support/window_fixture.h"

namespace qm::pages::grids {
namespace {

using shell::testing::WindowTest;

class RichTextFontsTest : public WindowTest {
protected:
    void SetUp() override {
        installPropertyBrowser();
        registerGridPages();
        WindowTest::SetUp();
    }
    CnubixPropEditControlBar& bar() const { return *dynamic_cast<CnubixPropEditControlBar*>(frame().propertyBrowser()); }
    CPPRTFText* open(const QString& file) {
        start({file});
        clickObjectPath({"Tables", "ORDERS"});
        QApplication::processEvents();
        EXPECT_TRUE(bar().sheet()->activatePage(dialog::richText));
        QApplication::processEvents();
        return dynamic_cast<CPPRTFText*>(bar().sheet()->activePage());
    }
    static QStringList fontsOf(const rtf::RtfDocument& document) {
        QStringList out;
        for (const rtf::RtfParagraph& paragraph : document.paragraphs)
            for (const rtf::RtfRun& run : paragraph.runs)
                out << QString("%1|%2|%3")
                           .arg(QString::fromStdString(run.text), QString::fromStdString(run.font))
                           .arg(run.halfPoints);
        return out;
    }
};

TEST_F(RichTextFontsTest, FontsAndSizesChosenOnTheToolBarAreStoredAndReadBack) {
    const QStringList families = QFontDatabase::families();
    ASSERT_GE(families.size(), 2) << "the display has fonts";
    const QString picked = families.at(0);
    const QString inDialog = families.at(1);
    const QString file = examplePath("orders-postgresql.nbx");
    CPPRTFText* page = open(file);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->fontNameList(), nullptr);
    ASSERT_NE(page->fontSizeList(), nullptr);
    ASSERT_NE(page->commandButton(richText::formatFont), nullptr);
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTextEdit* editor = page->editor();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, "plain named big dialog");
    // Selects the word as a double click would.
    const auto selectWord = [editor](int from, int length) {
        QTextCursor cursor = editor->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        editor->setTextCursor(cursor);
    };

    // A font picked from the list: its name typed and Return.
    selectWord(6, 5);
    QLineEdit* name = page->fontNameList()->lineEdit();
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(name, picked);
    QTest::keyClick(name, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(editor->hasFocus()) << "the editor takes the focus back";

    // A size typed and left by Tab.
    selectWord(12, 3);
    QLineEdit* size = page->fontSizeList()->lineEdit();
    QTest::mouseClick(size, Qt::LeftButton);
    size->selectAll();
    QTest::keyClicks(size, "18");
    QTest::keyClick(size, Qt::Key_Tab);
    QApplication::processEvents();

    // Format Font: the font and size chosen in the dialog.
    selectWord(16, 6);
    QString dialogFamily;
    answerNext([&dialogFamily, &inDialog](QDialog& dialog) {
        auto* fonts = qobject_cast<QFontDialog*>(&dialog);
        EXPECT_NE(fonts, nullptr);
        if (fonts == nullptr) return int(QDialog::Rejected);
        QFont chosen(inDialog);
        chosen.setPointSize(14);
        fonts->setCurrentFont(chosen);
        dialogFamily = fonts->currentFont().family();
        fonts->accept();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(page->commandButton(richText::formatFont), Qt::LeftButton);
    QApplication::processEvents();
    screenshot("grids-definition-fonts");

    // Commit: the editor loses the focus.
    QTest::mouseClick(bar().toolBar()->widgetForAction(bar().commitAction()), Qt::LeftButton);
    QApplication::processEvents();
    opf::object* table = tableNamed("ORDERS");
    ASSERT_NE(table, nullptr);
    const QStringList expected{"plain ||0", "named|" + picked + "|0", " ||0", "big||36", " ||0",
                               "dialog|" + dialogFamily + "|28"};
    EXPECT_EQ(fontsOf(rtf::readRtf(nbx::NBXObject::stringProp(table, richText::rtfDefinition))).join(", ").toStdString(), expected.join(", ").toStdString());

    // Saved; qm-script reads the stored RTF from the file, which reads the same.
    QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(currentModel()->is_modified());
    const QStringList lines = shell::testing::scriptReadBack(QStringLiteral(QM_SCRIPT_PATH), R"(Set fw = CreateObject("TPX.ScriptFramework")
fw.Initialize
Set model = fw.LoadModel(WScript.Arguments(0))
For Each t In model.AsObject.Children("Table")
  If t.Name = "ORDERS" Then WScript.Echo Replace(Replace(t.Property("RTF Definition").AsString, vbCr, ""), vbLf, "")
Next
)",
                                                             file);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(fontsOf(rtf::readRtf(lines.front().toStdString())).join(", ").toStdString(), expected.join(", ").toStdString());

    // Opened again, the editor shows the fonts and sizes.
    page = open(file);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(fontsOf(rtf::readRtf(page->editorRtf())).join(", ").toStdString(), expected.join(", ").toStdString());
}

}  // namespace
}  // namespace qm::pages::grids
