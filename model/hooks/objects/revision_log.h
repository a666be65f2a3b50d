#pragma once
// The revision log of objects that record their changes ("Auto Create
// Revisions"): each change adds a Revision child with a text describing it.
// A revision that cannot be written refuses the change it describes, so that
// the transaction rolls back instead of keeping a change the log misses.

#include <cstdint>

namespace opf {
class abstract_property;
class object;
}  // namespace opf

namespace nbx::objects::revision_log {

bool propertyDeleted(opf::object* o, std::uint32_t property_id);
bool propertySet(opf::object* o, std::uint32_t property_id, const opf::abstract_property* new_value,
                 const opf::abstract_property* old_value);
bool childAdded(opf::object* owner, opf::object* child);
bool childRemoved(opf::object* owner, opf::object* child);

}  // namespace nbx::objects::revision_log
