#include "dialogs/update_check.h"

#include <QApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/product_version.h"
#include "host/modal_runner.h"
#include "settings/settings_store.h"

namespace qm::shell {
namespace {

constexpr int kUpdateCheckPatienceMs = 15000;

VersionFetcher& fetcherSlot() {
    static VersionFetcher fetcher;
    return fetcher;
}

std::optional<QByteArray> fetchOverNetwork(const QUrl& address) {
    QNetworkAccessManager network;
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::UserAgentHeader, "Update search");
    request.setRawHeader("Pragma", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    // A redirect may never leave https.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // The server's certificate is checked against the trusted authorities;
    // an error of the handshake is never ignored.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    request.setSslConfiguration(tls);
    QNetworkReply* reply = network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kUpdateCheckPatienceMs, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    std::optional<QByteArray> text;
    if (reply->isFinished() && reply->error() == QNetworkReply::NoError && reply->url().scheme() == "https")
        text = reply->read(kVersionTextLimit);
    reply->abort();
    delete reply;
    if (text && text->isEmpty()) text.reset();
    return text;
}

QString linkHtml(const QUrl& address, const QString& text) {
    return "<a href=\"" + address.toString(QUrl::FullyEncoded).toHtmlEscaped() + "\">" + text + "</a>";
}

}  // namespace

PublishedVersion parseVersionText(const QByteArray& text) {
    PublishedVersion published;
    const QStringList fields = QString::fromUtf8(text.left(kVersionTextLimit)).split('|');
    if (fields.size() < 4) return published;
    published.latestBuildText = fields[3].trimmed();
    bool ok = false;
    const uint value = published.latestBuildText.toUInt(&ok);
    published.latestBuild = ok ? value : 0;
    if (fields.size() > 4) published.info = fields[4].trimmed();
    return published;
}

QUrl versionTextAddress() { return QUrl(settings().readString("AutoUpdate", "VersionTextAddress")); }
QUrl downloadAddress() { return QUrl("https://updates.quillmarsh.example/viewer/download"); }
QUrl buildHistoryAddress() { return QUrl("https://updates.quillmarsh.example/viewer/builds"); }

void useVersionFetcher(VersionFetcher fetcher) { fetcherSlot() = std::move(fetcher); }

std::optional<QByteArray> fetchVersionText(const QUrl& address) {
    if (address.scheme() != "https") return std::nullopt;
    if (const VersionFetcher& fetcher = fetcherSlot()) return fetcher(address);
    return fetchOverNetwork(address);
}

PublishedVersion readPublishedVersion() {
    const std::optional<QByteArray> text = fetchVersionText(versionTextAddress());
    return text ? parseVersionText(*text) : PublishedVersion{};
}

QString updateReportHtml(std::uint32_t currentBuild, const PublishedVersion& published) {
    QString html;
    if (currentBuild < published.latestBuild) {
        if (!published.info.isEmpty()) html += "<p>" + published.info.toHtmlEscaped() + "</p>";
        html += linkHtml(downloadAddress(), "Click here") + " to download the latest version.&nbsp;&nbsp;";
    } else {
        html += "<br/><br/><b>You are up to date!</b>";
    }
    html += "<br/>" + linkHtml(buildHistoryAddress(), "Click here") + " to see more info on recent builds.";
    return html;
}

HtmlCheckUpdateDialog::HtmlCheckUpdateDialog(QWidget* parent)
    : PageDialog("checkUpdateDialog", "Check for " + applicationCaption() + " Update", parent) {
    const ProductVersion version = productVersion();
    const std::uint32_t current = buildNumber(version);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    published_ = readPublishedVersion();
    QGuiApplication::restoreOverrideCursor();
    const QString latest = published_.latestBuild != 0 ? published_.latestBuildText.toHtmlEscaped() : QString("-");
    page_->setHtml("<p>Your build: <b>" + QString::number(current) + "</b><br/>Latest build: <b>" + latest +
                   "</b></p>" + updateReportHtml(current, published_) + "<p><small>" + noticeText().toHtmlEscaped() +
                   "</small></p>");
}

}  // namespace qm::shell
