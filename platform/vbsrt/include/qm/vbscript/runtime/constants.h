#pragma once
// The intrinsic constants of VBScript 5.8 (vbCrLf, vbTextCompare, vbSunday,
// vbYesNo, vbRed, vbString, vbObjectError...), looked up by name ignoring case.
//
// Only the constants VBScript documents are here; VBA-only names such as
// vbBack or vbUseSystem are not, so a script using them sees an undefined
// variable as it would under VBScript. Numeric constants are Long, string
// constants are String; vbNullString is the empty string and vbNewLine is
// vbCrLf, as scripts written for VBScript expect.

#include <string_view>

#include "qm/automation/variant.h"

namespace qm::vbscript::runtime {

// The constant's value; null when the name is not an intrinsic constant.
// One hash lookup, no allocation; the value lives for the whole program.
const automation::Variant* findConstant(std::string_view name);

}  // namespace qm::vbscript::runtime
