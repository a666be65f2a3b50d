#include "option_set_page.h"

#include <QCheckBox>
#include <QVBoxLayout>
#include <array>

#include "framework/page_ids.h"
#include "framework/prop_sheet.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/schema_gen_options.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "schema_gen_options_tree.h"

namespace qm::tools {
namespace {

using widgets::FormControl;
using widgets::FormKind;

// The root's "Current Forward Engineer Schema Gen Options" and "Current
// Alter Script Schema Gen Options".
constexpr std::uint32_t kCurrentForwardSet = 265;
constexpr std::uint32_t kCurrentAlterSet = 267;

constexpr auto kOptionsForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", widgets::DialogForm::outside, 0},
    {pages::control::name, FormKind::edit, "", widgets::DialogForm::outside, 0},
});

std::uint32_t currentSetProperty(const opf::object* set) {
    return nbx::NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(set) ? kCurrentAlterSet : kCurrentForwardSet;
}

}  // namespace

CnubixSchemaGenOptionsPP::CnubixSchemaGenOptionsPP(pages::CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, optionsTemplate, "Schema Gen Options") {}

CnubixSchemaGenOptionsPP::~CnubixSchemaGenOptionsPP() { stopObservingRoot(); }

bool CnubixSchemaGenOptionsPP::accepts(const opf::object* o) const {
    return o != nullptr && nbx::NBXSchemaGenOptionSet::isSchemaGenOptionSet(o);
}

std::span<const FormControl> CnubixSchemaGenOptionsPP::formTemplate() const { return kOptionsForm; }

QWidget* CnubixSchemaGenOptionsPP::control(int id) const {
    if (id == treeControl && tree_ != nullptr) return tree_;
    if (id == makeCurrentBox && makeCurrent_ != nullptr) return makeCurrent_;
    return CnubixPropPage::control(id);
}

void CnubixSchemaGenOptionsPP::bindControls() {
    CnubixPropPage::bindControls();
    setTabImageOfFirstType();
    // The tree and the box go between the form's rows and the page's
    // sections; the tree takes the room the page has.
    auto* sections = findChild<QWidget*>("pageSections");
    QWidget* content = sections != nullptr ? sections->parentWidget() : nullptr;
    auto* rows = content != nullptr ? qobject_cast<QVBoxLayout*>(content->layout()) : nullptr;
    if (rows == nullptr) return;
    int at = rows->indexOf(sections);
    tree_ = new SchemaGenOptionsTree(content);
    tree_->setObjectName("optionSetOptions");
    tree_->setProperty("controlId", treeControl);
    tree_->setMinimumHeight(140);
    rows->insertWidget(at++, tree_, 1);
    makeCurrent_ = new QCheckBox("&Make Current", content);
    makeCurrent_->setObjectName("makeCurrent");
    makeCurrent_->setProperty("controlId", makeCurrentBox);
    rows->insertWidget(at++, makeCurrent_);
    // The form's closing stretch gives its room to the tree.
    if (QLayoutItem* last = rows->itemAt(rows->count() - 1); last != nullptr && last->spacerItem() != nullptr)
        rows->setStretch(rows->count() - 1, 0);
    connect(makeCurrent_, &QCheckBox::clicked, this, [this] {
        if (!isRefreshing()) onMakeCurrent();
    });
}

bool CnubixSchemaGenOptionsPP::isCurrentSet(const opf::object* set) {
    opf::model* m = set != nullptr ? set->model() : nullptr;
    if (m == nullptr) return false;
    const opf::object* root = m->as_object();
    const std::uint32_t property = currentSetProperty(set);
    if (root->has_property(property)) return opf::value_of<opf::object*>(*root, property, nullptr) == set;
    // None recorded: the generation takes the model's first set of the kind.
    const bool alter = property == kCurrentAlterSet;
    for (const opf::object* child : root->children())
        if (nbx::NBXSchemaGenOptionSet::isSchemaGenOptionSet(child) &&
            nbx::NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(child) == alter) {
            const std::uint32_t kind = nbx::NBXModel::databaseType(m);
            return child == set && kind != nbx::meta_type::logical && kind != nbx::meta_type::conceptual;
        }
    return false;
}

void CnubixSchemaGenOptionsPP::refresh(std::uint32_t propertyId) {
    opf::object* set = firstObject();
    if (set == nullptr || form() == nullptr) return;
    observeRoot();
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 && tree_ != nullptr && tree_->optionSet() != set) tree_->setOptionSet(set);
    if ((propertyId == 0 || propertyId == kCurrentForwardSet || propertyId == kCurrentAlterSet) &&
        makeCurrent_ != nullptr)
        makeCurrent_->setChecked(isCurrentSet(set));
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixSchemaGenOptionsPP::enableControls() {
    // A set is made current here, never made non-current.
    if (makeCurrent_ != nullptr) makeCurrent_->setEnabled(!isCurrentSet(firstObject()));
}

void CnubixSchemaGenOptionsPP::onMakeCurrent() {
    opf::object* set = firstObject();
    opf::model* m = set != nullptr ? set->model() : nullptr;
    if (m == nullptr || isCurrentSet(set)) {
        refresh(kCurrentForwardSet);
        return;
    }
    opf::transaction_object change(m, "Change Current Schema Gen Option Set");
    const bool forward = !nbx::NBXSchemaGenOptionSet::isAlterScriptSchemaGenOptionSet(set);
    if (!nbx::NBXModel::setCurrentSchemaGenOptionSet(m, set, forward) || !change.commit()) change.rollback();
    // Taken or refused, the box shows what the model holds.
    refresh(currentSetProperty(set));
}

void CnubixSchemaGenOptionsPP::observeRoot() {
    opf::object* set = firstObject();
    opf::object* root = set != nullptr && set->model() != nullptr ? set->model()->as_object() : nullptr;
    if (root == root_) return;
    stopObservingRoot();
    if (root != nullptr && root->attach(this)) root_ = root;
}

void CnubixSchemaGenOptionsPP::stopObservingRoot() {
    if (root_ != nullptr) root_->detach(this);
    root_ = nullptr;
}

void CnubixSchemaGenOptionsPP::clearObjects() {
    stopObservingRoot();
    if (tree_ != nullptr) tree_->setOptionSet(nullptr);
    CnubixPropPage::clearObjects();
}

bool CnubixSchemaGenOptionsPP::notify(opf::subject& sender, const opf::message& msg) {
    if (msg.as_model_close() != nullptr) {
        stopObservingRoot();
        return CnubixPropPage::notify(sender, msg);
    }
    if (root_ != nullptr && msg.object() == root_) {
        const opf::property_change_message* change = msg.as_property_change();
        const std::uint32_t id = change != nullptr ? change->property_id() : 0;
        if ((id == kCurrentForwardSet || id == kCurrentAlterSet) && form() != nullptr) refresh(id);
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

void registerOptionSetPage() {
    pages::registerPageClass("CnubixSchemaGenOptionsPP",
                             [](pages::CnubixPropSheet* sheet, const pages::PageSpec&) -> pages::CnubixPropPage* {
                                 return new CnubixSchemaGenOptionsPP(sheet);
                             });
}

}  // namespace qm::tools
