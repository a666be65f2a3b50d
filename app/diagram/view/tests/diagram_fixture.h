#pragma once
// The program's window with its diagrams drawn: the shell's window fixture
// with the diagram windows installed as the program installs them, and
// what the diagram tests look at (the active diagram's view, its boxes).

#include <QImage>
#include <QSize>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "support/window_fixture.h"

class QGraphicsItem;
class QWidget;

namespace opf {
class abstract_property;
}

namespace qm::diagram {
class CnubixObjectComp;
class CnubixView;
}  // namespace qm::diagram

namespace qm::diagram::testing {

class DiagramWindowTest : public qm::shell::testing::WindowTest {
protected:
    void SetUp() override;

    // Starts with the sample model, whose diagram's window is sized so.
    void openSample(QSize window);
    // The view of the active diagram window; null when none is open.
    CnubixView* activeView() const;
    // The boxes on the active diagram, by the name of the object each shows.
    std::vector<CnubixObjectComp*> boxes() const;
    CnubixObjectComp* boxNamed(const std::string& name) const;
    // What a box shows of its object, top to bottom.
    std::vector<std::string> shownRows(const CnubixObjectComp& box) const;
    // Lets the window paint what the last change left to lay out.
    void settle() const;
    // Sets a property of the active diagram in one change, then settles;
    // false when the model refused it (rolled back).
    bool setOnDiagram(std::uint32_t property, const opf::abstract_property& value);
    // A picture of the active diagram window (and the whole frame beside it).
    QString diagramScreenshot(const QString& name);
};

// The viewport as the screen shows it now, painted frame by frame.
QImage viewportOnScreen(QWidget& viewport);
// The viewport painted afresh by a walk over every item of the scene.
QImage paintedByTheWalk(CnubixView& view);
int differingPixels(const QImage& a, const QImage& b);

}  // namespace qm::diagram::testing
