#pragma once
// The forms of the check constraint page, one per template: what every
// check constraint shows (name, template, the kind and its expression or
// script) and the rows only some databases have (the range and the valid
// values of column checks, SQL Server's schema, rule and replication
// options, Oracle's status, deferral, DB2's enforcement).

#include <span>

#include "widgets/dialog_form.h"

namespace qm::pages::check_form {

// The controls the page addresses.
inline constexpr int nameEdit = 1808;
inline constexpr int generateName = 1073;
inline constexpr int templateLabel = 1317;
inline constexpr int templateCombo = 1877;
inline constexpr int kindGroup = 1542;
inline constexpr int expressionKind = 1154;
inline constexpr int scriptKind = 1153;
inline constexpr int minMaxKind = 1156;
inline constexpr int validValuesKind = 1155;
inline constexpr int minLabel = 1467;
inline constexpr int minCondition = 1468;
inline constexpr int minValue = 1010;
inline constexpr int maxLabel = 1469;
inline constexpr int maxCondition = 1470;
inline constexpr int maxValue = 1011;
inline constexpr int validValuesLabel = 1472;
inline constexpr int validValuesCombo = 1471;
inline constexpr int createValidValues = 1473;
inline constexpr int expressionLabel = 1170;
inline constexpr int expressionEditor = 1123;
inline constexpr int expressionTree = 1175;
inline constexpr int scriptEditor = 1138;
inline constexpr int schemaLabel = 1217;
inline constexpr int schemaCombo = 1018;
inline constexpr int generateAsRule = 1126;
inline constexpr int notForReplication = 1545;
inline constexpr int deferrable = 1448;
inline constexpr int deferred = 1450;
inline constexpr int queryOptimization = 1953;
inline constexpr int enforced = 1639;

// The form of the template; empty for a template the page does not have.
std::span<const widgets::FormControl> checkConstraintForm(int templateId);

}  // namespace qm::pages::check_form
