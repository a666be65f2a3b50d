// The Help menu's dialogs: the tip of the day walking its tip file and
// remembering where it stopped, the update check (never on the network
// here) with what it shows for each published text, the about box and the
// feedback page.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "dialogs/about_dialogs.h"
#include "dialogs/product_version.h"
#include "dialogs/tip_of_the_day.h"
#include "dialogs/update_check.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"

namespace qm::shell::testing {
namespace {

class HelpDialogsTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        settings().writeString({}, "InstallDir", folder_.path());
    }
    void TearDown() override {
        useVersionFetcher({});
        WindowTest::TearDown();
    }
    void writeTips(const QByteArray& text) {
        QFile file(folder_.filePath("quillmarsh.tip"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static void click(ToolTipsDialog& dialog, const char* button) {
        auto* found = dialog.findChild<QPushButton*>(button);
        ASSERT_NE(found, nullptr) << button;
        QTest::mouseClick(found, Qt::LeftButton);
    }
};

TEST_F(HelpDialogsTest, TheTipsGoRoundAndTheNextOpeningStartsAfterTheLastShown) {
    start();
    settings().writeInt("SampleTip", "ShowAtStartup", 1);
    writeTips("First tip\tfirst quick\nSecond <b>tip</b>\nThird tip\tthird quick\n");
    {
        ToolTipsDialog dialog;
        EXPECT_EQ(dialog.tipCount(), 3);
        EXPECT_EQ(dialog.tipIndex(), 1);
        EXPECT_EQ(dialog.detailedTip(), "First tip");
        EXPECT_EQ(dialog.quickTip(), "first quick");
        EXPECT_EQ(dialog.findChild<QLabel*>("quickTip")->text(), "first quick");
        click(dialog, "prevtip");
        EXPECT_EQ(dialog.tipIndex(), 3) << "before the first comes the last";
        EXPECT_EQ(dialog.detailedTip(), "Third tip");
        click(dialog, "nexttip");
        EXPECT_EQ(dialog.tipIndex(), 1) << "after the last comes the first";
        click(dialog, "nexttip");
        EXPECT_EQ(dialog.detailedTip(), "Second <b>tip</b>");
        EXPECT_EQ(dialog.quickTip(), "") << "a line without a tab is all detailed tip";
        EXPECT_EQ(dialog.findChild<QTextBrowser*>("detailedTip")->toPlainText(), "Second tip");
        dialog.findChild<QCheckBox*>("show_at_startup")->setChecked(false);
    }
    EXPECT_EQ(settings().readInt("SampleTip", "CurrentTip"), 2);
    EXPECT_EQ(settings().readInt("SampleTip", "ShowAtStartup"), 0);
    ToolTipsDialog again;
    EXPECT_EQ(again.tipIndex(), 3);
    EXPECT_FALSE(again.findChild<QCheckBox*>("show_at_startup")->isChecked());
}

TEST_F(HelpDialogsTest, WithoutATipFileTheTextsStayEmptyAndThePlaceIsStillRecorded) {
    start();
    settings().writeInt("SampleTip", "CurrentTip", 4);
    settings().writeInt("SampleTip", "ShowAtStartup", 1);
    {
        ToolTipsDialog dialog;
        EXPECT_EQ(dialog.tipCount(), -1);
        click(dialog, "nexttip");
        EXPECT_EQ(dialog.detailedTip(), "");
        EXPECT_EQ(dialog.quickTip(), "");
    }
    EXPECT_EQ(settings().readInt("SampleTip", "CurrentTip"), 5);
    EXPECT_EQ(settings().readInt("SampleTip", "ShowAtStartup"), 1);
}

TEST_F(HelpDialogsTest, TheTipOfTheDayCommandShowsTheDialog) {
    start();
    writeTips("Only tip\n");
    answerNext(clickButtonNamed("cancel_btn"));
    ASSERT_TRUE(frame().commands().run(command::tipOfTheDay));
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown()[0].title, "Quillmarsh Message Center");
}

TEST_F(HelpDialogsTest, ThePublishedVersionTextIsReadFieldByField) {
    struct Case {
        QByteArray text;
        std::uint32_t build;
        QString info;
    };
    const Case cases[] = {
        {"a|b|c|4106|A <b>better</b> build", 4106, "A <b>better</b> build"},
        {"a|b|c|4106", 4106, ""},
        {"a|b|c", 0, ""},
        {"", 0, ""},
        {"a|b|c|soon|x", 0, "x"},
    };
    for (const Case& c : cases) {
        const PublishedVersion published = parseVersionText(c.text);
        EXPECT_EQ(published.latestBuild, c.build) << c.text.toStdString();
        EXPECT_EQ(published.info, c.info) << c.text.toStdString();
    }
    struct VersionCase {
        ProductVersion version;
        std::uint32_t build;
    };
    const VersionCase versions[] = {
        {{4, 1, 0, 5}, 4105u}, {{4, 1, 0, 21}, 4121u}, {{4, 1, 2, 0}, 4120u}, {{5, 0, 0, 0}, 5000u}};
    for (const VersionCase& v : versions)
        EXPECT_EQ(buildNumber(v.version), v.build) << versionText(v.version).toStdString() << '.' << v.version.fourth;
    const QString newer = updateReportHtml(4105, parseVersionText("a|b|c|4106|<script>x</script>"));
    EXPECT_TRUE(newer.contains("to download the latest version.")) << newer.toStdString();
    EXPECT_TRUE(newer.contains("&lt;script&gt;")) << "the note is plain text";
    EXPECT_FALSE(newer.contains("<script>"));
    EXPECT_TRUE(updateReportHtml(4105, parseVersionText("a|b|c|4106")).startsWith("<a href="))
        << "no note, nothing before the link";
    EXPECT_TRUE(updateReportHtml(4105, parseVersionText("a|b|c|4105")).contains("You are up to date!"));
}

TEST_F(HelpDialogsTest, TheUpdateCheckReadsOnlyHttpsAndShowsWhatItGot) {
    start();
    QList<QUrl> asked;
    QByteArray answer = "Quillmarsh|4.1|x|999999|<i>Faster</i> and better";
    useVersionFetcher([&](const QUrl& address) -> std::optional<QByteArray> {
        asked << address;
        return answer;
    });
    EXPECT_FALSE(fetchVersionText(QUrl("http://updates.quillmarsh.example/version.txt")).has_value());
    EXPECT_TRUE(asked.isEmpty()) << "an address other than https is never read";
    EXPECT_EQ(versionTextAddress().scheme(), "https");

    {
        HtmlCheckUpdateDialog dialog;
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(dialog.windowTitle(), "Check for Quillmarsh 4.1 Viewer Update");
        EXPECT_EQ(dialog.published().latestBuild, 999999u);
        EXPECT_TRUE(dialog.pageText().contains("<i>Faster</i> and better")) << dialog.pageText().toStdString();
        EXPECT_TRUE(dialog.pageText().contains("Click here to download the latest version."));
    }
    answer = "garbage";
    HtmlCheckUpdateDialog upToDate;
    EXPECT_TRUE(upToDate.pageText().contains("You are up to date!")) << upToDate.pageText().toStdString();
}

TEST_F(HelpDialogsTest, TheUpdateCommandsAreOffWhenUpdatesAreDisabledAndTheStartUpCheckIsOptIn) {
    start();
    CommandRegistry& commands = frame().commands();
    EXPECT_EQ(settings().readInt("AutoUpdate", "CheckAtStartup"), 0) << "off until the user turns it on";
    ASSERT_TRUE(commands.run(command::autoCheckForUpdates));
    EXPECT_EQ(settings().readInt("AutoUpdate", "CheckAtStartup"), 1);
    commands.updateStates();
    EXPECT_TRUE(commands.action(command::autoCheckForUpdates)->isChecked());
    ASSERT_TRUE(commands.run(command::autoCheckForUpdates));
    EXPECT_EQ(settings().readInt("AutoUpdate", "CheckAtStartup"), 0);

    settings().writeInt("Settings", "Disable Update", 1);
    commands.updateStates();
    EXPECT_FALSE(commands.isEnabled(command::checkForUpdate));
    EXPECT_FALSE(commands.isEnabled(command::autoCheckForUpdates));
}

TEST_F(HelpDialogsTest, TheAboutBoxAndTheFeedbackPageShowTheirTexts) {
    start();
    HtmlAboutDialog about;
    EXPECT_EQ(about.windowTitle(), "About Quillmarsh 4.1 Viewer");
    const opf::meta_model& meta = opf::framework::instance().meta_model();
    const QString text = about.pageText();
    EXPECT_TRUE(text.contains("Quillmarsh 4.1 Viewer"));
    EXPECT_TRUE(text.contains("4.1.0"));
    EXPECT_TRUE(text.contains(QString("%1.%2").arg(meta.version()).arg(meta.minor_version()))) << text.toStdString();

    {
        HTMLFeedbackDialog missing;
        EXPECT_TRUE(missing.pageText().contains("feedback.htm cannot be found")) << missing.pageText().toStdString();
    }
    QFile page(folder_.filePath("feedback.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body><p>Write to us.</p></body></html>");
    page.close();
    HTMLFeedbackDialog feedback;
    EXPECT_EQ(feedback.windowTitle(), "Send Feedback on Quillmarsh 4.1 Viewer");
    EXPECT_EQ(feedback.pageText().trimmed(), "Write to us.");
}

}  // namespace
}  // namespace qm::shell::testing
