#include "column_reference_combos.h"

#include <QComboBox>
#include <algorithm>
#include <vector>

#include "framework/binding/combo_functions.h"
#include "framework/binding/hyperlink.h"
#include "framework/prop_page.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/string_utils.h"
#include "opf/value_read.h"

namespace qm::pages::column_reference_combos {
namespace {

constexpr std::uint32_t kColumnRule = 202;
constexpr std::uint32_t kCollection = 1353;
constexpr std::uint32_t kSecuredWith = 976;
constexpr std::uint32_t kSecurityPolicy = 902;
constexpr std::uint32_t kGenerateAsRule = 722;
constexpr std::uint32_t kRuleTemplateType = 190;
constexpr std::uint32_t kCollectionType = 340;
constexpr std::uint32_t kSecurityLabelType = 234;

// Where a combo's objects come from.
enum class Source {
    rules,        // the model's column check constraint templates that generate as rules
    collections,  // the model's XML schema collections
    policyLabels  // the labels of the first column's table's security policy
};

struct ReferenceCombo {
    int link;
    int combo;
    std::uint32_t property;
    std::uint32_t createType;
    Source source;
};

constexpr ReferenceCombo kCombos[] = {
    {ruleLink, ruleCombo, kColumnRule, kRuleTemplateType, Source::rules},
    {collectionLink, collectionCombo, kCollection, kCollectionType, Source::collections},
    {securedWithLink, securedWithCombo, kSecuredWith, kSecurityLabelType, Source::policyLabels},
};

opf::object* rootOf(const opf::object* o) { return o != nullptr && o->model() != nullptr ? o->model()->as_object() : nullptr; }

// The security policy of the column's table; null without one.
opf::object* policyOf(const opf::object* column) {
    const opf::object* table = column != nullptr ? column->owner() : nullptr;
    return table != nullptr ? opf::value_of<opf::object*>(*table, kSecurityPolicy, nullptr) : nullptr;
}

// Where a new object of the combo goes: a label into the table's policy
// (none without a policy), the others into the model.
opf::object* createOwnerOf(const ReferenceCombo& c, const opf::object* first) {
    return c.source == Source::policyLabels ? policyOf(first) : rootOf(first);
}

std::vector<opf::object*> candidatesOf(const ReferenceCombo& c, const opf::object* first) {
    opf::object* owner = createOwnerOf(c, first);
    std::vector<opf::object*> found;
    if (owner == nullptr) return found;
    for (opf::object* child : owner->children()) {
        if (child->type() != c.createType || child->state() != opf::state_normal) continue;
        if (c.source == Source::rules && !opf::value_of<bool>(*child, kGenerateAsRule, false)) continue;
        found.push_back(child);
    }
    std::stable_sort(found.begin(), found.end(), [](const opf::object* a, const opf::object* b) {
        return opf::compare_no_case(opf::object_name(a), opf::object_name(b)) < 0;
    });
    return found;
}

void showOne(CnubixPropPage& page, const ReferenceCombo& c, QComboBox& combo) {
    opf::object* first = page.firstObject();
    CnubixHyperlink* link = CnubixHyperlink::attachTo(page.control(c.link));
    const bool shown = nbx::NBXObjects::allowsPropToBeSet(page.objects(), c.property, nullptr);
    for (QWidget* w : {static_cast<QWidget*>(&combo), link != nullptr ? static_cast<QWidget*>(&link->label()) : nullptr})
        if (w != nullptr) {
            w->setVisible(shown);
            w->setEnabled(shown);
        }
    if (!shown) return;
    fillComboObjects(combo, candidatesOf(c, first), false, true, true);
    bool differs = false;
    opf::object* chosen = nbx::NBXObjects::referenceProp(page.objects(), c.property, &differs);
    int row = differs ? -1 : (chosen != nullptr ? findComboItemByData(combo, chosen) : 0);
    // A reference the list does not hold (a label of another policy) still shows.
    if (!differs && chosen != nullptr && row < 0) {
        combo.addItem(QString::fromStdString(opf::object_name(chosen)), QVariant::fromValue<void*>(chosen));
        row = findComboItemByData(combo, chosen);
    }
    if (combo.currentIndex() != row) combo.setCurrentIndex(row);
    if (link == nullptr) return;
    link->createType = c.createType;
    link->createOwner = createOwnerOf(c, first);
    link->propertyId = c.property;
    link->objects = page.objects();
    if (c.source == Source::rules)
        link->createdCallback = [](opf::object* made, CnubixHyperlink&) {
            // A template made here is a rule, or the combo would not list it.
            return made->set_property(kGenerateAsRule, opf::bool_property(true));
        };
    link->setTargetObject(differs ? nullptr : chosen);
    link->refreshTipText();
}

}  // namespace

void bind(CnubixPropPage& page) {
    CnubixPropPage* p = &page;
    for (const ReferenceCombo& c : kCombos) {
        CnubixHyperlink::attachTo(page.control(c.link));
        auto* combo = qobject_cast<QComboBox*>(page.control(c.combo));
        if (combo == nullptr) continue;
        QObject::connect(combo, &QComboBox::activated, p, [p, combo, property = c.property] {
            if (p->isRefreshing() || p->objects().empty()) return;
            if (!nbx::NBXObjects::setReferenceProp(p->objects(), property, comboSelectedData(*combo))) show(*p);
        });
    }
}

void show(CnubixPropPage& page) {
    if (page.objects().empty()) return;
    const bool wasRefreshing = page.isRefreshing();
    page.setRefreshing(true);
    for (const ReferenceCombo& c : kCombos)
        if (auto* combo = qobject_cast<QComboBox*>(page.control(c.combo))) showOne(page, c, *combo);
    page.setRefreshing(wasRefreshing);
}

bool showsProperty(std::uint32_t propertyId) {
    return std::any_of(std::begin(kCombos), std::end(kCombos),
                       [propertyId](const ReferenceCombo& c) { return c.property == propertyId; });
}

bool holdsControl(int controlId) {
    return std::any_of(std::begin(kCombos), std::end(kCombos),
                       [controlId](const ReferenceCombo& c) { return c.combo == controlId || c.link == controlId; });
}

}  // namespace qm::pages::column_reference_combos
