#pragma once
// Vector properties whose elements reference objects, as the filters keep
// them: Members, Candidate Objects, Filtered Objects, Attached Objects.
// Each change is an ordinary, undoable change of the holder.

#include <cstdint>
#include <vector>

namespace opf {
class object;
}

namespace nbx::filters {

// The referenced objects, in element order (null for an element that references nothing).
std::vector<opf::object*> referencedObjects(const opf::object* holder, std::uint32_t property_id);
// Position of the first element referencing the target; -1 when none.
std::int32_t referencePosition(const opf::object* holder, std::uint32_t property_id, const opf::object* target);
// Whether some element references the target: a look-up in the model's
// index of these lists (filters/reference_index.h), never a read of the
// list, which copies a filter's or owner's value for its read hooks.
bool isReferencedBy(const opf::object* holder, std::uint32_t property_id, const opf::object* target);
// Appends a reference to the target unless one is there already.
[[nodiscard]] bool appendReference(opf::object* holder, std::uint32_t property_id, opf::object* target);
// Removes the first reference to the target; true when there is none.
[[nodiscard]] bool removeReference(opf::object* holder, std::uint32_t property_id, const opf::object* target);
// Removes every element whose object is not wanted, then appends the wanted
// objects not yet listed, in the order given. Linear in both lists, apart
// from the removals themselves.
[[nodiscard]] bool bringListTo(opf::object* holder, std::uint32_t property_id, const std::vector<opf::object*>& wanted);

// The watcher observes the subject; true when it does already.
[[nodiscard]] bool observe(opf::object* watcher, opf::object* subject);
// The watcher no longer observes the subject; true when it did not.
[[nodiscard]] bool stopObserving(opf::object* watcher, opf::object* subject);

}  // namespace nbx::filters
