#include "profile_page.h"

#include <array>

#include "framework/page_ids.h"
#include "opf/object.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int profileOutside = widgets::DialogForm::outside;

constexpr std::uint32_t profileType = 345;
constexpr std::uint32_t profileTemplateType = 346;

// The limits in two categories; the binding engine knows each list's
// property, special values and the characters it takes.
constexpr auto kProfileForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", profileOutside, 0},
    {control::name, FormKind::edit, "", profileOutside, 0},
    {1317, FormKind::label, "&Template:", profileOutside, 1},
    {1877, FormKind::combo, "", profileOutside, 1},
    {control::generate, FormKind::check, "&Generate", profileOutside, 2},
    {1822, FormKind::category, "Resource Parameters", profileOutside, 3},
    {2484, FormKind::label, "Sessions per User:", profileOutside, 4},
    {2485, FormKind::editCombo, "", profileOutside, 4},
    {2508, FormKind::label, "CPU per Session:", profileOutside, 5},
    {2509, FormKind::editCombo, "", profileOutside, 5},
    {2510, FormKind::label, "CPU per Call:", profileOutside, 6},
    {2511, FormKind::editCombo, "", profileOutside, 6},
    {2512, FormKind::label, "Connect Time:", profileOutside, 7},
    {2513, FormKind::editCombo, "", profileOutside, 7},
    {2514, FormKind::label, "Idle Time:", profileOutside, 8},
    {2515, FormKind::editCombo, "", profileOutside, 8},
    {2516, FormKind::label, "Reads per Session:", profileOutside, 9},
    {2517, FormKind::editCombo, "", profileOutside, 9},
    {2486, FormKind::label, "Reads per Call:", profileOutside, 10},
    {2487, FormKind::editCombo, "", profileOutside, 10},
    {2488, FormKind::label, "Composite Limit:", profileOutside, 11},
    {2489, FormKind::editCombo, "", profileOutside, 11},
    {2490, FormKind::label, "Private SGA:", profileOutside, 12},
    {2491, FormKind::editCombo, "", profileOutside, 12},
    {1823, FormKind::category, "", profileOutside, 13},
    {1820, FormKind::category, "Password Parameters", profileOutside, 14},
    {2492, FormKind::label, "Failed Login Attempts:", profileOutside, 15},
    {2493, FormKind::editCombo, "", profileOutside, 15},
    {2494, FormKind::label, "Password Life Time:", profileOutside, 16},
    {2495, FormKind::editCombo, "", profileOutside, 16},
    {2496, FormKind::label, "Password Reuse Time:", profileOutside, 17},
    {2497, FormKind::editCombo, "", profileOutside, 17},
    {2498, FormKind::label, "Password Reuse Max:", profileOutside, 18},
    {2499, FormKind::editCombo, "", profileOutside, 18},
    {2500, FormKind::label, "Password Lock Time:", profileOutside, 19},
    {2501, FormKind::editCombo, "", profileOutside, 19},
    {2502, FormKind::label, "Password Grace Time:", profileOutside, 20},
    {2503, FormKind::editCombo, "", profileOutside, 20},
    {2504, FormKind::label, "Password Verify Function:", profileOutside, 21},
    {2505, FormKind::editCombo, "", profileOutside, 21},
    {1821, FormKind::category, "", profileOutside, 22},
});

}  // namespace

CPPOracleProfile::CPPOracleProfile(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog, "Profile") {}

bool CPPOracleProfile::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == profileType || o->type() == profileTemplateType);
}

std::span<const FormControl> CPPOracleProfile::formTemplate() const { return kProfileForm; }

}  // namespace qm::pages::storage
