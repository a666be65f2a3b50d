#pragma once
// The searches the user ran recently, newest first, each with the options
// it ran with: the Find dialog's and the Standard bar's quick-find box's.
// Choosing one from the box runs it again with its own options. Kept in the
// settings ("Find"/"MRU") as the history stream, so that the box offers
// them again at the next start.

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "results/object_search.h"

namespace qm::shell {

class FindHistory {
public:
    FindHistory() = delete;

    // The most searches kept.
    static constexpr int kLength = 14;
    // A stored value longer than this is not read: the history starts empty.
    static constexpr int kMostStoredBytes = 3000;

    static std::vector<ObjectFindCriteria> entries();
    // The entries' find texts, in order (an existence search's is empty).
    static QStringList texts();
    // Keeps a search that ran: when the newest entry has its text nothing
    // changes; an older entry with its text moves first with the options it
    // holds; else the search goes first. Writes the list.
    static void add(const ObjectFindCriteria& search);

    // The history stream: version 3, the entry count, then per entry its
    // options, texts, type path, property and holder path (little-endian).
    static QByteArray write(const std::vector<ObjectFindCriteria>& entries);
    // Versions 1 to 3; a stream that ends early leaves what it did not
    // hold at the initial values, and reading stops there.
    static std::vector<ObjectFindCriteria> read(const QByteArray& stream);
};

}  // namespace qm::shell
