#pragma once
// The task panel's items whose work lies above the shell: making a table,
// view, entity or diagram, the model subset wizard, the reports, and the
// model's and diagrams' settings opened in the property browser (naming,
// notation, the diagram and its table, column and relation options, the
// default graphics of tables, columns and relations, the default create
// table script).

namespace qm::program {

// Gives every main window made from now on the items' handlers and rules.
void installTaskCommands();

}  // namespace qm::program
