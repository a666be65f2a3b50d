// What a diagram window's document keeps of it: the zoom as it changes, and
// the boxes' state stream as the window shows it whenever the frame asks (a
// workspace written while the window is open) and when the window closes;
// the window opened again starts from that stream.

#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsItem>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/canvas_model.h"
#include "core/object_box.h"
#include "diagram_view.h"
#include "documents/diagram_document.h"
#include "documents/document_manager.h"
#include "frame/main_frame.h"
#include "opf/object.h"
#include "support/window_fixture.h"

namespace qm::program {
namespace {

using diagram::CnubixView;

class DiagramWindowState : public shell::testing::WindowTest {};

TEST_F(DiagramWindowState, TheDocumentKeepsTheZoomAndTheBoxStatesTheWindowShows) {
    start({examplePath("orders-postgresql.nbx")});
    QApplication::processEvents();
    const std::vector<shell::CnubixDoc*> documents = frame().documents().openDocuments();
    ASSERT_FALSE(documents.empty());
    shell::CnubixDoc* document = documents.front();
    CnubixView* view = CnubixView::findDiagramView(document->modelViewId());
    ASSERT_NE(view, nullptr);
    opf::object* diagramObject = view->modelView();

    view->setMagnification(150);
    EXPECT_EQ(document->zoomLevel(), 150) << "kept as it changes";

    // A change of what the window shows (no change of the model): a box's
    // rows hidden.
    const QByteArray before = document->displayState();
    EXPECT_EQ(before, view->displayState());
    diagram::CnubixObjectComp* box = nullptr;
    for (QGraphicsItem* item : view->canvas().components())
        if ((box = dynamic_cast<diagram::CnubixObjectComp*>(item)) != nullptr) break;
    ASSERT_NE(box, nullptr);
    diagram::BoxState hidden;
    hidden.rowsShown = false;
    box->applyBoxState(hidden);
    QApplication::processEvents();
    const QByteArray shown = view->displayState();
    EXPECT_NE(shown, before);
    EXPECT_EQ(document->displayState(), shown) << "asked while the window is open, the window writes it";
    EXPECT_EQ(document->keyRowState(), view->keyRowState());

    // Closed and opened again: the window starts from what it showed last.
    frame().mdiArea()->closeAllSubWindows();
    QApplication::processEvents();
    shell::CnubixDoc* again = frame().documents().openDiagram(diagramObject);
    ASSERT_NE(again, nullptr);
    QApplication::processEvents();
    CnubixView* reopened = CnubixView::findDiagramView(diagramObject->id());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->displayState(), shown);
    EXPECT_EQ(again->displayState(), shown);
}

}  // namespace
}  // namespace qm::program
