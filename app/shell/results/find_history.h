#pragma once
// The texts the user searched for recently, newest first: the Find dialog's
// and the Standard bar's quick-find box's searches. Kept in the settings
// ("Find"/"MRU"), so that the box offers them again at the next start.

#include <QString>
#include <QStringList>

namespace qm::shell {

class FindHistory {
public:
    FindHistory() = delete;

    // The most texts kept.
    static constexpr int kLength = 14;

    static QStringList entries();
    // Puts the text first (an equal one already listed moves there) and
    // writes the list; a blank text is not kept.
    static void add(const QString& text);
};

}  // namespace qm::shell
