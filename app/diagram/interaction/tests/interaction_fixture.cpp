#include "interaction_fixture.h"

#include <QApplication>
#include <QTest>
#include <sstream>

#include "core/canvas_model.h"
#include "core/diagram_ids.h"
#include "core/object_box.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "link_components.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "note_editor.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "row_hits.h"

namespace qm::diagram::interaction::testing {

void InteractionTest::SetUp() {
    installDiagramInteraction();
    DiagramWindowTest::SetUp();
}

void InteractionTest::open(const char* sample) {
    start({examplePath(sample)});
    settle();
    ASSERT_NE(activeView(), nullptr);
    activeView()->parentWidget()->resize(1000, 760);
    activeView()->setFocus();
    settle();
    ASSERT_NE(DiagramInteraction::of(*activeView()), nullptr) << "every diagram window gets its pointer and keys";
    // Nothing queued is answered unless a case asks.
    interaction().setRefusalHandler([this](const QString& message) { refusals.push_back(message.toStdString()); });
    currentModel()->clear_history();
}

DiagramInteraction& InteractionTest::interaction() const { return *DiagramInteraction::of(*activeView()); }

QPoint InteractionTest::at(QPointF scenePoint) const { return activeView()->mapFromScene(scenePoint); }

QPoint InteractionTest::namePoint(const char* table) const {
    CnubixObjectComp* box = boxNamed(table);
    EXPECT_NE(box, nullptr) << table;
    if (box == nullptr) return {};
    rows::COnDiagramObject* name = rowShowing(*box, box->shownObject());
    EXPECT_NE(name, nullptr);
    return name != nullptr ? at(rowSceneRect(*box, *name).center()) : at(box->boxRect().topLeft() + QPointF(10, 8));
}

void InteractionTest::chooseToolsAtOneMoment() {
    // Past the sticky window of any earlier choice.
    toolClockMs_ += 60000;
    interaction().setClock([this] { return toolClockMs_; });
}

QPoint InteractionTest::rowPoint(const char* table, const opf::object* o) const {
    CnubixObjectComp* box = boxNamed(table);
    EXPECT_NE(box, nullptr) << table;
    if (box == nullptr) return {};
    activeView()->canvas().layoutPendingBoxes();
    rows::COnDiagramObject* row = rowShowing(*box, o);
    EXPECT_NE(row, nullptr) << opf::object_name(o);
    return row != nullptr ? at(nameCellSceneRect(*box, *row).center()) : QPoint();
}

opf::object* InteractionTest::columnNamed(const char* table, const char* column) const {
    opf::object* t = tableNamed(table);
    return t != nullptr ? childNamed(table, column) : nullptr;
}

opf::object* InteractionTest::childNamed(const char* table, const char* name) const {
    opf::object* t = tableNamed(table);
    if (t == nullptr) return nullptr;
    for (opf::object* child : t->children())
        if (opf::object_name(child) == name) return child;
    return nullptr;
}

void InteractionTest::click(QPoint point, Qt::KeyboardModifiers keys) {
    QTest::mouseClick(activeView()->viewport(), Qt::LeftButton, keys, point);
    QApplication::processEvents();
}

void InteractionTest::drag(QPoint from, QPoint to, Qt::KeyboardModifiers keys) {
    QWidget* viewport = activeView()->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, keys, from);
    constexpr int kSteps = 6;
    for (int i = 1; i <= kSteps; ++i) {
        const QPoint step = from + (to - from) * i / kSteps;
        QMouseEvent move(QEvent::MouseMove, step, viewport->mapToGlobal(step), Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, keys, to);
    QApplication::processEvents();
}

void InteractionTest::key(int k, Qt::KeyboardModifiers keys) {
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : activeView();
    QTest::keyClick(target, static_cast<Qt::Key>(k), keys);
    QApplication::processEvents();
}

bool InteractionTest::setGridSpacing(int across, int down) {
    opf::transaction_object spacing(currentModel(), "Change Diagram");
    opf::object* diagram = activeView()->modelView();
    if (!diagram->set_property(diagram_prop::horizontal_grid_spacing, opf::int_property(across)) ||
        !diagram->set_property(diagram_prop::vertical_grid_spacing, opf::int_property(down)) || !spacing.commit())
        return false;
    settle();
    currentModel()->clear_history();
    return true;
}

std::vector<opf::object*> InteractionTest::notesUnder(const opf::object* owner) {
    std::vector<opf::object*> out;
    for (opf::object* child : owner->children())
        if (child->type() == nbx::meta_type::diagram_note) out.push_back(child);
    return out;
}

links::NoteComponent* InteractionTest::noteBox(const opf::object* note) const {
    return dynamic_cast<links::NoteComponent*>(activeView()->canvas().componentForDrawable(note));
}

QTextEdit* InteractionTest::noteEditor() const { return interaction().noteEditor().widget(); }

std::string InteractionTest::fileBytes() const {
    std::stringstream stream;
    EXPECT_TRUE(nbx::NBXModel::save(currentModel(), false, false, stream, false));
    std::string file = stream.str();
    constexpr std::size_t kCounterAt = 16;  // after the model's GUID
    if (file.size() > kCounterAt) file.replace(kCounterAt, std::min<std::size_t>(4, file.size() - kCounterAt), 4, '\0');
    return file;
}

void InteractionTest::expectUndoAndRedo(const std::string& undoName, const std::string& before,
                                        const std::string& after) {
    opf::model& m = *currentModel();
    ASSERT_EQ(m.undo_name(), undoName);
    EXPECT_NE(before, after) << "the edit changed the model";
    m.undo();
    settle();
    EXPECT_TRUE(fileBytes() == before) << "undo of " << undoName << " gives the model before it";
    ASSERT_TRUE(m.can_redo());
    m.redo();
    settle();
    EXPECT_TRUE(fileBytes() == after) << "redo of " << undoName << " gives the model after it";
}

}  // namespace qm::diagram::interaction::testing
