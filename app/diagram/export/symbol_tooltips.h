#pragma once
// The rich tool tip of the symbol under the mouse on a diagram: a heading
// (the object's type and its full path name) and the sections the settings
// ask for ("Definition", "Comment", "Note", "Why Incomplete?", "Keyboard
// Shortcuts"), whose texts the symbol gives. Every model text is escaped
// before it reaches the HTML. "Settings"/"ShowTooltips" 0 shows none.

#include <QPointF>
#include <QString>

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::exporting {

// The tip for the point of the canvas; empty when there is none.
QString symbolToolTip(const CnubixView& view, QPointF scenePoint);

// Every diagram window shows the tips when the mouse rests on a symbol
// (installed once for the program).
void showSymbolToolTips();

}  // namespace qm::diagram::exporting
