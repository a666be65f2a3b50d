#pragma once
// The template a statement, Evaluate or a generation pass runs for a live
// object or a change: the text of one of its script properties ("Create
// Script", "Details Script" and their kin), read as the object's own reading
// presents it (its text hooks hand an object without a text of its own the
// database's script of its type).
//
// Nearly every column, key and index reads its type's text: it is kept per
// object type and property while nothing can have changed it (the model's
// change stamp, the domain's kept script texts and the model's state stay
// the same, and the object holds no value of the property of its own or
// inherited), and handed out shared rather than copied.

#include <cstdint>
#include <memory>
#include <string>

#include "tpx/object_reference.h"

namespace opf {
class model;
}

namespace tpx {

// The text; null when there is none. The text stays as it was read while the
// caller holds it, whatever changes afterwards.
std::shared_ptr<const std::string> readSharedTemplateText(opf::model& model, const ObjectReference& target,
                                                          std::uint32_t propertyId);

}  // namespace tpx
