#include "application/recent_files.h"

#include "settings/settings_store.h"

namespace qm::shell {
namespace {

const QString kRecentSection = QStringLiteral("Recent File List");

QString recentValueName(int index) { return QString("File%1").arg(index + 1); }

}  // namespace

QStringList RecentFiles::entries() {
    QStringList paths;
    SettingsStore& store = settings();
    for (int i = 0; i < size; ++i) {
        const QString path = store.readString(kRecentSection, recentValueName(i), {});
        if (!path.isEmpty()) paths << path;
    }
    return paths;
}

void RecentFiles::store(const QStringList& paths) {
    SettingsStore& settingsStore = settings();
    for (int i = 0; i < size; ++i)
        if (!settingsStore.writeString(kRecentSection, recentValueName(i), i < paths.size() ? paths[i] : QString())) {
            // Only secret value names are refused.
        }
    settingsStore.sync();
}

void RecentFiles::add(const QString& path) {
    QStringList paths = entries();
    paths.removeAll(path);
    paths.prepend(path);
    store(paths.mid(0, size));
}

void RecentFiles::remove(int index) {
    QStringList paths = entries();
    if (index < 0 || index >= paths.size()) return;
    paths.removeAt(index);
    store(paths);
}

void RecentFiles::clear() { store({}); }

}  // namespace qm::shell
