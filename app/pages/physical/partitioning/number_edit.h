#pragma once
// The count edits of the partitioning pages (quantities): what they show of
// the edited objects and how a typed count is applied to all of them.

#include <QString>
#include <cstdint>
#include <vector>

namespace opf {
class object;
}

namespace qm::pages::partitioning {

// The objects' common count, "<multiple>" where they differ, empty for none.
QString numberText(const std::vector<opf::object*>& objects, std::uint32_t propertyId);
// An emptied count deletes the value; another is read, checked and set on
// all objects in one transaction (a refusal is told the user and changes
// nothing). False when refused.
bool applyNumber(const std::vector<opf::object*>& objects, const QString& text, std::uint32_t propertyId);

}  // namespace qm::pages::partitioning
