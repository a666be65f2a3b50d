#include "select_from_relation_page.h"

#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/relation_edits.h"
#include "nbx/select_edits.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace sr = select_from_relation_page;
constexpr int kRelationOutside = widgets::DialogForm::outside;
constexpr std::uint32_t kSchema = 54;
constexpr std::uint32_t kRelationParentTable = 57;
constexpr std::uint32_t kParentTableName = 565;
constexpr std::uint32_t kParentToChildPhrase = 337;
constexpr std::uint32_t kChildToParentPhrase = 346;

constexpr auto kSelectFromRelationForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", kRelationOutside, 0},
    {sr::name, FormKind::edit, "", kRelationOutside, 0},
    {sr::childLabel, FormKind::link, "&Child:", kRelationOutside, 1},
    {sr::child, FormKind::combo, "", kRelationOutside, 1},
    {sr::parentLabel, FormKind::link, "&Parent:", kRelationOutside, 2},
    {sr::parent, FormKind::editCombo, "", kRelationOutside, 2},
    {sr::parentToChildLabel, FormKind::label, "P&arent to Child Phrase:", kRelationOutside, 3},
    {sr::parentToChild, FormKind::edit, "", kRelationOutside, 4},
    {sr::childToParentLabel, FormKind::label, "C&hild to Parent Phrase:", kRelationOutside, 5},
    {sr::childToParent, FormKind::edit, "", kRelationOutside, 6},
});

bool isViewOrMView(const opf::object* o) {
    return o != nullptr && (o->type() == nbx::meta_type::view || o->type() == nbx::meta_type::materialized_view);
}

// The combo's item of the object (by id), -1 for none.
int itemOf(const QComboBox* combo, const opf::object* o) {
    return o != nullptr ? combo->findData(o->id()) : -1;
}

}  // namespace

CnubixSelectFromRelationPP::CnubixSelectFromRelationPP(CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, 575, "From") {}

bool CnubixSelectFromRelationPP::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::select_from;
}

std::span<const FormControl> CnubixSelectFromRelationPP::formTemplate() const { return kSelectFromRelationForm; }

QComboBox* CnubixSelectFromRelationPP::combo(int id) const { return qobject_cast<QComboBox*>(control(id)); }

void CnubixSelectFromRelationPP::bindControls() {
    CnubixPropPage::bindControls();
    if (QComboBox* parent = combo(sr::parent)) {
        connect(parent, &QComboBox::activated, this, [this] {
            if (!isRefreshing()) applyChosenParent();
        });
        if (QLineEdit* typed = parent->lineEdit()) {
            typed->setProperty("controlId", sr::parent);
            connect(typed, &QLineEdit::textEdited, this, [this] {
                if (!isRefreshing()) setEditing(true);
            });
            // A typed name is looked up when the edit ends; a name chosen from the list is applied at once.
            connect(typed, &QLineEdit::editingFinished, this, [this, parent] {
                if (isRefreshing() || !isEditing()) return;
                setEditing(false);
                if (!applyTypedParent(parent->currentText())) refresh(0);
            });
        }
    }
    if (auto* name = qobject_cast<QLineEdit*>(control(sr::name)))
        if (firstObject() != nullptr && firstObject()->model() != nullptr)
            name->setMaxLength(std::max(1, nbx::NBXModel::maxNameLen(firstObject()->model(), nbx::meta_type::select_from)));
    fillLists();
}

// The parent list offers the model's tables, and its views (or
// materialized views) when the item's view is one, but never that view;
// the child list, for an item of a select, only the select.
void CnubixSelectFromRelationPP::fillLists() {
    QComboBox* parent = combo(sr::parent);
    QComboBox* child = combo(sr::child);
    const opf::object* item = firstObject();
    if (parent == nullptr || child == nullptr || item == nullptr || item->model() == nullptr) return;
    const opf::object* view = nbx::NBXRelationEdits::childTable(item);
    const bool ofView = isViewOrMView(view);
    const auto wanted = [view](std::uint32_t type) {
        return type == nbx::meta_type::table ||
               (view != nullptr && view->type() == type &&
                (type == nbx::meta_type::view || type == nbx::meta_type::materialized_view));
    };
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    parent->clear();
    child->clear();
    for (const opf::object* candidate : item->model()->as_object()->children()) {
        if (!wanted(candidate->type())) continue;
        const QString name = QString::fromStdString(opf::object_name(candidate));
        // Each item goes in at the top, as the lists have always run.
        if (!(ofView && candidate == view)) parent->insertItem(0, name, candidate->id());
        if (!ofView) child->insertItem(0, name, candidate->id());
    }
    if (ofView && item->owner() != nullptr)
        child->insertItem(0, QString::fromStdString(opf::object_name(item->owner())), item->owner()->id());
    setRefreshing(wasRefreshing);
}

bool CnubixSelectFromRelationPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kSchema || propertyId == kRelationParentTable || propertyId == kParentTableName ||
           propertyId == kParentToChildPhrase || propertyId == kChildToParentPhrase ||
           CnubixPropPage::showsProperty(propertyId);
}

void CnubixSelectFromRelationPP::refresh(std::uint32_t propertyId) {
    const opf::object* item = firstObject();
    if (item == nullptr || !isInitialized()) {
        enableControls();
        return;
    }
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const std::uint32_t p = propertyId;
    QComboBox* parent = combo(sr::parent);
    if (parent != nullptr && (p == 0 || p == kRelationParentTable || p == kParentTableName || p == kSchema)) {
        const opf::object* table = nbx::NBXSelectEdits::parentTable(item);
        const int at = itemOf(parent, table);
        if (at >= 0 && parent->currentIndex() != at) parent->setCurrentIndex(at);
        if (table == nullptr && item->has_local_property(kParentTableName))
            parent->setEditText(QString::fromStdString(nbx::NBXObject::stringProp(item, kParentTableName)));
        else if (table == nullptr)
            parent->setEditText(QString());
        pointLink(sr::parentLabel, const_cast<opf::object*>(table));
    }
    if (QComboBox* child = combo(sr::child); child != nullptr && p == 0) {
        const int at = itemOf(child, item->owner());
        if (at >= 0 && child->currentIndex() != at) child->setCurrentIndex(at);
        pointLink(sr::childLabel, item->owner());
    }
    if (p == 0 || p == kParentToChildPhrase) showStringProp(sr::parentToChild, kParentToChildPhrase);
    if (p == 0 || p == kChildToParentPhrase) showStringProp(sr::childToParent, kChildToParentPhrase);
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixSelectFromRelationPP::pointLink(int labelId, opf::object* target) {
    // The label leads to the object its combo shows.
    CnubixHyperlink* link = CnubixHyperlink::attachTo(control(labelId));
    if (link == nullptr) return;
    link->objects = objects();
    link->setTargetObject(target);
    link->refreshTipText();
}

void CnubixSelectFromRelationPP::enableControls() {
    const opf::object* item = firstObject();
    // An item of a select belongs to it: the select is shown, not changed here.
    if (QWidget* child = control(sr::child))
        child->setEnabled(item != nullptr && !nbx::NBXSelectEdits::isSelect(item->owner()));
}

void CnubixSelectFromRelationPP::applyChosenParent() {
    QComboBox* parent = combo(sr::parent);
    opf::object* item = firstObject();
    if (parent == nullptr || item == nullptr) return;
    opf::object* chosen = parent->currentIndex() >= 0
                              ? item->model()->find_object(parent->currentData().value<std::uint32_t>())
                              : nullptr;
    if (chosen == nbx::NBXSelectEdits::parentTable(item)) return;
    const bool applied = chosen != nullptr ? nbx::NBXObjects::setReferenceProp(objects(), kRelationParentTable, chosen)
                                           : nbx::NBXObjects::deleteProp(objects(), kRelationParentTable);
    if (!applied) refresh(kRelationParentTable);
}

bool CnubixSelectFromRelationPP::applyTypedParent(const QString& text) {
    opf::object* item = firstObject();
    if (item == nullptr || item->model() == nullptr || text.isEmpty()) return false;
    const qsizetype dot = text.lastIndexOf('.');
    const QString name = dot >= 0 ? text.mid(dot + 1) : text;
    const QString schema = dot >= 0 ? text.left(dot) : QString();
    // The first type with exactly one match gives the parent.
    opf::object* found = nullptr;
    for (const std::uint32_t type :
         {nbx::meta_type::table, nbx::meta_type::view, nbx::meta_type::materialized_view}) {
        std::vector<opf::object*> matches;
        for (opf::object* candidate : item->model()->as_object()->children()) {
            if (candidate->type() != type ||
                QString::fromStdString(opf::object_name(candidate)).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            std::string owner;
            if (dot >= 0 && (!nbx::NBXObject::dbOwner(candidate, owner) ||
                             QString::fromStdString(owner).compare(schema, Qt::CaseInsensitive) != 0))
                continue;
            matches.push_back(candidate);
        }
        if (matches.size() == 1) {
            found = matches.front();
            break;
        }
    }
    if (found != nullptr) {
        if (found == nbx::NBXSelectEdits::parentTable(item)) return true;
        return opf::framework::instance().set_property_in_transaction(item, kRelationParentTable,
                                                                      opf::reference_property(found));
    }
    // Kept as text, for the model to resolve when such a table comes.
    return opf::framework::instance().set_property_in_transaction(item, kParentTableName,
                                                                  opf::string_property(text.toStdString()));
}

bool CnubixSelectFromRelationPP::applyControl(int controlId) {
    const auto phrase = [this](int id, std::uint32_t property) {
        auto* edit = qobject_cast<QLineEdit*>(control(id));
        return edit != nullptr &&
               nbx::NBXObjects::changeProp(objects(), property, opf::string_property(edit->text().toStdString()));
    };
    if (controlId == sr::parentToChild) return phrase(sr::parentToChild, kParentToChildPhrase);
    if (controlId == sr::childToParent) return phrase(sr::childToParent, kChildToParentPhrase);
    return CnubixPropPage::applyControl(controlId);
}

bool CnubixSelectFromRelationPP::notify(opf::subject& sender, const opf::message& msg) {
    const bool result = CnubixPropPage::notify(sender, msg);
    // Moved to another owner: the child list follows.
    if (msg.kind() == opf::message_kind::owner_set && containsObject(msg.object()) && isInitialized()) refresh(0);
    return result;
}

}  // namespace qm::pages
