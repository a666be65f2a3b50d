#pragma once
// The program's window with a sample model's diagram open and the diagram's
// pointer and keys installed as the program installs them, and what the
// interaction tests do there: press, drag and type at the places of boxes
// and rows, and read the model's file bytes to prove that undo and redo
// lead back to the same model.

#include <QPoint>
#include <QPointF>
#include <cstdint>
#include <string>
#include <vector>

#include "diagram_fixture.h"

namespace opf {
class object;
}

class QTextEdit;

namespace qm::diagram::interaction {
class DiagramInteraction;
}

namespace qm::diagram::links {
class NoteComponent;
}

namespace qm::diagram::interaction::testing {

class InteractionTest : public qm::diagram::testing::DiagramWindowTest {
protected:
    void SetUp() override;

    // Opens the sample model's diagram in a large window.
    void open(const char* sample = "orders-postgresql.nbx");
    DiagramInteraction& interaction() const;
    // The interaction's clock stands still from here to the next call, long
    // after the last: tools chosen meanwhile are chosen quickly (the second
    // choice makes a tool sticky), however loaded the machine is.
    void chooseToolsAtOneMoment();

    // Viewport points: a box's name, a row of the box showing the object,
    // a point inside the box below its name row, and a scene point.
    QPoint namePoint(const char* table) const;
    QPoint rowPoint(const char* table, const opf::object* o) const;
    QPoint at(QPointF scenePoint) const;
    opf::object* columnNamed(const char* table, const char* column) const;
    // The child of the table whose name (its own or inherited, as a migrated
    // column's) is that; null when none.
    opf::object* childNamed(const char* table, const char* name) const;

    void click(QPoint at, Qt::KeyboardModifiers keys = {});
    // Press, move in steps, release.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys = {});
    void key(int key, Qt::KeyboardModifiers keys = {});
    // The diagram's horizontal and vertical grid spacing, in one change the
    // history then forgets; false when the model refused it.
    bool setGridSpacing(int across, int down);

    // The model's file as it would be saved (without the id counter, which
    // undo does not wind back).
    std::string fileBytes() const;
    // Undo gives `before`, redo gives `after`, under the transaction's name.
    void expectUndoAndRedo(const std::string& undoName, const std::string& before, const std::string& after);

    // The diagram notes the figure holds, the component drawing a note, and
    // the editor open over a note (null when none).
    static std::vector<opf::object*> notesUnder(const opf::object* owner);
    links::NoteComponent* noteBox(const opf::object* note) const;
    QTextEdit* noteEditor() const;

    // What the diagram told of refused edits, in order.
    std::vector<std::string> refusals;

private:
    std::int64_t toolClockMs_ = 0;
};

}  // namespace qm::diagram::interaction::testing
