#include "sequence_page.h"

#include <array>

#include "nbx/meta_type_ids.h"
#include "opf/object.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int sequenceOutside = widgets::DialogForm::outside;

// PostgreSQL's sequence: the start takes MINVALUE or MAXVALUE, the bounds
// NO MINVALUE and NO MAXVALUE beside a number; each combo's special texts
// are filled in by its binding.
constexpr auto kPostgreSqlSequence = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", sequenceOutside, 0},
    {1808, FormKind::edit, "", sequenceOutside, 0},
    {1217, FormKind::label, "&Schema:", sequenceOutside, 1},
    {1018, FormKind::combo, "", sequenceOutside, 1},
    {1317, FormKind::label, "&Template:", sequenceOutside, 2},
    {1877, FormKind::combo, "", sequenceOutside, 2},
    {1908, FormKind::label, "Last Number/Start:", sequenceOutside, 3},
    {1919, FormKind::editCombo, "", sequenceOutside, 3},
    {1909, FormKind::label, "Increment By:", sequenceOutside, 4},
    {1914, FormKind::edit, "", sequenceOutside, 4},
    {1910, FormKind::label, "Min Value:", sequenceOutside, 5},
    {1917, FormKind::editCombo, "", sequenceOutside, 5},
    {1911, FormKind::label, "Max Value:", sequenceOutside, 6},
    {1918, FormKind::editCombo, "", sequenceOutside, 6},
    {1912, FormKind::label, "Cache:", sequenceOutside, 7},
    {1920, FormKind::edit, "", sequenceOutside, 7},
    {1921, FormKind::check, "Cycle", sequenceOutside, 8},
    {1318, FormKind::label, "Owned By:", sequenceOutside, 9},
    {2043, FormKind::link, "", sequenceOutside, 9},
    {1573, FormKind::check, "&Generate", sequenceOutside, 10},
});

}  // namespace

std::span<const FormControl> sequenceForm(int templateId) {
    switch (templateId) {
    case CnubixOracleSequencePP::postgreSqlTemplate: return kPostgreSqlSequence;
    default: return {};
    }
}

CnubixOracleSequencePP::CnubixOracleSequencePP(CnubixPropSheet* sheet, int templateId)
    : CnubixPropPage(sheet, templateId, "Sequence") {}

bool CnubixOracleSequencePP::accepts(const opf::object* o) const {
    if (o == nullptr) return false;
    switch (o->type()) {
    case nbx::meta_type::sequence:
    case nbx::meta_type::sequence_template:
    case nbx::meta_type::pgsql_sequence:
    case nbx::meta_type::pgsql_sequence_template: return true;
    default: return false;
    }
}

std::uint32_t CnubixOracleSequencePP::domainType() const {
    return templateId() == postgreSqlTemplate ? nbx::meta_type::pgsql_sequence_template
                                              : nbx::meta_type::sequence_template;
}

std::span<const FormControl> CnubixOracleSequencePP::formTemplate() const { return sequenceForm(templateId()); }

}  // namespace qm::pages
