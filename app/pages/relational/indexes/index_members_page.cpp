#include "index_members_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "framework/prop_edit_bar.h"
#include "images/icon_set.h"
#include "index_ids.h"
#include "nbx/database.h"
#include "nbx/index_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages::indexes {
namespace {

using nbx::NBXIndexEdits;
using widgets::FormControl;
using widgets::FormKind;
using ids::out;

constexpr int kAvailableHost = 1013, kMembersHost = 1077;
constexpr int kAdd = 1078, kRemove = 2126, kUp = 2127, kDown = 2128;
constexpr int kSync = 1126;


constexpr auto kMembersForm = std::to_array<FormControl>({
    {kAvailableHost, FormKind::group, "", out, 0},
    {kMembersHost, FormKind::group, "", out, 0},
    {kAdd, FormKind::button, "&Add", out, 1},
    {kRemove, FormKind::button, "&Remove", out, 1},
    {kUp, FormKind::button, "&Up", out, 2},
    {kDown, FormKind::button, "&Down", out, 2},
    {kSync, FormKind::check, "&Sync Order w/Key", out, 3},
});

// The column's path below its table.
QString pathBelowTable(const opf::object* column) {
    return QString::fromStdString(opf::object_full_path_name(column, column->owner()));
}

}  // namespace

std::span<const FormControl> indexMembersForm(int templateId) {
    switch (templateId) {
    case 561:
    case 1450: return kMembersForm;
    default: return {};
    }
}

CnubixIndexMembersPP::CnubixIndexMembersPP(CnubixPropSheet* sheet, int templateId)
    : CnubixPropPage(sheet, templateId, "Members"), memberWatch_(*this) {}

CnubixIndexMembersPP::~CnubixIndexMembersPP() { memberWatch_.stop(); }

bool CnubixIndexMembersPP::accepts(const opf::object* o) const { return NBXIndexEdits::isIndex(o); }

std::span<const FormControl> CnubixIndexMembersPP::formTemplate() const { return indexMembersForm(templateId()); }

void CnubixIndexMembersPP::bindControls() {
    CnubixPropPage::bindControls();
    const auto host = [this](int id, QWidget* grid) {
        auto* box = qobject_cast<QGroupBox*>(control(id));
        if (box == nullptr) return;
        auto* layout = qobject_cast<QVBoxLayout*>(box->layout());
        if (layout == nullptr) layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        grid->setParent(box);
        layout->addWidget(grid);
        box->setFlat(true);
        // The two grids share the pane's width, however narrow it is.
        box->setMinimumWidth(0);
        grid->setMinimumSize(100, 160);
        grid->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    };
    available_ = new CnubixIndexMemAvailGridWnd(this);
    const opf::object* first = firstObject();
    const std::uint32_t db = first != nullptr ? nbx::NBXModel::databaseType(first->model()) : 0;
    members_ = new CnubixIndexMemSelGridWnd(nbx::NBXDatabase::supportsIndexMemberAscDescOption(db), this);
    host(kAvailableHost, available_);
    host(kMembersHost, members_);
    available_->setParentPage(this);
    members_->setParentPage(this);
    connect(available_, &QTableWidget::itemSelectionChanged, this, [this] { enableControls(); });
    connect(members_, &QTableWidget::itemSelectionChanged, this, [this] { enableControls(); });
    const auto button = [this](int id, auto action) {
        if (auto* b = qobject_cast<QAbstractButton*>(control(id))) connect(b, &QAbstractButton::clicked, this, action);
    };
    button(kAdd, [this] { addSelected(); });
    button(kRemove, [this] { removeSelected(); });
    button(kUp, [this] { moveSelected(-1); });
    button(kDown, [this] { moveSelected(1); });
    if (auto* sync = qobject_cast<QCheckBox*>(control(kSync)))
        connect(sync, &QCheckBox::clicked, this, [this](bool checked) {
            if (!isRefreshing()) applySync(checked);
        });
}

void CnubixIndexMembersPP::clearObjects() {
    memberWatch_.stop();
    CnubixPropPage::clearObjects();
}

void CnubixIndexMembersPP::rebind() {
    memberWatch_.stop();
    CnubixPropPage::rebind();
}

void CnubixIndexMembersPP::showEvent(QShowEvent* event) {
    CnubixPropPage::showEvent(event);
    // Activated again: the grids show the model as it is now.
    if (firstObject() != nullptr && form() != nullptr) refresh(0);
}

bool CnubixIndexMembersPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == ids::dontSyncKeyMemberOrder || propertyId == ids::indexKey || CnubixPropPage::showsProperty(propertyId);
}

// --- messages ------------------------------------------------------------------------

void CnubixIndexMembersPP::refreshSoon() {
    if (refreshQueued_) return;
    refreshQueued_ = true;
    const QPointer<CnubixIndexMembersPP> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self.isNull()) return;
        self->refreshQueued_ = false;
        if (self->firstObject() == nullptr || self->isBeingRemoved() || self->form() == nullptr) return;
        self->refresh(0);
    });
}

bool CnubixIndexMembersPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (o != nullptr && memberWatch_.isWatched(o)) {
        if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
            memberWatch_.forget(o);
            refreshSoon();
        } else if (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) {
            const opf::property_change_message* change = msg.as_property_change();
            const std::uint32_t id = change != nullptr ? change->property_id() : 0;
            if ((id == ids::memberSortOrder || id == ids::memberDescending) && members_ != nullptr) {
                if (const int row = rowOf(*members_, o); row >= 0) members_->showDescending(row, NBXIndexEdits::descending(o));
            } else if (id == ids::memberColumn || id == property::name) {
                refreshSoon();
            }
        }
        return true;
    }
    if (o != nullptr && o == firstObject() && form() != nullptr &&
        (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove ||
         kind == opf::message_kind::child_order)) {
        refreshSoon();
        return true;
    }
    return CnubixPropPage::notify(sender, msg);
}

// --- showing -------------------------------------------------------------------------

void CnubixIndexMembersPP::refresh(std::uint32_t propertyId) {
    opf::object* index = firstObject();
    if (index == nullptr || form() == nullptr || available_ == nullptr) {
        enableControls();
        return;
    }
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0 || propertyId == ids::memberColumn || propertyId == ids::indexKey) {
        fillAvailable();
        fillMembers();
    }
    if (propertyId == 0 || propertyId == ids::dontSyncKeyMemberOrder || propertyId == ids::indexKey)
        if (auto* sync = qobject_cast<QCheckBox*>(control(kSync)))
            sync->setChecked(NBXIndexEdits::keyConstraint(index) != nullptr &&
                             NBXIndexEdits::syncMemberOrderWithKey(index));
    setRefreshing(wasRefreshing);
    enableControls();
}

void CnubixIndexMembersPP::fillAvailable() {
    const opf::object* selected = rowObject(*available_, available_->selectedRow());
    available_->setUpdatesEnabled(false);
    available_->clearRows();
    const int notation = 0;
    for (opf::object* column : NBXIndexEdits::availableColumns(firstObject()))
        available_->addRow(shell::TypeIcon(column->type(), column, notation), pathBelowTable(column), column);
    selectRow(*available_, selected);
    available_->setUpdatesEnabled(true);
}

void CnubixIndexMembersPP::fillMembers() {
    const opf::object* selected = rowObject(*members_, members_->selectedRow());
    const opf::object* index = firstObject();
    members_->setUpdatesEnabled(false);
    members_->setValueColumn(nbx::NBXDatabase::supportsIndexMemberAscDescOption(dbmsType()));
    members_->beginFill();
    const std::vector<opf::object*> members = NBXIndexEdits::members(index);
    for (opf::object* member : members) {
        const opf::object* column = NBXIndexEdits::memberColumn(member);
        if (column != nullptr) {
            if (!nbx::NBXObject::displayed(column)) continue;
            members_->addRow(shell::TypeIcon(column->type(), column, 0), pathBelowTable(column), member,
                             NBXIndexEdits::descending(member));
        } else if (NBXIndexEdits::expression(member) != nullptr) {
            members_->addRow(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                             QString::fromStdString(opf::object_name(member)), member,
                             NBXIndexEdits::descending(member));
        }
    }
    members_->endFill();
    selectRow(*members_, selected);
    members_->setUpdatesEnabled(true);
    memberWatch_.watch(members);
}

void CnubixIndexMembersPP::selectRow(QTableWidget& grid, const opf::object* o) {
    const int row = rowOf(grid, o);
    if (row < 0) {
        grid.clearSelection();
        return;
    }
    grid.selectRow(row);
    grid.scrollToItem(grid.item(row, 1));
}

void CnubixIndexMembersPP::enableControls() {
    const opf::object* index = firstObject();
    if (index == nullptr || form() == nullptr || members_ == nullptr) return;
    const opf::object* key = NBXIndexEdits::keyConstraint(index);
    if (QWidget* sync = control(kSync)) {
        const bool shown = key != nullptr && nbx::NBXDatabase::requiresIndexColumnsToBeInSameOrderAsKey(dbmsType());
        sync->setVisible(shown);
        sync->setEnabled(shown);
    }
    // The members of a foreign key's index follow its relation.
    const bool fixed = NBXIndexEdits::implementsRelation(index);
    const int memberRow = members_->selectedRow();
    const bool memberSelected = rowObject(*members_, memberRow) != nullptr;
    const auto enable = [this](int id, bool on) {
        if (QWidget* w = control(id)) w->setEnabled(on);
    };
    enable(kAdd, available_->selectedRow() >= 0 && !fixed);
    enable(kRemove, memberSelected && !fixed);
    enable(kUp, memberSelected && memberRow > 0);
    enable(kDown, memberSelected && memberRow < members_->rowCount() - 1);
}

// --- the grids' reports ----------------------------------------------------------------

void CnubixIndexMembersPP::onGridClicked(QTableWidget& grid, int row, int column) {
    if (&grid == members_ && column == members_->goToColumn()) {
        if (const opf::object* member = rowObject(*members_, row)) postSelectObject(member->model(), member->id());
        return;
    }
    if (column == 1) {
        QTableWidget& other = &grid == available_ ? static_cast<QTableWidget&>(*members_) : *available_;
        const QSignalBlocker quiet(other.selectionModel());
        other.clearSelection();
        other.setCurrentItem(nullptr);
        other.viewport()->update();
    }
    enableControls();
}

void CnubixIndexMembersPP::onGridDoubleClicked(QTableWidget& grid) {
    const auto enabled = [this](int id) {
        const QWidget* w = control(id);
        return w != nullptr && w->isEnabled();
    };
    if (&grid == available_ && enabled(kAdd)) addSelected();
    else if (&grid == members_ && enabled(kRemove)) removeSelected();
    enableControls();
}

void CnubixIndexMembersPP::onMemberValueChanged(int row, const QString& text) {
    if (members_ == nullptr || members_->isFilling() || isRefreshing()) return;
    opf::object* member = rowObject(*members_, row);
    if (member == nullptr || member->model() == nullptr) return;
    // "1" and "DESC" sort down, "RANDOM" at random, empty removes the
    // member's own order, anything else sorts up.
    const int order = text == "1" || text == "DESC" ? 1 : text == "RANDOM" ? 2 : text.isEmpty() ? -1 : 0;
    const QPointer<CnubixIndexMembersPP> alive(this);
    bool done = false;
    {
        opf::transaction_object transaction(member->model(), "Change Index Member Sort Order");
        done = NBXIndexEdits::setSortOrder(member, order) && transaction.commit();
    }
    if (!done && !alive.isNull()) {
        if (const int at = rowOf(*members_, member); at >= 0) members_->showDescending(at, NBXIndexEdits::descending(member));
    }
}

// --- commands --------------------------------------------------------------------------

void CnubixIndexMembersPP::addSelected() {
    opf::object* index = firstObject();
    opf::object* column = available_ != nullptr ? rowObject(*available_, available_->selectedRow()) : nullptr;
    if (index == nullptr || column == nullptr) return;
    const QPointer<CnubixIndexMembersPP> alive(this);
    opf::object* member = NBXIndexEdits::addMember(index, column);
    if (alive.isNull() || member == nullptr) return;
    refresh(0);
    available_->clearSelection();
    selectRow(*members_, member);
    enableControls();
}

void CnubixIndexMembersPP::removeSelected() {
    opf::object* member = members_ != nullptr ? rowObject(*members_, members_->selectedRow()) : nullptr;
    if (member == nullptr) return;
    opf::object* column = NBXIndexEdits::memberColumn(member);
    const QPointer<CnubixIndexMembersPP> alive(this);
    if (!NBXIndexEdits::deleteMember(member) || alive.isNull()) return;
    refresh(0);
    members_->clearSelection();
    selectRow(*available_, column);
    enableControls();
}

void CnubixIndexMembersPP::moveSelected(int step) {
    opf::object* index = firstObject();
    opf::object* member = members_ != nullptr ? rowObject(*members_, members_->selectedRow()) : nullptr;
    if (index == nullptr || member == nullptr || index->model() == nullptr) return;
    // Among the members only: the neighbour's place is the one taken.
    const std::vector<opf::object*> members = NBXIndexEdits::members(index);
    const auto at = std::find(members.begin(), members.end(), member);
    if (at == members.end()) return;
    const std::ptrdiff_t to = (at - members.begin()) + step;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(members.size())) return;
    const std::int32_t position = index->child_position(members[static_cast<std::size_t>(to)]);
    if (position < 0) return;
    const QPointer<CnubixIndexMembersPP> alive(this);
    bool done = false;
    {
        opf::transaction_object transaction(index->model(),
                                            step < 0 ? "Move Index Member Up" : "Move Index Member Down");
        done = index->set_child_order(member, static_cast<std::uint32_t>(position)) && transaction.commit();
    }
    if (alive.isNull() || !done) return;
    refresh(0);
    selectRow(*members_, member);
    enableControls();
}

void CnubixIndexMembersPP::applySync(bool checked) {
    opf::object* index = firstObject();
    if (index == nullptr || index->model() == nullptr) return;
    const QPointer<CnubixIndexMembersPP> alive(this);
    bool done = false;
    {
        opf::transaction_object transaction(index->model(), "Change Sync Order w/Key");
        done = checked ? !index->has_local_property(ids::dontSyncKeyMemberOrder) || index->delete_property(ids::dontSyncKeyMemberOrder)
                       : index->set_property(ids::dontSyncKeyMemberOrder, opf::bool_property(true));
        done = done && transaction.commit();
    }
    if (!done && !alive.isNull()) refresh(ids::dontSyncKeyMemberOrder);
}

}  // namespace qm::pages::indexes
