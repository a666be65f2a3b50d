#pragma once
// SQL Server's hierarchy of DDL events, which a database or server trigger
// fires on: a group's name stands for every event below it. A trigger on a
// table or view fires on INSERT, UPDATE and DELETE only.

class QString;
class QTreeWidget;
class QTreeWidgetItem;

namespace qm::pages::triggers {

// Fills the tree: the three DML events for a table's trigger (`dml`);
// otherwise the server-level group first when `serverScope`, then the
// database-level group, each item checkable and unchecked.
void buildSqlServerEvents(QTreeWidget& tree, bool serverScope, bool dml);

// The first item in the tree's order whose text is the event; null for none.
QTreeWidgetItem* findEventItem(QTreeWidget& tree, const QString& event);

// Expands every item with a checked child, the groups above it too.
void expandChecked(QTreeWidget& tree);

}  // namespace qm::pages::triggers
