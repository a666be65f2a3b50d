#include "key_members_page.h"

#include <QAbstractButton>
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

// The grids stand in the places the form keeps for them.
constexpr auto kMembersForm = std::to_array<FormControl>({
    {kAvailableGrid, FormKind::group, "", DialogForm::outside, 0},
    {kMembersGrid, FormKind::group, "", DialogForm::outside, 0},
    {kAddButton, FormKind::button, "&Add", DialogForm::outside, 1},
    {kRemoveButton, FormKind::button, "&Remove", DialogForm::outside, 1},
    {kUpButton, FormKind::button, "&Up", DialogForm::outside, 1},
    {kDownButton, FormKind::button, "&Down", DialogForm::outside, 1},
});

// One row per column: its kind, then its path below the owning table.
QIcon pictureOf(const opf::object* column) { return shell::TypeIcon(column->type(), column, 0); }
QString pathBelow(const opf::object* column, const opf::object* table) {
    return QString::fromStdString(opf::object_full_path_name(column, table));
}

}  // namespace

CnubixConstraintMembersPP::CnubixConstraintMembersPP(CnubixPropSheet* sheet)
    : CnubixPropPage(sheet, 591, "Members") {
    setTabImage(32);
}

bool CnubixConstraintMembersPP::accepts(const opf::object* o) const { return o != nullptr && o->type() == kKeyType; }

std::span<const FormControl> CnubixConstraintMembersPP::formTemplate() const { return kMembersForm; }

void CnubixConstraintMembersPP::bindControls() {
    // "Available " and the database's name of columns in the plural.
    std::string columns = model() != nullptr ? nbx::NBXModel::metaNameObj(model(), kColumnType, dbmsType()) : "Column";
    opf::pluralize_name(columns);
    available_ = new CnubixIndexMemAvailGridWnd(this);
    available_->setHeaderText("Available " + QString::fromStdString(columns));
    // Key members have no sort order and are not selected from here.
    members_ = new CnubixIndexMemSelGridWnd(false, false, dbmsType(), this);
    placeGrid(control(kAvailableGrid), *available_);
    placeGrid(control(kMembersGrid), *members_);
    available_->setParentPage(this);
    members_->setParentPage(this);
    connect(available_, &QTableWidget::itemSelectionChanged, this, [this] { enableControls(); });
    connect(members_, &QTableWidget::itemSelectionChanged, this, [this] { enableControls(); });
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
    const opf::object* key = firstObject();
    if (available_ == nullptr || key == nullptr) return;
    const QSignalBlocker quiet(available_);
    available_->clearRows();
    const opf::object* table = NBXKeyConstraintMembers::ownerTable(key);
    for (opf::object* column : NBXKeyConstraintMembers::availableColumns(key))
        available_->addRow(pictureOf(column), pathBelow(column, table), column);
}

void CnubixConstraintMembersPP::fillMembers() {
    const opf::object* key = firstObject();
    if (members_ == nullptr || key == nullptr) return;
    const QSignalBlocker quiet(members_);
    members_->beginFill();
    const opf::object* table = NBXKeyConstraintMembers::ownerTable(key);
    for (opf::object* column : NBXKeyConstraintMembers::members(key))
        if (nbx::NBXObject::displayed(column)) members_->addRow(pictureOf(column), pathBelow(column, table), column, {});
    members_->endFill();
}

opf::object* CnubixConstraintMembersPP::selectedColumn(const QTableWidget* grid) const {
    if (grid == available_ && available_ != nullptr) return rowObject(*available_, available_->selectedRow());
    if (grid == members_ && members_ != nullptr) return rowObject(*members_, members_->selectedRow());
    return nullptr;
}

void CnubixConstraintMembersPP::selectColumn(QTableWidget* grid, const opf::object* column) {
    const int row = grid != nullptr ? rowOf(*grid, column) : -1;
    if (row < 0) return;
    grid->selectRow(row);
    grid->scrollToItem(grid->item(row, 1));
}

void CnubixConstraintMembersPP::onGridClicked(QTableWidget& grid, int, int) {
    QTableWidget* other = &grid == available_ ? static_cast<QTableWidget*>(members_) : available_;
    if (other != nullptr) {
        const QSignalBlocker quiet(other);
        other->clearSelection();
        other->setCurrentItem(nullptr);
        other->viewport()->update();
    }
    enableControls();
}

void CnubixConstraintMembersPP::onGridDoubleClicked(QTableWidget& grid) {
    if (&grid == available_)
        addMember();
    else if (&grid == members_)
        removeMember();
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
    if (available_ != nullptr) {
        const QSignalBlocker quiet(available_);
        available_->clearSelection();
        available_->setCurrentItem(nullptr);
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
    if (members_ != nullptr) {
        const QSignalBlocker quiet(members_);
        members_->clearSelection();
        members_->setCurrentItem(nullptr);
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
    CnubixIndexMemSelGridWnd* members = members_;
    opf::object* member = selectedColumn(members);
    const int row = member != nullptr ? members->selectedRow() : -1;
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
