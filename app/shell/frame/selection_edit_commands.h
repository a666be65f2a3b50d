#pragma once
// The object commands of the "Selection Edit" bar, which the property browser
// answers for the objects it edits: the selected objects. Until the property
// browser is in the program the frame answers the ones that need no page of
// it: moving the selected objects up or down among their siblings and
// selecting the previous or next sibling. Create New Object and Delete
// Selected Object(s) act on the browser's children grid and stay disabled.

namespace qm::shell {

class CMainFrame;

void installSelectionEditCommands(CMainFrame& frame);

}  // namespace qm::shell
