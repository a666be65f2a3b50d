#pragma once
// "Print SQL Script": the editor's text as it stands (edits not yet saved
// included) printed through the print dialog, paginated by the editor's own
// printer with its colouring; nothing is shown on screen but the dialog.

class QWidget;

namespace qm::tools {

class SqlScriptEditor;

// False when the dialog was cancelled or the printer failed. `direct`
// skips the dialog and prints on the program's printer.
bool printScript(SqlScriptEditor& editor, QWidget* parent, bool direct = false);

}  // namespace qm::tools
