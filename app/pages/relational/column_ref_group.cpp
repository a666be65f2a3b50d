#include "column_ref_group.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>

#include "combo_functions.h"
#include "framework/prop_page.h"
#include "hyperlink.h"
#include "nbx/database.h"
#include "nbx/ref_columns.h"
#include "nbx/selection.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"

namespace qm::pages::column_refs {
namespace {

constexpr std::uint32_t kReferenceType = 301;
constexpr std::uint32_t kConstraintType = 302;
constexpr std::uint32_t kScopeTable = 303;
constexpr std::uint32_t kDatatype = 236;
constexpr std::int16_t kWithRowid = 1;

// The radios by the kind each stands for.
struct KindButton {
    int control;
    std::int16_t kind;
};
constexpr KindButton kKinds[] = {{scopeIs, 0}, {withRowid, 1}, {references, 2}};

void setTarget(CnubixPropPage& page, int link, opf::object* target) {
    if (CnubixHyperlink* l = CnubixHyperlink::attachTo(page.control(link))) l->setTargetObject(target);
}

// The first column alone takes the reference.
void applyReference(CnubixPropPage& page, int comboId, std::uint32_t propertyId, int index) {
    auto* combo = qobject_cast<QComboBox*>(page.control(comboId));
    opf::object* first = page.firstObject();
    if (combo == nullptr || first == nullptr) return;
    opf::object* chosen = comboItemObject(*combo, index);
    // An item without an object changes nothing.
    if (chosen == nullptr) return;
    if (!nbx::NBXObjects::changeProp({first}, propertyId, opf::reference_property(chosen))) show(page);
}

}  // namespace

bool showsProperty(std::uint32_t propertyId) {
    return propertyId == kReferenceType || propertyId == kConstraintType || propertyId == kScopeTable;
}

bool applyConstraint(const selection& columns, bool on) {
    if (on) return nbx::NBXObjects::changeProp(columns, kConstraintType, opf::short_property(kWithRowid));
    selection constrained;
    for (opf::object* column : columns)
        if (column->has_local_property(kConstraintType)) constrained.push_back(column);
    return constrained.empty() || nbx::NBXObjects::deleteProp(constrained, kConstraintType);
}

bool applyConstraintKind(const selection& columns, std::int16_t kind) {
    return nbx::NBXObjects::changeProp(columns, kConstraintType, opf::short_property(kind));
}

void bind(CnubixPropPage& page) {
    if (page.control(group) == nullptr) return;
    CnubixPropPage* p = &page;
    if (auto* box = qobject_cast<QCheckBox*>(page.control(constraintBox)))
        QObject::connect(box, &QCheckBox::clicked, p, [p](bool checked) {
            if (!p->isRefreshing() && !applyConstraint(p->objects(), checked)) show(*p);
        });
    for (const KindButton& button : kKinds)
        if (auto* radio = qobject_cast<QAbstractButton*>(page.control(button.control)))
            QObject::connect(radio, &QAbstractButton::clicked, p, [p, kind = button.kind] {
                if (!p->isRefreshing() && !applyConstraintKind(p->objects(), kind)) show(*p);
            });
    if (auto* combo = qobject_cast<QComboBox*>(page.control(typeCombo)))
        QObject::connect(combo, &QComboBox::activated, p, [p](int index) {
            if (!p->isRefreshing()) applyReference(*p, typeCombo, kReferenceType, index);
        });
    if (auto* combo = qobject_cast<QComboBox*>(page.control(tableCombo)))
        QObject::connect(combo, &QComboBox::activated, p, [p](int index) {
            if (!p->isRefreshing()) applyReference(*p, tableCombo, kScopeTable, index);
        });
    for (int link : {typeLink, tableLink, relationLink}) CnubixHyperlink::attachTo(page.control(link));
}

void show(CnubixPropPage& page) {
    QWidget* box = page.control(group);
    const opf::object* first = page.firstObject();
    if (box == nullptr || first == nullptr || first->model() == nullptr) return;
    const bool wasRefreshing = page.isRefreshing();
    page.setRefreshing(true);
    const bool shown = nbx::NBXDatabase::supportsREFDatatype(page.dbmsType()) && nbx::NBXRefColumns::isRef(first);
    box->setVisible(shown);
    if (shown) {
        opf::object* root = first->model()->as_object();
        opf::object* type = nbx::NBXRefColumns::refType(first);
        if (auto* combo = qobject_cast<QComboBox*>(page.control(typeCombo))) {
            fillTypeCombo(*combo, root, false);
            selectComboObject(*combo, type);
        }
        setTarget(page, typeLink, type);
        const std::int16_t kind = nbx::NBXRefColumns::refConstraintType(first);
        if (auto* check = qobject_cast<QCheckBox*>(page.control(constraintBox))) check->setChecked(kind != -1);
        for (const KindButton& button : kKinds)
            if (auto* radio = qobject_cast<QAbstractButton*>(page.control(button.control))) {
                // A group of exclusive buttons lets none be checked only this way.
                radio->setAutoExclusive(false);
                radio->setChecked(kind == button.kind);
                radio->setAutoExclusive(true);
                radio->setEnabled(kind != -1);
            }
        // The scope table of a SCOPE IS or REFERENCES constraint, among the tables of the type.
        const bool scoped = type != nullptr && (kind == 0 || kind == 2);
        if (auto* combo = qobject_cast<QComboBox*>(page.control(tableCombo))) {
            if (scoped) {
                fillComboObjects(*combo, nbx::NBXRefColumns::tablesOfType(root, type), false, true, true);
                selectComboObject(*combo, nbx::NBXRefColumns::refScopeTable(first));
            } else {
                combo->clear();
            }
            combo->setEnabled(scoped);
        }
        setTarget(page, tableLink, scoped ? nbx::NBXRefColumns::refScopeTable(first) : nullptr);
        setTarget(page, relationLink, nbx::NBXRefColumns::refRelation(first));
    }
    page.setRefreshing(wasRefreshing);
}

}  // namespace qm::pages::column_refs
