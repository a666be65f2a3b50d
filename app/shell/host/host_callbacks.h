#pragma once
// What the libraries call back into the program for: the current model and
// selection, the program's settings, and the messages the framework and the
// plug-in loader would show.

#include <functional>
#include <vector>

namespace opf {
class object;
}

namespace qm::shell {

// The drawables of the symbols selected in the active diagram window. The
// diagram windows, which stand above the shell, register it at start-up;
// without it only drawables selected as such (from a tree) are known.
using DiagramDrawableSelection = std::function<std::vector<opf::object*>()>;
void registerDiagramDrawableSelection(DiagramDrawableSelection source);

// What the library's selection callbacks answer: the main window's observed
// selection in its order, without drawables (the model objects) or with
// drawables only (the symbols of the active diagram that show the selected
// objects, in the selection's order). Empty without a main window.
std::vector<opf::object*> selectedModelObjects();
std::vector<opf::object*> selectedDrawables();

// Marks the active diagram window's canvas for a full redraw and redraws it
// at once: after a question the libraries asked, whose answer may have
// changed what the diagram shows.
void refreshActiveDiagram();

// Registers the callbacks with the model library and the framework.
void registerHostCallbacks();
// Empties the library's slots again (at exit, and between tests).
void unregisterHostCallbacks();

}  // namespace qm::shell
