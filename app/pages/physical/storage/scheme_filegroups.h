#pragma once
// The filegroups of a SQL Server partition scheme as its page edits them:
// an ordered list (property 705) in which a filegroup may stand more than
// once, so every command names the position it acts on, never the
// filegroup. Each command is one named transaction of the scheme's model,
// committed when the model took it and rolled back on every other path.

#include <cstddef>
#include <vector>

namespace opf {
class object;
}

namespace qm::pages::storage {

// The scheme's filegroups in order (the same one may come again).
std::vector<opf::object*> memberFilegroups(const opf::object* scheme);

// "Add Filegroup to Partition Scheme": appends the filegroup.
bool appendFilegroup(opf::object* scheme, opf::object* filegroup);
// "Remove Filegroup from Partition Scheme": the member at the position.
bool removeFilegroupAt(opf::object* scheme, std::size_t position);
// "Move Partition Scheme Column Up" / "... Down": the member at the
// position one place nearer the front / the end; false (nothing opened)
// where there is no place to go.
bool moveFilegroup(opf::object* scheme, std::size_t position, bool up);

}  // namespace qm::pages::storage
