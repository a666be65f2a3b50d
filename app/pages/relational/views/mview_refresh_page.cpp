#include "mview_refresh_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <algorithm>
#include <array>
#include <span>

#include "framework/binding/combo_functions.h"
#include "images/icon_set.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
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
namespace mr = mview_refresh;
constexpr int kRefreshOut = widgets::DialogForm::outside;
constexpr std::uint32_t kMviewTemplate = 117;
constexpr int kSegmentImage = 70;

// The boxes that hold one option's check box and its radios, so that each
// option's radios exclude only one another.
constexpr int kClauseBox = 30001;
constexpr int kMethodBox = 30002;
constexpr int kWhenBox = 30003;
constexpr int kWithBox = 30004;
constexpr int kConstraintsBox = 30005;

constexpr auto kRefreshForm = std::to_array<FormControl>({
    {kClauseBox, FormKind::group, "", kRefreshOut, 0},
    {mr::refreshClause, FormKind::check, "Refresh Clause", kClauseBox, 0},
    {mr::refresh, FormKind::radio, "REFRESH", kClauseBox, 1},
    {mr::neverRefresh, FormKind::radio, "NE&VER REFRESH", kClauseBox, 1},
    {kMethodBox, FormKind::group, "", kRefreshOut, 1},
    {mr::method, FormKind::check, "&Method", kMethodBox, 0},
    {mr::fast, FormKind::radio, "&FAST", kMethodBox, 1},
    {mr::complete, FormKind::radio, "&COMPLETE", kMethodBox, 1},
    {mr::force, FormKind::radio, "F&ORCE", kMethodBox, 1},
    {kWhenBox, FormKind::group, "", kRefreshOut, 2},
    {mr::when, FormKind::check, "&When", kWhenBox, 0},
    {mr::onDemand, FormKind::radio, "ON &DEMAND", kWhenBox, 1},
    {mr::onCommit, FormKind::radio, "ON &COMMIT", kWhenBox, 1},
    {mr::startWithLabel, FormKind::label, "START WITH:", kWhenBox, 2},
    {mr::startWith, FormKind::edit, "", kWhenBox, 2},
    {mr::nextLabel, FormKind::label, "NEXT:", kWhenBox, 3},
    {mr::next, FormKind::edit, "", kWhenBox, 3},
    {kWithBox, FormKind::group, "", kRefreshOut, 3},
    {mr::with, FormKind::check, "&WITH", kWithBox, 0},
    {mr::primaryKey, FormKind::radio, "&PRIMARY KEY", kWithBox, 1},
    {mr::rowId, FormKind::radio, "&ROWID", kWithBox, 1},
    {kConstraintsBox, FormKind::group, "", kRefreshOut, 4},
    {mr::usingConstraints, FormKind::check, "&USING CONSTRAINTS", kConstraintsBox, 0},
    {mr::enforced, FormKind::radio, "&ENFORCED", kConstraintsBox, 1},
    {mr::trusted, FormKind::radio, "&TRUSTED", kConstraintsBox, 1},
    {mr::rollbackGroup, FormKind::group, "Using Rollback Segment", kRefreshOut, 5},
    {mr::rollbackSegment, FormKind::combo, "", mr::rollbackGroup, 0},
    {mr::master, FormKind::radio, "MASTER", mr::rollbackGroup, 1},
    {mr::local, FormKind::radio, "LOCAL", mr::rollbackGroup, 1},
});

// An option with a check box that says whether the view defines it, and
// radios for its values.
struct Option {
    int box;
    std::uint32_t property;
    const char* boxEdit;    // the transaction of the check box
    const char* radioEdit;  // the transaction of a radio
    int setValue;           // what a checked box stores
    std::array<std::pair<int, int>, 3> radios;  // radio, value; a 0 radio ends the list
};
constexpr std::array<Option, 4> kOptions{{
    {mr::method, mr::methodProperty, "Change Refresh Method Property", "Change Refresh Method", 2,
     {{{mr::fast, 0}, {mr::complete, 1}, {mr::force, 2}}}},
    {mr::when, mr::onCommitProperty, "Change Refresh When", "Change Refresh When", 0,
     {{{mr::onDemand, 0}, {mr::onCommit, 1}, {0, 0}}}},
    {mr::with, mr::withRowIdProperty, "Change Refresh With", "Change Refresh With", 0,
     {{{mr::primaryKey, 0}, {mr::rowId, 1}, {0, 0}}}},
    {mr::usingConstraints, mr::trustedProperty, "Change Refresh Using Constraints", "Change Refresh Using Constraints",
     0, {{{mr::enforced, 0}, {mr::trusted, 1}, {0, 0}}}},
}};

constexpr std::array<std::pair<int, int>, 2> kClauseRadios{{{mr::refresh, 1}, {mr::neverRefresh, 0}}};
constexpr std::array<std::pair<int, int>, 2> kSiteRadios{{{mr::master, 1}, {mr::local, 0}}};

constexpr const char* kRefreshEdit = "Change Refresh Property";
constexpr const char* kMasterEdit = "Change Using Master Site";
constexpr const char* kSegmentEdit = "Change Using Rollback Segment";

// Stores the option's value: the method is a Short, every other option a
// Boolean.
bool storeOption(opf::object& o, std::uint32_t property, int value) {
    if (property == mr::methodProperty)
        return o.set_property(property, opf::short_property(static_cast<std::int16_t>(value)));
    return o.set_property(property, opf::bool_property(value != 0));
}

// Defined here: the view's own value or one it inherits (not one that is
// only the option's default).
bool defines(const opf::object* o, std::uint32_t property) {
    return o->has_local_property(property) || o->has_inherited_property(property, true);
}

int effectiveValue(const opf::object* o, std::uint32_t property) {
    if (property == mr::methodProperty) return nbx::NBXObject::shortProp(o, property, 2);
    return nbx::NBXObject::boolProp(o, property, false) ? 1 : 0;
}

using Radios = std::span<const std::pair<int, int>>;

// Checks the radio of the value (none for -1), the others cleared.
void checkRadio(const CnubixPropPage& page, Radios radios, int value) {
    for (const auto& [id, radioValue] : radios)
        if (auto* radio = qobject_cast<QRadioButton*>(id != 0 ? page.control(id) : nullptr)) {
            radio->setAutoExclusive(false);
            radio->setChecked(radioValue == value);
            radio->setAutoExclusive(true);
        }
}

void setChecked(const CnubixPropPage& page, int id, bool on) {
    if (auto* box = qobject_cast<QCheckBox*>(page.control(id)); box != nullptr && box->isChecked() != on)
        box->setChecked(on);
}

void enable(const CnubixPropPage& page, int id, bool on) {
    if (QWidget* widget = page.control(id)) widget->setEnabled(on);
}

bool isRefreshOption(std::uint32_t property) {
    return property >= mr::refreshProperty && property <= mr::masterSiteProperty;
}

}  // namespace

CPPMViewRefresh::CPPMViewRefresh(CnubixPropSheet* sheet) : CnubixPropPage(sheet, mr::dialog, "Refresh") {
    setTabImage(64);
}

bool CPPMViewRefresh::accepts(const opf::object* o) const {
    return o != nullptr && (o->type() == nbx::meta_type::materialized_view || o->type() == kMviewTemplate);
}

std::span<const FormControl> CPPMViewRefresh::formTemplate() const { return kRefreshForm; }

void CPPMViewRefresh::bindControls() {
    // The base follows the two edits (typed, applied on leaving) and the
    // check boxes (applied on a click).
    CnubixPropPage::bindControls();
    for (const auto& [id, value] : kClauseRadios)
        if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
            connect(radio, &QRadioButton::clicked, this, [this, value = value] {
                if (!isRefreshing()) applyChoice(kRefreshEdit, mr::refreshProperty, value);
            });
    for (const Option& option : kOptions)
        for (const auto& [id, value] : option.radios)
            if (auto* radio = qobject_cast<QRadioButton*>(id != 0 ? control(id) : nullptr))
                connect(radio, &QRadioButton::clicked, this, [this, &option, value = value] {
                    if (!isRefreshing()) applyChoice(option.radioEdit, option.property, value);
                });
    for (const auto& [id, value] : kSiteRadios)
        if (auto* radio = qobject_cast<QRadioButton*>(control(id)))
            connect(radio, &QRadioButton::clicked, this, [this, value = value] {
                if (!isRefreshing()) applyChoice(kMasterEdit, mr::masterSiteProperty, value);
            });
    if (auto* segments = qobject_cast<QComboBox*>(control(mr::rollbackSegment))) {
        connect(segments, &QComboBox::activated, this, [this](int index) {
            if (!isRefreshing()) applySegment(index);
        });
        fillSegments();
    }
}

void CPPMViewRefresh::rebind() {
    fillSegments();
    CnubixPropPage::rebind();
}

bool CPPMViewRefresh::edit(const char* name, const std::function<bool(opf::object&)>& change) {
    opf::object* first = firstObject();
    if (first == nullptr || first->model() == nullptr) return false;
    opf::transaction_object transaction(first->model(), name);
    // Refused: the handle rolls back what the change had begun.
    return change(*first) && transaction.commit();
}

void CPPMViewRefresh::applyChoice(const char* name, std::uint32_t property, int value) {
    if (!edit(name, [&](opf::object& o) { return storeOption(o, property, value); })) refresh(property);
}

bool CPPMViewRefresh::applyDefined(const char* name, std::uint32_t property, bool set, int value) {
    if (set) return edit(name, [&](opf::object& o) { return storeOption(o, property, value); });
    return edit(name, [property](opf::object& o) {
        if (o.has_local_property(property) && !o.delete_property(property)) return false;
        // A value the template still gives stops being inherited: the box
        // the user cleared stays cleared.
        if (o.has_inherited_property(property, true) && !o.set_not_inheritable(property, true)) return false;
        return true;
    });
}

bool CPPMViewRefresh::applyControl(int controlId) {
    auto* box = qobject_cast<QCheckBox*>(control(controlId));
    const bool set = box != nullptr && box->isChecked();
    if (controlId == mr::refreshClause) return applyDefined(kRefreshEdit, mr::refreshProperty, set, 1);
    for (const Option& option : kOptions)
        if (option.box == controlId) return applyDefined(option.boxEdit, option.property, set, option.setValue);
    if (controlId == mr::startWith) return applyStringProp(mr::startWith, mr::startWithProperty);
    if (controlId == mr::next) return applyStringProp(mr::next, mr::nextProperty);
    return CnubixPropPage::applyControl(controlId);
}

std::uint32_t CPPMViewRefresh::propertyOfControl(int controlId) const {
    switch (controlId) {
    case mr::refreshClause:
    case mr::refresh:
    case mr::neverRefresh: return mr::refreshProperty;
    case mr::startWith: return mr::startWithProperty;
    case mr::next: return mr::nextProperty;
    case mr::rollbackSegment: return mr::rollbackSegmentProperty;
    case mr::master:
    case mr::local: return mr::masterSiteProperty;
    default: break;
    }
    for (const Option& option : kOptions) {
        if (option.box == controlId) return option.property;
        for (const auto& [id, value] : option.radios)
            if (id != 0 && id == controlId) return option.property;
    }
    return 0;
}

// --- the rollback segment ------------------------------------------------------------------

void CPPMViewRefresh::fillSegments() {
    auto* combo = qobject_cast<QComboBox*>(control(mr::rollbackSegment));
    const opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr || first->model() == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    std::vector<opf::object*> segments;
    nbx::NBXObject::childObjs(first->model()->as_object(), segments, nbx::meta_type::rollback_segment);
    std::stable_sort(segments.begin(), segments.end(), [](const opf::object* a, const opf::object* b) {
        return QString::fromStdString(opf::object_name(a))
                   .compare(QString::fromStdString(opf::object_name(b)), Qt::CaseInsensitive) < 0;
    });
    const QIcon icon = shell::TypeImage(kSegmentImage);
    combo->clear();
    combo->addItem(icon, mr::noSegment, QVariant::fromValue<void*>(nullptr));
    combo->addItem(icon, mr::defaultSegment, QVariant::fromValue<void*>(nullptr));
    for (opf::object* segment : segments)
        combo->addItem(icon, QString::fromStdString(opf::object_name(segment)), QVariant::fromValue<void*>(segment));
    setRefreshing(wasRefreshing);
}

void CPPMViewRefresh::showSegment() {
    auto* combo = qobject_cast<QComboBox*>(control(mr::rollbackSegment));
    const opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr) return;
    int index = -1;
    if (const opf::object* segment = nbx::NBXObject::referenceProp(first, mr::rollbackSegmentProperty))
        index = findComboItemByData(*combo, segment);
    else if (nbx::NBXObject::boolProp(first, mr::defaultRollbackSegmentProperty, false))
        index = findComboItemByText(*combo, mr::defaultSegment);
    if (combo->currentIndex() != index) combo->setCurrentIndex(index);
}

void CPPMViewRefresh::applySegment(int index) {
    auto* combo = qobject_cast<QComboBox*>(control(mr::rollbackSegment));
    if (combo == nullptr || index < 0) return;
    opf::object* segment = comboItemObject(*combo, index);
    const bool isDefault = segment == nullptr && combo->itemText(index) == mr::defaultSegment;
    const bool applied = edit(kSegmentEdit, [&](opf::object& o) {
        if (segment != nullptr) return o.set_property(mr::rollbackSegmentProperty, opf::reference_property(segment));
        if (isDefault) return o.set_property(mr::defaultRollbackSegmentProperty, opf::bool_property(true));
        // "<None>": the view's own segment and its own DEFAULT go.
        for (const std::uint32_t property : {mr::rollbackSegmentProperty, mr::defaultRollbackSegmentProperty})
            if (o.has_local_property(property) && !o.delete_property(property)) return false;
        return true;
    });
    if (!applied) refresh(mr::rollbackSegmentProperty);
}

// --- showing ----------------------------------------------------------------------------------

void CPPMViewRefresh::refresh(std::uint32_t p) {
    CnubixPropPage::refresh(p);
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (p == 0 || p == mr::refreshProperty) {
        const bool present = first->has_property(mr::refreshProperty);
        setChecked(*this, mr::refreshClause, present);
        checkRadio(*this, kClauseRadios, present ? effectiveValue(first, mr::refreshProperty) : -1);
    }
    for (const Option& option : kOptions) {
        if (p != 0 && p != option.property) continue;
        setChecked(*this, option.box, defines(first, option.property));
        checkRadio(*this, option.radios, effectiveValue(first, option.property));
    }
    if (p == 0 || p == mr::startWithProperty) showStringProp(mr::startWith, mr::startWithProperty);
    if (p == 0 || p == mr::nextProperty) showStringProp(mr::next, mr::nextProperty);
    if (p == 0 || p == mr::rollbackSegmentProperty || p == mr::defaultRollbackSegmentProperty) showSegment();
    if (p == 0 || p == mr::masterSiteProperty)
        checkRadio(*this, kSiteRadios, effectiveValue(first, mr::masterSiteProperty));
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPMViewRefresh::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    const bool present = first->has_property(mr::refreshProperty);
    const bool refreshed = nbx::NBXObject::boolProp(first, mr::refreshProperty, false);
    enable(*this, mr::refresh, present);
    enable(*this, mr::neverRefresh, present);
    for (const int id : {mr::method, mr::when, mr::with, mr::usingConstraints, mr::startWithLabel, mr::startWith,
                         mr::nextLabel, mr::next, mr::rollbackGroup, mr::rollbackSegment})
        enable(*this, id, refreshed);
    for (const Option& option : kOptions) {
        const bool chosen = refreshed && defines(first, option.property);
        for (const auto& [id, value] : option.radios)
            if (id != 0) enable(*this, id, chosen);
    }
    const bool segment =
        refreshed && (defines(first, mr::rollbackSegmentProperty) || defines(first, mr::defaultRollbackSegmentProperty));
    enable(*this, mr::master, segment);
    enable(*this, mr::local, segment);
}

bool CPPMViewRefresh::notify(opf::subject& sender, const opf::message& msg) {
    if (!containsObject(msg.object())) return true;
    const std::uint32_t kind = msg.kind();
    // The base drops a deleted view; every other message is the page's own.
    if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete)
        return CnubixPropPage::notify(sender, msg);
    if (!isInitialized()) return true;
    if (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete ||
        kind == opf::message_kind::property_set_not_inheritable) {
        const opf::property_change_message* change = msg.as_property_change();
        if (change != nullptr && isRefreshOption(change->property_id())) refresh(change->property_id());
        return true;
    }
    if (kind == opf::message_kind::inherits_add || kind == opf::message_kind::inherits_cancel ||
        kind == opf::message_kind::inherits_insert || kind == opf::message_kind::inherits_replace)
        refresh(0);
    return true;
}

}  // namespace qm::pages
