#include "db2_dimension_page.h"

#include <QAbstractButton>
#include <QTreeWidget>
#include <algorithm>
#include <array>

#include "db2_organization_edits.h"
#include "images/icon_set.h"
#include "images/type_images.h"
#include "nbx/db2_organization.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/partitionable.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"

namespace qm::pages::storage {
namespace {

using widgets::FormControl;
using widgets::FormKind;
using DimPage = CPPDB2Dimension;
constexpr int dimOutside = widgets::DialogForm::outside;
constexpr std::uint32_t dimColumnsProperty = 312;
constexpr std::uint32_t dimColumnType = nbx::meta_type::column;

constexpr auto dimKForm = std::to_array<FormControl>({
    {DimPage::addButton, FormKind::button, "&Add", dimOutside, 0},
    {DimPage::removeButton, FormKind::button, "&Remove", dimOutside, 0},
    {DimPage::upButton, FormKind::button, "&Up", dimOutside, 0},
    {DimPage::downButton, FormKind::button, "&Down", dimOutside, 0},
    {DimPage::availableList, FormKind::list, "Available Columns", dimOutside, 1},
    {DimPage::chosenList, FormKind::list, "Dimension Columns", dimOutside, 1},
});

opf::object* dimReferenced(const opf::abstract_property* element) {
    const auto* ref = opf::value_as<opf::reference_property>(element);
    return ref != nullptr ? ref->value() : nullptr;
}

}  // namespace

CPPDB2Dimension::CPPDB2Dimension(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog, "Dimension") {}

bool CPPDB2Dimension::accepts(const opf::object* o) const { return nbx::NBXDB2Organization::isDimension(o); }

std::span<const FormControl> CPPDB2Dimension::formTemplate() const { return dimKForm; }

bool CPPDB2Dimension::showsProperty(std::uint32_t p) const {
    return p == dimColumnsProperty || CnubixPropPage::showsProperty(p);
}

void CPPDB2Dimension::bindControls() {
    CnubixPropPage::bindControls();
    available_list_ = qobject_cast<QTreeWidget*>(control(availableList));
    chosen_list_ = qobject_cast<QTreeWidget*>(control(chosenList));
    if (available_list_ == nullptr || chosen_list_ == nullptr) return;
    for (QTreeWidget* list : {available_list_, chosen_list_}) {
        list->setIconSize(QSize(16, 16));
        list->setMinimumWidth(40);
        connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { enableControls(); });
    }
    // A click in one list clears the other's selection.
    connect(available_list_, &QTreeWidget::itemPressed, this, [this] {
        chosen_list_->clearSelection();
        enableControls();
    });
    connect(chosen_list_, &QTreeWidget::itemPressed, this, [this] {
        available_list_->clearSelection();
        enableControls();
    });
    const auto wire = [this](int id, auto action) {
        if (auto* button = qobject_cast<QAbstractButton*>(control(id))) {
            button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            connect(button, &QAbstractButton::clicked, this, action);
        }
    };
    wire(addButton, [this] { add(); });
    wire(removeButton, [this] { remove(); });
    wire(upButton, [this] { move(-1); });
    wire(downButton, [this] { move(1); });
    // A double click adds or removes while that button would.
    connect(available_list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (QWidget* button = control(addButton); button != nullptr && button->isEnabled()) add();
    });
    connect(chosen_list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (QWidget* button = control(removeButton); button != nullptr && button->isEnabled()) remove();
    });
}

opf::object* CPPDB2Dimension::table() const {
    opf::object* dimension = firstObject();
    opf::object* owner = dimension != nullptr ? dimension->owner() : nullptr;
    return objects().size() == 1 && nbx::NBXPartitionable::isTable(owner) ? owner : nullptr;
}

QString CPPDB2Dimension::textOf(const opf::object* column) const {
    return QString::fromStdString(opf::object_full_path_name(column, table()));
}

std::vector<opf::object*> CPPDB2Dimension::candidates() const {
    std::vector<opf::object*> out;
    for (opf::object* column : nbx::NBXPartitionable::leafColumns(table()))
        if (nbx::NBXObject::displayed(column) && nbx::NBXDB2Organization::canBeDimensionColumn(column))
            out.push_back(column);
    return out;
}

QTreeWidgetItem* CPPDB2Dimension::rowOf(const opf::object* column) const {
    auto* row = new QTreeWidgetItem({textOf(column)});
    row->setIcon(0, shell::TypeImage(shell::GetTypeImageIndex(dimColumnType, shell::kGenericObjectImage, nullptr, 0)));
    return row;
}

void CPPDB2Dimension::fillRows(QTreeWidget& list, const std::vector<opf::object*>& columns) const {
    const QSignalBlocker quiet(&list);
    list.clear();
    for (const opf::object* column : columns) list.addTopLevelItem(rowOf(column));
}

void CPPDB2Dimension::fillChosen() {
    if (table() == nullptr || chosen_list_ == nullptr) return;
    chosen_.clear();
    const opf::value_ref value = firstObject()->read_property(dimColumnsProperty);
    if (const opf::vector_property* vector = value.as_vector())
        for (const opf::abstract_property* element : vector->elements())
            if (opf::object* column = dimReferenced(element)) chosen_.push_back(column);
    fillRows(*chosen_list_, chosen_);
}

void CPPDB2Dimension::fillAvailable() {
    if (table() == nullptr || available_list_ == nullptr) return;
    available_.clear();
    for (opf::object* column : candidates())
        if (std::find(chosen_.begin(), chosen_.end(), column) == chosen_.end()) available_.push_back(column);
    fillRows(*available_list_, available_);
}

void CPPDB2Dimension::refresh(std::uint32_t p) {
    if (!isInitialized()) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    CnubixPropPage::refresh(p);
    if (p == 0 || p == dimColumnsProperty) {
        fillChosen();
        fillAvailable();
    }
    setRefreshing(wasRefreshing);
    enableControls();
}

opf::object* CPPDB2Dimension::selectedIn(const QTreeWidget* list, const std::vector<opf::object*>& items) const {
    if (list == nullptr || list->selectedItems().isEmpty()) return nullptr;
    const int row = list->indexOfTopLevelItem(list->selectedItems().front());
    return row >= 0 && row < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(row)] : nullptr;
}

void CPPDB2Dimension::selectIn(QTreeWidget* list, const std::vector<opf::object*>& items,
                               const opf::object* column) {
    const auto found = std::find(items.begin(), items.end(), column);
    if (list == nullptr || found == items.end()) return;
    QTreeWidgetItem* row = list->topLevelItem(static_cast<int>(found - items.begin()));
    list->clearSelection();
    list->setCurrentItem(row);
    row->setSelected(true);
    list->scrollToItem(row);
    list->setFocus();
}

void CPPDB2Dimension::enableControls() {
    if (!isInitialized()) return;
    // The lists and buttons serve exactly one dimension.
    const bool one = objects().size() == 1;
    for (const int id : {availableList, chosenList, addButton, removeButton, upButton, downButton})
        if (QWidget* w = control(id)) {
            w->setVisible(one);
            w->setEnabled(one);
        }
    if (!one || available_list_ == nullptr || chosen_list_ == nullptr) return;
    const int chosenRow = chosen_list_->selectedItems().isEmpty()
                              ? -1
                              : chosen_list_->indexOfTopLevelItem(chosen_list_->selectedItems().front());
    const auto enable = [this](int id, bool on) {
        if (QWidget* w = control(id)) w->setEnabled(on);
    };
    enable(addButton, !available_list_->selectedItems().isEmpty());
    enable(removeButton, chosenRow >= 0);
    enable(upButton, chosenRow > 0);
    enable(downButton, chosenRow >= 0 && chosenRow + 1 < chosen_list_->topLevelItemCount());
}

void CPPDB2Dimension::add() {
    opf::object* dimension = firstObject();
    opf::object* column = selectedIn(available_list_, available_);
    if (dimension == nullptr || column == nullptr) return;
    // A column deleted since the list was filled is offered no more.
    if (column->state() != opf::state_normal) {
        refresh(dimColumnsProperty);
        return;
    }
    if (!db2::editInTransaction(dimension->model(), "Add Column to Dimension", [&] {
            return dimension->append_vecprop_element(dimColumnsProperty, opf::reference_property(column));
        }))
        return;
    selectIn(chosen_list_, chosen_, column);
    enableControls();
}

void CPPDB2Dimension::remove() {
    opf::object* dimension = firstObject();
    opf::object* column = selectedIn(chosen_list_, chosen_);
    if (dimension == nullptr || column == nullptr) return;
    const std::int32_t at = nbx::NBXDB2Organization::columnPosition(dimension, column);
    if (at < 0) return;
    if (!db2::editInTransaction(dimension->model(), "Remove Column from Dimension", [&] {
            return dimension->delete_vecprop_element(dimColumnsProperty, static_cast<std::uint32_t>(at));
        }))
        return;
    selectIn(available_list_, available_, column);
    enableControls();
}

void CPPDB2Dimension::move(int step) {
    opf::object* dimension = firstObject();
    opf::object* column = selectedIn(chosen_list_, chosen_);
    if (dimension == nullptr || column == nullptr) return;
    const std::int32_t at = nbx::NBXDB2Organization::columnPosition(dimension, column);
    if (at < 0 || at + step < 0 || at + step >= static_cast<std::int32_t>(chosen_.size())) return;
    // The dimension's own model, whichever model is current.
    if (!db2::editInTransaction(dimension->model(), step < 0 ? "Move  Column Up" : "Move  Column Down", [&] {
            return dimension->move_vecprop_element(dimColumnsProperty, static_cast<std::uint32_t>(at),
                                                   static_cast<std::uint32_t>(at + step));
        }))
        return;
    selectIn(chosen_list_, chosen_, column);
    enableControls();
}

void CPPDB2Dimension::joined(opf::object* column) {
    const auto found = std::find(available_.begin(), available_.end(), column);
    if (found != available_.end()) {
        delete available_list_->takeTopLevelItem(static_cast<int>(found - available_.begin()));
        available_.erase(found);
    }
    chosen_.push_back(column);
    chosen_list_->addTopLevelItem(rowOf(column));
}

void CPPDB2Dimension::left(opf::object* column) {
    const auto found = std::find(chosen_.begin(), chosen_.end(), column);
    if (found == chosen_.end()) return;
    delete chosen_list_->takeTopLevelItem(static_cast<int>(found - chosen_.begin()));
    chosen_.erase(found);
    // Back at its place in the table's column order among the columns shown.
    const std::vector<opf::object*> order = candidates();
    if (std::find(order.begin(), order.end(), column) == order.end()) return;
    int at = 0;
    for (const opf::object* c : order) {
        if (c == column) break;
        if (std::find(available_.begin(), available_.end(), c) != available_.end()) ++at;
    }
    available_.insert(available_.begin() + at, column);
    available_list_->insertTopLevelItem(at, rowOf(column));
}

bool CPPDB2Dimension::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    if (o == nullptr || !isInitialized() || o != firstObject() || table() == nullptr || chosen_list_ == nullptr)
        return CnubixPropPage::notify(sender, msg);
    if (const auto* inserted = msg.as_property_insert_vec_prop(); inserted != nullptr &&
                                                                   inserted->property_id() == dimColumnsProperty) {
        if (opf::object* column = dimReferenced(inserted->element_ptr())) joined(column);
        enableControls();
        return true;
    }
    if (const auto* deleted = msg.as_property_delete_vec_prop(); deleted != nullptr &&
                                                                 deleted->property_id() == dimColumnsProperty) {
        const opf::property_ptr_shared element = deleted->element();
        if (opf::object* column = dimReferenced(element.get())) left(column);
        enableControls();
        return true;
    }
    if (const auto* moved = msg.as_element_position_vec_prop(); moved != nullptr &&
                                                                moved->property_id() == dimColumnsProperty) {
        const bool wasRefreshing = isRefreshing();
        setRefreshing(true);
        fillChosen();
        setRefreshing(wasRefreshing);
        enableControls();
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages::storage
