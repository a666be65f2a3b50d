// What the program shows once its window is up: the update check's dialog
// when the user turned the check at start-up on and a newer build is
// published (read over https only, the server's certificate checked), else
// the tip of the day when "Show tips at start-up" is on. And the printer the
// program re-selected at start-up, turned as "PrintLandscape" says, is saved
// again when it ends.

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTest>

#include "dialogs/product_version.h"
#include "dialogs/update_check.h"
#include "printing/printer_list.h"
#include "settings/settings_store.h"
#include "support/window_fixture.h"
#include "support/x11_keys.h"

namespace qm::shell::testing {
namespace {

const QString kTipTitle = "Quillmarsh Message Center";
const QString kUpdateTitle = "Check for Quillmarsh 4.1 Viewer Update";

// An https server on 127.0.0.1 with a certificate of its own (made by
// openssl for the case) that answers every request with one version text.
class VersionServer {
public:
    explicit VersionServer(const QString& folder) {
        const QString keyFile = folder + "/server.key";
        const QString certificateFile = folder + "/server.pem";
        if (QStandardPaths::findExecutable("openssl").isEmpty()) {
            ADD_FAILURE() << "openssl is needed to make the test server's certificate";
            return;
        }
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::MergedChannels);
        openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                  "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-days", "2",
                                  "-keyout", keyFile, "-out", certificateFile});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
            ADD_FAILURE() << "openssl failed: " << openssl.readAll().toStdString();
            return;
        }
        QFile keyText(keyFile);
        QFile certificateText(certificateFile);
        if (!keyText.open(QIODevice::ReadOnly) || !certificateText.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the server's key or certificate cannot be read";
            return;
        }
        const QSslKey key(keyText.readAll(), QSsl::Ec);
        certificate_ = QSslCertificate(certificateText.readAll());
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setPrivateKey(key);
        tls.setLocalCertificate(certificate_);
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);  // the client shows no certificate
        server_.setSslConfiguration(tls);
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* connection = server_.nextPendingConnection()) serve(connection);
        });
        if (!server_.listen(QHostAddress::LocalHost, 0)) ADD_FAILURE() << "the test server cannot listen";
    }

    const QSslCertificate& certificate() const { return certificate_; }
    QString address(const QString& scheme) const {
        return QString("%1://127.0.0.1:%2/viewer/version.txt").arg(scheme).arg(server_.serverPort());
    }
    void publish(const QByteArray& text) { text_ = text; }
    // The requests answered (a client that refused the certificate sent none).
    int requests() const { return requests_; }

private:
    void serve(QTcpSocket* connection) {
        QObject::connect(connection, &QTcpSocket::disconnected, connection, &QObject::deleteLater);
        QObject::connect(connection, &QTcpSocket::readyRead, connection, [this, connection] {
            request_ += connection->readAll();
            if (!request_.contains("\r\n\r\n")) return;
            request_.clear();
            ++requests_;
            connection->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: " +
                              QByteArray::number(text_.size()) + "\r\n\r\n" + text_);
            connection->disconnectFromHost();
        });
    }

    QSslServer server_;
    QSslCertificate certificate_;
    QByteArray text_;
    QByteArray request_;
    int requests_ = 0;
};

class StartupCommandTest : public WindowTest {
protected:
    void TearDown() override {
        QSslConfiguration::setDefaultConfiguration(systemTls_);
        CEnumPrinters::usePrintSystem({});
        WindowTest::TearDown();
    }
    // The trust a user gives a server's certificate: among the system's authorities.
    void trust(const QSslCertificate& certificate) {
        QSslConfiguration tls = systemTls_;
        tls.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(tls);
    }
    // The titles of the dialogs shown once the posted start-up command ran,
    // one line each.
    std::string titlesShownAfterStart() {
        QTest::qWait(300);
        QStringList titles;
        for (const ShownDialog& seen : shown()) titles << seen.title;
        return titles.join('\n').toStdString();
    }

    QSslConfiguration systemTls_ = QSslConfiguration::defaultConfiguration();
};

TEST_F(StartupCommandTest, TheUpdateCheckRunsOnlyWhenTurnedOnOverCheckedHttpsElseTheTipShows) {
    VersionServer server(tempPath(""));
    const QByteArray newer = "Quillmarsh|4.1|x|999999|A newer build";
    const QByteArray same = "Quillmarsh|4.1|x|" + QByteArray::number(buildNumber(productVersion())) + "|";
    struct Case {
        const char* what;
        int checkAtStartup;
        int disableUpdate;
        bool trusted;
        const char* scheme;
        QByteArray published;
        int showTips;
        int requests;  // at start-up, and one more by the update dialog when it shows
        QStringList shown;
    };
    const Case cases[] = {
        {"check off (as installed)", 0, 0, true, "https", newer, 1, 0, {kTipTitle}},
        {"a newer build", 1, 0, true, "https", newer, 1, 2, {kUpdateTitle}},
        {"up to date", 1, 0, true, "https", same, 1, 1, {kTipTitle}},
        {"up to date, tips off", 1, 0, true, "https", same, 0, 1, {}},
        {"a certificate not trusted", 1, 0, false, "https", newer, 1, 0, {kTipTitle}},
        {"an address without TLS", 1, 0, true, "http", newer, 1, 0, {kTipTitle}},
        {"updates disabled", 1, 1, true, "https", newer, 1, 0, {kTipTitle}},
        {"nothing on", 0, 0, true, "https", newer, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = server.requests();
        QSslConfiguration::setDefaultConfiguration(systemTls_);
        if (c.trusted) trust(server.certificate());
        server.publish(c.published);
        settings().writeInt("AutoUpdate", "CheckAtStartup", c.checkAtStartup);
        settings().writeInt("Settings", "Disable Update", c.disableUpdate);
        settings().writeString("AutoUpdate", "VersionTextAddress", server.address(c.scheme));
        settings().writeInt("SampleTip", "ShowAtStartup", c.showTips);
        shown_.clear();
        if (c.shown == QStringList({kUpdateTitle})) {
            answerNext([](QDialog& dialog) {
                QDir().mkpath(QStringLiteral(QM_SCREENSHOT_DIR));
                EXPECT_TRUE(dialog.grab().save(QStringLiteral(QM_SCREENSHOT_DIR) + "/startup-update-check.png"));
                dialog.reject();
                return dialog.result();
            });
        }
        start();
        EXPECT_EQ(titlesShownAfterStart(), c.shown.join('\n').toStdString());
        EXPECT_EQ(server.requests() - before, c.requests);
        answers_.clear();  // an answer no dialog took was counted above
        app_->exitInstance();
        app_.reset();
    }
}

TEST_F(StartupCommandTest, AStartFromATemplateShowsNeitherTheTipNorTheUpdate) {
    settings().writeInt("SampleTip", "ShowAtStartup", 1);
    start({"/template=" + examplePath("orders-postgresql.nbx")});
    EXPECT_EQ(titlesShownAfterStart(), "");
}

TEST_F(StartupCommandTest, TheTipShownAtStartUpIsTheTipOfTheDay) {
    settings().writeString({}, "InstallDir", tempPath(""));
    QFile tips(tempPath("quillmarsh.tip"));
    ASSERT_TRUE(tips.open(QIODevice::WriteOnly));
    tips.write("First tip\tquick one\nSecond tip\n");
    tips.close();
    settings().writeInt("SampleTip", "ShowAtStartup", 1);
    settings().writeInt("SampleTip", "CurrentTip", 1);
    // The tip dialog, as the user sees it at start-up: the tip after the last
    // one shown; the user turns "Show tips at start-up" off.
    answerNext([this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), kTipTitle);
        auto* showAtStartup = dialog.findChild<QAbstractButton*>("show_at_startup");
        EXPECT_NE(showAtStartup, nullptr);
        if (showAtStartup == nullptr) return static_cast<int>(QDialog::Rejected);
        EXPECT_EQ(showAtStartup->text(), "Show tips at start-up");
        EXPECT_TRUE(showAtStartup->isChecked());
        QTest::mouseClick(showAtStartup, Qt::LeftButton);
        EXPECT_TRUE(dialog.grab().save(screenshot("startup-tip-window").replace(".png", "-dialog.png")));
        dialog.reject();
        return dialog.result();
    });
    start();
    EXPECT_EQ(titlesShownAfterStart(), kTipTitle.toStdString());
    EXPECT_EQ(settings().readInt("SampleTip", "CurrentTip"), 2);
    EXPECT_EQ(settings().readInt("SampleTip", "ShowAtStartup"), 0);
    app_->exitInstance();
    app_.reset();
    shown_.clear();
    start();
    EXPECT_EQ(titlesShownAfterStart(), "") << "turned off, the tip stays away";
}

// The program itself, started by a new user (no settings yet): the tip of
// the day shows over its window; the update check, off until the user turns
// it on, asks nothing.
TEST_F(StartupCommandTest, TheProgramStartedByANewUserShowsTheTipOfTheDay) {
    QProcess program;
    ASSERT_TRUE(startProgramProcess(program, {}));
    const unsigned long tip = waitForWindowOfProcess(program.processId(), kTipTitle, 90000);
    EXPECT_NE(tip, 0u) << "no tip of the day at start-up";
    program.kill();
    ASSERT_TRUE(program.waitForFinished(10000));
}

TEST_F(StartupCommandTest, TheExitSavesThePrinterTurnedAsPrintLandscapeSays) {
    CEnumPrinters::usePrintSystem([] {
        return std::vector<PrinterRecord>{{"Office", "", "ipp://office", "Floor 2"}, {"Lab", "", "usb://lab", ""}};
    });
    struct Case {
        int savedLandscape;  // "PrinterConfig"/"Landscape" before the start: 1 portrait, 2 landscape
        int printLandscape;  // "Settings"/"PrintLandscape"
        QPageLayout::Orientation used;
        int savedAtExit;
    };
    const Case cases[] = {
        {1, 1, QPageLayout::Landscape, 2},
        {2, 0, QPageLayout::Portrait, 1},
        {2, 1, QPageLayout::Landscape, 2},
        {1, 0, QPageLayout::Portrait, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printLandscape);
        ASSERT_TRUE(settings().writeString("PrinterConfig", "PrinterName", "Lab"));
        ASSERT_TRUE(settings().writeString("PrinterConfig", "Spooler", "cups"));
        ASSERT_TRUE(settings().writeString("PrinterConfig", "Port", "usb://lab"));
        settings().writeInt("PrinterConfig", "Landscape", c.savedLandscape);
        settings().writeInt("Settings", "PrintLandscape", c.printLandscape);
        start();
        EXPECT_EQ(app_->printer().deviceName, "Lab");
        EXPECT_EQ(app_->printer().orientation, c.used);
        // What a print of the program gets, whatever prints.
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageOrientation(c.used == QPageLayout::Landscape ? QPageLayout::Portrait : QPageLayout::Landscape);
        EXPECT_TRUE(applyProgramPrinter(printer));
        EXPECT_EQ(printer.pageLayout().orientation(), c.used);
        // What the settings held meanwhile gives way to the printer in use.
        ASSERT_TRUE(settings().writeString("PrinterConfig", "PrinterName", "gone"));
        settings().writeInt("PrinterConfig", "Landscape", 0);
        app_->exitInstance();
        app_.reset();
        EXPECT_EQ(settings().readString("PrinterConfig", "PrinterName"), "Lab");
        EXPECT_EQ(settings().readString("PrinterConfig", "Spooler"), "cups");
        EXPECT_EQ(settings().readString("PrinterConfig", "Port"), "usb://lab");
        EXPECT_EQ(settings().readInt("PrinterConfig", "Landscape"), c.savedAtExit);
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(StartupCommandTest, WithoutAReselectedPrinterTheExitSavesNone) {
    CEnumPrinters::usePrintSystem([] { return std::vector<PrinterRecord>{{"Office", "", "ipp://office", ""}}; });
    start();
    // A print keeps the system's default printer, as it stands.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    EXPECT_FALSE(applyProgramPrinter(printer));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    app_->exitInstance();
    app_.reset();
    for (const char* name : {"PrinterName", "Spooler", "Port", "Landscape"})
        EXPECT_FALSE(settings().contains("PrinterConfig", name)) << name;
}

}  // namespace
}  // namespace qm::shell::testing
