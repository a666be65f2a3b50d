#pragma once
// Commands of the main window whose work belongs to libraries above the
// shell (printing and exporting the active diagram, laying it out): such a
// library registers an extension at start-up, and every main window runs the
// registered extensions once its own commands, panes and task panel are in
// place, so that an extension's handlers and enabling rules take the place of
// the shell's disabled stand-ins.

#include <functional>

namespace qm::shell {

class CMainFrame;

using FrameExtension = std::function<void(CMainFrame& frame)>;
// Extensions run in the order they were registered.
void registerFrameExtension(FrameExtension extension);
void runFrameExtensions(CMainFrame& frame);

}  // namespace qm::shell
