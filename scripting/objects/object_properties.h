#pragma once
// The property members of TPXObject that the alter-script views answer for a
// live object as well: a live object's "original" value is its value.

#include <string>

#include "qm/automation/hresult.h"
#include "qm/automation/variant.h"

namespace tpx {

class TPXObject;

// Property(name): the value of the target (defaulted for "Generate" and
// Boolean properties without one); S_FALSE with Nothing for an unknown name.
qm::automation::HResult answerPropertyNamed(TPXObject& self, const std::string& name, qm::automation::Variant& result);

// HasProperty(name) (`localOnly`: HasLocalProperty): false for an unknown name.
qm::automation::HResult answerHasPropertyNamed(TPXObject& self, const std::string& name, bool localOnly,
                                               qm::automation::Variant& result);

}  // namespace tpx
