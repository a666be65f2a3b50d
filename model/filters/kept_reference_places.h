#pragma once
// The place of an object in a list of references (a table's column orders),
// asked for each column of a table while a sort or a page runs through
// them: the places of the last few lists asked about are read once and kept
// while their model stays as it was (its change stamp moves on every
// change, undo, redo and rollback), so that asking about every column of a
// list costs the list once rather than once a column.

#include <cstdint>

namespace opf {
class object;
}

namespace nbx::filters {

// The first place of an element of the holder's list that references
// `target`; opf::not_found when none does (or either is null).
std::uint32_t keptReferencePlace(const opf::object* holder, std::uint32_t property_id, const opf::object* target);

}  // namespace nbx::filters
