#include "view_column_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTimer>
#include <array>

#include "framework/binding/hyperlink.h"
#include "nbx/column_keys.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace vc = view_column_page;
constexpr std::uint32_t kViewColumn = 63;
constexpr std::uint32_t kMaterializedViewColumn = 119;

constexpr auto kViewColumnForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", widgets::DialogForm::outside, 0},
    {1808, FormKind::edit, "", widgets::DialogForm::outside, 0},
    {vc::selectExpression, FormKind::link, "Select Expression", widgets::DialogForm::outside, 1},
    {vc::typeLabel, FormKind::label, "&Type:", widgets::DialogForm::outside, 2},
    {vc::type, FormKind::combo, "", widgets::DialogForm::outside, 2},
    {vc::lengthLabel, FormKind::label, "&Len:", widgets::DialogForm::outside, 2},
    {vc::length, FormKind::edit, "", widgets::DialogForm::outside, 2},
    {vc::precisionLabel, FormKind::label, "Precis:", widgets::DialogForm::outside, 2},
    {vc::precision, FormKind::edit, "", widgets::DialogForm::outside, 2},
    {vc::scaleLabel, FormKind::label, "Scale:", widgets::DialogForm::outside, 2},
    {vc::scale, FormKind::edit, "", widgets::DialogForm::outside, 2},
    {vc::notNull, FormKind::check, "N&OT NULL", widgets::DialogForm::outside, 3},
    {vc::primaryKey, FormKind::check, "&Primary Key", widgets::DialogForm::outside, 4},
});

constexpr std::uint32_t kMetaDatatype = 235;

// The datatype's size rows: the edit, its label and the property shown.
struct SizeRow {
    int edit;
    int label;
    std::uint32_t property;
    bool (nbx::NBXMetaDatatype::*allowed)() const;
};
constexpr SizeRow kSizeRows[] = {
    {vc::length, vc::lengthLabel, vc::lengthProperty, &nbx::NBXMetaDatatype::allowsLen},
    {vc::precision, vc::precisionLabel, vc::precisionProperty, &nbx::NBXMetaDatatype::allowsPrecis},
    {vc::scale, vc::scaleLabel, vc::scaleProperty, &nbx::NBXMetaDatatype::allowsScale},
};

}  // namespace

CnubixViewColumnPP::CnubixViewColumnPP(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 595, "Column") {}

bool CnubixViewColumnPP::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == kViewColumn || o->type() == kMaterializedViewColumn);
}

std::span<const FormControl> CnubixViewColumnPP::formTemplate() const { return kViewColumnForm; }

bool CnubixViewColumnPP::showsProperty(std::uint32_t p) const {
    return CnubixPropPage::showsProperty(p) || p == vc::notNullProperty || p == vc::datatype || p == vc::selectColumn ||
           p == vc::lengthProperty || p == vc::precisionProperty || p == vc::scaleProperty;
}

void CnubixViewColumnPP::refresh(std::uint32_t p) {
    CnubixPropPage::refresh(p);
    opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (CnubixHyperlink* link = CnubixHyperlink::attachTo(control(vc::selectExpression))) {
        link->objects = objects();
        link->setTargetObject(nbx::NBXObject::referenceProp(first, vc::selectColumn));
        link->refreshTipText();
    }
    if (auto* type = qobject_cast<QComboBox*>(control(vc::type)); type != nullptr && (p == 0 || p == vc::datatype)) {
        const opf::object* datatype = nbx::NBXObject::referenceProp(first, vc::datatype);
        type->clear();
        type->addItem(datatype != nullptr ? QString::fromStdString(opf::object_name(datatype)) : QString("<Unknown>"));
        type->setCurrentIndex(0);
    }
    if (p == 0 || p == vc::datatype || p == vc::lengthProperty || p == vc::precisionProperty || p == vc::scaleProperty)
        showSizes();
    if (p == 0) observeKeys();
    if (auto* key = qobject_cast<QCheckBox*>(control(vc::primaryKey)))
        key->setChecked(nbx::NBXColumnKeys::isPK(first));
    if (p == 0 || p == vc::notNullProperty) showBoolProp(vc::notNull, vc::notNullProperty, false);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixViewColumnPP::showSizes() {
    const opf::object* first = firstObject();
    for (const SizeRow& row : kSizeRows) {
        auto* edit = qobject_cast<QLineEdit*>(control(row.edit));
        if (edit == nullptr) continue;
        // The column takes its sizes from its expression: shown, never edited here.
        edit->setReadOnly(true);
        bool found = false;
        const std::int64_t value = nbx::NBXObject::longlongProp(first, row.property, &found);
        edit->setText(found ? QString::number(value) : QString());
    }
}

void CnubixViewColumnPP::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    if (QWidget* name = control(1808)) name->setEnabled(objects().size() == 1);
    if (QWidget* type = control(vc::type)) type->setEnabled(false);
    const bool inKey = nbx::NBXColumnKeys::isPK(first);
    if (QWidget* notNull = control(vc::notNull)) notNull->setEnabled(!inKey);
    if (QWidget* key = control(vc::primaryKey)) key->setEnabled(nbx::NBXColumnKeys::canBeKeyMember({firstObject()}));
    // The sizes the datatype takes; none without a datatype.
    nbx::NBXMetaDatatype datatype;
    const bool known = nbx::getPropValue(nbx::NBXObject::referenceProp(first, vc::datatype), kMetaDatatype, datatype);
    for (const SizeRow& row : kSizeRows)
        for (int id : {row.edit, row.label})
            if (QWidget* w = control(id)) w->setVisible(known && (datatype.*row.allowed)());
}

void CnubixViewColumnPP::observeKeys() {
    opf::object* first = firstObject();
    opf::object* owner = first != nullptr ? first->owner() : nullptr;
    if (owner == nullptr) {
        observedKeys_.release();
        return;
    }
    std::vector<opf::object*> watched{owner};
    for (opf::object* child : owner->children())
        if (child->type() == nbx::meta_type::key_constraint) watched.push_back(child);
    observedKeys_.observe(first->model(), watched);
}

void CnubixViewColumnPP::clearObjects() {
    observedKeys_.release();
    CnubixPropPage::clearObjects();
}

bool CnubixViewColumnPP::notify(opf::subject& sender, const opf::message& msg) {
    const opf::object* o = msg.object();
    if (!observedKeys_.contains(o)) return CnubixPropPage::notify(sender, msg);
    const std::uint32_t kind = msg.kind();
    if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
        observedKeys_.forget(o);
        return true;
    }
    // Shown again once the change is over (a key made inside it is then
    // observed too).
    if (isInitialized() && !refreshQueued_) {
        refreshQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshQueued_ = false;
            if (firstObject() != nullptr) refresh(0);
        });
    }
    return true;
}

bool CnubixViewColumnPP::applyControl(int controlId) {
    if (controlId == vc::notNull) {
        auto* box = qobject_cast<QCheckBox*>(control(vc::notNull));
        return box != nullptr &&
               nbx::NBXObjects::changeProp(objects(), vc::notNullProperty, opf::bool_property(box->isChecked()));
    }
    if (controlId == vc::primaryKey) {
        auto* box = qobject_cast<QCheckBox*>(control(vc::primaryKey));
        const bool applied = box != nullptr && applyPrimaryKey(box->isChecked());
        if (applied) refresh(0);
        return applied;
    }
    return CnubixPropPage::applyControl(controlId);
}

bool CnubixViewColumnPP::applyPrimaryKey(bool member) {
    opf::object* column = firstObject();
    if (column == nullptr || member == nbx::NBXColumnKeys::isPK(column)) return true;
    // The page's transaction names the step; it is committed only when the
    // key took the column, and rolled back on every other path (no key
    // could be made, the model refused), so none is left open.
    opf::transaction_object transaction(column->model(), member ? "Add Column to PK" : "Remove Column from PK");
    if (nbx::NBXColumnKeys::setIsPk({column}, member) && nbx::NBXColumnKeys::isPK(column) == member &&
        transaction.commit())
        return true;
    transaction.rollback();
    return false;
}

}  // namespace qm::pages
