#include "procedure_page.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <array>

#include "framework/binding/list_box_editor.h"

#include "framework/page_factory.h"
#include "framework/page_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/selection.h"
#include "object_types/owner_links.h"
#include "relational/form_rows.h"
#include "opf/message.h"
#include "opf/model.h"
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

// The forms of the page's own are joined from shared rows, each row of a
// form with a number of its own.
constexpr int kOwnerLink = 1217, kOwnerCombo = 1018;
constexpr int kDefiner = 1007, kDefinerLabel = 1532;
constexpr std::uint32_t kDefinerProperty = 628, kOwnerProperty = 54;
constexpr int kParameters = 1572;
constexpr int kExecuteAs = 1569, kProcedureNumber = 1584, kReturns = 1571;
constexpr std::uint32_t kParametersProperty = 750;

constexpr auto kNameRow = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", routineOutside, 0},
    {1808, FormKind::edit, "", routineOutside, 0},
});
// Captioned as the database names schemas.
constexpr auto kOwnerRow = std::to_array<FormControl>({
    {kOwnerLink, FormKind::link, "&Owner:", routineOutside, 1},
    {kOwnerCombo, FormKind::combo, "", routineOutside, 1},
});
constexpr auto kRoutineGenerate = std::to_array<FormControl>({
    {1573, FormKind::check, "&Generate", routineOutside, 30},
});
// SQL Server: the parameters, and after the options of each kind the user
// the routine executes as.
constexpr auto kParametersRow = std::to_array<FormControl>({
    {kParameters, FormKind::group, "", routineOutside, 2},
});
constexpr auto kExecuteAsTail = std::to_array<FormControl>({
    {1083, FormKind::check, "&User Defined", routineOutside, 20},
    {1568, FormKind::label, "Execute As:", routineOutside, 21},
    {kExecuteAs, FormKind::edit, "", routineOutside, 21},
});

// The routines and packages of the other databases: name, schema, and on
// MySQL the definer whose rights the routine runs with.
constexpr auto kOtherRoutine = joinRows(kNameRow, kOwnerRow,
                                        std::to_array<FormControl>({
                                            {kDefinerLabel, FormKind::label, "&Definer:", routineOutside, 3},
                                            {kDefiner, FormKind::edit, "", routineOutside, 3},
                                        }),
                                        kRoutineGenerate);

// SQL Server's procedures and functions: the parameters, the options of
// each kind, the user the routine executes as, a procedure's number in its
// group and what a function returns.
struct BoxRow {
    int control;
    std::uint32_t property;
};
constexpr std::array kSqlServerBoxes = {BoxRow{1080, 740}, BoxRow{1081, 751}, BoxRow{1082, 752},
                                        BoxRow{1083, 195}, BoxRow{1086, 741}, BoxRow{1085, 764}};
constexpr std::array kSqlServerTexts = {BoxRow{kExecuteAs, 744}, BoxRow{kProcedureNumber, 749},
                                        BoxRow{kReturns, 765}};
constexpr auto kSqlServerProcedure = joinRows(std::to_array<FormControl>({
                                                  {1169, FormKind::label, "&Name:", routineOutside, 0},
                                                  {1808, FormKind::edit, "", routineOutside, 0},
                                                  {1585, FormKind::label, "#", routineOutside, 0},
                                                  {kProcedureNumber, FormKind::edit, "", routineOutside, 0},
                                              }),
                                              kOwnerRow, kParametersRow,
                                              std::to_array<FormControl>({
                                                  {1080, FormKind::check, "&Encryption", routineOutside, 3},
                                                  {1081, FormKind::check, "&Recompile", routineOutside, 4},
                                                  {1082, FormKind::check, "&For Replication", routineOutside, 5},
                                              }),
                                              kExecuteAsTail, kRoutineGenerate);
constexpr auto kSqlServerFunction =
    joinRows(kNameRow, kOwnerRow, kParametersRow,
             std::to_array<FormControl>({
                 {1570, FormKind::label, "Returns:", routineOutside, 3},
                 {kReturns, FormKind::edit, "", routineOutside, 3},
                 {1080, FormKind::check, "&Encryption", routineOutside, 4},
                 {1086, FormKind::check, "&Schema Binding", routineOutside, 5},
                 {1085, FormKind::check, "&Returns Null On Null Input", routineOutside, 6},
             }),
             kExecuteAsTail, kRoutineGenerate);

// DB2 for z/OS's functions and procedures, bound control by control
// through the binding engine: the kind of routine, what a function returns,
// and the options of the routine's CREATE, folded under "Other Options".
constexpr FormControl zosRow(int id, FormKind kind, const char* caption, int row) {
    return {id, kind, caption, routineOutside, row};
}
constexpr auto kZosHead = std::to_array<FormControl>({
    zosRow(1169, FormKind::label, "&Name:", 0),
    zosRow(1808, FormKind::edit, "", 0),
    zosRow(1217, FormKind::label, "&Schema:", 1),
    zosRow(1018, FormKind::combo, "", 1),
});
// The options a function and a procedure share.
constexpr auto kZosOptionsOpen = std::to_array<FormControl>({
    {1822, FormKind::category, "Other Options", routineOutside, 10},
});
constexpr auto kZosOptionsClose = std::to_array<FormControl>({
    {1823, FormKind::category, "Other Options - End", routineOutside, 50},
});
constexpr auto kZosOptions = std::to_array<FormControl>({
    zosRow(1978, FormKind::label, "Param &CCSID:", 12),
    zosRow(1977, FormKind::combo, "", 12),
    zosRow(1979, FormKind::label, "Param &VARCHAR:", 13),
    zosRow(1980, FormKind::combo, "", 13),
    zosRow(1170, FormKind::label, "&External Name:", 15),
    zosRow(1986, FormKind::edit, "", 15),
    zosRow(1987, FormKind::label, "&Language:", 16),
    zosRow(1988, FormKind::combo, "", 16),
    zosRow(1989, FormKind::label, "Parameter Style:", 17),
    zosRow(1990, FormKind::combo, "", 17),
    zosRow(1994, FormKind::check, "&Deterministic", 18),
    zosRow(1991, FormKind::label, "Access Type:", 20),
    zosRow(1992, FormKind::combo, "", 20),
    zosRow(1995, FormKind::check, "&External Action", 21),
    zosRow(1996, FormKind::check, "&Package Path", 22),
    zosRow(1993, FormKind::edit, "", 22),
    zosRow(1999, FormKind::check, "&Final Call", 24),
    zosRow(2002, FormKind::check, "DB Info", 26),
    zosRow(2024, FormKind::label, "&Cardinality:", 27),
    zosRow(2025, FormKind::edit, "", 27),
    zosRow(2003, FormKind::check, "Collection Id:", 28),
    zosRow(2004, FormKind::edit, "", 28),
    zosRow(2006, FormKind::label, "&WLM Environment:", 29),
    zosRow(2005, FormKind::edit, "", 29),
    zosRow(2007, FormKind::check, "ASU Time Limit:", 30),
    zosRow(2008, FormKind::edit, "", 30),
    zosRow(2009, FormKind::check, "Stay Resident", 31),
    zosRow(2010, FormKind::label, "Program Type:", 32),
    zosRow(2011, FormKind::combo, "", 32),
    zosRow(2012, FormKind::label, "Security:", 33),
    zosRow(2013, FormKind::combo, "", 33),
    zosRow(2014, FormKind::label, "After Failure:", 34),
    zosRow(2015, FormKind::combo, "", 34),
    zosRow(2016, FormKind::edit, "", 34),
    zosRow(2017, FormKind::label, "Run Options:", 35),
    zosRow(2018, FormKind::edit, "", 35),
    zosRow(2019, FormKind::check, "Inherit Special Registers", 36),
});
constexpr auto kZosFunction = joinRows(kZosHead,
                                       std::to_array<FormControl>({
                                           {1984, FormKind::group, "Type", routineOutside, 2},
                                           {1981, FormKind::radio, "External Scalar", 1984, 0},
                                           {1982, FormKind::radio, "External Table", 1984, 0},
                                           {1985, FormKind::radio, "Sourced", 1984, 1},
                                           {1983, FormKind::radio, "SQL Scalar", 1984, 1},
                                           zosRow(1926, FormKind::label, "Returns:", 3),
                                           zosRow(1925, FormKind::edit, "", 3),
                                           zosRow(1929, FormKind::label, "Return Table Columns:", 4),
                                           zosRow(2023, FormKind::edit, "", 4),
                                       }),
                                       kZosOptionsOpen,
                                       std::to_array<FormControl>({
                                           zosRow(1927, FormKind::label, "&Specific Name:", 11),
                                           zosRow(1928, FormKind::edit, "", 11),
                                       }),
                                       kZosOptions,
                                       std::to_array<FormControl>({
                                           zosRow(1218, FormKind::label, "Source:", 40),
                                           zosRow(2026, FormKind::combo, "", 40),
                                           zosRow(2001, FormKind::check, "Returns Null On Null Input", 41),
                                           zosRow(1997, FormKind::check, "&Scratchpad", 42),
                                           zosRow(1998, FormKind::edit, "", 42),
                                           zosRow(2000, FormKind::check, "&Allow Parallel", 43),
                                       }),
                                       kZosOptionsClose, kRoutineGenerate);
constexpr auto kZosProcedure = joinRows(kZosHead,
                                        std::to_array<FormControl>({
                                            {2032, FormKind::group, "Type", routineOutside, 2},
                                            {2029, FormKind::radio, "External", 2032, 0},
                                            {2030, FormKind::radio, "SQL External", 2032, 0},
                                            {2031, FormKind::radio, "SQL Native", 2032, 0},
                                            zosRow(2027, FormKind::label, "&Dyn. Result Sets:", 3),
                                            zosRow(2028, FormKind::edit, "", 3),
                                            zosRow(2033, FormKind::check, "Commit On Return", 4),
                                            zosRow(2034, FormKind::label, "Debug Mode:", 5),
                                            zosRow(2035, FormKind::combo, "", 5),
                                        }),
                                        kZosOptionsOpen, kZosOptions, kZosOptionsClose, kRoutineGenerate);

template <std::size_t N>
const BoxRow* rowOf(const std::array<BoxRow, N>& rows, int control) {
    for (const BoxRow& row : rows)
        if (row.control == control) return &row;
    return nullptr;
}

}  // namespace

std::span<const FormControl> procedureForm(int templateId) {
    switch (templateId) {
    case CnubixProcedurePP::postgreSqlFunctionTemplate: return kPostgreSqlFunction;
    case CnubixProcedurePP::otherTemplate: return kOtherRoutine;
    case CnubixProcedurePP::sqlServerProcedureTemplate: return kSqlServerProcedure;
    case CnubixProcedurePP::sqlServerFunctionTemplate: return kSqlServerFunction;
    case CnubixProcedurePP::db2zOSFunctionTemplate: return kZosFunction;
    case CnubixProcedurePP::db2zOSProcedureTemplate: return kZosProcedure;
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
    return templateId() == postgreSqlFunctionTemplate || templateId() == db2zOSFunctionTemplate ||
           templateId() == db2zOSProcedureTemplate;
}

std::span<const FormControl> CnubixProcedurePP::formTemplate() const { return procedureForm(templateId()); }

bool CnubixProcedurePP::isMySql() const { return databaseFamily(dbmsType()) == DatabaseFamily::mySql; }

void CnubixProcedurePP::bindControls() {
    CnubixPropPage::bindControls();
    if (usesPropVis()) return;
    if (const opf::object* first = firstObject()) object_types::limitName(*this, first->type());
    object_types::connectOwner(*this, kOwnerCombo);
    if (auto* host = qobject_cast<QGroupBox*>(control(kParameters))) {
        // The parameters, each entry one named edit of the first routine.
        parameters_ = new CnubixListBoxEditControl(*this, host);
        parameters_->setObjectName("routineParameters");
        parameters_->setCaption("Parameters");
        parameters_->setPropertyId(kParametersProperty);
        parameters_->setObject(firstObject());
        host->setFlat(true);
        auto* layout = qobject_cast<QVBoxLayout*>(host->layout());
        if (layout == nullptr) layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(parameters_);
    }
}

bool CnubixProcedurePP::showsProperty(std::uint32_t propertyId) const {
    if (!usesPropVis() && (propertyId == kOwnerProperty || (propertyId == kDefinerProperty && isMySql())))
        return true;
    if (propertyId == kParametersProperty && parameters_ != nullptr) return true;
    for (const BoxRow& row : kSqlServerBoxes)
        if (row.property == propertyId && control(row.control) != nullptr) return true;
    for (const BoxRow& row : kSqlServerTexts)
        if (row.property == propertyId && control(row.control) != nullptr) return true;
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
    for (const BoxRow& row : kSqlServerBoxes)
        if (propertyId == 0 || propertyId == row.property) showBoolProp(row.control, row.property, false);
    for (const BoxRow& row : kSqlServerTexts)
        if (propertyId == 0 || propertyId == row.property) showStringProp(row.control, row.property);
    if (parameters_ != nullptr && (propertyId == 0 || propertyId == kParametersProperty)) {
        parameters_->setObject(firstObject());
        parameters_->fillFromProperty();
    }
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
    if (const BoxRow* box = rowOf(kSqlServerBoxes, controlId)) {
        auto* check = qobject_cast<QCheckBox*>(control(controlId));
        return check != nullptr &&
               nbx::NBXObjects::setBoolProp(objects(), box->property, check->checkState() != Qt::Unchecked, false, false);
    }
    if (const BoxRow* text = rowOf(kSqlServerTexts, controlId)) {
        // An emptied text removes the routine's value.
        auto* edit = qobject_cast<QLineEdit*>(control(controlId));
        if (edit == nullptr) return false;
        if (edit->text().isEmpty()) return nbx::NBXObjects::deleteProp(objects(), text->property);
        return nbx::NBXObjects::changeProp(objects(), text->property, opf::string_property(edit->text().toStdString()));
    }
    return CnubixPropPage::applyControl(controlId);
}

bool CnubixProcedurePP::notify(opf::subject& sender, const opf::message& msg) {
    const std::uint32_t kind = msg.kind();
    // An entry of the parameters added, removed or moved (an undo included).
    if (parameters_ != nullptr && containsObject(msg.object()) &&
        (kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_delete_vec_prop ||
         kind == opf::message_kind::element_position_vec_prop || kind == opf::message_kind::property_set_vec_prop)) {
        const opf::property_change_message* change = msg.as_property_change();
        // Filled again once the list's own edit is over, never under its feet.
        if (change != nullptr && change->property_id() == kParametersProperty && !parametersQueued_) {
            parametersQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                parametersQueued_ = false;
                if (firstObject() != nullptr && !firstObject()->model()->in_transaction()) refresh(kParametersProperty);
            });
        }
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

std::uint32_t CnubixProcedurePP::propertyOfControl(int controlId) const {
    if (!usesPropVis()) {
        if (controlId == kOwnerCombo) return kOwnerProperty;
        if (controlId == kDefiner) return kDefinerProperty;
        if (const BoxRow* box = rowOf(kSqlServerBoxes, controlId)) return box->property;
        if (const BoxRow* text = rowOf(kSqlServerTexts, controlId)) return text->property;
    }
    return CnubixPropPage::propertyOfControl(controlId);
}

bool CnubixProcedurePP::wantsChildrenLinks() const { return databaseFamily(dbmsType()) == DatabaseFamily::postgreSql; }

}  // namespace qm::pages
