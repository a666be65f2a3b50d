#include "not_null_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <array>

#include "form_rows.h"
#include "framework/page_factory.h"
#include "nbx/meta_type_ids.h"
#include "nbx/selection.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int notNullOutside = widgets::DialogForm::outside;

constexpr int kNnStatusGroup = status::group;
constexpr int kNnDisabled = status::disabled;
constexpr int kNnValidate = status::validate;
constexpr int kNnDeferred = status::deferred;
constexpr int kNnRely = status::rely;
constexpr int kNnTemplateLabel = 1317;
constexpr int kNnTemplateCombo = 1877;
constexpr std::uint32_t kNnEnabled = 7;
constexpr std::uint32_t kNnDeferrableProperty = 198;
constexpr std::uint32_t kNnOracleEnable = 197;
constexpr std::uint32_t kNnInheritanceParents = 1226;

constexpr auto kNnNotNullForm = joinRows(std::to_array<FormControl>({
                                             {1169, FormKind::label, "&Name:", notNullOutside, 0},
                                             {1808, FormKind::edit, "", notNullOutside, 0},
                                             {1073, FormKind::check, "G&enerate Name", notNullOutside, 1},
                                             {kNnTemplateLabel, FormKind::label, "&Template:", notNullOutside, 2},
                                             {kNnTemplateCombo, FormKind::combo, "", notNullOutside, 2},
                                         }),
                                         status::rows(3),
                                         std::to_array<FormControl>({
                                             {1573, FormKind::check, "&Generate", notNullOutside, 4},
                                         }));

// The status boxes the page shows itself: the property and its value when
// the object has none (Disabled shows the enabled state inverted).
struct StatusBox {
    int control;
    std::uint32_t property;
    bool fallback;
};
// Deferrable and Initally Deferred are bound through the engine.
constexpr StatusBox kNnStatus[] = {{kNnValidate, 200, true}, {kNnRely, 203, false}};

}  // namespace

CPPNotNullConstraint::CPPNotNullConstraint(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 1780, "Not Null") {
    setTabImage(51);
}

bool CPPNotNullConstraint::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::not_null_constraint;
}

std::span<const FormControl> CPPNotNullConstraint::formTemplate() const { return kNnNotNullForm; }

bool CPPNotNullConstraint::oracle() const { return databaseFamily(dbmsType()) == DatabaseFamily::oracle; }

void CPPNotNullConstraint::bindControls() {
    CnubixPropPage::bindControls();
    for (int id : {kNnDisabled, kNnValidate, kNnRely})
        if (auto* box = qobject_cast<QCheckBox*>(control(id)))
            connect(box, &QCheckBox::clicked, this, [this, id](bool checked) {
                if (!isRefreshing()) applyStatus(id, checked);
            });
}

bool CPPNotNullConstraint::showsProperty(std::uint32_t propertyId) const {
    if (propertyId == kNnEnabled || propertyId == kNnOracleEnable || propertyId == kNnDeferrableProperty) return true;
    for (const StatusBox& status : kNnStatus)
        if (status.property == propertyId) return true;
    return CnubixPropPage::showsProperty(propertyId);
}

void CPPNotNullConstraint::refreshBoundControls(std::uint32_t propertyId) {
    CnubixPropPage::refreshBoundControls(propertyId);
    const opf::object* constraint = firstObject();
    if (constraint == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    // The template picker only for a constraint that exists through inheritance.
    const bool inherited = nbx::NBXObjects::hasLocalProperty(objects(), kNnInheritanceParents);
    for (int id : {kNnTemplateLabel, kNnTemplateCombo})
        if (QWidget* w = control(id)) w->setVisible(inherited);
    // The status is Oracle's only.
    const bool status = oracle();
    if (QWidget* group = control(kNnStatusGroup)) group->setVisible(status);
    const auto boolOf = [constraint](std::uint32_t property, bool fallback) {
        return nbx::NBXObjects::hasLocalProperty({const_cast<opf::object*>(constraint)}, property)
                   ? opf::value_of<bool>(*constraint, property)
                   : fallback;
    };
    if (auto* box = qobject_cast<QCheckBox*>(control(kNnDisabled)))
        box->setChecked(!boolOf(status ? kNnOracleEnable : kNnEnabled, true));
    for (const StatusBox& s : kNnStatus)
        if (auto* box = qobject_cast<QCheckBox*>(control(s.control))) box->setChecked(boolOf(s.property, s.fallback));
    // Deferral and reliance follow Deferrable.
    const bool deferrable = boolOf(kNnDeferrableProperty, false);
    for (int id : {kNnDeferred, kNnRely})
        if (QWidget* w = control(id)) w->setEnabled(deferrable);
    setRefreshing(wasRefreshing);
}

void CPPNotNullConstraint::applyStatus(int controlId, bool checked) {
    std::uint32_t property = oracle() ? kNnOracleEnable : kNnEnabled;
    bool value = !checked;
    for (const StatusBox& s : kNnStatus)
        if (s.control == controlId) {
            property = s.property;
            value = checked;
        }
    if (!nbx::NBXObjects::changeProp(objects(), property, opf::bool_property(value))) refreshBoundControls(property);
}

}  // namespace qm::pages
