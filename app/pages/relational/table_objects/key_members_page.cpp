#include "key_members_page.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QTableWidget>
#include <array>

#include "images/icon_set.h"
#include "nbx/key_constraint_members.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/string_utils.h"
#include "opf/transaction_object.h"

namespace qm::pages {
namespace {

using nbx::NBXKeyConstraintMembers;
using widgets::DialogForm;
using widgets::FormControl;
using widgets::FormKind;

constexpr int kAvailableGrid = 1013;
constexpr int kMembersGrid = 1077;
constexpr int kAddButton = 1078;
constexpr int kRemoveButton = 2126;
constexpr int kUpButton = 2127;
constexpr int kDownButton = 2128;
constexpr std::uint32_t kKeyType = 65;
constexpr std::uint32_t kColumnType = 7;
constexpr std::uint32_t kKeyColumns = 312;

constexpr auto kMembersForm = std::to_array<FormControl>({
    {kAvailableGrid, FormKind::grid, "", DialogForm::outside, 0},
    {kMembersGrid, FormKind::grid, "", DialogForm::outside, 0},
    {kAddButton, FormKind::button, "&Add", DialogForm::outside, 1},
    {kRemoveButton, FormKind::button, "&Remove", DialogForm::outside, 1},
    {kUpButton, FormKind::button, "&Up", DialogForm::outside, 1},
    {kDownButton, FormKind::button, "&Down", DialogForm::outside, 1},
});

constexpr int kObjectRole = Qt::UserRole;

// One row per column: its kind, then its path below the owning table (the
// column itself as the cell's data).
void appendRow(QTableWidget& grid, opf::object* column, const opf::object* table) {
    const int row = grid.rowCount();
    grid.insertRow(row);
    // The picture of the member's type (the text of the type for its tool tip).
    auto* kind = new QTableWidgetItem(shell::TypeIcon(column->type(), column, 0), QString());
    kind->setToolTip(QString::fromStdString(nbx::NBXObject::metaName(column)));
    kind->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    auto* name = new QTableWidgetItem(QString::fromStdString(opf::object_full_path_name(column, table)));
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    name->setData(kObjectRole, QVariant::fromValue(static_cast<void*>(column)));
    grid.setItem(row, 0, kind);
    grid.setItem(row, 1, name);
}

void setUpGrid(QTableWidget& grid, const QString& header) {
    grid.setColumnCount(2);
    grid.setHorizontalHeaderLabels({QString(), header});
    grid.horizontalHeader()->setStretchLastSection(true);
    grid.horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid.verticalHeader()->setVisible(false);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The two grids share the page's width, however narrow the pane.
    grid.setMinimumWidth(80);
    grid.setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
}

}  // namespace

CnubixConstraintMembersPP::CnubixConstraintMembersPP(CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, 591, "Members") {}

bool CnubixConstraintMembersPP::accepts(const opf::object* o) const { return o != nullptr && o->type() == kKeyType; }

std::span<const FormControl> CnubixConstraintMembersPP::formTemplate() const { return kMembersForm; }

QTableWidget* CnubixConstraintMembersPP::availableGrid() const {
    return qobject_cast<QTableWidget*>(control(kAvailableGrid));
}

QTableWidget* CnubixConstraintMembersPP::membersGrid() const {
    return qobject_cast<QTableWidget*>(control(kMembersGrid));
}

void CnubixConstraintMembersPP::bindControls() {
    QTableWidget* available = availableGrid();
    QTableWidget* members = membersGrid();
    if (available == nullptr || members == nullptr) return;
    // "Available " and the database's name of columns in the plural.
    std::string columns = model() != nullptr ? nbx::NBXModel::metaNameObj(model(), kColumnType, dbmsType()) : "Column";
    opf::pluralize_name(columns);
    setUpGrid(*available, "Available " + QString::fromStdString(columns));
    setUpGrid(*members, "Members");
    connect(available, &QTableWidget::itemPressed, this, [this, available] { onGridClicked(available); });
    connect(members, &QTableWidget::itemPressed, this, [this, members] { onGridClicked(members); });
    connect(available, &QTableWidget::itemSelectionChanged, this, [this] { enableControls(); });
    connect(members, &QTableWidget::itemSelectionChanged, this, [this] { enableControls(); });
    connect(available, &QTableWidget::itemDoubleClicked, this, [this] { addMember(); });
    connect(members, &QTableWidget::itemDoubleClicked, this, [this] { removeMember(); });
    const auto button = [this](int id, auto handler) {
        auto* b = qobject_cast<QAbstractButton*>(control(id));
        if (b == nullptr) return;
        // The buttons share the width as the grids above them do.
        b->setMinimumWidth(40);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(b, &QAbstractButton::clicked, this, handler);
    };
    button(kAddButton, [this] { addMember(); });
    button(kRemoveButton, [this] { removeMember(); });
    button(kUpButton, [this] { moveMember(true); });
    button(kDownButton, [this] { moveMember(false); });
}

void CnubixConstraintMembersPP::refresh(std::uint32_t propertyId) {
    if (!isInitialized() || objects().empty()) return;
    if (propertyId != 0 && propertyId != kKeyColumns) return;
    fillAvailable();
    fillMembers();
    enableControls();
}

void CnubixConstraintMembersPP::fillAvailable() {
    QTableWidget* grid = availableGrid();
    const opf::object* key = firstObject();
    if (grid == nullptr || key == nullptr) return;
    const QSignalBlocker quiet(grid);
    grid->setRowCount(0);
    const opf::object* table = NBXKeyConstraintMembers::ownerTable(key);
    for (opf::object* column : NBXKeyConstraintMembers::availableColumns(key)) appendRow(*grid, column, table);
}

void CnubixConstraintMembersPP::fillMembers() {
    QTableWidget* grid = membersGrid();
    const opf::object* key = firstObject();
    if (grid == nullptr || key == nullptr) return;
    const QSignalBlocker quiet(grid);
    fillingMembers_ = true;
    grid->setRowCount(0);
    const opf::object* table = NBXKeyConstraintMembers::ownerTable(key);
    for (opf::object* column : NBXKeyConstraintMembers::members(key))
        if (nbx::NBXObject::displayed(column)) appendRow(*grid, column, table);
    fillingMembers_ = false;
}

opf::object* CnubixConstraintMembersPP::selectedColumn(const QTableWidget* grid) const {
    if (grid == nullptr) return nullptr;
    const QList<QTableWidgetItem*> items = grid->selectedItems();
    for (const QTableWidgetItem* item : items) {
        const QTableWidgetItem* name = grid->item(item->row(), 1);
        if (name != nullptr) return static_cast<opf::object*>(name->data(kObjectRole).value<void*>());
    }
    return nullptr;
}

void CnubixConstraintMembersPP::selectColumn(QTableWidget* grid, const opf::object* column) {
    if (grid == nullptr) return;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QTableWidgetItem* name = grid->item(row, 1);
        if (name != nullptr && name->data(kObjectRole).value<void*>() == column) {
            grid->selectRow(row);
            grid->scrollToItem(grid->item(row, 1));
            return;
        }
    }
}

void CnubixConstraintMembersPP::onGridClicked(QTableWidget* grid) {
    QTableWidget* other = grid == availableGrid() ? membersGrid() : availableGrid();
    if (other != nullptr) {
        const QSignalBlocker quiet(other);
        other->clearSelection();
        other->setCurrentItem(nullptr);
    }
    enableControls();
}

namespace {

// One named step of the key's model: committed when the model took the edit.
template <typename Edit>
bool inTransaction(opf::object* key, const char* name, Edit&& edit) {
    if (key == nullptr || key->model() == nullptr) return false;
    opf::transaction_object transaction(key->model(), name);
    if (!edit()) return false;
    return transaction.commit();
}

}  // namespace

void CnubixConstraintMembersPP::addMember() {
    opf::object* key = firstObject();
    opf::object* column = selectedColumn(availableGrid());
    if (key == nullptr || column == nullptr) return;
    if (!inTransaction(key, "Add Key Constraint Member",
                       [&] { return NBXKeyConstraintMembers::addColumn(key, column); }))
        refresh(0);
    if (QTableWidget* available = availableGrid()) {
        const QSignalBlocker quiet(available);
        available->clearSelection();
        available->setCurrentItem(nullptr);
    }
    selectColumn(membersGrid(), column);
    enableControls();
}

void CnubixConstraintMembersPP::removeMember() {
    opf::object* key = firstObject();
    opf::object* column = selectedColumn(membersGrid());
    // A member the key must keep is not taken out, whatever asked for it.
    if (key == nullptr || column == nullptr || !NBXKeyConstraintMembers::canRemoveColumn(key, column)) return;
    if (!inTransaction(key, "Remove Key Constraint Member",
                       [&] { return NBXKeyConstraintMembers::removeColumn(key, column); }))
        refresh(0);
    if (QTableWidget* members = membersGrid()) {
        const QSignalBlocker quiet(members);
        members->clearSelection();
        members->setCurrentItem(nullptr);
    }
    selectColumn(availableGrid(), column);
    enableControls();
}

void CnubixConstraintMembersPP::moveMember(bool up) {
    opf::object* key = firstObject();
    opf::object* column = selectedColumn(membersGrid());
    if (key == nullptr || column == nullptr) return;
    const bool moved = inTransaction(key, up ? "Move Key Member Up" : "Move Key Member Down", [&] {
        return up ? NBXKeyConstraintMembers::moveColumnUp(key, column)
                  : NBXKeyConstraintMembers::moveColumnDown(key, column);
    });
    if (!moved) refresh(0);
    // The grids were rebuilt by the key's messages: the member is found again by its object.
    selectColumn(membersGrid(), column);
    enableControls();
}

void CnubixConstraintMembersPP::enableControls() {
    const opf::object* key = firstObject();
    QTableWidget* members = membersGrid();
    opf::object* member = selectedColumn(members);
    const int row = member != nullptr && members != nullptr ? members->currentRow() : -1;
    const auto enable = [this](int id, bool on) {
        if (QWidget* w = control(id)) w->setEnabled(on);
    };
    enable(kAddButton, selectedColumn(availableGrid()) != nullptr);
    enable(kRemoveButton, member != nullptr && NBXKeyConstraintMembers::canRemoveColumn(key, member));
    enable(kUpButton, member != nullptr && row > 0);
    enable(kDownButton, member != nullptr && members != nullptr && row >= 0 && row < members->rowCount() - 1);
}

bool CnubixConstraintMembersPP::notify(opf::subject&, const opf::message& msg) {
    opf::object* o = msg.object();
    if (o == nullptr || o != firstObject()) return true;
    const std::uint32_t kind = msg.kind();
    if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
        removeObject(o);
        return true;
    }
    if (!isInitialized()) return true;
    if (kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_delete_vec_prop ||
        kind == opf::message_kind::element_position_vec_prop) {
        const opf::property_change_message* change = msg.as_property_change();
        if (change != nullptr && change->property_id() == kKeyColumns) refresh(kKeyColumns);
        return true;
    }
    if (kind == opf::message_kind::child_order) refresh(0);
    return true;
}

}  // namespace qm::pages
