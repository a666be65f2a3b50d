#include "trigger_edits.h"

#include <algorithm>
#include <cstdint>

#include "nbx/meta_type_ids.h"
#include "nbx/trigger_queries.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages::triggers {
namespace {

const opf::vector_property* vectorOf(const opf::object* trigger, std::uint32_t property,
                                     std::shared_ptr<opf::abstract_property>& hold) {
    if (trigger == nullptr) return nullptr;
    hold = trigger->get_property(property);
    return opf::value_as<opf::vector_property>(hold.get());
}

std::int32_t positionOf(const opf::object* trigger, const opf::object* column) {
    const std::vector<opf::object*> columns = updateColumns(trigger);
    const auto at = std::find(columns.begin(), columns.end(), column);
    return at == columns.end() ? -1 : static_cast<std::int32_t>(at - columns.begin());
}

}  // namespace

std::vector<std::string> triggeringEvents(const opf::object* trigger) {
    std::vector<std::string> out;
    std::shared_ptr<opf::abstract_property> hold;
    if (const opf::vector_property* events = vectorOf(trigger, triggeringEventProperty, hold))
        for (const opf::abstract_property* e : events->elements())
            if (const auto* text = opf::value_as<opf::string_property>(e)) out.push_back(text->value());
    return out;
}

std::vector<std::string> eventList(const opf::object* trigger, std::uint32_t databaseKind) {
    std::vector<std::string> out = nbx::NBXTriggerQueries::eventChoices(trigger, databaseKind);
    for (const std::string& stored : triggeringEvents(trigger))
        if (std::find(out.begin(), out.end(), stored) == out.end()) out.push_back(stored);
    return out;
}

bool setTriggeringEvents(opf::object* trigger, const std::vector<std::string>& events) {
    if (trigger == nullptr) return false;
    opf::transaction_object transaction(trigger->model(), "Change Triggering Events");
    bool done = false;
    if (events.empty()) {
        done = trigger->delete_property(triggeringEventProperty);
    } else {
        opf::vector_property value;
        for (const std::string& e : events) value.push_back(new opf::string_property(e));
        done = trigger->set_property(triggeringEventProperty, value);
    }
    return done && transaction.commit();
}

std::vector<opf::object*> updateColumns(const opf::object* trigger) {
    std::vector<opf::object*> out;
    std::shared_ptr<opf::abstract_property> hold;
    if (const opf::vector_property* columns = vectorOf(trigger, updateColumnsProperty, hold))
        for (const opf::abstract_property* c : columns->elements())
            if (const auto* ref = opf::value_as<opf::reference_property>(c); ref != nullptr && ref->value() != nullptr)
                out.push_back(ref->value());
    return out;
}

std::vector<opf::object*> availableUpdateColumns(const opf::object* trigger) {
    std::vector<opf::object*> out;
    const opf::object* table = trigger != nullptr ? trigger->owner() : nullptr;
    if (table == nullptr || nbx::NBXTriggerQueries::baseObjectType(trigger) != 1) return out;
    const std::vector<opf::object*> chosen = updateColumns(trigger);
    const std::size_t count = table->num_children_of_type(nbx::meta_type::column);
    for (std::size_t i = 0; i < count; ++i) {
        opf::object* column = table->child_at(nbx::meta_type::column, static_cast<std::uint32_t>(i));
        if (std::find(chosen.begin(), chosen.end(), column) == chosen.end()) out.push_back(column);
    }
    return out;
}

bool addUpdateColumn(opf::object* trigger, opf::object* column) {
    if (trigger == nullptr || column == nullptr || positionOf(trigger, column) >= 0) return false;
    opf::transaction_object transaction(trigger->model(), "Add Column to Update Columns");
    // A refused append rolls the transaction back itself.
    if (!trigger->append_vecprop_element(updateColumnsProperty, opf::reference_property(column))) return false;
    return transaction.commit();
}

bool removeUpdateColumn(opf::object* trigger, const opf::object* column) {
    const std::int32_t at = positionOf(trigger, column);
    if (at < 0) return false;
    opf::transaction_object transaction(trigger->model(), "Remove Column from Update Columns");
    if (!trigger->delete_vecprop_element(updateColumnsProperty, static_cast<std::uint32_t>(at))) return false;
    return transaction.commit();
}

bool moveUpdateColumn(opf::object* trigger, const opf::object* column, int step) {
    const std::int32_t at = positionOf(trigger, column);
    const std::int32_t to = at + step;
    if (at < 0 || (step != -1 && step != 1) || to < 0 || to >= static_cast<std::int32_t>(updateColumns(trigger).size()))
        return false;
    // The trigger's own model: the application's current model may be another.
    opf::transaction_object transaction(trigger->model(),
                                        step < 0 ? "Move Update Column Up" : "Move Update Column Down");
    if (!trigger->move_vecprop_element(updateColumnsProperty, static_cast<std::uint32_t>(at),
                                       static_cast<std::uint32_t>(to)))
        return false;
    return transaction.commit();
}

}  // namespace qm::pages::triggers
