#pragma once
// Between the model's formatted text (RtfDocument) and Qt's text document,
// which the editors edit and the diagram draws: paragraphs with their
// alignment and bullets, runs in bold, italic and underline, in a colour,
// a font and a size of their own.

#include <string>

#include "rtf/rtf_document.h"

class QTextDocument;

namespace qm::rtf {

// The document the Qt text holds; an empty text gives no paragraph.
RtfDocument rtfDocumentOf(const QTextDocument& text);

// Replaces the Qt text by the document's paragraphs.
void fillTextDocument(QTextDocument& text, const RtfDocument& document);

// Fills the Qt text from a stored value: an RTF text with its formatting
// (what a damaged one holds up to the fault), any other text as it stands.
void fillTextDocumentFromStored(QTextDocument& text, const std::string& stored);

}  // namespace qm::rtf
