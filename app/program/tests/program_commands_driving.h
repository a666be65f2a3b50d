#pragma once
// What the window tests of the frame's commands share: the task panel shown
// and its items clicked as the user clicks them, a diagram window opened.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDockWidget>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <vector>

#include "application/nubix_singleton.h"
#include "diagram_view.h"
#include "documents/document_manager.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "frame/main_frame.h"
#include "frame/task_panel.h"
#include "nbx/meta_type_ids.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"

namespace qm::program {

inline void showTaskPanel(shell::CMainFrame& frame) {
    shell::CommandRegistry& commands = frame.commands();
    commands.updateStates();
    if (!commands.action(shell::command::toggleTaskPanel)->isChecked()) {
        ASSERT_TRUE(commands.run(shell::command::toggleTaskPanel));
    }
    ASSERT_NE(frame.taskPanel(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.taskPanel()->isVisible(); }));
}

// The item's link in the first group that holds it, its group opened and
// the link scrolled into view; null when no group holds it.
inline QToolButton* taskItem(shell::CMainFrame& frame, int id) {
    shell::TaskPanel* panel = frame.taskPanel();
    for (int g = 0; panel != nullptr && g < panel->groupCount(); ++g) {
        QToolButton* link = panel->item(g, id);
        if (link == nullptr) continue;
        panel->expandGroup(g);
        QApplication::processEvents();
        for (QWidget* up = link->parentWidget(); up != nullptr; up = up->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(up)) scroll->ensureWidgetVisible(link, 0, 0);
        frame.commands().updateStates();
        return link;
    }
    return nullptr;
}

// Clicks the item; false when it is not there or disabled.
inline bool clickTaskItem(shell::CMainFrame& frame, int id) {
    QToolButton* link = taskItem(frame, id);
    if (link == nullptr || !link->isEnabled()) return false;
    QTest::mouseClick(link, Qt::LeftButton);
    QApplication::processEvents();
    return true;
}

// Every diagram of the model, subset by subset.
inline std::vector<opf::object*> diagramsOf(opf::model* model) {
    std::vector<opf::object*> subsets;
    opf::children_by_type(model->as_object(), subsets, nbx::meta_type::model_subset);
    std::vector<opf::object*> diagrams;
    for (const opf::object* subset : subsets) opf::children_by_type(subset, diagrams, nbx::meta_type::diagram);
    return diagrams;
}

// A diagram of the current model shown in its window, the active one.
inline opf::object* openSomeDiagram(shell::CMainFrame& frame) {
    opf::model* model = shell::nubixSingleton::instance().currentModel();
    if (model == nullptr) return nullptr;
    std::vector<opf::object*> diagrams = diagramsOf(model);
    if (diagrams.empty()) {
        ADD_FAILURE() << "the sample has a diagram";
        return nullptr;
    }
    opf::object* diagram = diagrams.front();
    if (frame.documents().showModelViewDiagram(diagram) == nullptr) return nullptr;
    const bool active = QTest::qWaitFor([&] {
        const diagram::CnubixView* view = diagram::CnubixView::activeIn(&frame);
        return view != nullptr && view->modelView() == diagram;
    });
    frame.commands().updateStates();
    return active ? diagram : nullptr;
}

}  // namespace qm::program
