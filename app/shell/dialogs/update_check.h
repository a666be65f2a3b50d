#pragma once
// The update check: reads the short version text the maker publishes over
// https (fields separated by "|"; counted from 0, field 3 is the latest build
// number, field 4 a note about it) and tells whether a newer build exists.
// The note is shown as plain text, never as markup. The check runs only
// when the user asks for it (the command, or the start-up check the user
// turned on); tests put a fetcher of their own in place of the network.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <optional>

#include "dialogs/about_dialogs.h"

namespace qm::shell {

struct PublishedVersion {
    std::uint32_t latestBuild = 0;  // 0 when nothing usable was read
    QString latestBuildText;
    QString info;
};

// At most this many bytes of the version text are read.
inline constexpr qsizetype kVersionTextLimit = 20512;

PublishedVersion parseVersionText(const QByteArray& text);

// The maker's addresses: the version text ("AutoUpdate"/"VersionTextAddress"),
// the installer, the build history.
QUrl versionTextAddress();
QUrl downloadAddress();
QUrl buildHistoryAddress();

// Reads an address; none when nothing was read. Addresses other than https
// are never read.
using VersionFetcher = std::function<std::optional<QByteArray>(const QUrl&)>;
// Null restores the network's.
void useVersionFetcher(VersionFetcher fetcher);
std::optional<QByteArray> fetchVersionText(const QUrl& address);

// What the latest published build is (0 when it could not be read).
PublishedVersion readPublishedVersion();

// The dialog's report as HTML, the note escaped: a download link when the
// published build is newer than `currentBuild`, else "You are up to date!",
// then the link to the build history.
QString updateReportHtml(std::uint32_t currentBuild, const PublishedVersion& published);

class HtmlCheckUpdateDialog : public PageDialog {
    Q_OBJECT
public:
    // Reads the published version (the wait cursor shows meanwhile).
    explicit HtmlCheckUpdateDialog(QWidget* parent = nullptr);

    const PublishedVersion& published() const { return published_; }

private:
    PublishedVersion published_;
};

}  // namespace qm::shell
