// Name, NOT NULL, Generate, key and datatype descriptors.

#include "prop_vis_columns.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <utility>

#include "combo_functions.h"
#include "nbx/column_keys.h"
#include "nbx/database.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_datatype.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "nbx/selection.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "prop_vis_generic.h"
#include "prop_vis_handler.h"
#include "prop_vis_page.h"

namespace qm::pages {
namespace {

constexpr std::uint32_t kNameProperty = 1;
constexpr std::uint32_t kMetaDatatypeProperty = 235;

void setCheck(QCheckBox& box, bool value, bool differs) {
    box.setTristate(differs);
    box.setCheckState(differs ? Qt::PartiallyChecked : (value ? Qt::Checked : Qt::Unchecked));
}

// Every edited object answers the same: checked, unchecked or mixed.
template <class Ask>
void showEvery(QCheckBox& box, const nbx::selection& objects, Ask ask) {
    if (objects.empty()) return;
    const bool first = ask(objects.front());
    bool differs = false;
    for (const opf::object* o : objects) differs = differs || ask(o) != first;
    setCheck(box, first, differs);
}

bool boxChecked(const CPPPropVisHandler& handler) {
    const auto* box = qobject_cast<const QCheckBox*>(handler.window());
    return box != nullptr && box->checkState() != Qt::Unchecked;
}

void refreshAgain(CPPPropVis& descriptor, CPPPropVisHandler& handler) {
    PropVisRefreshContext again;
    descriptor.refresh(handler, again);
}

}  // namespace

// --- name row -------------------------------------------------------------------------

CPPPropVisProp_Name::CPPPropVisProp_Name()
    : CPPPropVis_EditString(kNameProperty, 1808, 1169, false, true, false, 0, true) {}

void CPPPropVisProp_Name::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    // A name is given to one object at a time: over several the edit only
    // shows that their names differ.
    const bool one = handler.page().objects().size() <= 1;
    layoutControlGroup(handler.page(), {1808, 1169, 1073}, true, one, context);
    if (context.changedPropertyId == 0 || context.changedPropertyId == kNameProperty) showValue(handler);
}

bool CPPPropVisProp_Name::apply(CPPPropVisHandler& handler, bool fromNotify, PropVisNotify notifyCode) {
    const nbx::selection& objects = handler.page().objects();
    if (objects.size() > 1) {
        handler.page().setEditing(false);
        showValue(handler);
        return false;
    }
    // A new name is a change of the object's name, named after its type
    // ("Change Index Name") as the model's other edits are; an empty or an
    // unchanged text goes the way of every text (an empty name is refused).
    auto* edit = qobject_cast<QLineEdit*>(handler.window());
    if (edit != nullptr && !objects.empty() && !edit->text().isEmpty() &&
        edit->text().toStdString() != opf::object_name(objects.front())) {
        handler.page().setEditing(false);
        const bool result =
            nbx::NBXObjects::changeProp(objects, kNameProperty, opf::string_property(edit->text().toStdString()));
        showValue(handler);
        return result;
    }
    return CPPPropVis_EditString::apply(handler, fromNotify, notifyCode);
}

void CPPPropVisProp_Name::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), {1808, 1169, 1073}, false, false);
}

// --- NOT NULL --------------------------------------------------------------------------

void CPPPropVis_NotNull::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const nbx::selection& objects = handler.page().objects();
    const bool column = nbx::NBXColumnKeys::isTableOrViewColumn(nbx::NBXObjects::firstObj(objects));
    const bool forced = nbx::NBXColumnKeys::ownerIsTable(objects) && nbx::NBXColumnKeys::mustBeNotNull(objects);
    const bool settable = !forced && applicable(handler);
    const bool shown = settable || column;
    showDlgItems(handler.page(), {controlId}, shown, settable);
    if (shown) context.anchorControlId = controlId;
    auto* box = qobject_cast<QCheckBox*>(handler.window());
    if (box != nullptr && shown && (context.changedPropertyId == 0 || context.changedPropertyId == propertyId)) {
        bool differs = false;
        const bool value = nbx::NBXObjects::boolProp(objects, propertyId, differs, nullptr);
        setCheck(*box, value, differs);
    }
    noteApplicability(handler, context, shown, 10);
}

// --- Generate ----------------------------------------------------------------------------

void CPPPropVisProp_Generate::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    auto* box = qobject_cast<QCheckBox*>(handler.window());
    if (box == nullptr) return;
    const nbx::selection& objects = handler.page().objects();
    bool applies = !objects.empty();
    for (const opf::object* o : objects) {
        const opf::meta_object* meta = o->model()->meta_model().meta_object(o->type());
        applies = applies && meta != nullptr && meta->property(propertyId) != nullptr;
    }
    layoutControlGroup(handler.page(), {controlId}, applies, applies, context);
    if (applies && (context.changedPropertyId == 0 || context.changedPropertyId == propertyId)) {
        const std::uint32_t databaseType = handler.page().databaseType();
        showEvery(*box, objects, [&](const opf::object* o) {
            return nbx::NBXObject::generateToDb(o) && nbx::NBXDatabase::canGenerateObject(databaseType, o);
        });
    }
    noteApplicability(handler, context, applies, 10);
}

// --- keys ------------------------------------------------------------------------------------

namespace {

// A key box: shown on columns that may join a key, enabled where it may
// change, checked as every selected column is (mixed when they differ).
// Answers whether it was shown.
bool refreshKeyBox(CPPPropVis& descriptor, CPPPropVisHandler& handler, PropVisRefreshContext& context,
                   bool settableIfCapable, bool (*isMember)(const opf::object*)) {
    const nbx::selection& objects = handler.page().objects();
    const bool keyCapable = nbx::NBXColumnKeys::canBeKeyMember(objects);
    showDlgItems(handler.page(), {descriptor.controlId}, keyCapable, keyCapable && settableIfCapable);
    auto* box = qobject_cast<QCheckBox*>(handler.window());
    if (box != nullptr && keyCapable && descriptor.relevant(handler, context)) showEvery(*box, objects, isMember);
    descriptor.noteApplicability(handler, context, keyCapable, 10);
    return keyCapable;
}

// Every selected column joins (or leaves) its table's key, not only the first.
bool applyKeyBox(CPPPropVis& descriptor, CPPPropVisHandler& handler, bool (*setMembers)(const nbx::selection&, bool)) {
    const bool result = setMembers(handler.page().objects(), boxChecked(handler));
    refreshAgain(descriptor, handler);
    return result;
}

}  // namespace

void CPPPropVis_PKCheck::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const nbx::selection& objects = handler.page().objects();
    const bool shown =
        refreshKeyBox(*this, handler, context, !nbx::NBXColumnKeys::mustBePk(objects), &nbx::NBXColumnKeys::isPK);
    const bool firstIsPk = shown && nbx::NBXColumnKeys::isPK(nbx::NBXObjects::firstObj(objects));
    showDlgItems(handler.page(), {keyLinkId}, firstIsPk, firstIsPk);
}

bool CPPPropVis_PKCheck::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    return applyKeyBox(*this, handler, &nbx::NBXColumnKeys::setIsPk);
}

void CPPPropVis_PKCheck::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), {controlId, keyLinkId}, false, false);
}

void CPPPropVis_UKCheck::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    refreshKeyBox(*this, handler, context, true, &nbx::NBXColumnKeys::isAK);
}

bool CPPPropVis_UKCheck::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    return applyKeyBox(*this, handler, &nbx::NBXColumnKeys::setIsAk);
}

// --- template ---------------------------------------------------------------------------------

void CPPPropVisProp_Inherits::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    const bool now = applicable(handler);
    layoutControlGroup(handler.page(), {controlId, labelId}, now, now, context);
    auto* combo = qobject_cast<QComboBox*>(handler.window());
    if (combo != nullptr && now && (context.changedPropertyId == 0 || context.changedPropertyId == propertyId)) {
        bool differs = false;
        opf::object* common = nbx::NBXObjects::domain(handler.page().objects(), &differs);
        if (differs) {
            combo->setCurrentIndex(-1);
            combo->setPlaceholderText(QString::fromLatin1(kMultipleText));
        } else {
            combo->setPlaceholderText(QString());
            // What the objects inherit from is shown even where the list does not offer it.
            if (common != nullptr && findComboItemByData(*combo, common) < 0) {
                fillComboObjects(*combo, {common}, true, false, false);
            }
            selectComboObject(*combo, common);
        }
        pointLabelLink(handler.page(), labelId, differs ? nullptr : common, 0, handler.page().domainType(), true);
    }
    noteApplicability(handler, context, now, 3);
}

bool CPPPropVisProp_Inherits::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    auto* combo = qobject_cast<QComboBox*>(handler.window());
    if (combo == nullptr) return false;
    opf::object* chosen = comboSelectedData(*combo);
    if (chosen == nullptr) return false;
    const nbx::selection& objects = handler.page().objects();
    opf::object* first = nbx::NBXObjects::firstObj(objects);
    if (first == nullptr) return false;
    if (nbx::NBXObject::inheritsFromFirst(first) == chosen) return true;
    // A foreign-key column's name is its own, whatever the template says.
    const bool fkColumn = nbx::NBXColumnKeys::isTableOrViewColumn(first) && nbx::NBXColumnKeys::isFK(first);
    const std::string name = opf::value_of<std::string>(*first, kNameProperty);
    const bool control = (QApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
    bool result = false;
    {
        opf::transaction_object transaction(first->model(), "Change Inheritence");
        result = nbx::NBXObjects::setInheritsFrom(objects, chosen, control);
        if (result && fkColumn && opf::value_of<std::string>(*first, kNameProperty) != name) {
            result = first->set_property(kNameProperty, opf::string_property(name));
        }
        // Anything short of a commit rolls the whole change back.
        if (result) result = transaction.commit();
    }
    refreshAgain(*this, handler);
    return result;
}

// --- default tablespace -------------------------------------------------------------------------

namespace {
constexpr std::uint32_t kDefaultTablespace = 426;
opf::object* modelDefaultTablespace(const opf::object* o) {
    if (o == nullptr || o->model() == nullptr) return nullptr;
    return opf::value_of<opf::object*>(*o->model()->as_object(), kDefaultTablespace, nullptr);
}
}  // namespace

void CPPPropVis_DefaultTablespaceCheck::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    auto* box = qobject_cast<QCheckBox*>(handler.window());
    if (box == nullptr) return;
    showDlgItems(handler.page(), {controlId}, true, true);
    context.anchorControlId = controlId;
    const opf::object* first = nbx::NBXObjects::firstObj(handler.page().objects());
    const bool isDefault = first != nullptr && modelDefaultTablespace(first) == first;
    if (box->isChecked() != isDefault) box->setChecked(isDefault);
}

bool CPPPropVis_DefaultTablespaceCheck::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    auto* box = qobject_cast<QCheckBox*>(handler.window());
    opf::object* first = nbx::NBXObjects::firstObj(handler.page().objects());
    if (box == nullptr || first == nullptr) return false;
    opf::object* root = first->model()->as_object();
    bool result = false;
    {
        opf::transaction_object transaction(first->model(), "Change Default Tablespace");
        result = box->isChecked() ? root->set_property(kDefaultTablespace, opf::reference_property(first))
                                  : root->delete_property(kDefaultTablespace);
        if (result) result = transaction.commit();
    }
    refreshAgain(*this, handler);
    return result;
}

// --- DB2 for z/OS USING clause --------------------------------------------------------------------

void CPPPropVisPropDB2zOSUsingClause::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    auto* box = qobject_cast<QCheckBox*>(handler.window());
    if (box == nullptr) return;
    const bool now = applicable(handler);
    layoutControlGroup(handler.page(), {controlId}, now, now, context);
    if (now && relevant(handler, context)) {
        bool differs = false;
        const std::int16_t value = nbx::NBXObjects::shortProp(handler.page().objects(), propertyId, 0, differs);
        box->setChecked(!differs && value != 0);
        // VCAT for 1, STOGROUP for 2; a mixed value checks neither.
        for (const auto& [button, stands] : {std::pair{1775, 1}, std::pair{1696, 2}}) {
            if (auto* radio = qobject_cast<QAbstractButton*>(handler.page().control(button))) {
                setRadioChecked(*radio, !differs && value == stands);
            }
        }
    }
    noteApplicability(handler, context, now, 10);
}

bool CPPPropVisPropDB2zOSUsingClause::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    auto* box = qobject_cast<QCheckBox*>(handler.window());
    if (box == nullptr) return false;
    const nbx::selection& objects = handler.page().objects();
    const bool result = box->isChecked() ? nbx::NBXObjects::changeProp(objects, propertyId, opf::short_property(2))
                                         : nbx::NBXObjects::deleteProp(objects, propertyId);
    refreshAgain(*this, handler);
    return result;
}

namespace {

// The group box, VCAT and its catalog, STOGROUP and its storage group, the
// quantities with their labels, Erase.
const std::vector<int>& usingGroup() {
    static const std::vector<int> ids{1736, 1775, 1737, 1696, 1738, 1776, 1777, 1778, 1779, 1858};
    return ids;
}

}  // namespace

void CPPPropVisPropDB2zOSUsingGbx::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    if (handler.window() == nullptr) return;
    const nbx::selection& objects = handler.page().objects();
    const opf::meta_filter* filter = handler.page().metaFilter();
    const bool catalog = nbx::NBXObjects::allowsPropToBeSet(objects, 991, filter);
    const bool storageGroup = nbx::NBXObjects::allowsPropToBeSet(objects, 992, filter);
    const bool shown = catalog || storageGroup;
    const bool changed = shown != shownState;
    shownState = shown;
    PropVisRefreshContext placing = context;
    placing.gap = 8;
    placing.moveOnly = shown;
    layoutControlGroup(handler.page(), usingGroup(), shown, shown, placing);
    if (changed && context.firstMovedTop != nullptr && *context.firstMovedTop == -1) *context.firstMovedTop = 0;
    if (!shown) return;
    showDlgItems(handler.page(), {1736, 1775, 1696}, true, true);
    showDlgItems(handler.page(), {1737}, catalog, catalog);
    showDlgItems(handler.page(), {1738, 1776, 1777, 1778, 1779, 1858}, storageGroup, storageGroup);
    context.anchorControlId = controlId;
}

void CPPPropVisPropDB2zOSUsingGbx::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), usingGroup(), false, false);
}

// --- index members ---------------------------------------------------------------------------

void CPPPropVis_IndexMemberDescendingCheck::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    auto* box = qobject_cast<QCheckBox*>(handler.window());
    if (box == nullptr) return;
    const bool now = applicable(handler);
    layoutControlGroup(handler.page(), {controlId}, now, now, context);
    if (now && (context.changedPropertyId == 0 || context.changedPropertyId == propertyId)) {
        bool differs = false;
        const std::int16_t order = nbx::NBXObjects::shortProp(handler.page().objects(), propertyId, 0, differs);
        setCheck(*box, order == 1, differs);
    }
    noteApplicability(handler, context, now, 10);
}

bool CPPPropVis_IndexMemberDescendingCheck::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    auto* box = qobject_cast<QCheckBox*>(handler.window());
    if (box == nullptr) return false;
    const bool descending = box->checkState() != Qt::Unchecked;
    const bool result =
        nbx::NBXObjects::changeProp(handler.page().objects(), propertyId, opf::short_property(descending ? 1 : 0));
    refreshAgain(*this, handler);
    return result;
}

// --- datatype row ------------------------------------------------------------------------------

namespace {
constexpr std::uint32_t kTypeObjectType = 55;
const std::vector<int> kDatatypeRow = {1042, 1171, 1044, 1043, 1209, 1208, 1045, 1046,
                                       1603, 1646, 1761, 1760, 1762, 1938, 1047};
}  // namespace

void CPPPropVisProp_Datatype::refresh(CPPPropVisHandler& handler, PropVisRefreshContext& context) {
    PropVisPage& page = handler.page();
    const nbx::selection& objects = page.objects();
    const bool now = applicable(handler);
    bool differs = false;
    opf::object* type = nbx::NBXObjects::referenceProp(objects, propertyId, &differs);
    nbx::NBXMetaDatatype datatype;
    const bool known = now && !differs && nbx::getPropValue(type, kMetaDatatypeProperty, datatype);
    const bool editable =
        now && (!nbx::NBXObjects::isExistenceDependent(objects) ||
                std::all_of(objects.begin(), objects.end(), [](auto* o) { return nbx::NBXColumnKeys::isFK(o); }));
    showDlgItems(page, {1042, 1171}, now, editable);
    showDlgItems(page, {1044, 1043}, known && datatype.allowsLen(), editable);
    showDlgItems(page, {1046, 1045}, known && datatype.allowsPrecis(), editable);
    showDlgItems(page, {1209, 1208}, known && datatype.allowsScale(), editable);
    if (now) context.anchorControlId = controlId;
    // The label, where it is a link, goes to the datatype; Ctrl+click makes
    // a Type under the model that the objects take.
    pointLabelLink(page, 1171, differs ? nullptr : type, propertyId, kTypeObjectType, false);
    auto* combo = qobject_cast<QComboBox*>(handler.window());
    if (combo != nullptr && now &&
        (context.changedPropertyId == 0 || context.changedPropertyId == propertyId ||
         context.changedPropertyId == 227)) {
        if (differs) {
            combo->setCurrentIndex(-1);
            combo->setPlaceholderText(QString::fromLatin1(kMultipleText));
        } else {
            combo->setPlaceholderText(QString());
            selectComboObject(*combo, type);
        }
    }
    noteApplicability(handler, context, now, 3);
}

bool CPPPropVisProp_Datatype::apply(CPPPropVisHandler& handler, bool, PropVisNotify) {
    auto* combo = qobject_cast<QComboBox*>(handler.window());
    if (combo == nullptr) return false;
    opf::object* chosen = comboItemObject(*combo, combo->currentIndex());
    if (chosen == nullptr) return false;
    const nbx::selection& objects = handler.page().objects();
    bool differs = false;
    if (nbx::NBXObjects::referenceProp(objects, propertyId, &differs) == chosen && !differs) return true;
    const bool result = nbx::NBXObjects::changeProp(objects, propertyId, opf::reference_property(chosen));
    refreshAgain(*this, handler);
    return result;
}

void CPPPropVisProp_Datatype::hide(CPPPropVisHandler& handler) {
    showDlgItems(handler.page(), kDatatypeRow, false, false);
}

}  // namespace qm::pages
