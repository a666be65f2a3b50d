#include "procedure_page.h"

#include <QLineEdit>
#include <array>

#include "framework/page_factory.h"
#include "framework/page_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/selection.h"
#include "object_types/owner_links.h"
#include "opf/object.h"
#include "opf/property.h"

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

// The routines and packages of the other databases: name, schema, and on
// MySQL the definer whose rights the routine runs with.
constexpr int kOwnerLink = 1217, kOwnerCombo = 1018;
constexpr int kDefiner = 1007, kDefinerLabel = 1532;
constexpr std::uint32_t kDefinerProperty = 628, kOwnerProperty = 54;
constexpr auto kOtherRoutine = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", routineOutside, 0},
    {1808, FormKind::edit, "", routineOutside, 0},
    {kOwnerLink, FormKind::link, "&Owner:", routineOutside, 1},
    {kOwnerCombo, FormKind::combo, "", routineOutside, 1},
    {kDefinerLabel, FormKind::label, "&Definer:", routineOutside, 2},
    {kDefiner, FormKind::edit, "", routineOutside, 2},
    {1573, FormKind::check, "&Generate", routineOutside, 3},
});

}  // namespace

std::span<const FormControl> procedureForm(int templateId) {
    switch (templateId) {
    case CnubixProcedurePP::postgreSqlFunctionTemplate: return kPostgreSqlFunction;
    case CnubixProcedurePP::otherTemplate: return kOtherRoutine;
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

bool CnubixProcedurePP::isMySql() const { return databaseFamily(dbmsType()) == DatabaseFamily::mySql; }

void CnubixProcedurePP::bindControls() {
    CnubixPropPage::bindControls();
    if (usesPropVis()) return;
    if (const opf::object* first = firstObject()) object_types::limitName(*this, first->type());
    object_types::connectOwner(*this, kOwnerCombo);
}

bool CnubixProcedurePP::showsProperty(std::uint32_t propertyId) const {
    if (!usesPropVis() && (propertyId == kOwnerProperty || (propertyId == kDefinerProperty && isMySql())))
        return true;
    return CnubixPropPage::showsProperty(propertyId);
}

void CnubixProcedurePP::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (usesPropVis() || firstObject() == nullptr || form() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == property::name) object_types::showName(*this);
    if (propertyId == 0 || propertyId == kOwnerProperty) object_types::showOwner(*this, kOwnerCombo, kOwnerLink);
    if ((propertyId == 0 || propertyId == kDefinerProperty) && isMySql()) showStringProp(kDefiner, kDefinerProperty);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixProcedurePP::enableControls() {
    CnubixPropPage::enableControls();
    if (usesPropVis() || form() == nullptr) return;
    if (QWidget* name = control(control::name)) name->setEnabled(objects().size() == 1);
    // Only MySQL's routines have a definer; elsewhere Generate moves up.
    for (int id : {kDefiner, kDefinerLabel})
        if (QWidget* w = control(id)) {
            w->setVisible(isMySql());
            w->setEnabled(isMySql());
        }
}

bool CnubixProcedurePP::applyControl(int controlId) {
    if (controlId == kDefiner) {
        // An emptied definer keeps the one the routine has.
        auto* definer = qobject_cast<QLineEdit*>(control(kDefiner));
        if (definer == nullptr || definer->text().isEmpty()) {
            showStringProp(kDefiner, kDefinerProperty);
            return true;
        }
        return nbx::NBXObjects::changeProp(objects(), kDefinerProperty,
                                           opf::string_property(definer->text().toStdString()));
    }
    return CnubixPropPage::applyControl(controlId);
}

std::uint32_t CnubixProcedurePP::propertyOfControl(int controlId) const {
    if (!usesPropVis()) {
        if (controlId == kOwnerCombo) return kOwnerProperty;
        if (controlId == kDefiner) return kDefinerProperty;
    }
    return CnubixPropPage::propertyOfControl(controlId);
}

bool CnubixProcedurePP::wantsChildrenLinks() const { return databaseFamily(dbmsType()) == DatabaseFamily::postgreSql; }

}  // namespace qm::pages
