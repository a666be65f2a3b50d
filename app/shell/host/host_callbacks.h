#pragma once
// What the libraries call back into the program for: the current model and
// selection, the program's settings, and the messages the framework and the
// plug-in loader would show.

namespace qm::shell {

// Registers the callbacks with the model library and the framework.
void registerHostCallbacks();
// Empties the library's slots again (at exit, and between tests).
void unregisterHostCallbacks();

}  // namespace qm::shell
