#pragma once
// What the in-place editor over one cell of a row offers, and how what the
// user chose there reaches the model. A name or a value typed as text gets
// a line (numbers accept only their own characters); a datatype an
// editable list of the Types the object may take (a column's "Datatype or
// Template" also its templates); a template, a reference, a value with a
// translator or with "Default Value Choices" a list to pick from; a check
// box cell a check box; a rich text a rich-text editor. SQL and script
// cells are never edited on the diagram.
//
// Every write is one named transaction of the row object's model; an
// unchanged value writes nothing, and a refused one rolls back and says why.
//
//   InPlaceEditorSpec spec = cellEditorSpec(cell, column);  // what to show
//   InPlaceValue value{.text = typed};                        // what the user left
//   commitCell(cell, column, value, &refusal);

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace opf {
class object;
}

namespace qm::diagram {

namespace rows {
class COnDiagramDisplayedItem;
}

// One entry of a list: its text, and the model object it stands for (by id;
// 0 for a plain value).
struct InPlaceChoice {
    QString text;
    std::uint32_t objectId = 0;
    // The object's type, for its picture in the list.
    std::uint32_t objectType = 0;
    // A template (or a parent column of a migrated column) rather than a Type.
    bool isTemplate = false;
};

struct InPlaceEditorSpec {
    enum class Kind { none, line, editableList, list, checkBox, richText };
    Kind kind = Kind::none;
    // What a line or an editable list starts with.
    QString text;
    // The characters a line accepts; empty for any.
    QString acceptedCharacters;
    std::vector<InPlaceChoice> choices;
    // The entry selected at the start; -1 for none.
    int current = -1;
    bool withIcons = false;
    bool checked = false;
    // The stored rich text (RTF, or a plain text as it stands).
    std::string richText;
};

// What the user left in the editor.
struct InPlaceValue {
    QString text;
    // The list entry chosen, when its text is the text left.
    std::optional<InPlaceChoice> chosen;
    bool checked = false;
    // A rich text: as RTF, and its words; `richEdited` once the user changed it.
    std::string rtf;
    std::string plain;
    bool richEdited = false;
};

// Barker's "#" before a key column stands for no property of the column:
// its cell is edited under this id (a list of "#" and two blanks, the
// choice putting the column into the primary key or taking it out).
inline constexpr std::uint32_t barkerKeyMarkCell = 0xFFFFFF03u;
// The id the cell is edited under: its property's, barkerKeyMarkCell, or 0.
std::uint32_t cellEditId(const rows::COnDiagramDisplayedItem& cell);

// Whether the cell is edited in place on a row of the object.
bool cellEditsInPlace(const rows::COnDiagramDisplayedItem& cell, const opf::object* o);
// The editor the cell calls for; kind none for a cell never edited in place.
InPlaceEditorSpec cellEditorSpec(const rows::COnDiagramDisplayedItem& cell, const opf::object* o);
// Writes the value into the cell's property of the object in one named
// transaction. False, with the reason, when refused (rolled back); true
// when written or when there was nothing to write.
bool commitCell(const rows::COnDiagramDisplayedItem& cell, opf::object* o, const InPlaceValue& value,
                QString* refusal);

// The characters a typed value of the meta datatype may hold; empty for any.
QString acceptedCharactersOf(std::uint32_t metaDatatype);

}  // namespace qm::diagram
