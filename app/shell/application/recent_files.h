#pragma once
// The list of the four model files opened most recently, newest first, kept
// in the settings (section "Recent File List", values "File1" to "File4").

#include <QStringList>

namespace qm::shell {

class RecentFiles {
public:
    static constexpr int size = 4;

    // The list as the settings hold it (empty entries left out).
    static QStringList entries();
    // Puts the path first; an earlier entry of the same path goes.
    static void add(const QString& path);
    // Removes the entry of that index (from 0); an index beyond the list does nothing.
    static void remove(int index);
    static void clear();

private:
    static void store(const QStringList& paths);
};

}  // namespace qm::shell
