#pragma once
// Keeping the lists of filters and owners current: the hooks of filters and
// owners call these inside the change that made a list stale. Each answers
// false at the first list change that is refused.

#include <cstdint>
#include <vector>

namespace opf {
class object;
}

namespace nbx::filters {

// The owner's owner when that is a filter owner too (an explorer list level
// below a level); null otherwise.
opf::object* parentOwner(const opf::object* w);
// The object the owner observes for new objects: its parent owner, else its model's root.
opf::object* observedSource(const opf::object* w);
// The children of exactly that type of every object the parent owner lists,
// or of the model's root without a parent owner.
std::vector<opf::object*> objectsOfType(const opf::object* w, std::uint32_t type);
// The child level of an explorer list level that lists the type (the first
// child level for 0); null when none.
opf::object* childLevel(const opf::object* w, std::uint32_t type);

// Members become the owner's candidates that pass the filter, unless the
// filter tests a property without a value yet (then nothing changes).
[[nodiscard]] bool refreshFilterMembers(opf::object* f);
// Observers hear that the filter's shown name changed.
[[nodiscard]] bool refreshFilterName(opf::object* f);
// The filter observes the candidate and takes it in when it passes.
[[nodiscard]] bool addFilterCandidate(opf::object* f, opf::object* x);
// Filtered Objects become the objects of the owner's type that pass its
// filters; false without an object type.
[[nodiscard]] bool refreshFilteredObjects(opf::object* w);
// An Attached Type whose content is defined by its filters makes its
// attached objects its filtered objects.
[[nodiscard]] bool followFilteredObjects(opf::object* attachedType);

}  // namespace nbx::filters
