#include "object_view_controls.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <algorithm>
#include <array>

#include "framework/prop_page.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/property_access.h"
#include "opf/framework.h"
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
namespace ov = object_view;
constexpr std::uint32_t kDatatype = 236;
constexpr std::uint32_t kViewType = 304;


std::vector<opf::object*> attributesOf(const opf::object* view) {
    std::vector<opf::object*> out;
    if (view != nullptr && view->has_property(ov::oidAttributes))
        nbx::getObjectVectorPropValue(view, ov::oidAttributes, out);
    return out;
}

void fillList(QTreeWidget* list, const std::vector<opf::object*>& columns) {
    if (list == nullptr) return;
    list->clear();
    for (const opf::object* column : columns) {
        auto* item = new QTreeWidgetItem(list, {QString::fromStdString(opf::object_name(column))});
        item->setData(0, Qt::UserRole, QVariant::fromValue(column->id()));
    }
}

}  // namespace

ObjectViewControls::ObjectViewControls(CnubixPropPage& page) : QObject(&page), page_(page) {}

opf::object* ObjectViewControls::view() const { return page_.firstObject(); }

bool ObjectViewControls::objectView() const {
    const opf::object* v = view();
    return v != nullptr &&
           (nbx::NBXObject::referenceProp(v, kDatatype) != nullptr || nbx::NBXObject::shortProp(v, kViewType, 0) == 1);
}

bool ObjectViewControls::withOid() const { return nbx::NBXObject::boolProp(view(), ov::withOidProperty, true); }

bool ObjectViewControls::hasAttributes() const {
    return view() != nullptr && view()->has_property(ov::oidAttributes);
}

QTreeWidget* ObjectViewControls::list(int id) const { return qobject_cast<QTreeWidget*>(page_.control(id)); }

void ObjectViewControls::bind() {
    // The two pairs of radios share one box: each pair is kept by the model's state.
    for (int id : {ov::withOid, ov::under, ov::defaultOid, ov::attributesChoice})
        if (auto* radio = qobject_cast<QRadioButton*>(page_.control(id))) radio->setAutoExclusive(false);
    const auto onClick = [this](int id, auto action) {
        if (auto* button = qobject_cast<QAbstractButton*>(page_.control(id)))
            connect(button, &QAbstractButton::clicked, this, [this, action] {
                if (!page_.isRefreshing() && view() != nullptr) action();
            });
    };
    onClick(ov::withOid, [this] { applyWithOid(true); });
    onClick(ov::under, [this] { applyWithOid(false); });
    onClick(ov::defaultOid, [this] { applyDefault(); });
    onClick(ov::attributesChoice, [this] { applyAttributesChoice(); });
    onClick(ov::add, [this] { addSelected(); });
    onClick(ov::remove, [this] { removeSelected(); });
    onClick(ov::up, [this] { moveSelected(-1); });
    onClick(ov::down, [this] { moveSelected(1); });
    for (const std::array<int, 3>& ids :
         {std::array{ov::available, ov::attributes, ov::add}, std::array{ov::attributes, ov::available, ov::remove}}) {
        QTreeWidget* own = list(ids[0]);
        QTreeWidget* other = list(ids[1]);
        const int buttonId = ids[2];
        if (own == nullptr || other == nullptr) continue;
        connect(own, &QTreeWidget::itemClicked, this, [this, other] {
            other->clearSelection();
            enable();
        });
        connect(own, &QTreeWidget::itemSelectionChanged, this, [this] { enable(); });
        connect(own, &QTreeWidget::itemDoubleClicked, this, [this, buttonId] {
            auto* button = qobject_cast<QPushButton*>(page_.control(buttonId));
            if (button != nullptr && button->isEnabled()) button->click();
        });
    }
}

void ObjectViewControls::refresh(std::uint32_t p) {
    if (view() == nullptr) return;
    const bool object = objectView();
    const bool with = withOid();
    const auto check = [this](int id, bool on) {
        if (auto* radio = qobject_cast<QRadioButton*>(page_.control(id))) radio->setChecked(on);
    };
    if (p == 0 || p == kViewType || p == ov::withOidProperty || p == kDatatype) {
        check(ov::withOid, object && with);
        check(ov::under, object && !with);
    }
    if (p == 0 || p == kViewType || p == ov::withOidProperty || p == ov::oidAttributes || p == kDatatype) {
        check(ov::defaultOid, object && with && !hasAttributes());
        check(ov::attributesChoice, object && with && hasAttributes());
    }
    if (p == 0 || p == kDatatype || p == ov::withOidProperty || p == ov::oidAttributes || p == kViewType) fillLists();
}

void ObjectViewControls::fillLists() {
    chosen_.clear();
    available_.clear();
    const opf::object* v = view();
    if (v != nullptr && v->type() == nbx::meta_type::view && objectView() && withOid() && hasAttributes()) {
        chosen_ = attributesOf(v);
        for (opf::object* child : v->children())
            if (child->type() == nbx::meta_type::view_column && nbx::NBXObject::displayed(child) &&
                std::find(chosen_.begin(), chosen_.end(), child) == chosen_.end())
                available_.push_back(child);
        std::sort(available_.begin(), available_.end(), [](const opf::object* a, const opf::object* b) {
            return QString::fromStdString(opf::object_name(a))
                       .compare(QString::fromStdString(opf::object_name(b)), Qt::CaseInsensitive) < 0;
        });
    }
    fillList(list(ov::attributes), chosen_);
    fillList(list(ov::available), available_);
    enable();
}

void ObjectViewControls::enable() {
    if (view() == nullptr) return;
    const bool object = objectView();
    const bool with = object && withOid();
    const bool listed = with && hasAttributes();
    const auto on = [this](int id, bool enabled) {
        if (QWidget* w = page_.control(id)) w->setEnabled(enabled);
    };
    on(ov::withOid, object);
    on(ov::under, object);
    on(ov::defaultOid, with);
    on(ov::attributesChoice, with);
    on(ov::superview, object && !with);
    on(ov::superviewLabel, object && !with);
    on(ov::available, listed);
    on(ov::attributes, listed);
    on(ov::add, listed && selectedColumn(ov::available) != nullptr);
    const opf::object* chosen = selectedColumn(ov::attributes);
    const auto at = std::find(chosen_.begin(), chosen_.end(), chosen);
    const bool inList = listed && chosen != nullptr && at != chosen_.end();
    on(ov::remove, inList);
    on(ov::up, inList && at != chosen_.begin());
    on(ov::down, inList && at + 1 != chosen_.end());
}

opf::object* ObjectViewControls::selectedColumn(int listId) const {
    QTreeWidget* own = list(listId);
    if (own == nullptr || view() == nullptr) return nullptr;
    const QList<QTreeWidgetItem*> selected = own->selectedItems();
    if (selected.isEmpty()) return nullptr;
    return view()->model()->find_object(selected.front()->data(0, Qt::UserRole).value<std::uint32_t>());
}

void ObjectViewControls::selectColumn(int listId, const opf::object* column) {
    QTreeWidget* own = list(listId);
    if (own == nullptr || column == nullptr) return;
    for (int row = 0; row < own->topLevelItemCount(); ++row)
        if (QTreeWidgetItem* item = own->topLevelItem(row);
            item->data(0, Qt::UserRole).value<std::uint32_t>() == column->id()) {
            own->setCurrentItem(item);
            own->scrollToItem(item);
            own->setFocus();
        }
    enable();
}

void ObjectViewControls::applyWithOid(bool with) {
    if (!opf::framework::instance().set_property_in_transaction(view(), ov::withOidProperty, opf::bool_property(with)))
        page_.refresh(ov::withOidProperty);
}

void ObjectViewControls::applyDefault() {
    if (!view()->has_local_property(ov::oidAttributes)) {
        refresh(ov::oidAttributes);
        return;
    }
    if (!opf::framework::instance().delete_property_in_transaction(view(), ov::oidAttributes))
        refresh(ov::oidAttributes);
}

void ObjectViewControls::applyAttributesChoice() {
    if (hasAttributes()) {
        refresh(ov::oidAttributes);
        return;
    }
    opf::transaction_object transaction(view()->model(), "OID Attributes");
    if (!view()->set_property(ov::oidAttributes, opf::vector_property()) || !transaction.commit()) {
        transaction.rollback();
        refresh(ov::oidAttributes);
    }
}

void ObjectViewControls::addSelected() {
    opf::object* column = selectedColumn(ov::available);
    if (column == nullptr) return;
    opf::transaction_object transaction(view()->model(), "Add Attribute");
    if (!view()->append_vecprop_element(ov::oidAttributes, opf::reference_property(column)) || !transaction.commit()) {
        transaction.rollback();
        return;
    }
    fillLists();
    selectColumn(ov::attributes, column);
}

void ObjectViewControls::removeSelected() {
    opf::object* column = selectedColumn(ov::attributes);
    const std::vector<opf::object*> all = attributesOf(view());
    const auto at = std::find(all.begin(), all.end(), column);
    if (column == nullptr || at == all.end()) return;
    opf::transaction_object transaction(view()->model(), "Remove Attribute");
    if (!view()->delete_vecprop_element(ov::oidAttributes, static_cast<std::uint32_t>(at - all.begin())) ||
        !transaction.commit()) {
        transaction.rollback();
        return;
    }
    fillLists();
    selectColumn(ov::available, column);
}

void ObjectViewControls::moveSelected(int step) {
    opf::object* column = selectedColumn(ov::attributes);
    const std::vector<opf::object*> all = attributesOf(view());
    const auto at = std::find(all.begin(), all.end(), column);
    if (column == nullptr || at == all.end()) return;
    const auto from = static_cast<std::uint32_t>(at - all.begin());
    if ((step < 0 && from == 0) || (step > 0 && from + 1 >= all.size())) return;
    opf::transaction_object transaction(view()->model(), step < 0 ? "Move Attribute Up" : "Move Attribute Down");
    if (!view()->move_vecprop_element(ov::oidAttributes, from, static_cast<std::uint32_t>(from + step)) ||
        !transaction.commit()) {
        transaction.rollback();
        return;
    }
    fillLists();
    selectColumn(ov::attributes, column);
}

}  // namespace qm::pages
