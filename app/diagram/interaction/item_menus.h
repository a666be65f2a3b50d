#pragma once
// The entries of the diagram's menus that point away from the diagram: a
// box's and a row's "&Displayed Contents" (the diagram's perspective, its
// tree open at the item's types) and "&Default Graphics" (the graphics
// template the item is drawn with), a category header's "&Header
// Graphics"; the "&New" popup of what the selected object may hold (one
// entry per child type the model's database has, named as the model names
// it); the canvas's Go To and "&Tooltip Options...". Every entry looks its
// objects up again when chosen: they may be gone by then.

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

class QMenu;

namespace opf {
class object;
}

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::interaction {

struct Refusal;

// What a box's or a row's display entries open.
struct DisplayTarget {
    // The perspective's tree opens at these types (outermost first).
    std::vector<std::uint32_t> ownerTypes;
    // The graphics template of "&Default Graphics"; 0 disables the entry.
    std::uint32_t graphicsTemplateId = 0;
};

// A box: its object's types and its figure's own graphics template.
DisplayTarget boxDisplayTarget(const opf::object* figure, const opf::object* shown);
// A row: its object's types and the model's default template for its type.
DisplayTarget rowDisplayTarget(const opf::object* rowObject);
// A category header row of the box: the box's object's types then the
// category's own, and the model's default template for that type.
DisplayTarget headerDisplayTarget(const opf::object* shown, std::uint32_t categoryType);

// Appends "&Displayed Contents" and "&Default Graphics" (disabled when the
// target names no template); with `header`, "&Header Graphics" before them.
void addDisplayEntries(QMenu& menu, CnubixView& view, const DisplayTarget& target, bool header);

// The child types of the object's type a "&New" entry creates, in the
// meta model's order: those the model's database has and that have a
// create command; relations, which need their two tables, left out.
std::vector<std::uint32_t> newChildTypes(const opf::object* o);
// Puts the "&New" popup (and a separator after it) first in the menu, or
// takes the one there, with one entry for each of the types; `create` runs
// with the chosen type. Nothing when there are no types.
// The menu's "&New" popup, made at its top when it has none yet.
QMenu* newSubmenuOf(QMenu& menu);

QMenu* addNewSubmenu(QMenu& menu, const opf::object* o, const std::vector<std::uint32_t>& types,
                     std::function<void(std::uint32_t)> create);
// A new child of the type under the owner in one "Create New " + type name;
// null, with the reason, when the model refused.
opf::object* createChild(opf::object* owner, std::uint32_t type, Refusal* refusal);

// The canvas menu's "&Go To <table> (Ctrl+G)" (the Go To In Diagram
// dialog) and "&Tooltip Options..." (the options on their tooltips page).
void addGoToSymbolEntry(QMenu& menu, const opf::object* diagram);
void addTooltipOptionsEntry(QMenu& menu);

}  // namespace qm::diagram::interaction
