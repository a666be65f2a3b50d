#include "sequence_page.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <array>
#include <string>

#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "object_types/owner_links.h"
#include "opf/message.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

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

// Oracle's and every other database's sequence (but DB2's and SQL
// Server's): the numbers are doubles.
constexpr int kSequenceOwnerLink = 1217, kSequenceOwnerCombo = 1018, kSequenceTemplateLink = 1317, kSequenceTemplateCombo = 1877;
constexpr std::uint32_t kSequenceOwner = 54;
constexpr auto kOracleSequence = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", sequenceOutside, 0},
    {1808, FormKind::edit, "", sequenceOutside, 0},
    {kSequenceOwnerLink, FormKind::link, "&Owner:", sequenceOutside, 10},
    {kSequenceOwnerCombo, FormKind::combo, "", sequenceOutside, 10},
    {kSequenceTemplateLink, FormKind::link, "&Template:", sequenceOutside, 11},
    {kSequenceTemplateCombo, FormKind::combo, "", sequenceOutside, 11},
    {1001, FormKind::label, "Start With:", sequenceOutside, 1},
    {1010, FormKind::edit, "", sequenceOutside, 1},
    {1002, FormKind::label, "Increment By:", sequenceOutside, 2},
    {1011, FormKind::edit, "", sequenceOutside, 2},
    {1003, FormKind::label, "Min Value:", sequenceOutside, 3},
    {1013, FormKind::edit, "", sequenceOutside, 3},
    {1004, FormKind::label, "Max Value:", sequenceOutside, 4},
    {1012, FormKind::edit, "", sequenceOutside, 4},
    {1005, FormKind::label, "Cache:", sequenceOutside, 5},
    {1014, FormKind::edit, "", sequenceOutside, 5},
    {1441, FormKind::check, "Cycle", sequenceOutside, 6},
    {1442, FormKind::check, "Order", sequenceOutside, 7},
    {1573, FormKind::check, "&Generate", sequenceOutside, 8},
});

// The number edits of the page's own form and the properties they edit.
struct NumberEdit {
    int control;
    std::uint32_t property;
};
constexpr NumberEdit kNumberEdits[] = {{1010, 142}, {1011, 138}, {1013, 136}, {1012, 137}, {1014, 141}};
// Cycle and Order.
constexpr NumberEdit kFlagBoxes[] = {{1441, 139}, {1442, 140}};

std::uint32_t numberPropertyOf(int controlId) {
    for (const NumberEdit& edit : kNumberEdits)
        if (edit.control == controlId) return edit.property;
    return 0;
}
std::uint32_t flagPropertyOf(int controlId) {
    for (const NumberEdit& box : kFlagBoxes)
        if (box.control == controlId) return box.property;
    return 0;
}

}  // namespace

std::span<const FormControl> sequenceForm(int templateId) {
    switch (templateId) {
    case CnubixOracleSequencePP::otherTemplate: return kOracleSequence;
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

void CnubixOracleSequencePP::bindControls() {
    CnubixPropPage::bindControls();
    if (usesPropVis()) return;
    object_types::limitName(*this, nbx::meta_type::sequence);
    object_types::connectOwner(*this, kSequenceOwnerCombo);
    object_types::connectTemplate(*this, kSequenceTemplateCombo);
}

void CnubixOracleSequencePP::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    // Only one sequence's own values are shown.
    if (usesPropVis() || objects().size() != 1 || form() == nullptr) return;
    const opf::object* sequence = firstObject();
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0) object_types::showTemplate(*this, kSequenceTemplateCombo, kSequenceTemplateLink, domainType());
    if (propertyId == 0 || propertyId == kSequenceOwner) object_types::showOwner(*this, kSequenceOwnerCombo, kSequenceOwnerLink);
    // A sequence that is its model's default template inherits from none.
    if (QWidget* templates = control(kSequenceTemplateCombo))
        templates->setEnabled(nbx::NBXModel::defaultDomain(sequence->model(), sequence->type()) != sequence);
    for (const NumberEdit& edit : kNumberEdits) {
        auto* line = qobject_cast<QLineEdit*>(control(edit.control));
        if (line == nullptr || (propertyId != 0 && propertyId != edit.property)) continue;
        // A number the sequence does not hold shows the default it stands for.
        std::string text;
        if (!sequence->get_property_as_string(edit.property, text)) text.clear();
        line->setText(QString::fromStdString(text));
        line->setModified(false);
    }
    for (const NumberEdit& flag : kFlagBoxes) {
        auto* box = qobject_cast<QCheckBox*>(control(flag.control));
        if (box == nullptr || (propertyId != 0 && propertyId != flag.property)) continue;
        box->setChecked(nbx::NBXObject::boolProp(sequence, flag.property, false));
    }
    setRefreshing(wasRefreshing);
}

bool CnubixOracleSequencePP::applyControl(int controlId) {
    if (objects().size() == 1) {
        if (const std::uint32_t property = numberPropertyOf(controlId)) return applyNumber(controlId, property);
        if (const std::uint32_t property = flagPropertyOf(controlId)) {
            auto* box = qobject_cast<QCheckBox*>(control(controlId));
            return box != nullptr && nbx::NBXObjects::changeProp(objects(), property, opf::bool_property(box->isChecked()));
        }
    }
    return CnubixPropPage::applyControl(controlId);
}

bool CnubixOracleSequencePP::applyNumber(int controlId, std::uint32_t propertyId) {
    auto* line = qobject_cast<QLineEdit*>(control(controlId));
    if (line == nullptr) return false;
    const QString typed = line->text().trimmed();
    const bool stored = nbx::NBXObjects::hasLocalProperty(objects(), propertyId);
    // Nothing to change: the edit shows what the sequence holds again.
    const auto unchanged = [this, propertyId] {
        refresh(propertyId);
        return true;
    };
    if (typed.isEmpty()) return stored ? nbx::NBXObjects::deleteProp(objects(), propertyId) : unchanged();
    bool isNumber = false;
    const double number = QLocale::c().toDouble(typed, &isNumber);
    if (!isNumber) {
        // Never read as 0: the stored number stays and is shown again.
        nbx::NBXException::showWarning("\"" + typed.toStdString() + "\" is not a number.",
                                       nbx::NBXException::MsgBoxExclamationOk);
        return false;
    }
    if (stored && opf::value_of<double>(*firstObject(), propertyId) == number) return unchanged();
    return nbx::NBXObjects::changeProp(objects(), propertyId, opf::double_property(number));
}

bool CnubixOracleSequencePP::notify(opf::subject& sender, const opf::message& msg) {
    // A template given or taken changes what the sequence inherits.
    const std::uint32_t kind = msg.kind();
    if (!usesPropVis() && containsObject(msg.object()) && form() != nullptr &&
        (kind == opf::message_kind::inherits_add || kind == opf::message_kind::inherits_cancel)) {
        refresh(0);
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

bool CnubixOracleSequencePP::showsProperty(std::uint32_t propertyId) const {
    if (!usesPropVis()) {
        if (propertyId == kSequenceOwner) return true;
        for (const NumberEdit& edit : kNumberEdits)
            if (edit.property == propertyId) return true;
        for (const NumberEdit& box : kFlagBoxes)
            if (box.property == propertyId) return true;
    }
    return CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CnubixOracleSequencePP::propertyOfControl(int controlId) const {
    if (!usesPropVis()) {
        if (const std::uint32_t property = numberPropertyOf(controlId)) return property;
        if (const std::uint32_t property = flagPropertyOf(controlId)) return property;
    }
    return CnubixPropPage::propertyOfControl(controlId);
}

}  // namespace qm::pages
