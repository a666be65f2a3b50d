#pragma once
// The template a statement or Evaluate runs for an object: the text of one
// of its script properties ("Create Script", "Details Script" and their kin).
//
// A generation asks every column, key and index for its template, and nearly
// all of them hold none of their own: they read the model's database script
// for their type, through the object's whole chain of read hooks. That text
// is kept per object type and property while nothing can have changed it:
// the model's change stamp (every change, undo and file read moves it), the
// domain's kept script texts (NBXScriptInfo::keptTextsVersion) and the
// model's state stay the same, and the object still holds no value of the
// property of its own or inherited. Everything else reads as
// readTargetPropertyText does.

#include <cstddef>
#include <cstdint>
#include <string>

#include "tpx/object_reference.h"
#include "tpx/template_text.h"

namespace opf {
class model;
}

namespace tpx {

// As readTargetPropertyText (false when there is no text).
bool readTemplateText(opf::model& model, const ObjectReference& target, std::uint32_t propertyId, std::string& text);
// readSharedTemplateText (tpx/template_text.h) hands the same text out
// without a copy.

// How many object types' texts are kept on this thread (for the tests).
std::size_t keptTemplateTexts();

}  // namespace tpx
