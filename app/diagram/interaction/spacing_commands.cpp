#include "spacing_commands.h"

#include <QAction>
#include <QRectF>
#include <algorithm>

#include "core/symbol.h"
#include "diagram_commands.h"
#include "diagram_interaction.h"
#include "diagram_view.h"
#include "frame/command_ids.h"
#include "frame/command_registry.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::diagram::interaction {

std::vector<std::pair<CnubixComponentRectBase*, QPointF>> spacedPlaces(
    const std::vector<CnubixComponentRectBase*>& boxes, bool across) {
    std::vector<CnubixComponentRectBase*> ordered = boxes;
    const auto start = [across](const CnubixComponentRectBase* box) {
        return across ? box->boxRect().left() : box->boxRect().top();
    };
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&start](const auto* a, const auto* b) { return start(a) < start(b); });
    std::vector<std::pair<CnubixComponentRectBase*, QPointF>> places;
    if (ordered.size() < 3) return places;
    const auto extent = [across](const CnubixComponentRectBase* box) {
        return across ? box->boxRect().width() : box->boxRect().height();
    };
    const qreal first = start(ordered.front());
    // The far side of the box that reaches furthest stays where it is.
    qreal last = 0;
    for (const CnubixComponentRectBase* box : ordered) last = std::max(last, start(box) + extent(box));
    qreal total = 0;
    for (const CnubixComponentRectBase* box : ordered) total += extent(box);
    const qreal gap = (last - first - total) / static_cast<qreal>(ordered.size() - 1);
    qreal at = first;
    for (CnubixComponentRectBase* box : ordered) {
        const QPointF now = box->boxRect().topLeft();
        // Whole diagram units, as the figures keep them.
        places.emplace_back(box, across ? QPointF(qRound(at), now.y()) : QPointF(now.x(), qRound(at)));
        at += extent(box) + gap;
    }
    return places;
}

std::vector<std::pair<CnubixComponentRectBase*, QSizeF>> sameSizes(const std::vector<CnubixComponentRectBase*>& boxes,
                                                                   Spacing how) {
    QSizeF largest;
    for (const CnubixComponentRectBase* box : boxes) largest = largest.expandedTo(box->boxRect().size());
    std::vector<std::pair<CnubixComponentRectBase*, QSizeF>> sizes;
    for (CnubixComponentRectBase* box : boxes) {
        QSizeF size = box->boxRect().size();
        if (how == Spacing::sameWidth || how == Spacing::sameSize) size.setWidth(largest.width());
        if (how == Spacing::sameHeight || how == Spacing::sameSize) size.setHeight(largest.height());
        sizes.emplace_back(box, size);
    }
    return sizes;
}

int boxesNeeded(Spacing how) { return how == Spacing::across || how == Spacing::down ? 3 : 2; }

namespace {

// Writes the sizes in one "Resize Graphics"; false when nothing changed or
// one was refused (nothing written then).
bool resizeBoxes(const std::vector<std::pair<CnubixComponentRectBase*, QSizeF>>& sizes, QString* refusal) {
    opf::model* m = nullptr;
    for (const auto& [box, size] : sizes)
        if (box->drawable() != nullptr) m = box->drawable()->model();
    if (m == nullptr) return false;
    opf::transaction_object transaction(m, "Resize Graphics");
    bool changed = false;
    for (const auto& [box, size] : sizes) {
        const QSize now = box->boxRect().size().toSize();
        const QSize to = size.toSize();
        opf::object* figure = box->drawable();
        if (figure == nullptr) return false;
        if (to.width() != now.width()) {
            if (!figure->set_property(box->widthPropertyId(), opf::int_property(to.width()))) break;
            changed = true;
        }
        if (to.height() != now.height()) {
            if (!figure->set_property(box->heightPropertyId(), opf::int_property(to.height()))) {
                changed = false;
                break;
            }
            changed = true;
        }
    }
    if (changed && transaction.commit()) return true;
    if (changed) *refusal = QStringLiteral("The symbols could not take that size; nothing was changed.");
    return false;
}

}  // namespace

bool DiagramInteraction::canSpace(Spacing how) const {
    return static_cast<int>(alignableBoxes().size()) >= boxesNeeded(how);
}

bool DiagramInteraction::spaceSelection(Spacing how) {
    const std::vector<CnubixComponentRectBase*> boxes = alignableBoxes();
    if (static_cast<int>(boxes.size()) < boxesNeeded(how)) return false;
    if (how == Spacing::across || how == Spacing::down) {
        std::vector<std::pair<CnubixComponentRectBase*, QPointF>> places = spacedPlaces(boxes, how == Spacing::across);
        std::erase_if(places, [](const auto& place) { return place.first->boxRect().topLeft() == place.second; });
        if (places.empty()) return false;  // evenly spaced already
        Refusal refusal;
        if (moveBoxes(view_.canvas(), places, &refusal)) return true;
        refuse(refusal.message);
        return false;
    }
    QString refusal;
    if (resizeBoxes(sameSizes(boxes, how), &refusal)) return true;
    refuse(refusal);
    return false;
}

void connectSpacingAndViewTools(qm::shell::CommandRegistry& commands, std::function<DiagramInteraction*()> active) {
    namespace spacing = qm::shell::command::spacing;
    const std::pair<int, Spacing> spacings[] = {{spacing::spaceAcross, Spacing::across},
                                                {spacing::spaceDown, Spacing::down},
                                                {spacing::sameWidth, Spacing::sameWidth},
                                                {spacing::sameHeight, Spacing::sameHeight},
                                                {spacing::sameSize, Spacing::sameSize}};
    for (const auto& [id, how] : spacings) {
        commands.setHandler(id, [active, how = how] {
            if (DiagramInteraction* interaction = active()) (void)interaction->spaceSelection(how);
        });
        commands.setEnabledRule(id, [active, how = how] {
            const DiagramInteraction* interaction = active();
            return interaction != nullptr && interaction->canSpace(how);
        });
    }
    const std::pair<int, Tool> viewTools[] = {{qm::shell::command::zoomTool, Tool::zoom},
                                              {qm::shell::command::panTool, Tool::pan}};
    for (const auto& [id, tool] : viewTools) {
        // Shown pressed while chosen.
        if (QAction* action = commands.action(id)) action->setCheckable(true);
        commands.setHandler(id, [active, tool = tool] {
            DiagramInteraction* interaction = active();
            if (interaction == nullptr) return;
            interaction->chooseTool(interaction->tools().tool() == tool ? Tool::select : tool);
            interaction->view().setFocus(Qt::OtherFocusReason);
        });
        commands.setEnabledRule(id, [active] { return active() != nullptr; });
        commands.setCheckedRule(id, [active, tool = tool] {
            const DiagramInteraction* interaction = active();
            return interaction != nullptr && interaction->tools().tool() == tool;
        });
    }
}

}  // namespace qm::diagram::interaction
