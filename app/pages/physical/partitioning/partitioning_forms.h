#pragma once
// The partitioning page's templates, one per database family, and the ids
// of their controls.

#include <span>

#include "widgets/dialog_form.h"

namespace qm::pages::partitioning {

namespace ctl {
inline constexpr int typeCombo = 1000;
inline constexpr int subtypeCombo = 1001;
inline constexpr int localityCombo = 1016;
inline constexpr int quantityEdit = 1006;
inline constexpr int subquantityEdit = 1007;
inline constexpr int linearBox = 1126;
inline constexpr int sublinearBox = 1127;
inline constexpr int typeLabel = 1294;
inline constexpr int subtypeLabel = 1295;
inline constexpr int keyColumnCombo = 1296;
inline constexpr int keyColumnLink = 1297;
inline constexpr int subkeyColumnLink = 1298;
inline constexpr int byQuantityBox = 1299;
inline constexpr int subexpressionCombo = 1300;
inline constexpr int hashClauseGroup = 1309;
inline constexpr int hashClauseNone = 1310;
inline constexpr int hashClauseStoreIn = 1311;
inline constexpr int hashClauseIndividually = 1204;
inline constexpr int subquantityLabel = 1527;
inline constexpr int cycleBox = 1545;
inline constexpr int everyLabel = 1704;
inline constexpr int everyEdit = 1670;
inline constexpr int keyEntryLink = 1699;
inline constexpr int distributionGroup = 1712;
inline constexpr int tablePartitioningGroup = 1713;
inline constexpr int distributeByHash = 1714;
inline constexpr int distributeByReplication = 1711;
}  // namespace ctl

// The template of that id (1444, 605, 1570, 1729, 1732); empty for others.
std::span<const widgets::FormControl> partitioningForm(int templateId);
bool formHas(int templateId, int controlId);

}  // namespace qm::pages::partitioning
