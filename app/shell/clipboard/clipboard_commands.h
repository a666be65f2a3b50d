#pragma once
// Copy and Paste of model objects through the system clipboard, in the
// program's own format, so that objects go from one model to another (in
// this program or in another one) and within a model.

#include <vector>

namespace opf {
class object;
}

namespace qm::shell {

class CMainFrame;

// Gives the frame's Copy and Paste commands their handlers and enabling
// rules, and keeps them in step with the clipboard.
void installClipboardCommands(CMainFrame& frame);

// Copy: the objects into a block on the clipboard; false when there was
// nothing to copy.
bool copyObjectsToClipboard(const std::vector<opf::object*>& objects);

// Paste: copies of the clipboard's objects into the current model, on the
// one selected object when they may go there, else on the model. What
// cannot be pasted (no model objects on the clipboard, a damaged block, no
// place for them) is told to the user. True when something was pasted.
bool pasteFromClipboard(const std::vector<opf::object*>& selection);

// Whether Paste is offered: a model is open and the clipboard holds model
// objects that fit the selection or the model (a block that cannot be read
// is offered too, so that Paste says what is wrong with it).
bool canPaste(const std::vector<opf::object*>& selection);

}  // namespace qm::shell
