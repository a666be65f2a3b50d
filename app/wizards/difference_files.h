#pragma once
// "&Difference Details...": one compared row handed to the user's
// file-compare program. The selected row of each tree is written, with its
// opened sub-rows, as indented text into a temporary file of its own, and
// the "Compare Diff Cmd" lines run with "%File1" (the source side), "%File2"
// (the target side) and "%InstallDir". The files are removed once every
// program started on them has ended.

#include <QByteArray>

class QTreeWidget;
class QTreeWidgetItem;

namespace qm::wizards {

// The row at `depth` (four blanks a level) and its opened sub-rows one level
// deeper, each line ended by CR LF; a line break inside a row's text is
// followed by the next level's blanks. With `withSiblings` the rows after
// it under its parent follow. Null writes nothing.
QByteArray itemText(const QTreeWidget& tree, const QTreeWidgetItem* item, bool withSiblings, int depth);

// Writes both sides and runs the lines; false when there are no lines, a
// file cannot be written (told to the user) or a line did not start.
bool exploreDifference(const QTreeWidget& source, const QTreeWidget& target);

}  // namespace qm::wizards
