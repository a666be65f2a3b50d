#pragma once
// Which type rows of the model subset trees the user left open, for the run
// and (through the window's layout file) for the next one: a record per
// open type row with whether its filters and its objects folder were open.
// The stream: version 1, the count, then six bytes a record (the object
// type, the two folder flags), all little-endian.

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace qm::pages::settings {

struct SubsetTreeExpansion {
    std::uint32_t objectType = 0;
    bool filtersExpanded = false;
    bool instancesExpanded = false;
    bool operator==(const SubsetTreeExpansion&) const = default;
};

// The records every model subset page shares.
std::vector<SubsetTreeExpansion>& subsetTreeExpansionRecords();

QByteArray saveModelSubsetTreeExpands();
// Replaces the records with the stream's; a damaged stream (too short, a
// count the bytes do not hold, bytes left over, a flag that is not 0 or 1)
// is refused whole and the records stay as they were.
[[nodiscard]] bool loadModelSubsetTreeExpands(const QByteArray& stream);

// The records the window's layout file holds, read once per run (a damaged
// stream is dropped with a warning), and the records written back into it.
void readSubsetTreeExpansionFromLayout();
void writeSubsetTreeExpansionToLayout();

}  // namespace qm::pages::settings
