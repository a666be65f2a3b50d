#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>

#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/visual_styles.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class FrameLookTest : public WindowTest {
protected:
    QMenu* lookMenu(const char* name) const { return frame().menuBar()->findChild<QMenu*>(name); }
    // The colour of the menu bar right of its last title, where only its background is painted.
    QColor menuBarBackground() const {
        QApplication::processEvents();
        QMenuBar* bar = frame().menuBar();
        return bar->grab().toImage().pixelColor(bar->width() - 4, bar->height() / 2);
    }
    // The commands of the list whose entries are checked.
    QList<int> checkedOf(const std::vector<int>& ids) const {
        frame().commands().updateStates();
        QList<int> checked;
        for (int id : ids)
            if (frame().commands().action(id)->isChecked()) checked << id;
        return checked;
    }
    static std::vector<int> styleIds() {
        std::vector<int> ids;
        for (const StyleSpec& spec : styleTable()) ids.push_back(spec.id);
        return ids;
    }
    static std::vector<int> skinIds() {
        std::vector<int> ids{command::skin::none};
        for (const SkinSpec& spec : skinTable()) ids.push_back(spec.id);
        return ids;
    }
};

TEST_F(FrameLookTest, EachStyleCommandGivesTheWindowItsLookAndIsTheOneChecked) {
    start({examplePath("orders-postgresql.nbx")});
    frame().resize(1000, 700);
    const QString systemStyle = QApplication::style()->name();
    EXPECT_EQ(checkedOf(styleIds()), QList<int>{command::style::nativeXP}) << "the default style";
    EXPECT_EQ(checkedOf(skinIds()), QList<int>{command::skin::none});
    struct Case {
        int command;
        QString menuText;
        QString qtStyle;  // empty: the system's own
        QColor menuBar;   // invalid: the style's own colour
    };
    const std::vector<Case> cases{
        {command::style::office2000, "&Office 2000", "windows", {}},
        {command::style::office2007, "Offi&ce 2007", "fusion", QColor("#bfdbff")},
        {command::style::visualStudio2010, "&Visual Studio 2010", "fusion", QColor("#293955")},
        {command::style::office2003, "O&ffice 2003", "fusion", QColor("#c4daf6")},
        {command::style::nativeXP, "&Native XP", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menuText.toStdString());
        chooseMenuEntry(lookMenu("stylesMenu"), c.menuText);
        EXPECT_EQ(frame().look().styleCommand(), c.command);
        EXPECT_EQ(QApplication::style()->name(), c.qtStyle.isEmpty() ? systemStyle : c.qtStyle);
        EXPECT_EQ(checkedOf(styleIds()), QList<int>{c.command});
        if (c.menuBar.isValid()) {
            EXPECT_EQ(menuBarBackground(), c.menuBar);
        }
        screenshot(QString("style-%1").arg(c.command));
    }
    EXPECT_TRUE(frame().styleSheet().isEmpty()) << "Native XP is the system's style as it stands";
}

TEST_F(FrameLookTest, ASkinLiesOverTheStyleAndDefaultTakesItOff) {
    start({examplePath("orders-postgresql.nbx")});
    frame().resize(1000, 700);
    chooseMenuEntry(lookMenu("stylesMenu"), "Offi&ce 2007");
    const QColor styleColour = menuBarBackground();
    const double normalPoints = frame().menuBar()->font().pointSizeF();

    chooseMenuEntry(lookMenu("skinsMenu"), "Vista Black");
    EXPECT_EQ(menuBarBackground(), QColor("#3b3b3b"));
    EXPECT_EQ(checkedOf(skinIds()), QList<int>{command::skin::vistaBlack});
    EXPECT_EQ(checkedOf(styleIds()), QList<int>{command::style::office2007}) << "the style stays";
    screenshot("skin-vista-black");

    chooseMenuEntry(lookMenu("skinsMenu"), "Extra Large Metallic");
    EXPECT_EQ(menuBarBackground(), QColor("#e3e2ec"));
    EXPECT_NEAR(frame().menuBar()->font().pointSizeF(), normalPoints * 1.5, 0.1);
    screenshot("skin-extra-large-metallic");

    chooseMenuEntry(lookMenu("skinsMenu"), "&Default");
    EXPECT_EQ(frame().look().skinCommand(), command::skin::none);
    EXPECT_EQ(menuBarBackground(), styleColour) << "the style's own look again";
    EXPECT_DOUBLE_EQ(frame().menuBar()->font().pointSizeF(), normalPoints);
    EXPECT_EQ(checkedOf(skinIds()), QList<int>{command::skin::none});
}

// Every entry of the "&Skins" and "&Styles" menus, chosen as the user
// chooses it: it becomes the window's skin (its menu bar takes the skin's
// colour over the style) or its style (the Qt style of its row), and is the
// one entry of its menu that is ticked.
TEST_F(FrameLookTest, EveryStyleAndSkinOfTheMenusTakesEffectAndIsTheOneTicked) {
    start({examplePath("orders-postgresql.nbx")});
    frame().resize(1000, 700);
    const QString systemStyle = QApplication::style()->name();
    for (const StyleSpec& spec : styleTable()) {
        const QString entry = frame().commands().action(spec.id)->text();
        SCOPED_TRACE(entry.toStdString());
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(lookMenu("stylesMenu"), entry));
        EXPECT_EQ(frame().look().styleCommand(), spec.id);
        // Qt names its styles in lower case; the table by their keys.
        EXPECT_EQ(QApplication::style()->name(), (*spec.qtStyle == 0 ? systemStyle : QString(spec.qtStyle)).toLower());
        EXPECT_EQ(checkedOf(styleIds()), QList<int>{spec.id});
    }
    chooseMenuEntry(lookMenu("stylesMenu"), "Offi&ce 2007");
    for (const SkinSpec& spec : skinTable()) {
        const QString entry = frame().commands().action(spec.id)->text();
        SCOPED_TRACE(entry.toStdString());
        ASSERT_NO_FATAL_FAILURE(chooseMenuEntry(lookMenu("skinsMenu"), entry));
        EXPECT_EQ(frame().look().skinCommand(), spec.id);
        EXPECT_EQ(menuBarBackground(), QColor(spec.window));
        EXPECT_EQ(checkedOf(skinIds()), QList<int>{spec.id});
        EXPECT_EQ(frame().look().styleCommand(), command::style::office2007) << "the style stays";
    }
}

TEST_F(FrameLookTest, CommandsOutsideTheTablesGiveOffice2007AndNoSkinAndAreKept) {
    start();
    frame().look().setLook(command::style::office2007, command::skin::none);
    const QString office2007 = frame().look().styleSheet();
    frame().look().setLook(1, 2);
    EXPECT_EQ(frame().look().styleSheet(), office2007);
    EXPECT_EQ(frame().look().styleCommand(), 1);
    EXPECT_EQ(frame().look().skinCommand(), 2);
    EXPECT_TRUE(checkedOf(styleIds()).isEmpty());
    EXPECT_TRUE(checkedOf(skinIds()).isEmpty());
}

}  // namespace
}  // namespace qm::shell::testing
