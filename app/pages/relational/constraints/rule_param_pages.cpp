#include "rule_param_pages.h"

#include <array>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"
#include "relational/form_rows.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int out = widgets::DialogForm::outside;

constexpr auto kParamHead = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", out, 0},
    {1808, FormKind::edit, "", out, 0},
    {1073, FormKind::check, "Generate Name", out, 1},
    {1171, FormKind::label, "&Type:", out, 2},
    {1042, FormKind::combo, "", out, 2},
    {1043, FormKind::label, "&Len:", out, 2},
    {1044, FormKind::edit, "", out, 2},
    {1208, FormKind::label, "Scale:", out, 3},
    {1209, FormKind::edit, "", out, 3},
    {1045, FormKind::label, "Precis:", out, 3},
    {1046, FormKind::edit, "", out, 3},
});
constexpr auto kMode = std::to_array<FormControl>({
    {1922, FormKind::label, "&Mode:", out, 5},
    {1923, FormKind::combo, "", out, 5},
});
// Every database but DB2 for z/OS: arrays and a default.
constexpr auto kParam = joinRows(kParamHead,
                                 std::to_array<FormControl>({
                                     {1047, FormKind::label, "Array:", out, 4},
                                     {1938, FormKind::edit, "", out, 4},
                                 }),
                                 kMode,
                                 std::to_array<FormControl>({
                                     {2197, FormKind::label, "&Default:", out, 6},
                                     {2198, FormKind::edit, "", out, 6},
                                 }));
// DB2 for z/OS: a transition table's Table Like and As Locator.
constexpr auto kDb2zOsParam = joinRows(kParamHead, kMode,
                                       std::to_array<FormControl>({
                                           {2021, FormKind::label, "&Table Like:", out, 6},
                                           {2022, FormKind::combo, "", out, 6},
                                           {2020, FormKind::check, "&As Locator", out, 7},
                                       }));

constexpr auto kRule = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", out, 0},
    {1808, FormKind::edit, "", out, 0},
    {1898, FormKind::group, "Event", out, 1},
    {1894, FormKind::radio, "&Select", 1898, 0},
    {1895, FormKind::radio, "&Insert", 1898, 0},
    {1896, FormKind::radio, "&Update", 1898, 0},
    {1897, FormKind::radio, "&Delete", 1898, 0},
    {1902, FormKind::label, "Where:", out, 2},
    {1903, FormKind::edit, "", out, 2},
    {1899, FormKind::group, "Do", out, 3},
    {1900, FormKind::radio, "&Also", 1899, 0},
    {1901, FormKind::radio, "&Instead", 1899, 0},
    {1573, FormKind::check, "&Generate", out, 4},
});

}  // namespace

std::span<const FormControl> paramForm(int templateId) {
    switch (templateId) {
    case 1744: return kParam;
    case 1760: return kDb2zOsParam;
    default: return {};
    }
}

CPPFunctionParam::CPPFunctionParam(CnubixPropSheet* sheet, int templateId)
    : CnubixPropPage(sheet, templateId, "Param") {
    setTabImage(0);
}

bool CPPFunctionParam::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::param;
}

std::span<const FormControl> CPPFunctionParam::formTemplate() const { return paramForm(templateId()); }

CPPPSQLRule::CPPPSQLRule(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 1742, "Rule") { setTabImage(0); }

bool CPPPSQLRule::accepts(const opf::object* o) const { return o != nullptr && o->type() == nbx::meta_type::pgsql_rule; }

std::span<const FormControl> CPPPSQLRule::formTemplate() const { return kRule; }

}  // namespace qm::pages
