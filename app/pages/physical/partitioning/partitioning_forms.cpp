#include "partitioning_forms.h"

#include <algorithm>
#include <array>

#include "form_join.h"

namespace qm::pages::partitioning {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int kOutside = widgets::DialogForm::outside;

// A pair of lists with its four buttons: the buttons on one row, the two
// lists side by side on the next.
constexpr std::array<FormControl, 6> listPair(int add, int remove, int up, int down, int available, int chosen,
                                              const char* availableCaption, const char* chosenCaption, int row,
                                              int group = kOutside) {
    return {{{add, FormKind::button, "&Add >", group, row},
             {remove, FormKind::button, "< &Remove", group, row},
             {up, FormKind::button, "Up", group, row},
             {down, FormKind::button, "Down", group, row},
             {available, FormKind::list, availableCaption, group, row + 1},
             {chosen, FormKind::list, chosenCaption, group, row + 1}}};
}

constexpr auto kKeyLists = listPair(1078, 2126, 2127, 2128, 1248, 1249, "Available Columns", "Partition Key Columns", 10);
constexpr auto kSubkeyLists =
    listPair(1081, 2135, 2136, 2137, 1254, 1256, "Available Columns", "Subpartition Key", 40);

// MySQL: expressions or key columns, LINEAR, quantities.
constexpr auto kMySql = joinRows(std::to_array<FormControl>({
                                 {ctl::typeLabel, FormKind::label, "Part Type:", kOutside, 0},
                                 {ctl::typeCombo, FormKind::combo, "", kOutside, 0},
                                 {ctl::linearBox, FormKind::triCheck, "Linear", kOutside, 0},
                                 {ctl::keyColumnLink, FormKind::link, "&Expression:", kOutside, 2},
                                 {ctl::keyColumnCombo, FormKind::editCombo, "", kOutside, 2},
                             }),
                             kKeyLists,
                             std::to_array<FormControl>({
                                 {ctl::byQuantityBox, FormKind::check, "&Quantity", kOutside, 20},
                                 {ctl::quantityEdit, FormKind::edit, "", kOutside, 20},
                                 {ctl::subtypeLabel, FormKind::label, "Sub Part Type:", kOutside, 30},
                                 {ctl::subtypeCombo, FormKind::combo, "", kOutside, 30},
                                 {ctl::sublinearBox, FormKind::triCheck, "Linear", kOutside, 30},
                                 {ctl::subquantityLabel, FormKind::label, "Sub Quantity:", kOutside, 31},
                                 {ctl::subquantityEdit, FormKind::edit, "", kOutside, 31},
                                 {ctl::subkeyColumnLink, FormKind::link, "&Expression:", kOutside, 32},
                                 {ctl::subexpressionCombo, FormKind::editCombo, "", kOutside, 32},
                             }),
                             kSubkeyLists);

// Oracle, PostgreSQL and every database without a template of its own.
constexpr auto kGeneric = joinRows(
    std::to_array<FormControl>({
        {ctl::localityCombo, FormKind::combo, "", kOutside, 0},
        {ctl::typeLabel, FormKind::label, "Partition Type:", kOutside, 1},
        {ctl::typeCombo, FormKind::combo, "", kOutside, 1},
        {ctl::keyColumnLink, FormKind::link, "Key Column:", kOutside, 2},
        {ctl::keyColumnCombo, FormKind::combo, "", kOutside, 2},
    }),
    kKeyLists,
    std::to_array<FormControl>({
        {ctl::byQuantityBox, FormKind::check, "By &Quantity", kOutside, 20},
        {ctl::quantityEdit, FormKind::edit, "", kOutside, 20},
        {ctl::hashClauseGroup, FormKind::group, "Index Hash Partitions Clause", kOutside, 21},
        {ctl::hashClauseNone, FormKind::radio, "None", ctl::hashClauseGroup, 0},
        {ctl::hashClauseStoreIn, FormKind::radio, "Store In Tablespaces", ctl::hashClauseGroup, 1},
        {ctl::hashClauseIndividually, FormKind::radio, "Individually", ctl::hashClauseGroup, 2},
    }),
    listPair(1107, 2129, 2130, 2131, 1252, 1253, "Available Tablespaces", "STORE IN Tablespaces", 22),
    listPair(1080, 2132, 2133, 2134, 1255, 1257, "Available Tablespaces", "OVERFLOW Tablespaces", 24),
    std::to_array<FormControl>({
        {ctl::subtypeLabel, FormKind::label, "Subpartition Type:", kOutside, 30},
        {ctl::subtypeCombo, FormKind::combo, "", kOutside, 30},
        {ctl::subquantityLabel, FormKind::label, "Subpart. Quantity:", kOutside, 31},
        {ctl::subquantityEdit, FormKind::edit, "", kOutside, 31},
    }),
    kSubkeyLists);

constexpr auto kDistribution = joinRows(
    std::to_array<FormControl>({
        {ctl::distributionGroup, FormKind::group, "Database Partitioning - Distribute By", kOutside, 50},
        {ctl::distributeByHash, FormKind::check, "Hash", ctl::distributionGroup, 0},
    }),
    listPair(1715, 1716, 1717, 1718, 1250, 1251, "Available Columns", "Distribution Key Columns", 1,
             ctl::distributionGroup),
    std::to_array<FormControl>({
        {ctl::distributeByReplication, FormKind::check, "Replication", ctl::distributionGroup, 3},
    }));

// DB2 LUW 9 and later: table partitioning and database partitioning.
constexpr auto kDb2 = joinRows(
    std::to_array<FormControl>({
        {ctl::tablePartitioningGroup, FormKind::group, "Table Partitioning", kOutside, 0},
        {ctl::typeLabel, FormKind::label, "Partition Type:", ctl::tablePartitioningGroup, 0},
        {ctl::typeCombo, FormKind::combo, "", ctl::tablePartitioningGroup, 0},
    }),
    listPair(1078, 2126, 2127, 2128, 1248, 1249, "Available Columns", "Partition Key Columns", 1,
             ctl::tablePartitioningGroup),
    std::to_array<FormControl>({
        {ctl::keyEntryLink, FormKind::link, "Partitioning Key Column", ctl::tablePartitioningGroup, 3},
    }),
    listPair(1705, 1706, 1707, 1708, 1710, 1709, "Available Table Spaces", "In Table Spaces", 4,
             ctl::tablePartitioningGroup),
    std::to_array<FormControl>({
        {ctl::cycleBox, FormKind::triCheck, "C&ycle", ctl::tablePartitioningGroup, 6},
    }),
    kDistribution);

// DB2 LUW before 9: database partitioning only.
constexpr auto kDb2Before9 = kDistribution;

// DB2 for z/OS: RANGE or SIZE over key columns.
constexpr auto kDb2zOS = joinRows(std::to_array<FormControl>({
                                  {ctl::typeLabel, FormKind::label, "Partition Type:", kOutside, 0},
                                  {ctl::typeCombo, FormKind::combo, "", kOutside, 0},
                              }),
                              kKeyLists,
                              std::to_array<FormControl>({
                                  {ctl::keyEntryLink, FormKind::link, "Partitioning Key Column", kOutside, 12},
                                  {ctl::everyLabel, FormKind::label, "&Every:", kOutside, 13},
                                  {ctl::everyEdit, FormKind::edit, "", kOutside, 13},
                              }));

}  // namespace

std::span<const FormControl> partitioningForm(int templateId) {
    switch (templateId) {
    case 1444: return kMySql;
    case 605: return kGeneric;
    case 1570: return kDb2;
    case 1729: return kDb2Before9;
    case 1732: return kDb2zOS;
    default: return {};
    }
}

bool formHas(int templateId, int controlId) {
    const auto form = partitioningForm(templateId);
    return std::any_of(form.begin(), form.end(), [controlId](const FormControl& c) { return c.id == controlId; });
}

}  // namespace qm::pages::partitioning
