#pragma once
// What the panes that list output lines (the Find and Validation Results,
// the transactions) do with their whole text: save it to a file the user
// names, copy it to the clipboard, print it through the print dialog as
// plain lines in a fixed-width font. An empty text does nothing.

class QString;
class QWidget;

namespace qm::shell {

// "Save Output to File": the text written whole (or the file left as it
// was, the reason shown); false when nothing was written. `settingKey`
// remembers the folder the user chose last.
bool saveTextToFile(const QString& text, QWidget* parent, const char* settingKey);
// "Copy Output to Clipboard".
bool copyTextToClipboard(const QString& text);
// "Print Output": false when the text is empty, the dialog was cancelled or
// printing failed. Nothing is shown of the text itself on screen.
bool printTextHidden(const QString& text, QWidget* parent);

}  // namespace qm::shell
