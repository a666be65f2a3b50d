#include "partition_page_rules.h"

namespace qm::pages::partitioning {

PartitionVisibility partitionVisibilityFor(const PartitionFacts& f) {
    PartitionVisibility v;
    const auto on = [](bool shown, bool enabled = true) { return Shown{shown, shown && enabled}; };
    v.generateNameEnabled = f.allowsGenerateName;
    const bool gridFamily = f.family == DatabaseFamily::postgreSql || f.family == DatabaseFamily::db2 ||
                            f.family == DatabaseFamily::oracle || f.family == DatabaseFamily::db2zOS;
    v.rangeGrid = on(gridFamily && !f.associated && f.kind == 1);
    v.listGrid = on(!f.associated && f.kind == 2);
    v.upEnabled = v.listGrid.enabled && f.selectedListRow > 0;
    v.downEnabled = v.listGrid.enabled && f.selectedListRow >= 0 && f.selectedListRow + 1 < f.listRows;
    v.tablePartition = on(f.family == DatabaseFamily::oracle && f.associated);
    v.rangeValue = on(f.family == DatabaseFamily::mySql && !f.associated && f.kind == 1);
    // A DB2 partition always shows its tablespace, disabled where it may not be set.
    v.tablespace = on(f.allowsTablespace || f.family == DatabaseFamily::db2, f.allowsTablespace);
    v.every = on(f.allowsEvery);
    v.duration = on(f.allowsEvery, f.allowsDuration);
    return v;
}

KeyEntryGroups keyEntryGroupsFor(DatabaseFamily family) {
    KeyEntryGroups g;
    g.nulls = family == DatabaseFamily::db2;
    g.nullsLast = g.order = family == DatabaseFamily::db2zOS;
    return g;
}

}  // namespace qm::pages::partitioning
