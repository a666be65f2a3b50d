#pragma once
// Keeping a relation's FK index members in step with its FK columns; the
// steps that reference pairs and the migration share. Internal to the library.

namespace opf {
class object;
}

namespace nbx::relations::fk_index {

// Adds the column to the relation's FK index unless it is a member already,
// with 329 Originated Add Column on the relation while it does.
[[nodiscard]] bool addMember(opf::object* relation, opf::object* column);
// Takes the column out of the relation's FK index when the index is in the
// normal state, with 328 Originated Remove Column on the relation while it does.
[[nodiscard]] bool removeMember(opf::object* relation, opf::object* column);

}  // namespace nbx::relations::fk_index
