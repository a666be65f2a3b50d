#include "partition_function_page.h"

#include <QComboBox>
#include <QListWidget>
#include <QRadioButton>
#include <array>

#include "framework/binding/combo_functions.h"
#include "framework/binding/list_box_editor.h"
#include "framework/binding/prop_vis_handler.h"
#include "framework/page_ids.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "sqs_controls.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
constexpr int pfOutside = widgets::DialogForm::outside;

constexpr std::uint32_t pfPartitionFunctionType = 186;
constexpr std::uint32_t pfDatatype = 236;
constexpr std::uint32_t pfBoundarySide = 701;
constexpr std::uint32_t pfBoundaryValues = 702;

constexpr auto kPfFunctionForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", pfOutside, 0},
    {control::name, FormKind::edit, "", pfOutside, 0},
    {1171, FormKind::label, "Param &Type:", pfOutside, 1},
    {CPPSQSPartitionFunction::typeCombo, FormKind::combo, "", pfOutside, 1},
    {1043, FormKind::label, "&Len:", pfOutside, 2},
    {CnubixDatatypePP::lengthEdit, FormKind::edit, "", pfOutside, 2},
    {1045, FormKind::label, "Precis:", pfOutside, 2},
    {CnubixDatatypePP::precisionEdit, FormKind::edit, "", pfOutside, 2},
    {1208, FormKind::label, "Scale:", pfOutside, 2},
    {CnubixDatatypePP::scaleEdit, FormKind::edit, "", pfOutside, 2},
    {CPPSQSPartitionFunction::sideGroup, FormKind::group, "Boundary Side", pfOutside, 3},
    {CPPSQSPartitionFunction::leftButton, FormKind::radio, "&Left", CPPSQSPartitionFunction::sideGroup, 0},
    {CPPSQSPartitionFunction::rightButton, FormKind::radio, "&Right", CPPSQSPartitionFunction::sideGroup, 0},
});

// Large objects, XML and row versions cannot be a partitioning column.
constexpr std::array<const char*, 5> kPfUnpartitionable = {"text", "ntext", "image", "xml", "timestamp"};

}  // namespace

CPPSQSPartitionFunction::CPPSQSPartitionFunction(CnubixPropSheet* sheet)
    : CnubixDatatypePP(sheet, dialog, "Partition Function") {
    setTabImage(99);
}

bool CPPSQSPartitionFunction::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == pfPartitionFunctionType;
}

std::span<const FormControl> CPPSQSPartitionFunction::formTemplate() const { return kPfFunctionForm; }

bool CPPSQSPartitionFunction::bindsThroughEngine(int controlId) const {
    // The side and the boundary values are the page's own; the engine would
    // read these ids as other properties' controls.
    return controlId != sideGroup && controlId != leftButton && controlId != rightButton &&
           controlId != boundaryList && CnubixDatatypePP::bindsThroughEngine(controlId);
}

void CPPSQSPartitionFunction::bindControls() {
    CnubixDatatypePP::bindControls();
    limitNameEdit(*this, pfPartitionFunctionType);
    dropUnpartitionableTypes();
    for (const int id : {leftButton, rightButton})
        if (auto* button = qobject_cast<QRadioButton*>(control(id)))
            connect(button, &QRadioButton::clicked, this, [this, id] {
                if (!isRefreshing()) applySide(id == rightButton);
            });
    boundaries_ = addStringListEditor(*this, boundaryList, "Boundary Values", pfBoundaryValues,
                                      [this] { refresh(pfBoundaryValues); });
}

void CPPSQSPartitionFunction::dropUnpartitionableTypes() {
    auto* combo = qobject_cast<QComboBox*>(control(typeCombo));
    if (combo == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    for (int i = combo->count() - 1; i >= 0; --i)
        for (const char* name : kPfUnpartitionable)
            if (combo->itemText(i) == QLatin1String(name)) {
                combo->removeItem(i);
                break;
            }
    setRefreshing(wasRefreshing);
}

void CPPSQSPartitionFunction::rebind() {
    CnubixDatatypePP::rebind();
    // The engine fills the type list again for the new function.
    dropUnpartitionableTypes();
    refresh(pfDatatype);
}

void CPPSQSPartitionFunction::refresh(std::uint32_t propertyId) {
    if (objects().empty() || form() == nullptr) return;
    CnubixDatatypePP::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == pfBoundaryValues) showBoundaries();
    if (propertyId == 0 || propertyId == pfBoundarySide) showSide();
    setRefreshing(wasRefreshing);
}

void CPPSQSPartitionFunction::showBoundaries() {
    if (boundaries_ == nullptr) return;
    // The list edits the first function's values; with several selected
    // they are that one's, as the name shows "<multiple>".
    // The page may have been given other objects since the list was filled.
    boundaries_->setObject(firstObject());
    boundaries_->fillFromProperty();
    boundaries_->setEnabled(objects().size() == 1);
}

void CPPSQSPartitionFunction::showSide() {
    auto* left = qobject_cast<QRadioButton*>(control(leftButton));
    auto* right = qobject_cast<QRadioButton*>(control(rightButton));
    if (left == nullptr || right == nullptr) return;
    bool differs = false;
    const bool isRight = nbx::NBXObjects::boolProp(objects(), pfBoundarySide, differs, nullptr);
    // Neither button where the functions differ.
    for (QRadioButton* button : {left, right}) button->setAutoExclusive(false);
    left->setChecked(!differs && !isRight);
    right->setChecked(!differs && isRight);
    for (QRadioButton* button : {left, right}) button->setAutoExclusive(true);
}

void CPPSQSPartitionFunction::applySide(bool right) {
    const bool done = nbx::NBXObjects::changeProp(objects(), pfBoundarySide, opf::bool_property(right));
    if (!done) refresh(pfBoundarySide);
}

bool CPPSQSPartitionFunction::applyThroughHandler(CPPPropVisHandler& handler, bool fromNotify,
                                                  PropVisNotify notifyCode) {
    CPPPropVis* descriptor = handler.descriptor();
    if (descriptor != nullptr && descriptor->controlId == typeCombo) return applyType(handler);
    return CnubixDatatypePP::applyThroughHandler(handler, fromNotify, notifyCode);
}

bool CPPSQSPartitionFunction::applyType(CPPPropVisHandler& handler) {
    auto* combo = qobject_cast<QComboBox*>(handler.window());
    opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr || first->model() == nullptr) return false;
    opf::object* chosen = comboItemObject(*combo, combo->currentIndex());
    bool differs = false;
    if (chosen == nullptr) return false;
    if (nbx::NBXObjects::referenceProp(objects(), pfDatatype, &differs) == chosen && !differs) return true;
    // Every selected function takes the type in one step, or none does.
    bool done = false;
    {
        opf::transaction_object transaction(first->model(), "Change Column's Type");
        bool all = true;
        for (opf::object* function : objects())
            all = all && function->set_property(pfDatatype, opf::reference_property(chosen));
        done = all && transaction.commit();
    }
    if (!done) refresh(pfDatatype);
    return done;
}

bool CPPSQSPartitionFunction::showsProperty(std::uint32_t propertyId) const {
    return propertyId == pfBoundarySide || propertyId == pfBoundaryValues || CnubixDatatypePP::showsProperty(propertyId);
}

bool CPPSQSPartitionFunction::notify(opf::subject& sender, const opf::message& msg) {
    const bool answer = CnubixDatatypePP::notify(sender, msg);
    if (form() == nullptr || !containsObject(msg.object())) return answer;
    const std::uint32_t kind = msg.kind();
    const opf::property_change_message* change = msg.as_property_change();
    // The boundary list follows every change of the values, undo included.
    if (change != nullptr && change->property_id() == pfBoundaryValues &&
        (kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_set_vec_prop ||
         kind == opf::message_kind::element_position_vec_prop ||
         (kind == opf::message_kind::property_delete_vec_prop && msg.object() == firstObject())))
        refresh(pfBoundaryValues);
    if (change != nullptr && change->property_id() == pfBoundarySide &&
        kind == opf::message_kind::property_set_not_inheritable)
        refresh(pfBoundarySide);
    return answer;
}

}  // namespace qm::pages::storage
