// The help: Help Topics and F1 open the default topic, What's This? Help the
// topic of the button or pane clicked next; a missing page is told.

#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QWhatsThis>

#include "dialogs/help_topics.h"
#include "dialogs/install_folder.h"
#include "dialogs/options_dialog.h"
#include "explorer/model_explorer.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "settings/settings_store.h"
#include "support/address_catcher.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class HelpTopicsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        QDesktopServices::setUrlHandler("file", &catcher_, "open");
    }
    void TearDown() override {
        QDesktopServices::unsetUrlHandler("file");
        WindowTest::TearDown();
    }
    // The installation folder is the case's, with help pages of these names.
    void installHelpPages(const QStringList& pages) {
        settings().writeString({}, "InstallDir", folder_.path());
        ASSERT_TRUE(QDir(folder_.path()).mkpath("help"));
        for (const QString& page : pages) {
            QFile file(folder_.filePath("help/" + page));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("<html><body>" + page.toUtf8() + "</body></html>");
        }
    }
    QString opened(int at) const {
        return at < catcher_.opened.size() ? catcher_.opened[at].toLocalFile() : QStringLiteral("<nothing>");
    }
    QString page(const QString& name) const { return folder_.filePath("help/" + name); }
    // What's This? Help, then a click on the widget.
    void clickForHelp(QWidget* widget, QPoint at = {}) {
        ASSERT_TRUE(frame().commands().run(command::whatsThisHelp));
        EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
        QTest::mouseClick(widget, Qt::LeftButton, {}, at.isNull() ? widget->rect().center() : at);
        EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    }

    AddressCatcher catcher_;
};

TEST_F(HelpTopicsTest, HelpTopicsAndF1OpenTheDefaultTopic) {
    start();
    installHelpPages({"index.htm"});
    ASSERT_TRUE(frame().commands().run(command::helpTopics));
    frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
    QTest::keyClick(&frame(), Qt::Key_F1);
    ASSERT_EQ(catcher_.opened.size(), 2);
    EXPECT_EQ(opened(0), page("index.htm"));
    EXPECT_EQ(opened(1), page("index.htm"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(HelpTopicsTest, WhatsThisOpensTheTopicOfTheButtonOrPaneClicked) {
    start();
    const int openContext = command::fileOpen + kCommandHelpContextBase;
    installHelpPages({"index.htm", QString::number(openContext) + ".htm", "420.htm"});
    auto* standard = frame().findChild<QToolBar*>("Standard");
    QWidget* openButton = standard->widgetForAction(frame().commands().action(command::fileOpen));
    ASSERT_NE(openButton, nullptr);
    clickForHelp(openButton);
    EXPECT_EQ(opened(0), page(QString::number(openContext) + ".htm")) << "a button: its command id plus 0x50000";
    EXPECT_TRUE(shown().empty()) << "the click only asked for help: Open did not run";

    clickForHelp(frame().modelExplorer()->objectsTree()->viewport());
    EXPECT_EQ(opened(1), page("420.htm")) << "the Model Explorer pane's topic";

    clickForHelp(frame().statusBar());
    EXPECT_EQ(opened(2), page("index.htm")) << "no topic of its own: the default topic";
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(HelpTopicsTest, AMissingPageIsToldAndNothingOpens) {
    start();
    installHelpPages({});
    ASSERT_TRUE(frame().commands().run(command::helpTopics));
    EXPECT_TRUE(catcher_.opened.isEmpty());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages().front(), "The help topic cannot be found:\n\n" + QDir::toNativeSeparators(page("index.htm")));
}

TEST_F(HelpTopicsTest, AStrayQuoteAtTheEndOfTheInstallFolderIsDropped) {
    start();
    const QString folder = QDir::cleanPath(folder_.path());
    const QString cases[] = {folder, folder + '/', folder + '"', folder + "/\""};
    for (const QString& configured : cases) {
        settings().writeString({}, "InstallDir", configured);
        EXPECT_EQ(installFolder(), folder) << configured.toStdString();
        EXPECT_EQ(helpTopicPath(0), folder + "/help/index.htm") << configured.toStdString();
    }
}

TEST_F(HelpTopicsTest, F1OnAnOptionsPageOpensThatPagesTopic) {
    start();
    installHelpPages({"index.htm", "432.htm", "433.htm", "434.htm"});
    struct Case {
        OptionsDialog::Page page;
        const char* topic;
    };
    const Case cases[] = {
        {OptionsDialog::ModelExplorerPage, "434.htm"}, {OptionsDialog::ModelingPage, "index.htm"},
        {OptionsDialog::TooltipsPage, "432.htm"},      {OptionsDialog::PromptsPage, "433.htm"},
        {OptionsDialog::WorkspacePage, "432.htm"},
    };
    OptionsDialog dialog(OptionsDialog::ModelExplorerPage, &frame());
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* pages = dialog.findChild<QTabWidget*>();
    ASSERT_NE(pages, nullptr);
    for (const Case& c : cases) {
        pages->setCurrentIndex(c.page);
        const qsizetype before = catcher_.opened.size();
        QTest::keyClick(pages->currentWidget(), Qt::Key_F1);
        ASSERT_EQ(catcher_.opened.size(), before + 1) << "page " << c.page;
        EXPECT_EQ(opened(int(before)), page(c.topic)) << "page " << c.page;
    }
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

}  // namespace
}  // namespace qm::shell::testing
