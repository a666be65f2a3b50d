#pragma once
// What the SQL Server storage pages share: tri-state boxes over every edited
// object, the model's objects of one type below its root, and a text edit
// whose emptied text removes the property.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

namespace opf {
class object;
}

namespace qm::pages {
class CnubixHyperlink;
class CnubixListBoxEditControl;
class CnubixPropPage;
}  // namespace qm::pages

namespace qm::pages::storage {

using sqsSelection = std::vector<opf::object*>;

// Checked, unchecked, or the third state where the objects differ.
void showTriState(QWidget* control, const sqsSelection& objects, std::uint32_t propertyId);
// The box's state set on every object in one step (a mixed box sets it).
bool applyBox(QWidget* control, const sqsSelection& objects, std::uint32_t propertyId);
// The children of that type of the model's root, in the model's order.
sqsSelection rootChildren(const opf::object* o, std::uint32_t type);
// The edit's text as the property of every object, in one step; an empty
// text deletes the property (nothing to do when none has it), and the text
// the page shows for differing values is never stored.
bool applyOptionalText(QWidget* edit, const sqsSelection& objects, std::uint32_t propertyId);

// The link label of a reference the page edits: it goes to the object the
// edited objects refer to, and Ctrl+click makes a new object of
// `createType` (0: none) below the model's root for all of them, appended
// where the property is a list.
void attachObjectLink(CnubixPropPage& page, int linkId, std::uint32_t propertyId, std::uint32_t createType,
                      bool appends);
// Points the link at the object (none: inactive) for the page's objects.
void pointObjectLink(CnubixPropPage& page, int linkId, opf::object* target);
// The name edit takes no more than the model allows for the type.
void limitNameEdit(CnubixPropPage& page, std::uint32_t type);
// Puts the widget right below the page's form rows, taking the height left.
void placeBelowForm(QWidget& page, QWidget* widget);
// The list editor of the page's first object's string-vector property,
// below the form. A change the model refused leaves no trace in it: after
// every command and every in-place edit `showStored` runs once it is over
// (queued, so that an edit is never answered by deleting its own item).
CnubixListBoxEditControl* addStringListEditor(CnubixPropPage& page, int controlId, const QString& caption,
                                              std::uint32_t propertyId, std::function<void()> showStored);

}  // namespace qm::pages::storage
