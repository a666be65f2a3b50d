#pragma once
// What the pages with a filter editor under their tree share: the command
// bar's place and its create, delete and Done commands, and the filter
// changes those commands make, each one named change of the model.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "widgets/dialog_form.h"

class QTreeWidgetItem;
class QWidget;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::object_filter {
class CObjectFilterEditor;
}

namespace qm::pages {
class CnubixPropPage;
}

namespace qm::pages::settings {

class CheckBoxTree;

// A page's form: its head, then the filter controls (the group at the row
// given, outside any group), then its tail.
std::vector<widgets::FormControl> formWithFilterControls(std::span<const widgets::FormControl> head,
                                                         std::span<const widgets::FormControl> tail, int row);

// The filter that the tree's first selected row stands for, or null.
opf::object* selectedFilter(const CheckBoxTree* tree);
// The tree's row of the object, or null (no tree, no row).
QTreeWidgetItem* treeRowOf(const CheckBoxTree* tree, const opf::object* o);
// Shows the filter (null: none) in the editor without the page taking the
// controls' new contents for edits; Done is offered while a value is typed.
void showFilter(CnubixPropPage& page, object_filter::CObjectFilterEditor& editor, opf::object* f);

// Puts the editor's command bar at the foot of its group and connects
// Create and Delete to the page's commands; Done ends the value edit and
// gives the focus to `focusAfterEdit`, whose taking it applies what was typed.
void wireFilterCommandBar(CnubixPropPage& page, object_filter::CObjectFilterEditor& editor, QWidget* focusAfterEdit,
                          std::function<void()> create, std::function<void()> remove);

// A new filter of the type under the owner that `owner` finds (or makes) in
// the same change; null, and nothing changed, when the model refused.
opf::object* createOwnedFilter(opf::model* m, const std::string& changeName, std::uint32_t type,
                               const std::function<opf::object*()>& owner);

// Deletes the filter. The model leaves its owner's filtered objects as the
// deleted filter had them; they are brought to what the remaining filters
// choose in the same change. False, and nothing changed, when refused.
bool deleteOwnedFilter(opf::model* m, const std::string& changeName, opf::object* f);

}  // namespace qm::pages::settings
