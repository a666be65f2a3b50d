#pragma once
// The edits of a trigger's events (171 Triggering Event, the event names)
// and of its UPDATE OF columns (175 Update Columns, references to columns
// of the owner table). Each edit is one named, undoable transaction on the
// trigger's own model: a page may show a trigger of a model that is not
// the application's current one. An edit the model refuses leaves the
// property as it was and answers false.

#include <cstdint>
#include <string>
#include <vector>

namespace opf {
class object;
}  // namespace opf

namespace qm::pages::triggers {

inline constexpr std::uint32_t triggerTypeProperty = 169;
inline constexpr std::uint32_t triggeringEventProperty = 171;
inline constexpr std::uint32_t updateColumnsProperty = 175;
inline constexpr std::uint32_t triggerLevelProperty = 535;
inline constexpr std::uint32_t generateAtEndProperty = 1200;

// The stored events, in order.
std::vector<std::string> triggeringEvents(const opf::object* trigger);
// What the events list offers: the choices of the trigger's database, then
// every stored event that is none of them (an event of another scope or
// database is shown, and kept, rather than dropped by a refresh).
std::vector<std::string> eventList(const opf::object* trigger, std::uint32_t databaseKind);
// "Change Triggering Events": the events become 171; none deletes it.
bool setTriggeringEvents(opf::object* trigger, const std::vector<std::string>& events);

// The referenced columns, in order, and the owner's columns that are not
// among them, in child order.
std::vector<opf::object*> updateColumns(const opf::object* trigger);
std::vector<opf::object*> availableUpdateColumns(const opf::object* trigger);
// "Add Column to Update Columns", "Remove Column from Update Columns".
bool addUpdateColumn(opf::object* trigger, opf::object* column);
bool removeUpdateColumn(opf::object* trigger, const opf::object* column);
// "Move Update Column Up" (step -1) or "Move Update Column Down" (step 1);
// false, changing nothing, at either end.
bool moveUpdateColumn(opf::object* trigger, const opf::object* column, int step);

}  // namespace qm::pages::triggers
