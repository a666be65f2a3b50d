#include "align_commands.h"

#include <QAction>
#include <QGraphicsItem>
#include <QRectF>

#include "core/canvas_model.h"
#include "core/symbol.h"
#include "diagram_commands.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"

namespace qm::diagram::interaction {

std::vector<std::pair<CnubixComponentRectBase*, QPointF>> alignedPlaces(
    const std::vector<CnubixComponentRectBase*>& boxes, Alignment how) {
    QRectF around;
    for (const CnubixComponentRectBase* box : boxes) around |= box->boxRect();
    std::vector<std::pair<CnubixComponentRectBase*, QPointF>> places;
    places.reserve(boxes.size());
    for (CnubixComponentRectBase* box : boxes) {
        const QRectF r = box->boxRect();
        QPointF to = r.topLeft();
        switch (how) {
        case Alignment::left: to.setX(around.left()); break;
        case Alignment::center: to.setX(around.center().x() - r.width() / 2); break;
        case Alignment::right: to.setX(around.right() - r.width()); break;
        case Alignment::top: to.setY(around.top()); break;
        case Alignment::middle: to.setY(around.center().y() - r.height() / 2); break;
        case Alignment::bottom: to.setY(around.bottom() - r.height()); break;
        }
        // Whole diagram units, as the figures keep them.
        places.emplace_back(box, QPointF(qRound(to.x()), qRound(to.y())));
    }
    return places;
}

std::vector<CnubixComponentRectBase*> DiagramInteraction::alignableBoxes() const {
    std::vector<CnubixComponentRectBase*> boxes;
    if (!rowIds_.empty()) return boxes;
    for (QGraphicsItem* item : view_.canvas().selectedItems()) {
        auto* box = dynamic_cast<CnubixComponentRectBase*>(item);
        if (box == nullptr || item->parentItem() != nullptr) return {};
        boxes.push_back(box);
    }
    return boxes;
}

bool DiagramInteraction::canAlign() const { return alignableBoxes().size() >= 2; }

bool DiagramInteraction::alignSelection(Alignment how) {
    const std::vector<CnubixComponentRectBase*> boxes = alignableBoxes();
    if (boxes.size() < 2) return false;
    std::vector<std::pair<CnubixComponentRectBase*, QPointF>> places = alignedPlaces(boxes, how);
    std::erase_if(places, [](const auto& place) { return place.first->boxRect().topLeft() == place.second; });
    if (places.empty()) return false;  // lined up already: no change to record
    Refusal refusal;
    if (moveBoxes(view_.canvas(), places, &refusal)) return true;
    refuse(refusal.message);
    return false;
}

void connectAlignAndNudgeCommands(qm::shell::CommandRegistry& commands, std::function<DiagramInteraction*()> active) {
    namespace align = qm::shell::command::align;
    const std::pair<int, Alignment> alignments[] = {
        {align::left, Alignment::left}, {align::center, Alignment::center}, {align::right, Alignment::right},
        {align::top, Alignment::top},   {align::middle, Alignment::middle}, {align::bottom, Alignment::bottom},
    };
    for (const auto& [id, how] : alignments) {
        commands.setHandler(id, [active, how = how] {
            if (DiagramInteraction* interaction = active()) (void)interaction->alignSelection(how);
        });
        commands.setEnabledRule(id, [active] {
            const DiagramInteraction* interaction = active();
            return interaction != nullptr && interaction->canAlign();
        });
    }
    namespace nudge = qm::shell::command::nudge;
    const struct {
        int id;
        int dx;
        int dy;
    } nudges[] = {{nudge::up, 0, -1}, {nudge::down, 0, 1}, {nudge::left, -1, 0}, {nudge::right, 1, 0}};
    for (const auto& n : nudges) {
        commands.setHandler(n.id, [active, dx = n.dx, dy = n.dy] {
            if (DiagramInteraction* interaction = active()) interaction->nudge(dx, dy);
        });
        commands.setEnabledRule(n.id, [active] { return active() != nullptr; });
        // The menu shows Shift with the arrows, which the diagram window
        // takes itself: elsewhere (a tree, a list) they keep their own
        // meaning and select.
        if (QAction* action = commands.action(n.id)) action->setShortcutContext(Qt::WidgetShortcut);
    }
}

}  // namespace qm::diagram::interaction
