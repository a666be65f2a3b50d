#pragma once
// The database options of the column and table pages that are more than
// one check box per property: pairs of radio buttons over a Boolean (Always
// / By Default) or over the values of a number (Relational / Object), a
// stored or absent value with its edit (Minvalue / No Minvalue), DB2's
// cache size in which 0 says NO CACHE, the For Data setting of a character
// column, a combo of a number's values, numbers and texts typed into an
// edit, and a box whose click changes the value rather than setting a
// Boolean. Each is a row of a table that the page hands over; every edit
// applies to all edited objects in one step, and what they hold is shown
// back after every change.

#include <cstdint>
#include <span>

namespace qm::pages {

class CnubixPropPage;

namespace option_choices {

enum class Kind {
    frame,          // a label or a group box, shown with the controls it names
    box,            // a check box: the Boolean set on every column (indeterminate when they differ)
    changeBox,      // a check box whose state is stored as a changed value, not set as a Boolean
    radioOn,        // a radio button that stores the Boolean true
    radioOff,       // a radio button that stores the Boolean false
    changeOn,       // radio buttons like radioOn and radioOff, whose click stores its
    changeOff,      //   value as a changed value ("Change Column Content")
    valueAbsent,    // a radio button: the columns have no value of their own (its click deletes it)
    valuePresent,   // a radio button: the columns have a value, typed into `edit`
    cacheNone,      // a radio button: 0, the columns keep no cache
    cacheSome,      // a radio button: the cache size typed into `edit`, or the default one
    numberEdit,     // a whole number; an empty text removes the value
    cacheEdit,      // the cache size, empty while the columns keep none
    textEdit,       // a text; an empty text removes the value
    bitDataBox,     // DB2's For Bit Data: For Data 3, or none
    forDataCombo,   // For Data by its index: none, SBCS, MIXED, BIT
    rowStartBox,    // on: the column is the start (1) or the end (2) of its row's period;
    rowEndBox,      //   off changes nothing
    valueRadio,     // a radio button that stores `value`, on while the value is not 0 (whichever)
    zeroRadio,      // a radio button that removes the value, on while it is 0 or absent
    valueCombo,     // a combo whose items store 1, 2, ... (`value` items, from the property's texts)
};

struct Choice {
    int control;
    std::uint32_t property;
    Kind kind;
    // The property that must be settable for the control to show (0: `property`).
    std::uint32_t shownBy = 0;
    // A radio button's edit, enabled while the button is on; an edit's group (the row it belongs to).
    int edit = 0;
    // Another property that must be on (without a mix) for the control to show (0: none).
    std::uint32_t whileOn = 0;
    // What a value radio button stores; the number of a value combo's values.
    int value = 0;
};

// Connects the controls of the table that the page's template holds.
// The texts of a value combo are the model's display texts of the values.
void bind(CnubixPropPage& page, std::span<const Choice> choices);
// Shows every control of the table: whether it applies to all edited
// columns, and what they hold. Any change may change what else a column may
// have (a computed column may be persisted), so all of them are shown.
void show(CnubixPropPage& page, std::span<const Choice> choices);
// Whether a change of the property concerns a control of the table.
bool showsProperty(std::span<const Choice> choices, std::uint32_t propertyId);
// Whether the control is one of the table's.
bool holdsControl(std::span<const Choice> choices, int controlId);

}  // namespace option_choices
}  // namespace qm::pages
