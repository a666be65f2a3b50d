#pragma once
// Work that follows what a change shows: it runs once the event loop has
// delivered every event posted before it and the windows have painted
// the updates they were asked for, so that what the user watches (the box,
// the explorer, the Name field) reaches the screen first, and a pane that
// only records the change comes after.

#include <QObject>
#include <functional>

namespace qm::shell {

// Runs `work` on the program's thread after the paints already asked for
// and every event posted before it; asked for from another thread, after
// those asked for once the program's thread takes the request. Qt posts a
// window's repaint below every other event; this goes below that. Nothing
// runs when `context` is deleted first.
void runAfterPaints(QObject* context, std::function<void()> work);

}  // namespace qm::shell
