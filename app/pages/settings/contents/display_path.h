#pragma once
// The path of object types that the Perspective page's tree selects the next
// time a page opens (a diagram's display command, a link of another page:
// "open the perspective at columns of tables"), and the reader of the objects
// an object-vector property holds.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/display_links.h"

namespace opf {
class abstract_property;
class object;
}  // namespace opf

namespace qm::pages::settings {

// The path list is the page framework's: its display links fill it too.
using pages::collectOwnerMetaTypes;
using pages::ownerMetaTypeList;
void assignOwnerMetaTypes(std::vector<std::uint32_t> types);
std::unique_ptr<opf::abstract_property> newBoolProperty(bool value);
// Appends the objects the property's effective value references, in its
// order (null references included); nothing when the object has no value.
void appendReferencedObjects(const opf::object* object, std::vector<opf::object*>& out, std::uint32_t propertyId);

}  // namespace qm::pages::settings
