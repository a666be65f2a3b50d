#include "procedure_page.h"

#include <array>

#include "framework/page_factory.h"
#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int routineOutside = widgets::DialogForm::outside;

// A PostgreSQL function: its result, language, volatility, the NULL-input
// and security flags and the planner's cost and row estimates.
constexpr auto kPostgreSqlFunction = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", routineOutside, 0},
    {1808, FormKind::edit, "", routineOutside, 0},
    {1217, FormKind::label, "&Schema:", routineOutside, 1},
    {1018, FormKind::combo, "", routineOutside, 1},
    {1926, FormKind::label, "Return:", routineOutside, 2},
    {1925, FormKind::edit, "", routineOutside, 2},
    {1927, FormKind::label, "Language:", routineOutside, 3},
    {1939, FormKind::combo, "", routineOutside, 3},
    {1929, FormKind::label, "Behavior:", routineOutside, 4},
    {1924, FormKind::combo, "", routineOutside, 4},
    {1935, FormKind::check, "&Called On Null Input", routineOutside, 5},
    {1936, FormKind::check, "&Security Definer", routineOutside, 6},
    {1932, FormKind::label, "Cost:", routineOutside, 7},
    {1930, FormKind::edit, "", routineOutside, 7},
    {1933, FormKind::label, "Rows:", routineOutside, 8},
    {1931, FormKind::edit, "", routineOutside, 8},
    {1573, FormKind::check, "&Generate", routineOutside, 9},
});

}  // namespace

std::span<const FormControl> procedureForm(int templateId) {
    switch (templateId) {
    case CnubixProcedurePP::postgreSqlFunctionTemplate: return kPostgreSqlFunction;
    default: return {};
    }
}

CnubixProcedurePP::CnubixProcedurePP(CnubixPropSheet* sheet, int templateId, const QString& caption)
    : CnubixPropPage(sheet, templateId, caption) {}

bool CnubixProcedurePP::accepts(const opf::object* o) const {
    if (o == nullptr) return false;
    switch (o->type()) {
    case nbx::meta_type::procedure:
    case nbx::meta_type::function:
    case nbx::meta_type::package: return true;
    default: return false;
    }
}

bool CnubixProcedurePP::usesPropVis() const {
    // PostgreSQL's function and DB2 for z/OS's routines are bound through the engine.
    return templateId() == postgreSqlFunctionTemplate || templateId() == 1759 || templateId() == 1761;
}

std::span<const FormControl> CnubixProcedurePP::formTemplate() const { return procedureForm(templateId()); }

bool CnubixProcedurePP::wantsChildrenLinks() const { return databaseFamily(dbmsType()) == DatabaseFamily::postgreSql; }

}  // namespace qm::pages
