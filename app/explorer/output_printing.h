#pragma once
// Printing a pane's output text: the program's print dialog is shown (the
// printer, the pages, the copies), then the text is printed as plain lines
// in a fixed-width font, tabs kept as indentation. Nothing is shown of the
// text itself on screen.

class QString;
class QWidget;

namespace qm::explorer {

// False when the text is empty, the dialog was cancelled or printing failed.
bool printOutputText(const QString& text, QWidget* parent);

}  // namespace qm::explorer
