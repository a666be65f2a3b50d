#pragma once
// Renaming an object by editing its item's label, the same in every
// explorer tree: one transaction "Change <type> Name to <name>" on the
// object's model; an empty text or the object's own name changes nothing; a
// key constraint given a name by the user no longer has it made for it.

#include <QString>

namespace opf {
class object;
}

namespace qm::explorer {

// False when the model refused the name (rolled back) or nothing was typed;
// true when the name is the object's name now.
bool renameObjectInPlace(opf::object* object, const QString& typed);

}  // namespace qm::explorer
