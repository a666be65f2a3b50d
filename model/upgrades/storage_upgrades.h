#pragma once
// Steps of the upgrade sequence that bring physical storage up to the
// current meta model: old storage sub-objects and unit letters, 32-bit
// sizes widened to 64 bits, PARALLEL from DEGREE, LOB storage templates,
// Oracle-only built-in texts, renamed properties, tablespace groups and
// user profiles that were plain names.

namespace nbx::upgrades {

class upgrade_run;

[[nodiscard]] bool foldOldStorageObjects(upgrade_run& run);
[[nodiscard]] bool widenInitialAndNext(upgrade_run& run);
[[nodiscard]] bool widenSize(upgrade_run& run);
[[nodiscard]] bool parallelFromDegree(upgrade_run& run);
[[nodiscard]] bool addDefaultLobStorageTemplate(upgrade_run& run);
[[nodiscard]] bool partitionLobStoragesFollowColumns(upgrade_run& run);
[[nodiscard]] bool removeOracleStorageTexts(upgrade_run& run);
[[nodiscard]] bool convertRenamedProperties(upgrade_run& run);
[[nodiscard]] bool widenUniformSize(upgrade_run& run);
[[nodiscard]] bool tablespaceGroupObjects(upgrade_run& run);
[[nodiscard]] bool profileObjects(upgrade_run& run);

}  // namespace nbx::upgrades
