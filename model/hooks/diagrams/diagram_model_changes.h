#pragma once
// What the diagram display model does when the model root changes: a new
// notation is shown again in every diagram, and a change of database
// adapts the graphics templates, perspectives, display entries and explorer
// lists to the new database. The root's hooks call these.

#include <cstdint>

namespace opf {
class model;
class object;
}  // namespace opf

namespace nbx::diagrams {

// Every diagram of every model subset takes the root's notation again:
// its settings, then its subtype relations. False at the first refusal.
[[nodiscard]] bool applyNotationToDiagrams(opf::object* root);

// The diagram side of a change of database from one kind to another: the
// database-dependent graphics templates (kept, made or deleted with their
// printer-friendly ones), the default templates' names, the perspective
// templates and their display entries, and the explorer lists' names.
// False at the first refusal.
[[nodiscard]] bool followDatabaseChange(opf::model* m, std::uint32_t new_kind, std::uint32_t old_kind);

}  // namespace nbx::diagrams
