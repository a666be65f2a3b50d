#include "selection/selection_history.h"

#include "nbx/drawables.h"
#include "opf/model.h"
#include "opf/object.h"

namespace qm::shell {

void SelectionHistory::recordSelection(const std::vector<opf::object*>& objects, std::uint32_t modelViewId,
                                       int propertyId, std::int32_t magnification, std::int32_t originX,
                                       std::int32_t originY) {
    if (objects.empty()) return;
    auto entry = std::make_unique<SelectionHistoryEntry>();
    entry->modelViewId = modelViewId;
    entry->magnification = magnification;
    entry->originX = originX;
    entry->originY = originY;
    entry->items.reserve(objects.size());
    for (const opf::object* o : objects) {
        if (o == nullptr) continue;
        const bool drawable = nbx::diagrams::NBXDrawableTypes::isDrawable(o);
        entry->items.push_back({o->id(), nullptr, drawable ? 0 : propertyId});
    }
    if (entry->items.empty()) return;
    push(std::move(entry));
}

void SelectionHistory::recordSubItemSelection(const opf::object* object, const void* subItem, std::uint32_t modelViewId,
                                              std::int32_t magnification, std::int32_t originX, std::int32_t originY) {
    if (object == nullptr) return;
    auto entry = std::make_unique<SelectionHistoryEntry>();
    entry->modelViewId = modelViewId;
    entry->magnification = magnification;
    entry->originX = originX;
    entry->originY = originY;
    entry->items.push_back({object->id(), subItem, 0});
    push(std::move(entry));
}

void SelectionHistory::push(std::unique_ptr<SelectionHistoryEntry> entry) {
    // The same selection again (only scrolled or zoomed) is no new step.
    if (!back_.empty() && back_.back()->items == entry->items) return;
    forward_.clear();
    back_.push_back(std::move(entry));
}

bool SelectionHistory::resolve(const SelectionHistoryEntry& entry, const opf::model* model, ResolvedSelection& out) {
    out = {};
    if (model == nullptr) return false;
    auto existing = [model](std::uint32_t id) -> opf::object* {
        opf::object* o = model->find_object(id);
        return o != nullptr && o->state() == opf::state_normal ? o : nullptr;
    };
    if (entry.items.size() == 1 && entry.items.front().subItem != nullptr) {
        opf::object* o = existing(entry.items.front().objectId);
        if (o == nullptr) return false;
        out.objects.push_back(o);
        out.subItemFlag = true;
        out.subItem = entry.items.front().subItem;
        out.propertyId = entry.items.front().propertyId;
        return true;
    }
    for (const SelectionHistoryItem& item : entry.items) {
        opf::object* o = existing(item.objectId);
        if (o == nullptr) continue;
        out.objects.push_back(o);
        if (item.propertyId != 0) out.propertyId = item.propertyId;
    }
    return !out.objects.empty();
}

void SelectionHistory::goNext(const Apply& apply) {
    bool selected = false;
    while (!forward_.empty() && !selected) {
        std::unique_ptr<SelectionHistoryEntry> entry = std::move(forward_.back());
        forward_.pop_back();
        selected = apply(*entry);
        back_.push_back(std::move(entry));
    }
}

void SelectionHistory::goPrevious(bool nothingSelected, const Apply& apply) {
    if (nothingSelected) {
        if (!back_.empty() && !apply(*back_.back())) {
            // Its objects are gone; the next step tries the entries below it.
        }
        return;
    }
    bool selected = false;
    while (back_.size() >= 2 && !selected) {
        selected = apply(*back_[back_.size() - 2]);
        forward_.push_back(std::move(back_.back()));
        back_.pop_back();
    }
}

void SelectionHistory::clear() {
    back_.clear();
    forward_.clear();
}

}  // namespace qm::shell
