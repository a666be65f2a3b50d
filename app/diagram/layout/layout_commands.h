#pragma once
// The main window's "Auto Re-Arrange All Tables in Diagram" of the task
// panel: the active diagram laid out with spacing 30, all its symbols, in one
// transaction "Auto-Layout". Installed by the program as an extension of
// every main window.

#include <QPoint>
#include <optional>
#include <vector>

namespace opf {
class object;
}

namespace qm::diagram {
class CnubixView;
}

namespace qm::diagram::layout {

void installAutoLayout();

// One "Auto-Layout" transaction on the view's diagram (only the objects'
// symbols when given); false when the model refused it (nothing changed).
bool autoLayoutView(CnubixView& view, int spacing, const std::vector<opf::object*>* objects = nullptr);

// Objects just added to the view's diagram laid out with spacing 40 and
// moved to `origin`, by default where the view is scrolled to (the user sees
// them arrive), inside the caller's open transaction: false when the model
// refused a position. Nothing happens without a diagram or objects.
bool autoLayoutAt(CnubixView& view, const std::vector<opf::object*>& objects,
                  std::optional<QPoint> origin = std::nullopt);

// The diagram's "&Auto Layout" (the canvas menu): "Auto Layout Options" with
// the factor 50 (and "Layout Selection Only" while symbols are selected),
// then the layout with the factor chosen; false when cancelled or refused
// (a refusal is told).
bool runAutoLayoutCommand(CnubixView& view);

}  // namespace qm::diagram::layout
