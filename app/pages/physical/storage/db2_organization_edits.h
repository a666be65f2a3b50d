#pragma once
// What the DB2 organisation pages share: a whole number typed into an edit
// (refused with a message when other characters came with it, never stored
// as its leading digits), and a radio group that may show no choice.

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "partitioning/page_edit.h"

namespace opf {
class object;
}

namespace qm::pages {
class CnubixPropPage;
}

namespace qm::pages::storage::db2 {

// One named edit of the model: commits only what the model accepted.
using partitioning::editInTransaction;

// The objects' common number, "<multiple>" where they differ, empty for none.
QString numberText(const std::vector<opf::object*>& objects, std::uint32_t propertyId);
// An empty text removes the objects' own value; digits are set on all of
// them in one transaction; anything else is refused with "Please enter a
// number." and changes nothing. False when refused.
bool applyWholeNumber(const std::vector<opf::object*>& objects, const QString& typed, std::uint32_t propertyId);

// Checks the radio buttons that are on and clears the others, so that a
// group may show no choice at all (objects that disagree).
void checkOneOf(const CnubixPropPage& page, std::initializer_list<std::pair<int, bool>> buttons);

}  // namespace qm::pages::storage::db2
