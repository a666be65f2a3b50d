#include "perspective_page.h"

#include <QCheckBox>
#include <QLabel>
#include <algorithm>
#include <array>

#include "display_path.h"
#include "displayed_contents_tree.h"
#include "page_body.h"
#include "nbx/database.h"
#include "nbx/display_choices.h"
#include "nbx/display_definition.h"
#include "nbx/meta_attribute_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_attribute.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::pages::settings {
namespace {

using widgets::FormControl;
using widgets::FormKind;
using Choices = nbx::diagrams::NBXDisplayChoices;
constexpr int outside = widgets::DialogForm::outside;

namespace ctl {
inline constexpr int name = 1808;
inline constexpr int activeDisplay = 1711;
inline constexpr int autoAdd = 1712;
inline constexpr int tree = 2141;
inline constexpr int optionsHint = 1628;
}  // namespace ctl

namespace prop {
inline constexpr std::uint32_t displayedContents = 1180;
inline constexpr std::uint32_t autoAddToDiagrams = 1150;
inline constexpr std::uint32_t displayedChildOrder = 1178;
inline constexpr std::uint32_t displayedTypeKey = 1114;
inline constexpr std::uint32_t displayedPropertyKey = 1115;
inline constexpr std::uint32_t displayOptionKey = 1177;
inline constexpr std::uint32_t display = 1154;
}  // namespace prop

constexpr auto kForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", outside, 0},
    {ctl::name, FormKind::edit, "", outside, 0},
    {ctl::activeDisplay, FormKind::check, "&Active Display", outside, 1},
    {ctl::autoAdd, FormKind::check, "&Auto Add to Diagrams", outside, 2},
    {ctl::optionsHint, FormKind::label, "Click on checked items for additional display options", outside, 3},
});

bool isEntry(const opf::object* o) {
    return o != nullptr && (o->type() == nbx::meta_type::displayed_property ||
                            o->type() == nbx::meta_type::displayed_child_type ||
                            o->type() == nbx::meta_type::displayed_option);
}

bool ownsEntries(const opf::object* o) {
    return o != nullptr && (o->type() == nbx::meta_type::displayed_child_type ||
                            o->type() == nbx::meta_type::perspective ||
                            o->type() == nbx::meta_type::perspective_template);
}

std::int64_t orderPosition(const opf::object* entry) {
    if (entry == nullptr || entry->owner() == nullptr) return -1;
    std::vector<opf::object*> order;
    appendReferencedObjects(entry->owner(), order, prop::displayedChildOrder);
    const auto found = std::find(order.begin(), order.end(), entry);
    return found == order.end() ? -1 : found - order.begin();
}

opf::meta_filter_ptr attributeIs(std::uint32_t attribute) {
    return opf::factor(attribute, opf::bool_property(true));
}

}  // namespace

std::unique_ptr<opf::meta_filter> buildPerspectiveMetaFilter(std::uint32_t databaseKind) {
    opf::meta_filter_ptr offered = opf::both(
        opf::either(attributeIs(nbx::meta_attr::modeling_concept), nbx::NBXDatabase::databaseMetaFilter(databaseKind, true)),
        opf::negate(attributeIs(opf::meta_attr::internal)));
    opf::meta_filter_ptr anyKind = opf::either(std::move(offered), std::make_unique<opf::user_defined_meta_filter>());
    return opf::both(std::move(anyKind), opf::negate(attributeIs(opf::meta_attr::deprecated)));
}

CPPDisplayedContents::CPPDisplayedContents(CnubixPropSheet* sheet) : CnubixPropPage(sheet, 1768, "Perspective") {}

CPPDisplayedContents::~CPPDisplayedContents() {
    unwatchAll();
    ownerMetaTypeList().clear();
}

bool CPPDisplayedContents::accepts(const opf::object* o) const {
    return o != nullptr &&
           (o->type() == nbx::meta_type::perspective || o->type() == nbx::meta_type::perspective_template);
}

std::span<const FormControl> CPPDisplayedContents::formTemplate() const { return kForm; }

void CPPDisplayedContents::bindControls() {
    CnubixPropPage::bindControls();
    tree_ = new CnubixDiagramDisplayTree(this);
    tree_->setProperty("controlId", ctl::tree);
    tree_->setMinimumHeight(260);
    // The tree sits above the options it shows for its selected row.
    if (!insertIntoPageBody(*this, tree_, control(ctl::optionsHint), false)) return;
    connect(tree_, &CheckBoxTree::populateRequested, this, [this](TreeRow* row) { onRowExpanding(row); });
    connect(tree_, &CheckBoxTree::checkBoxClicked, this, [this](TreeRow* row) { onCheckBoxClicked(row); });
    connect(tree_, &CheckBoxTree::rowClicked, this, [this](TreeRow*) { enableControls(); });
    connect(tree_, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (!isRefreshing()) refresh(0);
    });
    rebuildTree();
    tree_->selectOwnerMetaTypePath(ownerMetaTypeList());
    ownerMetaTypeList().clear();
}

void CPPDisplayedContents::rebuildTree() {
    if (tree_ == nullptr) return;
    opf::object* first = firstObject();
    const std::uint32_t kind = first != nullptr ? nbx::NBXObject::databaseType(first) : 0;
    filter_ = buildPerspectiveMetaFilter(kind);
    watchEntries();
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    tree_->setRoot(first, kind);
    tree_->rebuild(filter_.get());
    setRefreshing(wasRefreshing);
}

void CPPDisplayedContents::clearObjects() {
    unwatchAll();
    CnubixPropPage::clearObjects();
}

void CPPDisplayedContents::rebind() {
    CnubixPropPage::rebind();
    rebuildTree();
    if (tree_ != nullptr) tree_->clearSelection();
}

bool CPPDisplayedContents::showsProperty(std::uint32_t propertyId) const {
    return propertyId == prop::displayedContents || propertyId == prop::autoAddToDiagrams ||
           CnubixPropPage::showsProperty(propertyId);
}

void CPPDisplayedContents::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    const opf::object* first = firstObject();
    if (first == nullptr || !isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == prop::displayedContents)
        if (auto* box = qobject_cast<QCheckBox*>(control(ctl::activeDisplay));
            box != nullptr && first->type() == nbx::meta_type::perspective)
            box->setChecked(first->owner() != nullptr &&
                            opf::value_of<opf::object*>(*first->owner(), prop::displayedContents, nullptr) == first);
    if (propertyId == 0 || propertyId == prop::autoAddToDiagrams)
        if (auto* box = qobject_cast<QCheckBox*>(control(ctl::autoAdd));
            box != nullptr && first->type() == nbx::meta_type::perspective_template)
            box->setChecked(opf::value_of<bool>(*first, prop::autoAddToDiagrams, false));
    setRefreshing(wasRefreshing);
    enableControls();
}

void CPPDisplayedContents::enableControls() {
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    const bool perspective = first->type() == nbx::meta_type::perspective;
    if (QWidget* active = control(ctl::activeDisplay)) {
        active->setVisible(perspective);
        const bool shown = perspective && first->owner() != nullptr &&
                           opf::value_of<opf::object*>(*first->owner(), prop::displayedContents, nullptr) == first;
        active->setEnabled(perspective && !shown);
    }
    if (QWidget* autoAdd = control(ctl::autoAdd)) {
        autoAdd->setVisible(!perspective);
        autoAdd->setEnabled(!perspective);
    }
}

bool CPPDisplayedContents::applyControl(int controlId) {
    opf::object* first = firstObject();
    if (first == nullptr) return CnubixPropPage::applyControl(controlId);
    if (controlId == ctl::activeDisplay) {
        // Only making it active is a change: a diagram always shows one.
        if (first->owner() == nullptr) return false;
        return opf::framework::instance().set_property_in_transaction(first->owner(), prop::displayedContents,
                                                                     opf::reference_property(first));
    }
    if (controlId == ctl::autoAdd) {
        auto* box = qobject_cast<QCheckBox*>(control(ctl::autoAdd));
        return box != nullptr &&
               nbx::NBXObjects::setBoolProp(objects(), prop::autoAddToDiagrams, box->isChecked(), false, false);
    }
    return CnubixPropPage::applyControl(controlId);
}

// --- observation -----------------------------------------------------------------------------

bool CPPDisplayedContents::isWatched(const opf::object* o) const {
    return std::find(watched_.begin(), watched_.end(), o) != watched_.end();
}

void CPPDisplayedContents::watch(opf::object* o) {
    if (o == nullptr || isWatched(o)) return;
    // The page already observes its edited objects.
    if (!containsObject(o) && !o->is_attached(this)) (void)o->attach(this);
    watched_.push_back(o);
    if (!ownsEntries(o)) return;
    for (opf::object* child : o->children())
        if (isEntry(child)) watch(child);
}

void CPPDisplayedContents::unwatchAll() {
    for (opf::object* o : watched_)
        if (!containsObject(o) && o->is_attached(this)) (void)o->detach(this);
    watched_.clear();
}

void CPPDisplayedContents::watchEntries() {
    unwatchAll();
    opf::object* first = firstObject();
    if (first == nullptr) return;
    for (opf::object* child : first->children())
        if (isEntry(child)) watch(child);
    // Its diagram says which perspective is active.
    if (first->owner() != nullptr && !nbx::NBXModel::isModel(first->owner())) watch(first->owner());
}

// --- the tree follows the model ---------------------------------------------------------------

void CPPDisplayedContents::onRowExpanding(TreeRow* row) {
    if (row == nullptr || row->kind != display_row::type || row->populated || tree_ == nullptr) return;
    opf::object* first = firstObject();
    const opf::meta_object* meta = metaObjectOfType(first != nullptr ? first->model() : nullptr, row->type);
    if (meta == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    tree_->fillLevel(row, *meta, false, filter_.get(), false);
    setRefreshing(wasRefreshing);
}

void CPPDisplayedContents::onCheckBoxClicked(TreeRow* row) {
    if (tree_ != nullptr) (void)tree_->toggle(row);
}

void CPPDisplayedContents::placeEntryItem(opf::object* entry, std::int64_t position) {
    if (tree_ == nullptr || !Choices::hasKey(entry) || findTreeItemOfObject(*tree_, entry) != nullptr) return;
    opf::object* owner = entry->owner();
    opf::object* first = firstObject();
    if (owner == nullptr || first == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const auto done = [&] { setRefreshing(wasRefreshing); };
    const bool topLevelType = entry->type() == nbx::meta_type::displayed_child_type &&
                              (owner->type() == nbx::meta_type::perspective ||
                               owner->type() == nbx::meta_type::perspective_template);
    if (topLevelType) {
        // A root candidate becomes the entry's row.
        TreeRow* candidate =
            tree_->findTypeItem(tree_->rowAt(0), owner, static_cast<std::uint32_t>(intProperty(entry, prop::displayedTypeKey)));
        if (candidate != nullptr) {
            candidate->object = entry;
            candidate->populated = false;
            candidate->setHasChildren(true);
            candidate->setState(box::checked);
        }
        return done();
    }
    TreeRow* ownerRow = findTreeItemOfObject(*tree_, owner);
    if (ownerRow == nullptr || !ownerRow->populated) return done();
    TreeRow* anchor = nullptr;
    for (int i = 0; i < ownerRow->childCount(); ++i) {
        TreeRow* child = ownerRow->childRow(i);
        if (child->kind == display_row::header || (position >= 0 && i >= position)) break;
        anchor = child;
    }
    const CnubixDiagramDisplayTree::Place place{anchor != nullptr ? CnubixDiagramDisplayTree::At::last
                                                                  : CnubixDiagramDisplayTree::At::first,
                                                anchor};
    TreeRow* made = nullptr;
    switch (entry->type()) {
    case nbx::meta_type::displayed_child_type: {
        const auto type = static_cast<std::uint32_t>(intProperty(entry, prop::displayedTypeKey));
        delete tree_->findTypeItem(ownerRow->childCount() != 0 ? ownerRow->childRow(0) : nullptr, owner, type);
        if (const opf::meta_object* meta = metaObjectOfType(first->model(), type))
            made = tree_->addTypeItem(ownerRow, *meta, entry, place, true);
        break;
    }
    case nbx::meta_type::displayed_property: {
        const auto property = static_cast<std::uint32_t>(intProperty(entry, prop::displayedPropertyKey));
        const opf::meta_object* ownerMeta = metaObjectOfType(first->model(), ownerRow->type);
        const opf::meta_property* meta = ownerMeta != nullptr ? ownerMeta->property(property) : nullptr;
        delete tree_->findPropertyItem(ownerRow->childCount() != 0 ? ownerRow->childRow(0) : nullptr, owner, property);
        made = meta != nullptr ? tree_->addPropertyItem(ownerRow, *meta, entry, place)
                               : tree_->addPropertyItem(ownerRow, property,
                                                        QString::fromStdString(nbx::diagrams::NBXDisplayDefinition::entryLabel(entry)),
                                                        entry, place);
        break;
    }
    case nbx::meta_type::displayed_option: {
        const std::int32_t option = intProperty(entry, prop::displayOptionKey);
        delete tree_->findOptionItem(ownerRow->childCount() != 0 ? ownerRow->childRow(0) : nullptr, owner, option);
        made = tree_->addOptionItem(ownerRow, option, entry, place);
        break;
    }
    default: break;
    }
    if (made != nullptr) made->setState(box::checked);
    done();
}

void CPPDisplayedContents::removeEntryItem(opf::object* entry, bool removeItem) {
    const auto found = std::find(watched_.begin(), watched_.end(), entry);
    if (found == watched_.end()) return;
    watched_.erase(found);
    if (!containsObject(entry) && entry->is_attached(this)) (void)entry->detach(this);
    if (ownsEntries(entry)) {
        std::vector<opf::object*> nested;
        for (opf::object* child : entry->children())
            if (isEntry(child)) nested.push_back(child);
        for (opf::object* child : nested) removeEntryItem(child, false);
    }
    if (!removeItem || tree_ == nullptr) return;
    TreeRow* row = findTreeItemOfObject(*tree_, entry);
    if (row == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    // The entry may be gone from its owner already: the rows say where it stood.
    TreeRow* ownerRow = row->parentRow();
    opf::object* owner = ownerRow != nullptr ? CnubixDiagramDisplayTree::itemObject(ownerRow) : tree_->root();
    opf::object* first = firstObject();
    opf::model* model = first != nullptr ? first->model() : nullptr;
    TreeRow* siblings = ownerRow != nullptr ? ownerRow->childRow(0) : tree_->rowAt(0);
    TreeRow* candidate = nullptr;
    if (owner != nullptr) {
        switch (row->kind) {
        case display_row::type:
            if (row->type != 0)
                if (const opf::meta_object* meta = metaObjectOfType(model, row->type))
                    candidate = tree_->addTypeItem(CnubixDiagramDisplayTree::findOtherHeader(siblings, " Children"),
                                                   *meta, owner, {CnubixDiagramDisplayTree::At::sorted}, false);
            break;
        case display_row::property: {
            const opf::meta_object* ownerMeta = ownerRow != nullptr ? metaObjectOfType(model, ownerRow->type) : nullptr;
            const opf::meta_property* meta = ownerMeta != nullptr ? ownerMeta->property(row->property) : nullptr;
            TreeRow* header = CnubixDiagramDisplayTree::findOtherHeader(siblings, " Properties");
            if (meta != nullptr && header != nullptr)
                candidate = tree_->addPropertyItem(header, *meta, owner, {CnubixDiagramDisplayTree::At::sorted});
            break;
        }
        case display_row::option:
            if (row->option != 0)
                candidate = tree_->addOptionItem(CnubixDiagramDisplayTree::findOtherHeader(siblings, " Properties"),
                                                 row->option, owner, {CnubixDiagramDisplayTree::At::sorted});
            break;
        default: break;
        }
    }
    delete row;
    if (candidate != nullptr) tree_->selectOnly(candidate);
    setRefreshing(wasRefreshing);
}

bool CPPDisplayedContents::notify(opf::subject& sender, const opf::message& msg) {
    namespace kind = opf::message_kind;
    opf::object* o = msg.object();
    const bool edited = containsObject(o);
    switch (msg.kind()) {
    case kind::obj_delete:
        // Not on the announcement of a deletion: the model may still refuse it.
        if (isEntry(o)) removeEntryItem(o, true);
        break;
    case kind::property_set:
    case kind::property_delete:
    case kind::property_set_not_inheritable: {
        const opf::property_change_message* change = msg.as_property_change();
        const std::uint32_t id = change != nullptr ? change->property_id() : 0;
        if (msg.kind() == kind::property_set &&
            (id == prop::displayedTypeKey || id == prop::displayedPropertyKey || id == prop::displayOptionKey)) {
            if (isEntry(o)) placeEntryItem(o, orderPosition(o));
            return true;
        }
        if (id == prop::display && tree_ != nullptr)
            if (TreeRow* row = findTreeItemOfObject(*tree_, o); row != nullptr && !box::isFixed(row->state()))
                row->setState(opf::value_of<bool>(*o, prop::display, true) ? box::checked : box::empty);
        if (id == prop::displayedContents) refresh(id);
        break;
    }
    case kind::property_insert_vec_prop:
        if (const auto* insert = dynamic_cast<const opf::property_insert_vec_prop_message*>(&msg);
            insert != nullptr && insert->property_id() == prop::displayedChildOrder) {
            const auto* reference = dynamic_cast<const opf::reference_property*>(insert->element_ptr());
            if (reference != nullptr && isEntry(reference->value())) {
                watch(reference->value());
                placeEntryItem(reference->value(), insert->position());
            }
        }
        break;
    case kind::child_add:
        if (const auto* add = dynamic_cast<const opf::child_add_message*>(&msg); add != nullptr && isEntry(add->child()))
            watch(add->child());
        break;
    case kind::child_remove:
        if (const auto* remove = dynamic_cast<const opf::child_remove_message*>(&msg);
            remove != nullptr && isEntry(remove->child()))
            removeEntryItem(remove->child(), true);
        break;
    case kind::inherits_add:
    case kind::inherits_cancel:
    case kind::inherits_replace:
        if (edited && isInitialized()) {
            rebuildTree();
            refresh(0);
        }
        return true;
    default: break;
    }
    return edited ? CnubixPropPage::notify(sender, msg) : true;
}

}  // namespace qm::pages::settings
