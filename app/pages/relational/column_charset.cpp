#include "column_charset.h"

#include <QComboBox>

#include "framework/binding/combo_functions.h"
#include "framework/prop_page.h"
#include "nbx/meta_type_ids.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::pages::column_charset {
namespace {

void apply(CnubixPropPage& page, QComboBox& combo, std::uint32_t property) {
    if (page.isRefreshing() || page.objects().empty()) return;
    if (!nbx::NBXObjects::setReferenceProp(page.objects(), property, comboSelectedData(combo))) show(page);
}

// The combo selects the columns' common object; none while they differ.
void select(QComboBox& combo, const nbx::selection& columns, std::uint32_t property) {
    bool differs = false;
    opf::object* chosen = nbx::NBXObjects::referenceProp(columns, property, &differs);
    const int row = differs ? -1 : (chosen != nullptr ? findComboItemByData(combo, chosen) : 0);
    if (combo.currentIndex() != row) combo.setCurrentIndex(row);
}

}  // namespace

void bind(CnubixPropPage& page) {
    CnubixPropPage* p = &page;
    for (const auto& [id, chosen] : {std::pair{charSetCombo, charSetProperty}, {collationCombo, collationProperty}})
        if (auto* combo = qobject_cast<QComboBox*>(page.control(id)))
            QObject::connect(combo, &QComboBox::activated, p,
                             [p, combo, property = chosen] { apply(*p, *combo, property); });
}

void show(CnubixPropPage& page) {
    auto* sets = qobject_cast<QComboBox*>(page.control(charSetCombo));
    auto* collations = qobject_cast<QComboBox*>(page.control(collationCombo));
    opf::object* first = page.firstObject();
    if (sets == nullptr || collations == nullptr || first == nullptr) return;
    const bool wasRefreshing = page.isRefreshing();
    page.setRefreshing(true);
    // Character columns only, all of them.
    const bool shown = nbx::NBXObjects::allowsPropToBeSet(page.objects(), charSetProperty, nullptr);
    for (int id : {charSetLabel, charSetCombo, collationLabel, collationCombo})
        if (QWidget* w = page.control(id)) {
            w->setVisible(shown);
            w->setEnabled(shown);
        }
    if (shown) {
        opf::object* root = first->model() != nullptr ? first->model()->as_object() : nullptr;
        fillObjectComboOfTypes(*sets, root, {nbx::meta_type::character_set}, false, true, true);
        select(*sets, page.objects(), charSetProperty);
        // The collations of the first column's character set.
        opf::object* set = opf::value_of<opf::object*>(*first, charSetProperty, nullptr);
        if (set != nullptr)
            fillObjectComboOfTypes(*collations, set, {nbx::meta_type::collation}, false, true, true);
        else
            fillComboObjects(*collations, {}, false, true, true);
        select(*collations, page.objects(), collationProperty);
    }
    page.setRefreshing(wasRefreshing);
}

}  // namespace qm::pages::column_charset
