#pragma once
// The path of object types that the Perspective page's tree selects the next
// time a page opens (a diagram's display command, a link of another page:
// "open the perspective at columns of tables"), and the reader of the objects
// an object-vector property holds.

#include <cstdint>
#include <memory>
#include <vector>

namespace opf {
class abstract_property;
class object;
}  // namespace opf

namespace qm::pages::settings {

// The meta types from the outermost owner below the model down to the
// object; used at most once, by the next Perspective page that opens.
std::vector<std::uint32_t>& ownerMetaTypeList();
// Appends the types of the object's owners (below the model) and its own.
void collectOwnerMetaTypes(const opf::object* object);
void assignOwnerMetaTypes(std::vector<std::uint32_t> types);
std::unique_ptr<opf::abstract_property> newBoolProperty(bool value);
// Appends the objects the property's effective value references, in its
// order (null references included); nothing when the object has no value.
void appendReferencedObjects(const opf::object* object, std::vector<opf::object*>& out, std::uint32_t propertyId);

}  // namespace qm::pages::settings
