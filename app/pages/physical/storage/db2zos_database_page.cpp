#include "db2zos_database_page.h"

#include <array>

#include "framework/page_ids.h"
#include "opf/object.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int zosOutside = widgets::DialogForm::outside;
constexpr std::uint32_t zosDatabaseType = 236;

constexpr auto kDatabaseForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", zosOutside, 0},
    {control::name, FormKind::edit, "", zosOutside, 0},
    {1769, FormKind::label, "&Bufferpool:", zosOutside, 1},
    {1770, FormKind::combo, "", zosOutside, 1},
    {1771, FormKind::label, "&Index Bufferpool:", zosOutside, 2},
    {1964, FormKind::combo, "", zosOutside, 2},
    {1965, FormKind::check, "&Workfile", zosOutside, 3},
    {1960, FormKind::label, "&Member:", zosOutside, 4},
    {1961, FormKind::edit, "", zosOutside, 4},
    {1963, FormKind::label, "&Storage Group:", zosOutside, 5},
    {1962, FormKind::combo, "", zosOutside, 5},
    {1815, FormKind::label, "&Encoding:", zosOutside, 6},
    {1816, FormKind::combo, "", zosOutside, 6},
    {control::generate, FormKind::check, "&Generate", zosOutside, 7},
});

}  // namespace

CPPDB2zOSDatabase::CPPDB2zOSDatabase(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog, "Database") {}

bool CPPDB2zOSDatabase::accepts(const opf::object* o) const { return o != nullptr && o->type() == zosDatabaseType; }

std::span<const FormControl> CPPDB2zOSDatabase::formTemplate() const { return kDatabaseForm; }

}  // namespace qm::pages::storage
