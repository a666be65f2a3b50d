#include "check_constraint_forms.h"

#include <array>

#include "relational/form_rows.h"

namespace qm::pages::check_form {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int out = widgets::DialogForm::outside;

// The head of every form; the kinds' captions differ on SQL Server's column checks.
constexpr auto head(const char* scriptCaption) {
    return std::to_array<FormControl>({
        {1169, FormKind::label, "&Name:", out, 0},
        {nameEdit, FormKind::edit, "", out, 0},
        {generateName, FormKind::check, "G&enerate Name", out, 1},
        {templateLabel, FormKind::link, "&Template:", out, 2},
        {templateCombo, FormKind::combo, "", out, 2},
        {kindGroup, FormKind::group, "Type", out, 3},
        {expressionKind, FormKind::radio, "&Expression", kindGroup, 0},
        {scriptKind, FormKind::radio, scriptCaption, kindGroup, 0},
    });
}

// The kinds only column checks have, with their rows.
constexpr auto columnKinds(const char* validValuesCaption) {
    return std::to_array<FormControl>({
        {minMaxKind, FormKind::radio, "&Min/Max", kindGroup, 1},
        {validValuesKind, FormKind::radio, validValuesCaption, kindGroup, 1},
        {minLabel, FormKind::label, "Min:", out, 4},
        {minCondition, FormKind::combo, "", out, 4},
        {minValue, FormKind::edit, "", out, 4},
        {maxLabel, FormKind::label, "Max:", out, 5},
        {maxCondition, FormKind::combo, "", out, 5},
        {maxValue, FormKind::edit, "", out, 5},
        {validValuesLabel, FormKind::link, "Valid Values &List:", out, 6},
        {validValuesCombo, FormKind::combo, "", out, 6},
        {createValidValues, FormKind::button, "&Create New...", out, 6},
    });
}

constexpr auto kExpression = std::to_array<FormControl>({
    {expressionLabel, FormKind::label, "&Expression:", out, 7},
    {expressionEditor, FormKind::textEdit, "", out, 8},
    // The script's tool bar and editor (the SQL control) stand in this place.
    {scriptEditor, FormKind::group, "", out, 9},
});

constexpr auto kSchemaAndRule = std::to_array<FormControl>({
    {schemaLabel, FormKind::link, "&Schema:", out, 10},
    {schemaCombo, FormKind::combo, "", out, 10},
    {generateAsRule, FormKind::check, "Generate as RULE", out, 11},
});

constexpr auto notForReplicationRow(const char* caption) {
    return std::to_array<FormControl>({{notForReplication, FormKind::check, caption, out, 12}});
}

constexpr auto kDeferral = std::to_array<FormControl>({
    {deferrable, FormKind::check, "Deferrable", out, 14},
    {deferred, FormKind::check, "Initally Deferred", out, 15},
});

constexpr auto kDb2 = std::to_array<FormControl>({
    {queryOptimization, FormKind::check, "Enable &Query Optimization", out, 16},
    {enforced, FormKind::check, "En&forced", out, 17},
});

constexpr auto kGenerate = std::to_array<FormControl>({{1573, FormKind::check, "&Generate", out, 18}});

// Column checks of every database but SQL Server and PostgreSQL.
constexpr auto kColumnCheck = joinRows(head("&Script"), columnKinds("&Valid Values List"), kExpression,
                                       status::rows(13), kDb2, kGenerate);
// Table checks of every database but PostgreSQL.
constexpr auto kTableCheck =
    joinRows(head("&Script"), kExpression, notForReplicationRow("Not For Replication"), status::rows(13), kDb2,
             kGenerate);
// SQL Server's column checks and their templates.
constexpr auto kSqlServerColumnCheck = joinRows(head("&Script"), columnKinds("&Values List"), kExpression,
                                                notForReplicationRow("Not For Replication"), kGenerate);
constexpr auto kSqlServerColumnCheckTemplate =
    joinRows(head("S&cript"), columnKinds("&Valid Values"), kExpression, kSchemaAndRule,
             notForReplicationRow("NOT FOR REPLICATION"), kGenerate);
// PostgreSQL's.
constexpr auto kPostgreSqlColumnCheck =
    joinRows(head("&Script"), columnKinds("&Valid Values List"), kExpression, kDeferral, kGenerate);
constexpr auto kPostgreSqlTableCheck = joinRows(head("&Script"), kExpression, kDeferral, kGenerate);

}  // namespace

std::span<const FormControl> checkConstraintForm(int templateId) {
    switch (templateId) {
    case 240: return kColumnCheck;
    case 1434: return kTableCheck;
    case 1486: return kSqlServerColumnCheck;
    case 1487: return kSqlServerColumnCheckTemplate;
    case 1748: return kPostgreSqlColumnCheck;
    case 1749: return kPostgreSqlTableCheck;
    default: return {};
    }
}

}  // namespace qm::pages::check_form
