#include "mview_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <array>

#include "form_rows.h"
#include "framework/page_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace mv = mview_page;
constexpr int kMviewOutside = widgets::DialogForm::outside;
constexpr std::uint32_t kMaterializedViewTemplate = 117;
constexpr int kRefreshGroup = 1716;
constexpr int kMaintainedByGroup = 1717;

constexpr auto kMviewHead = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", kMviewOutside, 0},
    {view_page::name, FormKind::edit, "", kMviewOutside, 0},
    {view_page::schemaLabel, FormKind::link, "&Schema:", kMviewOutside, 1},
    {view_page::schema, FormKind::combo, "", kMviewOutside, 1},
    {view_page::templateLabel, FormKind::link, "&Template:", kMviewOutside, 12},
    {view_page::templateCombo, FormKind::combo, "", kMviewOutside, 12},
    {control::generate, FormKind::check, "&Generate", kMviewOutside, 2},
});
// Oracle: a relational materialized view or one of an object type.
constexpr auto kOracleMviewTypeRows = std::to_array<FormControl>({
    {view_page::viewTypeGroup, FormKind::group, "Materialized View Type", kMviewOutside, 7},
    {view_page::relational, FormKind::radio, "&Relational", view_page::viewTypeGroup, 0},
    {view_page::object, FormKind::radio, "&Object", view_page::viewTypeGroup, 0},
    {view_page::objectType, FormKind::combo, "", kMviewOutside, 8},
});
constexpr auto kOracleOptions = std::to_array<FormControl>({
    {mv::prebuilt, FormKind::check, "ON &PREBUILT TABLE", kMviewOutside, 3},
    {mv::reducedPrecision, FormKind::check, "&WITH REDUCED PRECISION", kMviewOutside, 4},
    {mv::forUpdate, FormKind::check, "&FOR UPDATE", kMviewOutside, 5},
    {mv::queryRewrite, FormKind::check, "&ENABLE QUERY REWRITE", kMviewOutside, 6},
});
constexpr auto kDb2Options = std::to_array<FormControl>({
    {kRefreshGroup, FormKind::group, "Refresh", kMviewOutside, 3},
    {mv::deferred, FormKind::radio, "&Deferred", kRefreshGroup, 0},
    {mv::immediate, FormKind::radio, "&Immediate", kRefreshGroup, 0},
    {kMaintainedByGroup, FormKind::group, "Maintained By", kMviewOutside, 4},
    {mv::system, FormKind::radio, "&System", kMaintainedByGroup, 0},
    {mv::user, FormKind::radio, "&User", kMaintainedByGroup, 0},
    {mv::federatedTool, FormKind::radio, "&Federated Tool", kMaintainedByGroup, 0},
    {mv::queryOptimization, FormKind::check, "Enable &Query Optimization", kMviewOutside, 5},
});

// DB2 for z/OS: who maintains the table (the system or the user), and
// whether the optimizer may use it.
constexpr auto kZosOptions = std::to_array<FormControl>({
    {kMaintainedByGroup, FormKind::group, "Maintained By", kMviewOutside, 4},
    {mv::system, FormKind::radio, "&System", kMaintainedByGroup, 0},
    {mv::user, FormKind::radio, "&User", kMaintainedByGroup, 0},
    {mv::queryOptimization, FormKind::check, "Enable &Query Optimization", kMviewOutside, 5},
});

// The engine binds the grid of the selects too, below the options.
constexpr auto kBoundSelects = std::to_array<FormControl>({
    {view_page::selects, FormKind::grid, "", kMviewOutside, 13},
});

constexpr auto kOracleMview = joinRows(kMviewHead, kOracleOptions, kOracleMviewTypeRows);
constexpr auto kDb2Mview = joinRows(kMviewHead, kDb2Options);
constexpr auto kZosMview = joinRows(kMviewHead, kZosOptions, kBoundSelects);
constexpr auto kPostgreSqlMview = joinRows(kMviewHead, kBoundSelects);

struct BoolBox {
    int control;
    std::uint32_t property;
};
constexpr BoolBox kBoolBoxes[] = {
    {mv::prebuilt, mv::prebuiltProperty},         {mv::reducedPrecision, mv::reducedPrecisionProperty},
    {mv::forUpdate, mv::forUpdateProperty},       {mv::queryRewrite, mv::queryRewriteProperty},
    {mv::queryOptimization, mv::queryOptimizationProperty},
};

}  // namespace

CPPMView::CPPMView(CnubixPropSheet* sheet, int templateId, const QString& caption)
    : CnubixViewPP(sheet, templateId, caption) {}

bool CPPMView::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == nbx::meta_type::materialized_view || o->type() == kMaterializedViewTemplate);
}

std::span<const FormControl> CPPMView::formTemplate() const {
    switch (templateId()) {
    case 1577: return kDb2Mview;
    case 1751: return kZosMview;
    case 1810: return kPostgreSqlMview;
    case 600: return kOracleMview;
    default: return kMviewHead;
    }
}

void CPPMView::bindControls() {
    CnubixViewPP::bindControls();
    // The engine's static value setters write the bound template's radios.
    if (usesPropVis()) return;
    const std::pair<int, std::pair<std::uint32_t, int>> radios[] = {
        {mv::deferred, {mv::refreshImmediate, 0}}, {mv::immediate, {mv::refreshImmediate, 1}},
        {mv::system, {mv::maintainedBy, 0}},       {mv::user, {mv::maintainedBy, 1}},
        {mv::federatedTool, {mv::maintainedBy, 2}},
    };
    for (const auto& [radioId, choice] : radios)
        if (auto* radio = qobject_cast<QRadioButton*>(control(radioId))) {
            const std::uint32_t property = choice.first;
            const int value = choice.second;
            connect(radio, &QRadioButton::clicked, this, [this, property, value] {
                if (isRefreshing()) return;
                const bool applied =
                    property == mv::refreshImmediate
                        ? nbx::NBXObjects::changeProp(objects(), property, opf::bool_property(value != 0))
                        : nbx::NBXObjects::changeProp(objects(), property,
                                                      opf::short_property(static_cast<std::int16_t>(value)));
                if (!applied) refresh(property);
            });
        }
}

bool CPPMView::showsProperty(std::uint32_t p) const {
    if (CnubixViewPP::showsProperty(p) || p == mv::refreshImmediate || p == mv::maintainedBy) return true;
    for (const BoolBox& box : kBoolBoxes)
        if (box.property == p) return true;
    return false;
}

void CPPMView::showChoice(std::uint32_t property, std::initializer_list<std::pair<int, int>> choices) {
    // The common value over the objects; where they differ no radio is checked.
    bool differs = false;
    bool has = false;
    const std::int32_t value = nbx::NBXObjects::intProp(objects(), property, differs, has);
    for (const auto& [radioId, choice] : choices)
        if (auto* radio = qobject_cast<QRadioButton*>(control(radioId))) {
            radio->setAutoExclusive(false);
            radio->setChecked(!differs && has && value == choice);
            radio->setAutoExclusive(true);
        }
}

void CPPMView::refresh(std::uint32_t p) {
    CnubixViewPP::refresh(p);
    if (firstObject() == nullptr || !isInitialized() || usesPropVis()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    for (const BoolBox& box : kBoolBoxes)
        if ((p == 0 || p == box.property) && control(box.control) != nullptr)
            showBoolProp(box.control, box.property, false);
    if ((p == 0 || p == mv::refreshImmediate) && control(mv::deferred) != nullptr)
        showChoice(mv::refreshImmediate, {{mv::deferred, 0}, {mv::immediate, 1}});
    if ((p == 0 || p == mv::maintainedBy) && control(mv::system) != nullptr)
        showChoice(mv::maintainedBy, {{mv::system, 0}, {mv::user, 1}, {mv::federatedTool, 2}});
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPMView::enableControls() {
    CnubixViewPP::enableControls();
    if (usesPropVis()) return;
    // WITH REDUCED PRECISION needs a prebuilt table; its value stays.
    if (auto* prebuilt = qobject_cast<QCheckBox*>(control(mv::prebuilt)))
        if (QWidget* reduced = control(mv::reducedPrecision)) reduced->setEnabled(prebuilt->isChecked());
}

void CPPMView::applySchema(QComboBox* combo) {
    opf::object* first = firstObject();
    if (first == nullptr) return;
    const auto chosen = combo->currentData().value<std::uint32_t>();
    opf::object* schema = chosen != 0 ? first->model()->find_object(chosen) : nullptr;
    bool applied = true;
    if (schema != nullptr)
        applied = opf::framework::instance().set_property_in_transaction(first, view_page::schemaProperty,
                                                                         opf::reference_property(schema));
    else if (first->has_local_property(view_page::schemaProperty))
        applied = opf::framework::instance().delete_property_in_transaction(first, view_page::schemaProperty);
    if (!applied) refresh(view_page::schemaProperty);
}

bool CPPMView::applyControl(int controlId) {
    for (const BoolBox& box : kBoolBoxes)
        if (box.control == controlId) {
            auto* check = qobject_cast<QCheckBox*>(control(controlId));
            return check != nullptr && nbx::NBXObjects::setBoolProp(objects(), box.property,
                                                                    check->checkState() == Qt::Checked, false, false);
        }
    return CnubixViewPP::applyControl(controlId);
}

}  // namespace qm::pages
