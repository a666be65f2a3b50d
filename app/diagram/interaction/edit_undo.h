#pragma once
// The frame's Undo while a cell of a diagram is edited in place: with a
// line open it undoes the typing first and the model's last change once
// the line has no typing left to undo (the line stays open); with another
// editor open it commits that edit and then undoes the model's last
// change, which may be that very edit. Elsewhere Undo is the model's.

namespace qm::shell {
class CMainFrame;
}

namespace qm::diagram::interaction {

// Installs that Undo on the frame (once).
void connectUndoWhileEditing(shell::CMainFrame& frame);

}  // namespace qm::diagram::interaction
