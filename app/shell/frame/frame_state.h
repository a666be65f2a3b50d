#pragma once
// The parts of the main window that follow the current model and the active
// diagram: the tool ids of the Objects bar by notation and their visibility
// for logical and physical models, and the zoom controls' texts.

#include <QString>
#include <QStringList>

namespace qm::shell {

// The tool families of the Objects bar; each is one button whose command id
// changes with the diagram's notation.
enum class ObjectToolFamily {
    table,
    view,
    nonIdentifyingRelation,
    identifyingRelation,
    selectFromRelation,
    manyToManyRelation,
    supertypeSubtypeRelation,
};

inline constexpr int kInitialNotation = 2;

// The command id of the family's button under the notation (0 IDEF1X, 1 IE,
// 3 UML, any other the fourth set). The supertype/subtype family keeps its
// id under other notations, where it is hidden.
int objectToolId(ObjectToolFamily family, int notation, int currentId);

// Whether the family's button shows: for a physical model or none the view
// and select-from tools, for a logical model the many-to-many tool; the
// supertype/subtype tool only for a logical model whose notation is 0, 1 or 3.
bool objectToolShown(ObjectToolFamily family, bool physical, bool hasModel, int notation);

// "150%" for 150.
QString zoomText(int percent);
// The entries of the zoom combo, largest first.
QStringList zoomComboEntries();
// The percent of a zoom text ("75%", " 75 ", "75"), or 0 when it is none.
int zoomPercentOf(const QString& text);

}  // namespace qm::shell
