#pragma once
// Diagram notes, as figures of the model: "Add Diagram Note" attaches a note
// to a symbol (a line runs from it to the symbol, and it shows the annotated
// object's note) or, with the Text tool, stands a free note on the diagram
// where it was clicked (it shows its own text). The text typed into a note
// is written where the note takes it from, in rich text with its plain
// words beside it (the note's own "RTF Display Text" and "Display Text", an
// object's "RTF Note" and "Note"), as one "Change ..." named after that
// object and property; a blank text removes both.

#include <QPointF>
#include <QString>
#include <string>

namespace opf {
class object;
}

namespace qm::diagram::interaction {

struct Refusal;

// The new note attached to the figure; null when refused.
opf::object* attachNote(opf::object* figure, Refusal* refusal);
// The new note on the diagram at the point; null when refused.
opf::object* placeNote(opf::object* diagram, QPointF topLeft, Refusal* refusal);

// Where the note's text is kept: the object and the property the note shows
// (a rich text's: the one the user edits), and the plain words beside it
// (0 when the property is plain itself).
struct NoteText {
    opf::object* holder = nullptr;
    std::uint32_t property = 0;
    std::uint32_t words = 0;
};
NoteText noteTextOf(opf::object* note);
// The stored text the note's editor starts from.
std::string storedNoteText(opf::object* note);
// Writes what was typed (`rtf` the rich text, `plain` its words); false when
// nothing changed or it was refused.
bool writeNoteText(opf::object* note, const std::string& rtf, const std::string& plain, Refusal* refusal);

}  // namespace qm::diagram::interaction
