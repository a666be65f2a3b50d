#include "application/recent_files.h"

#include <utility>

#include "settings/settings_store.h"

namespace qm::shell {
namespace {

const RecentFileList& recentModelFiles() {
    static const RecentFileList list("Recent File List", "File%1", RecentFiles::size);
    return list;
}

}  // namespace

RecentFileList::RecentFileList(QString section, QString valueFormat, int size)
    : section_(std::move(section)), valueFormat_(std::move(valueFormat)), size_(size) {}

QString RecentFileList::valueName(int index) const { return valueFormat_.arg(index + 1); }

QStringList RecentFileList::entries() const {
    QStringList paths;
    SettingsStore& store = settings();
    for (int i = 0; i < size_; ++i) {
        const QString path = store.readString(section_, valueName(i), {});
        if (!path.isEmpty()) paths << path;
    }
    return paths;
}

void RecentFileList::store(const QStringList& paths) const {
    SettingsStore& settingsStore = settings();
    for (int i = 0; i < size_; ++i)
        if (!settingsStore.writeString(section_, valueName(i), i < paths.size() ? paths[i] : QString())) {
            // Only secret value names are refused.
        }
    settingsStore.sync();
}

void RecentFileList::add(const QString& path) const {
    QStringList paths = entries();
    paths.removeAll(path);
    paths.prepend(path);
    store(paths.mid(0, size_));
}

void RecentFileList::remove(int index) const {
    QStringList paths = entries();
    if (index < 0 || index >= paths.size()) return;
    paths.removeAt(index);
    store(paths);
}

void RecentFileList::clear() const { store({}); }

QStringList RecentFiles::entries() { return recentModelFiles().entries(); }
void RecentFiles::add(const QString& path) { recentModelFiles().add(path); }
void RecentFiles::remove(int index) { recentModelFiles().remove(index); }
void RecentFiles::clear() { recentModelFiles().clear(); }

const RecentFileList& recentTemplates() {
    static const RecentFileList list("Recent Templates List", "Template %1", 6);
    return list;
}

}  // namespace qm::shell
