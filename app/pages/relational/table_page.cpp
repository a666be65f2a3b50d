#include "table_page.h"

#include <array>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int outside = widgets::DialogForm::outside;

constexpr FormControl kTableName[] = {{1169, FormKind::label, "&Name:", outside, 0},
                                      {1808, FormKind::edit, "", outside, 0}};
constexpr FormControl kTemplate = {1877, FormKind::combo, "", outside, 2};
constexpr FormControl kTemplateLabel = {1317, FormKind::label, "&Template:", outside, 2};
constexpr FormControl kSync = {1289, FormKind::check, "Sync Column Orders (PK/non-PK and Generation)", outside, 3};
constexpr FormControl kGenerate = {1573, FormKind::check, "&Generate", outside, 4};

// Databases without a template of their own: the owner is the schema.
constexpr auto kGenericTable = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    {1217, FormKind::label, "&Owner:", outside, 1},
    {1018, FormKind::combo, "", outside, 1},
    kTemplateLabel,
    kTemplate,
    kSync,
    kGenerate,
});

// PostgreSQL: the owning user, the composite type, OIDS and the physical
// properties.
constexpr auto kPostgreSqlTable = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    {1217, FormKind::label, "&Schema:", outside, 1},
    {1018, FormKind::combo, "", outside, 1},
    kTemplateLabel,
    kTemplate,
    {1318, FormKind::label, "&Owner:", outside, 5},
    {1905, FormKind::combo, "", outside, 5},
    {2200, FormKind::label, "T&ype:", outside, 6},
    {2201, FormKind::combo, "", outside, 6},
    kSync,
    kGenerate,
    {1822, FormKind::category, "Physical Properties", outside, 7},
    {1574, FormKind::check, "With &OIDS", outside, 8},
    {1855, FormKind::label, "Fill Factor:", outside, 9},
    {1856, FormKind::edit, "", outside, 9},
    {1529, FormKind::label, "&Tablespace:", outside, 10},
    {1528, FormKind::combo, "", outside, 10},
    {1823, FormKind::category, "", outside, 11},
});

// MySQL names the owner the database.
constexpr auto kMySqlTable = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    {1217, FormKind::label, "&Database:", outside, 1},
    {1018, FormKind::combo, "", outside, 1},
    kTemplateLabel,
    kTemplate,
    kSync,
    kGenerate,
});

// SQL Server, Oracle and DB2: the schema.
constexpr auto kSchemaOwnedTable = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    {1217, FormKind::label, "&Schema:", outside, 1},
    {1018, FormKind::combo, "", outside, 1},
    kTemplateLabel,
    kTemplate,
    kSync,
    kGenerate,
});

// A logical model's entities: how the category transforms, logical only.
constexpr auto kLogicalTable = std::to_array<FormControl>({
    kTableName[0],
    kTableName[1],
    kTemplateLabel,
    kTemplate,
    {2223, FormKind::group, "Category Transform", outside, 3},
    {2229, FormKind::radio, "&None", 2223, 0},
    {2230, FormKind::radio, "Roll &Up", 2223, 0},
    {2231, FormKind::radio, "Roll &Down", 2223, 0},
    {2224, FormKind::check, "&Logical Only", outside, 4},
});

}  // namespace

std::span<const FormControl> tableForm(int templateId) {
    switch (templateId) {
    case 1543: return kGenericTable;
    case 1737: return kPostgreSqlTable;
    case 1640: return kMySqlTable;
    case 546:
    case 618:
    case 1494:
    case 1736: return kSchemaOwnedTable;
    case 1784: return kLogicalTable;
    default: return {};
    }
}

CPPTable::CPPTable(CnubixPropSheet* sheet, int templateId) : CnubixPropPage(sheet, templateId, "Table") {}

bool CPPTable::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == nbx::meta_type::table || o->type() == nbx::meta_type::table_template);
}

std::span<const FormControl> CPPTable::formTemplate() const { return tableForm(templateId()); }

void CPPTable::addExtraSeeAlso(std::size_t& position) {
    if (const opf::object* first = firstObject()) addDisplayLinks(position, first->type(), true);
}

}  // namespace qm::pages
