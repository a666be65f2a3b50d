#pragma once
// The "&Go To" submenu of an object on a diagram's menus: its first parent
// ("&Parent: " and its full path, Ctrl+9), its first child ("&Child: ",
// Ctrl+0) and its first eight shortcut links (Ctrl+1 to Ctrl+8). Choosing an
// entry shows that object, or opens that link, as the keys do.

class QMenu;

namespace opf {
class object;
}

namespace qm::diagram::interaction {

// Appends the submenu to the menu; null (nothing appended) when the object
// has nothing to go to. The entries look their objects up again when chosen.
QMenu* addGoToMenu(QMenu& menu, const opf::object* o);

}  // namespace qm::diagram::interaction
