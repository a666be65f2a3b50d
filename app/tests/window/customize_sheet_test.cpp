// The customise sheet: commands put on a tool bar and taken off it, keys
// given to a command, the bars' options, all kept in the frame layout file
// and back at the next start; the undo list's placeholder in customise mode.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include "frame/bar_customization.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "layout/layout_xml.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class CustomizeSheetTest : public WindowTest {
protected:
    // Closed as the user closes it (which writes the frame layout file), then started again.
    void restart() {
        ASSERT_TRUE(frame().close());
        app_->exitInstance();
        app_.reset();
        start();
    }
    QToolBar* bar(const char* name) const { return frame().findChild<QToolBar*>(name); }
    QList<int> barIds(const char* name) const {
        QList<int> ids;
        for (const QAction* action : bar(name)->actions())
            if (!action->isSeparator() && action->data().isValid()) ids << action->data().toInt();
        return ids;
    }
    template <class W>
    static W* child(QDialog& sheet, const char* name) {
        W* found = sheet.findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void chooseRow(QListWidget* list, const QString& text) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list->scrollToItem(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    }
    static void showPage(QDialog& sheet, int page) {
        auto* pages = child<QTabWidget>(sheet, "customizePages");
        pages->setCurrentIndex(page);
        QApplication::processEvents();
    }
    void saveSheetPicture(QDialog& sheet, const QString& name) {
        const QString folder = QStringLiteral(QM_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        QApplication::processEvents();
        EXPECT_TRUE(sheet.grab().save(folder + '/' + name + ".png"));
    }
};

TEST_F(CustomizeSheetTest, CommandsPutOnABarAndTakenOffItAreKeptInTheLayoutFile) {
    start();
    const QList<int> before = barIds("Standard");
    ASSERT_EQ(before.front(), command::fileNew);
    answerNext([this](QDialog& sheet) {
        EXPECT_EQ(child<QTabWidget>(sheet, "customizePages")->currentIndex(), 0) << "Customize opens on Toolbars";
        showPage(sheet, 1);
        auto* categories = child<QListWidget>(sheet, "categoryList");
        auto* commands = child<QListWidget>(sheet, "commandList");
        auto* add = child<QPushButton>(sheet, "addCommandButton");
        auto* remove = child<QPushButton>(sheet, "removeCommandButton");
        child<QComboBox>(sheet, "targetBarBox")->setCurrentText("Standard");

        // The undo list's placeholder stands only in menus.
        chooseRow(categories, "Edit");
        chooseRow(commands, "[Undo]");
        EXPECT_FALSE(add->isEnabled());
        // Meanwhile the Edit menu shows the placeholder, not the list.
        QMenu* undoList = frame().findChild<QMenu*>("undoListMenu");
        undoList->popup(frame().mapToGlobal(QPoint(200, 200)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(undoList));
        QStringList entries;
        for (const QAction* entry : undoList->actions()) entries << entry->text();
        EXPECT_EQ(entries, QStringList{"[Undo]"});
        undoList->close();

        // Options... after the first button; then New taken off.
        auto* onBar = child<QListWidget>(sheet, "barCommandList");
        onBar->setCurrentRow(0);
        chooseRow(categories, "Tools");
        chooseRow(commands, "Options...");
        EXPECT_TRUE(add->isEnabled());
        QTest::mouseClick(add, Qt::LeftButton);
        EXPECT_EQ(onBar->item(1)->text(), "Options...");
        onBar->setCurrentRow(0);
        QTest::mouseClick(remove, Qt::LeftButton);
        saveSheetPicture(sheet, "customize-commands");
        sheet.reject();
        return sheet.result();
    });
    ASSERT_TRUE(frame().commands().run(command::customize));
    EXPECT_FALSE(inCustomizeMode()) << "customise mode ends with the sheet";

    QList<int> expected = before;
    expected.replace(0, command::options);
    EXPECT_EQ(barIds("Standard"), expected);
    screenshot("customize-standard-bar");
    restart();
    EXPECT_EQ(barIds("Standard"), expected) << "the bar comes back as customised";
    LayoutSection root;
    ASSERT_TRUE(readLayoutFile(tempPath("QuillmarshViewer.nbs"), root));
    const LayoutSection* bars = root.section("NormalLayout")->section("CommandBars");
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->sections().front().text("Name"), "Standard");
    EXPECT_TRUE(bars->sections().front().text("Controls").startsWith(QString::number(command::options) + ","));

    // Reset gives the bar its own commands back.
    answerNext([](QDialog& sheet) {
        chooseRow(child<QListWidget>(sheet, "toolBarList"), "Standard");
        QTest::mouseClick(child<QPushButton>(sheet, "resetBarButton"), Qt::LeftButton);
        sheet.reject();
        return sheet.result();
    });
    ASSERT_TRUE(frame().commands().run(command::customize));
    EXPECT_EQ(barIds("Standard"), before);
}

TEST_F(CustomizeSheetTest, AKeyGivenToACommandLeavesTheCommandThatHadItAndComesBackAtTheNextStart) {
    start();
    QAction* save = frame().commands().action(command::fileSave);
    QAction* options = frame().commands().action(command::options);
    ASSERT_EQ(save->shortcut(), QKeySequence("Ctrl+S"));
    answerNext([](QDialog& sheet) {
        EXPECT_EQ(child<QTabWidget>(sheet, "customizePages")->currentIndex(), 2) << "opened on Keyboard";
        child<QComboBox>(sheet, "keyboardCategoryBox")->setCurrentText("Tools");
        chooseRow(child<QListWidget>(sheet, "keyboardCommandList"), "Options...");
        auto* edit = child<QKeySequenceEdit>(sheet, "newKeyEdit");
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
        QTest::qWait(1100);  // the edit ends the sequence after a second without keys
        EXPECT_EQ(child<QLabel>(sheet, "assignedToLabel")->text(), "Currently assigned to: Save");
        QTest::mouseClick(child<QPushButton>(sheet, "assignKeyButton"), Qt::LeftButton);
        auto* keys = child<QListWidget>(sheet, "currentKeysList");
        EXPECT_EQ(keys->count(), 1);
        // The options: tips name the keys.
        showPage(sheet, 3);
        child<QCheckBox>(sheet, "shortcutsInTipsBox")->click();
        sheet.reject();
        return sheet.result();
    });
    ASSERT_TRUE(frame().commands().run(command::customizeKeyboard));
    EXPECT_EQ(options->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_TRUE(save->shortcuts().isEmpty()) << "one key, one command";
    EXPECT_TRUE(frame().bars().options().shortcutsInScreenTips);
    EXPECT_EQ(frame().commands().action(command::fileOpen)->toolTip(),
              "Open an existing model (" + QKeySequence("Ctrl+O").toString(QKeySequence::NativeText) + ")");

    restart();
    save = frame().commands().action(command::fileSave);
    options = frame().commands().action(command::options);
    EXPECT_EQ(options->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_TRUE(save->shortcuts().isEmpty());
    EXPECT_TRUE(frame().bars().options().shortcutsInScreenTips);
    // The key runs the command it was given to.
    int shown = 0;
    answerNext([&shown](QDialog& dialog) {
        ++shown;
        dialog.reject();
        return dialog.result();
    });
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(shown, 1) << "Ctrl+S opened the options";
    EXPECT_EQ(shown_.back().kind, "qm::shell::OptionsDialog");

    frame().bars().resetShortcuts();
    EXPECT_EQ(save->shortcut(), QKeySequence("Ctrl+S"));
    EXPECT_TRUE(options->shortcuts().isEmpty());
}

}  // namespace
}  // namespace qm::shell::testing
