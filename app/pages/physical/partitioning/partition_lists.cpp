#include "partition_lists.h"

#include <QAbstractButton>
#include <QTreeWidget>
#include <algorithm>

#include "framework/page_factory.h"
#include "framework/prop_page.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/partitionable.h"
#include "opf/framework.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "page_edit.h"
#include "partitioning_rules.h"

namespace qm::pages::partitioning {
namespace {

using nbx::NBXPartitionable;

constexpr std::uint32_t kStoreIn = 389;
constexpr std::uint32_t kSubpartitionStoreIn = 613;
constexpr std::uint32_t kOverflow = 390;
constexpr std::uint32_t kSubpartitionKey = 391;
constexpr std::uint32_t kInTablespaces = 893;
constexpr std::uint32_t kDistributionKey = 896;

bool lessNoCase(const opf::object* a, const opf::object* b) {
    return QString::fromStdString(opf::object_name(a)).compare(QString::fromStdString(opf::object_name(b)),
                                                               Qt::CaseInsensitive) < 0;
}

std::vector<opf::object*> tablespacesOf(const opf::object* o) {
    std::vector<opf::object*> out;
    if (o == nullptr || o->model() == nullptr) return out;
    opf::children_by_type(o->model()->as_object(), out, nbx::meta_type::tablespace);
    return out;
}

std::vector<opf::object*> keyCandidates(const opf::object* table) {
    std::vector<opf::object*> out;
    for (opf::object* column : NBXPartitionable::leafColumns(table))
        if (nbx::NBXObject::displayed(column) && NBXPartitionable::canBePartitionKeyColumn(column))
            out.push_back(column);
    return out;
}

opf::object* referenceOf(const opf::abstract_property* element) {
    const auto* ref = opf::value_as<opf::reference_property>(element);
    return ref != nullptr ? ref->value() : nullptr;
}

}  // namespace

const std::vector<ListPairSpec>& listPairSpecs() {
    static const std::vector<ListPairSpec> specs{
        {ListMember::partitionKey, 1248, 1249, 1078, 2126, 2127, 2128, "Add Column to Partition Key",
         "Remove Column from Partition Key", "Move Partition Key Column Up", "Move Partition Key Column Down"},
        {ListMember::subpartitionKey, 1254, 1256, 1081, 2135, 2136, 2137, "Add Column to Subpartition Key",
         "Remove Column from Subpartition Key", "Move Subpartition Key Column Up",
         "Move Subpartition Key Column Down"},
        {ListMember::storeIn, 1252, 1253, 1107, 2129, 2130, 2131, "Add Store In Tablespace",
         "Remove Store In Tablespace", "Move Store In Tablespace Up", "Move Store In Tablespace Down"},
        {ListMember::overflow, 1255, 1257, 1080, 2132, 2133, 2134, "Add Overflow Tablespace",
         "Remove Overflow Tablespace", "Move Overflow Tablespace Up", "Move Overflow Tablespace Down"},
        {ListMember::db2Tablespaces, 1710, 1709, 1705, 1706, 1707, 1708, "Add Tablespace to Table",
         "Remove Tablespace from Table", "Move Table Space Up", "Move Included Table Space Down"},
        {ListMember::distributionKey, 1250, 1251, 1715, 1716, 1717, 1718, "Add Distribution Key Column",
         "Remove Distribution Key Column", "Move Distribution Key Column Up",
         "Move Included Distribution Key Column Down"},
    };
    return specs;
}

const ListPairSpec& partitionStoreInSpec() {
    static const ListPairSpec spec{ListMember::partitionStoreIn, 1252, 1253, 1107, 2129, 2130, 2131,
                                   "Add Store In Tablespace", "Remove Store In Tablespace",
                                   "Move Store In Tablespace Up", "Move Store In Tablespace Down"};
    return spec;
}

PartitionListPair::PartitionListPair(CnubixPropPage& page, const ListPairSpec& spec)
    : QObject(&page), page_(page), spec_(spec) {
    availableList_ = qobject_cast<QTreeWidget*>(page.control(spec.available));
    chosenList_ = qobject_cast<QTreeWidget*>(page.control(spec.chosen));
    addButton_ = qobject_cast<QAbstractButton*>(page.control(spec.add));
    removeButton_ = qobject_cast<QAbstractButton*>(page.control(spec.remove));
    upButton_ = qobject_cast<QAbstractButton*>(page.control(spec.up));
    downButton_ = qobject_cast<QAbstractButton*>(page.control(spec.down));
    if (!present()) return;
    const auto wire = [this](QAbstractButton* button, auto action) {
        if (button == nullptr) return;
        // The four share the lists' width, however narrow the page.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(button, &QAbstractButton::clicked, this, action);
    };
    for (QTreeWidget* list : {availableList_, chosenList_}) list->setMinimumWidth(40);
    wire(addButton_, [this] { add(); });
    wire(removeButton_, [this] { remove(); });
    wire(upButton_, [this] { move(-1); });
    wire(downButton_, [this] { move(1); });
    // A click in one list clears the other's selection.
    connect(availableList_, &QTreeWidget::itemPressed, this, [this] {
        chosenList_->clearSelection();
        emit changed();
    });
    connect(chosenList_, &QTreeWidget::itemPressed, this, [this] {
        availableList_->clearSelection();
        emit changed();
    });
    connect(availableList_, &QTreeWidget::itemSelectionChanged, this, [this] { emit changed(); });
    connect(chosenList_, &QTreeWidget::itemSelectionChanged, this, [this] { emit changed(); });
    // A double click adds or removes, as the button would while it is enabled.
    connect(availableList_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (addButton_ != nullptr && addButton_->isEnabled()) add();
    });
    connect(chosenList_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (removeButton_ != nullptr && removeButton_->isEnabled()) remove();
    });
}

opf::object* PartitionListPair::object() const { return page_.firstObject(); }

std::uint32_t PartitionListPair::property() const {
    switch (spec_.member) {
    case ListMember::partitionKey: return 0;
    case ListMember::subpartitionKey: return kSubpartitionKey;
    case ListMember::storeIn:
        // A composite hash-subpartitioned object keeps its subpartitions' tablespaces.
        return NBXPartitionable::allows(object(), kSubpartitionStoreIn) ? kSubpartitionStoreIn : kStoreIn;
    case ListMember::overflow: return kOverflow;
    case ListMember::db2Tablespaces: return kInTablespaces;
    case ListMember::distributionKey: return kDistributionKey;
    case ListMember::partitionStoreIn: return kSubpartitionStoreIn;
    }
    return 0;
}

bool PartitionListPair::follows(std::uint32_t id) const {
    if (spec_.member == ListMember::storeIn) return id == kStoreIn || id == kSubpartitionStoreIn;
    return id != 0 && id == property();
}

bool PartitionListPair::filled() const {
    const opf::object* o = object();
    if (o == nullptr) return false;
    const bool partitionable = NBXPartitionable::isPartitionable(o);
    switch (spec_.member) {
    case ListMember::partitionKey:
        return partitionable && usesKeyColumnList(databaseFamily(nbx::NBXObject::databaseType(o)),
                                                  NBXPartitionable::partitionType(o));
    case ListMember::subpartitionKey: return partitionable && NBXPartitionable::allows(o, kSubpartitionKey);
    case ListMember::storeIn:
        return partitionable &&
               (NBXPartitionable::allows(o, kStoreIn) || NBXPartitionable::allows(o, kSubpartitionStoreIn));
    case ListMember::overflow:
        return partitionable && NBXPartitionable::partitionType(o) == method::hash &&
               NBXPartitionable::hashPartitionsByQuantity(o);
    case ListMember::db2Tablespaces:
    case ListMember::distributionKey:
    case ListMember::partitionStoreIn: return true;
    }
    return false;
}

std::vector<opf::object*> PartitionListPair::candidates() const {
    const opf::object* o = object();
    switch (spec_.member) {
    case ListMember::partitionKey: return keyCandidates(NBXPartitionable::table(o));
    case ListMember::subpartitionKey: return keyCandidates(o);
    case ListMember::storeIn:
    case ListMember::overflow:
    case ListMember::partitionStoreIn: {
        std::vector<opf::object*> out;
        for (opf::object* t : tablespacesOf(o))
            if (nbx::NBXObject::displayed(t)) out.push_back(t);
        std::stable_sort(out.begin(), out.end(), lessNoCase);
        return out;
    }
    case ListMember::db2Tablespaces: return tablespacesOf(o);
    case ListMember::distributionKey: return NBXPartitionable::leafColumns(o);
    }
    return {};
}

std::vector<opf::object*> PartitionListPair::members() const {
    const opf::object* o = object();
    if (spec_.member == ListMember::partitionKey) return NBXPartitionable::partitionKeyColumns(o);
    std::vector<opf::object*> out;
    const opf::value_ref value = o->read_property(property());
    if (const opf::vector_property* vector = value.as_vector())
        for (const opf::abstract_property* element : vector->elements())
            if (opf::object* item = referenceOf(element)) out.push_back(item);
    return out;
}

std::int32_t PartitionListPair::positionOf(const opf::object* item) const {
    const opf::object* o = object();
    switch (spec_.member) {
    case ListMember::partitionKey: {
        const opf::object* entry = NBXPartitionable::keyEntryOfColumn(o, item);
        return entry != nullptr ? o->child_position(entry) : -1;
    }
    case ListMember::subpartitionKey: return NBXPartitionable::subpartitionKeyColumnPosition(o, item);
    case ListMember::storeIn: return NBXPartitionable::storeInTablespacePosition(o, item, property());
    case ListMember::overflow: return NBXPartitionable::overflowTablespacePosition(o, item);
    default: {
        const std::vector<opf::object*> in = members();
        const auto found = std::find(in.begin(), in.end(), item);
        return found != in.end() ? static_cast<std::int32_t>(found - in.begin()) : -1;
    }
    }
}

QString PartitionListPair::textOf(const opf::object* item, bool chosen) const {
    const opf::object* o = object();
    switch (spec_.member) {
    case ListMember::partitionKey:
        return QString::fromStdString(opf::object_full_path_name(item, NBXPartitionable::table(o)));
    case ListMember::subpartitionKey: return QString::fromStdString(opf::object_full_path_name(item, o));
    case ListMember::storeIn:
    case ListMember::overflow:
        return QString::fromStdString(chosen ? opf::object_full_path_name(item) : opf::object_name(item));
    case ListMember::db2Tablespaces:
    case ListMember::partitionStoreIn: return QString::fromStdString(opf::object_name(item));
    case ListMember::distributionKey:
        return QString::fromStdString(chosen ? opf::object_full_path_name(item, o) : opf::object_name(item));
    }
    return {};
}

void PartitionListPair::fill(QTreeWidget& list, std::vector<opf::object*>& items,
                             const std::vector<opf::object*>& objects, bool chosen) {
    const QSignalBlocker quiet(&list);
    list.setUpdatesEnabled(false);
    list.clear();
    items = objects;
    for (const opf::object* item : items) list.addTopLevelItem(new QTreeWidgetItem({textOf(item, chosen)}));
    list.setUpdatesEnabled(true);
}

void PartitionListPair::refill() {
    if (!present()) return;
    // A refill that follows an edit (a column just added) keeps what the
    // user had selected, so that the buttons still act on it.
    opf::object* pickedChosen = selected(*chosenList_, chosen_);
    opf::object* pickedFree = selected(*availableList_, available_);
    chosen_.clear();
    available_.clear();
    chosenList_->clear();
    availableList_->clear();
    if (!filled()) return;
    refillChosen();
    std::vector<opf::object*> free;
    for (opf::object* c : candidates())
        if (std::find(chosen_.begin(), chosen_.end(), c) == chosen_.end()) free.push_back(c);
    fill(*availableList_, available_, free, false);
    reselect(*chosenList_, chosen_, pickedChosen);
    reselect(*availableList_, available_, pickedFree);
}

void PartitionListPair::reselect(QTreeWidget& list, const std::vector<opf::object*>& items, const opf::object* item) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (item == nullptr || found == items.end()) return;
    const QSignalBlocker quiet(&list);
    QTreeWidgetItem* row = list.topLevelItem(static_cast<int>(found - items.begin()));
    list.setCurrentItem(row);
    row->setSelected(true);
}

void PartitionListPair::refillChosen() {
    if (!present() || !filled()) return;
    fill(*chosenList_, chosen_, members(), true);
}

void PartitionListPair::joined(opf::object* item) {
    if (!present()) return;
    const auto found = std::find(available_.begin(), available_.end(), item);
    if (found == available_.end()) return;
    const int row = static_cast<int>(found - available_.begin());
    available_.erase(found);
    delete availableList_->takeTopLevelItem(row);
    chosen_.push_back(item);
    chosenList_->addTopLevelItem(new QTreeWidgetItem({textOf(item, true)}));
    emit changed();
}

void PartitionListPair::left(opf::object* item) {
    if (!present()) return;
    const auto found = std::find(chosen_.begin(), chosen_.end(), item);
    if (found == chosen_.end()) return;
    delete chosenList_->takeTopLevelItem(static_cast<int>(found - chosen_.begin()));
    chosen_.erase(found);
    // A column DB2 cannot distribute by stays out until the next refill.
    if (spec_.member == ListMember::distributionKey && !NBXPartitionable::canBeInDistributionKey(item)) {
        emit changed();
        return;
    }
    // Back at its place among the candidates shown.
    int at = 0;
    for (const opf::object* c : candidates()) {
        if (c == item) break;
        if (std::find(available_.begin(), available_.end(), c) != available_.end()) ++at;
    }
    available_.insert(available_.begin() + at, item);
    availableList_->insertTopLevelItem(at, new QTreeWidgetItem({textOf(item, false)}));
    emit changed();
}

opf::object* PartitionListPair::selected(QTreeWidget& list, const std::vector<opf::object*>& items) const {
    const QList<QTreeWidgetItem*> picked = list.selectedItems();
    if (picked.isEmpty()) return nullptr;
    const int row = list.indexOfTopLevelItem(picked.front());
    return row >= 0 && row < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(row)] : nullptr;
}

opf::object* PartitionListPair::selectedChosen() const {
    return present() ? selected(*chosenList_, chosen_) : nullptr;
}

void PartitionListPair::select(QTreeWidget& list, const std::vector<opf::object*>& items, const opf::object* item) {
    const auto found = std::find(items.begin(), items.end(), item);
    if (found == items.end()) return;
    QTreeWidgetItem* row = list.topLevelItem(static_cast<int>(found - items.begin()));
    list.clearSelection();
    list.setCurrentItem(row);
    row->setSelected(true);
    list.scrollToItem(row);
    list.setFocus();
}

void PartitionListPair::updateButtons(bool locked) {
    if (!present()) return;
    const int chosenRow = chosenList_->selectedItems().isEmpty()
                              ? -1
                              : chosenList_->indexOfTopLevelItem(chosenList_->selectedItems().front());
    const auto enable = [locked](QAbstractButton* button, bool on) {
        if (button != nullptr) button->setEnabled(on && !locked);
    };
    enable(addButton_, !availableList_->selectedItems().isEmpty());
    enable(removeButton_, chosenRow >= 0);
    enable(upButton_, chosenRow > 0);
    enable(downButton_, chosenRow >= 0 && chosenRow + 1 < chosenList_->topLevelItemCount());
}

void PartitionListPair::add() {
    opf::object* o = object();
    opf::object* item = o != nullptr && present() ? selected(*availableList_, available_) : nullptr;
    if (item == nullptr) return;
    const bool done = editInTransaction(o->model(), spec_.addName, [&] {
        if (spec_.member == ListMember::partitionKey) {
            opf::object* entry =
                opf::framework::instance().create_object(nbx::meta_type::partitioning_key_column, o);
            return entry != nullptr && NBXPartitionable::setColumnOfEntry(entry, item);
        }
        return o->append_vecprop_element(property(), opf::reference_property(item));
    });
    if (!done) return;
    // The entry's column reaches the lists once the change is complete.
    if (spec_.member == ListMember::partitionKey) refill();
    select(*chosenList_, chosen_, item);
    emit changed();
}

void PartitionListPair::remove() {
    opf::object* o = object();
    opf::object* item = o != nullptr && present() ? selected(*chosenList_, chosen_) : nullptr;
    if (item == nullptr) return;
    const std::int32_t position = positionOf(item);
    if (position < 0) return;
    const bool done = editInTransaction(o->model(), spec_.removeName, [&] {
        if (spec_.member == ListMember::partitionKey)
            return opf::framework::instance().delete_object(NBXPartitionable::keyEntryOfColumn(o, item));
        return o->delete_vecprop_element(property(), static_cast<std::uint32_t>(position));
    });
    if (!done) return;
    if (spec_.member == ListMember::partitionKey) refill();
    select(*availableList_, available_, item);
    emit changed();
}

void PartitionListPair::move(int step) {
    opf::object* o = object();
    opf::object* item = o != nullptr && present() ? selected(*chosenList_, chosen_) : nullptr;
    if (item == nullptr) return;
    const std::int32_t position = positionOf(item);
    if (position < 0 || position + step < 0) return;
    const auto to = static_cast<std::uint32_t>(position + step);
    // The object's own model, whichever model is current.
    const bool done = editInTransaction(o->model(), step < 0 ? spec_.upName : spec_.downName, [&] {
        if (spec_.member == ListMember::partitionKey)
            return o->set_child_order(NBXPartitionable::keyEntryOfColumn(o, item), to);
        return o->move_vecprop_element(property(), static_cast<std::uint32_t>(position), to);
    });
    if (done || spec_.member == ListMember::storeIn || spec_.member == ListMember::overflow ||
        spec_.member == ListMember::partitionStoreIn) {
        select(*chosenList_, chosen_, item);
        emit changed();
    }
}

}  // namespace qm::pages::partitioning
