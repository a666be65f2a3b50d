#include "index_members_page.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>

#include "constraints/expression_control.h"
#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "images/icon_set.h"
#include "index_ids.h"
#include "nbx/database.h"
#include "nbx/index_edits.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "refresh_guard.h"
#include "widgets/expression_edit/new_expression_dialogs.h"

namespace qm::pages::indexes {
namespace {

using ids::out;
using nbx::NBXIndexEdits;
using widgets::FormControl;
using widgets::FormKind;

constexpr int kAvailableHost = 1013, kMembersHost = 1077;
constexpr int kAdd = 1078, kRemove = 2126, kUp = 2127, kDown = 2128;
constexpr int kSync = 1126;
constexpr int kIncludable = 1248, kIncluded = 1249;
constexpr int kInclude = 1079, kExclude = 2129, kIncludedUp = 2130, kIncludedDown = 2131;
constexpr std::uint32_t kIncludedColumnsProp = 688;
constexpr int kColumnRole = Qt::UserRole + 1;

constexpr auto kMembersForm = std::to_array<FormControl>({
    {kAvailableHost, FormKind::group, "", out, 0},
    {kMembersHost, FormKind::group, "", out, 0},
    {kAdd, FormKind::button, "&Add", out, 1},
    {kRemove, FormKind::button, "&Remove", out, 1},
    {kUp, FormKind::button, "&Up", out, 2},
    {kDown, FormKind::button, "&Down", out, 2},
    {kSync, FormKind::check, "&Sync Order w/Key", out, 3},
});

// Function-based members and the row that makes one share their picture.
QIcon expressionIcon(const QWidget& w) { return w.style()->standardIcon(QStyle::SP_FileDialogContentsView); }

// The column's path below its table.
QString pathBelowTable(const opf::object* column) {
    return QString::fromStdString(opf::object_full_path_name(column, column->owner()));
}

}  // namespace

// SQL Server and DB2: the included non-key columns below.
constexpr auto kIncludedForm = std::to_array<FormControl>({
    {kAvailableHost, FormKind::group, "", out, 0},
    {kMembersHost, FormKind::group, "", out, 0},
    {kAdd, FormKind::button, "&Add", out, 1},
    {kRemove, FormKind::button, "&Remove", out, 1},
    {kUp, FormKind::button, "&Up", out, 2},
    {kDown, FormKind::button, "&Down", out, 2},
    {kSync, FormKind::check, "&Sync Order w/Key", out, 3},
    {kIncludable, FormKind::list, "Available Columns", out, 4},
    {kIncluded, FormKind::list, "Included Columns", out, 4},
    {kInclude, FormKind::button, "&Add", out, 5},
    {kExclude, FormKind::button, "&Remove", out, 5},
    {kIncludedUp, FormKind::button, "&Up", out, 6},
    {kIncludedDown, FormKind::button, "&Down", out, 6},
});

std::span<const FormControl> indexMembersForm(int templateId) {
    switch (templateId) {
    case 561: return kMembersForm;
    case 1450: return kIncludedForm;
    default: return {};
    }
}

CnubixIndexMembersPP::CnubixIndexMembersPP(CnubixPropSheet* sheet, int templateId)
    : CnubixPropPage(sheet, templateId, "Members"), memberWatch_(*this) {
    setTabImage(32);
}

CnubixIndexMembersPP::~CnubixIndexMembersPP() { memberWatch_.stop(); }

bool CnubixIndexMembersPP::accepts(const opf::object* o) const {
    return NBXIndexEdits::isIndex(o) || NBXIndexEdits::isFulltextIndex(o);
}

std::span<const FormControl> CnubixIndexMembersPP::formTemplate() const { return indexMembersForm(templateId()); }

void CnubixIndexMembersPP::bindControls() {
    CnubixPropPage::bindControls();
    available_ = new CnubixIndexMemAvailGridWnd(this);
    const opf::object* first = firstObject();
    const std::uint32_t db = first != nullptr ? nbx::NBXModel::databaseType(first->model()) : 0;
    members_ = new CnubixIndexMemSelGridWnd(nbx::NBXDatabase::supportsIndexMemberAscDescOption(db), true, db, this);
    placeGrid(control(kAvailableHost), *available_);
    placeGrid(control(kMembersHost), *members_);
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
    button(kInclude, [this] { includeSelected(); });
    button(kExclude, [this] { excludeSelected(); });
    button(kIncludedUp, [this] { moveIncluded(-1); });
    button(kIncludedDown, [this] { moveIncluded(1); });
    // A click in one list clears the other's selection; a double click moves the column across.
    for (const std::pair<int, int>& lists : {std::pair{kIncludable, kIncluded}, std::pair{kIncluded, kIncludable}}) {
        const int id = lists.first;
        const int otherId = lists.second;
        if (auto* list = qobject_cast<QTreeWidget*>(control(id))) {
            connect(list, &QTreeWidget::itemClicked, this, [this, otherId] {
                if (auto* other = qobject_cast<QTreeWidget*>(control(otherId))) other->clearSelection();
                enableControls();
            });
            connect(list, &QTreeWidget::itemSelectionChanged, this, [this] { enableControls(); });
            connect(list, &QTreeWidget::itemDoubleClicked, this, [this, id] {
                const int command = id == kIncludable ? kInclude : kExclude;
                if (QWidget* b = control(command); b != nullptr && b->isEnabled())
                    id == kIncludable ? includeSelected() : excludeSelected();
                enableControls();
            });
        }
    }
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
    return propertyId == ids::dontSyncKeyMemberOrder || propertyId == ids::indexKey ||
           propertyId == kIncludedColumnsProp || CnubixPropPage::showsProperty(propertyId);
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
                if (const int row = rowOf(*members_, o); row >= 0) members_->showValue(row, valueTextOf(o));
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
    if (o != nullptr && o == firstObject() && form() != nullptr &&
        (kind == opf::message_kind::property_insert_vec_prop || kind == opf::message_kind::property_delete_vec_prop ||
         kind == opf::message_kind::element_position_vec_prop)) {
        const opf::property_change_message* change = msg.as_property_change();
        if (change != nullptr && change->property_id() == kIncludedColumnsProp) refreshSoon();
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
    {
        const RefreshGuard guard(*this);
        if (propertyId == 0 || propertyId == ids::memberColumn || propertyId == ids::indexKey) {
            fillAvailable();
            fillMembers();
        }
        if (propertyId == 0 || propertyId == ids::memberColumn || propertyId == kIncludedColumnsProp) fillIncluded();
        if (propertyId == 0 || propertyId == ids::dontSyncKeyMemberOrder || propertyId == ids::indexKey)
            if (auto* sync = qobject_cast<QCheckBox*>(control(kSync)))
                sync->setChecked(NBXIndexEdits::keyConstraint(index) != nullptr &&
                                 NBXIndexEdits::syncMemberOrderWithKey(index));
    }
    enableControls();
}

void CnubixIndexMembersPP::fillAvailable() {
    const opf::object* selected = rowObject(*available_, available_->selectedRow());
    available_->setUpdatesEnabled(false);
    available_->clearRows();
    // A key's index takes the key's columns; expressions only elsewhere.
    const opf::object* index = firstObject();
    offersExpression_ = index != nullptr && index->type() == nbx::meta_type::index &&
                        NBXIndexEdits::keyConstraint(index) == nullptr &&
                        nbx::NBXDatabase::supportsIndexMemberExpressions(dbmsType());
    if (offersExpression_) available_->addRow(expressionIcon(*this), "New Expression...", nullptr);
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
    // A full-text index's members have no sort order.
    members_->setValueColumn(!NBXIndexEdits::isFulltextIndex(index) &&
                             nbx::NBXDatabase::supportsIndexMemberAscDescOption(dbmsType()));
    members_->beginFill();
    const std::vector<opf::object*> members = NBXIndexEdits::members(index);
    for (opf::object* member : members) {
        const opf::object* column = NBXIndexEdits::memberColumn(member);
        if (column != nullptr) {
            if (!nbx::NBXObject::displayed(column)) continue;
            members_->addRow(shell::TypeIcon(column->type(), column, 0), pathBelowTable(column), member,
                             valueTextOf(member));
        } else if (NBXIndexEdits::expression(member) != nullptr) {
            members_->addRow(expressionIcon(*this), QString::fromStdString(opf::object_name(member)), member,
                             valueTextOf(member));
        }
    }
    members_->endFill();
    selectRow(*members_, selected);
    members_->setUpdatesEnabled(true);
    memberWatch_.watch(members);
}

QString CnubixIndexMembersPP::valueTextOf(const opf::object* member) const {
    if (!members_->sortsByChoice()) return NBXIndexEdits::descending(member) ? "1" : "0";
    if (member == nullptr || !member->has_local_property(ids::memberSortOrder)) return {};
    switch (opf::value_of<std::int16_t>(*member, ids::memberSortOrder)) {
    case 1: return "DESC";
    case 2: return "RANDOM";
    default: return "ASC";
    }
}

void CnubixIndexMembersPP::fillIncluded() {
    auto* includable = qobject_cast<QTreeWidget*>(control(kIncludable));
    auto* included = qobject_cast<QTreeWidget*>(control(kIncluded));
    if (includable == nullptr || included == nullptr) return;
    const opf::object* index = firstObject();
    const auto fill = [](QTreeWidget& list, const std::vector<opf::object*>& columns) {
        const opf::object* selected = nullptr;
        if (QTreeWidgetItem* item = list.currentItem(); item != nullptr && item->isSelected())
            selected = static_cast<const opf::object*>(item->data(0, kColumnRole).value<void*>());
        list.clear();
        for (opf::object* column : columns) {
            auto* item = new QTreeWidgetItem(&list, {pathBelowTable(column)});
            item->setIcon(0, shell::TypeIcon(column->type(), column, 0));
            item->setData(0, kColumnRole, QVariant::fromValue(static_cast<void*>(column)));
            if (column == selected) {
                list.setCurrentItem(item);
                item->setSelected(true);
            }
        }
    };
    fill(*included, NBXIndexEdits::includedColumns(index));
    fill(*includable, NBXIndexEdits::includableColumns(index));
}

opf::object* CnubixIndexMembersPP::selectedColumn(int listId) const {
    auto* list = qobject_cast<QTreeWidget*>(control(listId));
    const QList<QTreeWidgetItem*> items = list != nullptr ? list->selectedItems() : QList<QTreeWidgetItem*>();
    return items.isEmpty() ? nullptr : static_cast<opf::object*>(items.front()->data(0, kColumnRole).value<void*>());
}

void CnubixIndexMembersPP::selectColumn(int listId, const opf::object* column) {
    auto* list = qobject_cast<QTreeWidget*>(control(listId));
    if (list == nullptr) return;
    list->clearSelection();
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        if (item->data(0, kColumnRole).value<void*>() != column) continue;
        list->setCurrentItem(item);
        item->setSelected(true);
        list->scrollToItem(item);
        list->setFocus();
    }
}

bool CnubixIndexMembersPP::changeIncluded(const char* name, const std::function<bool(opf::object& index)>& change) {
    opf::object* index = firstObject();
    if (index == nullptr || index->model() == nullptr) return false;
    const QPointer<CnubixIndexMembersPP> alive(this);
    bool done = false;
    {
        opf::transaction_object transaction(index->model(), name);
        done = change(*index) && transaction.commit();
    }
    if (!alive.isNull()) refresh(kIncludedColumnsProp);
    return done && !alive.isNull();
}

void CnubixIndexMembersPP::includeSelected() {
    opf::object* column = selectedColumn(kIncludable);
    if (column == nullptr) return;
    if (!changeIncluded("Add Column to Included Non-Keys", [column](opf::object& index) {
            return index.append_vecprop_element(kIncludedColumnsProp, opf::reference_property(column));
        }))
        return;
    selectColumn(kIncluded, column);
    enableControls();
}

void CnubixIndexMembersPP::excludeSelected() {
    opf::object* column = selectedColumn(kIncluded);
    const std::uint32_t position = opf::vector_prop_object_position(firstObject(), column, kIncludedColumnsProp);
    if (column == nullptr || position >= opf::vector_prop_size(firstObject(), kIncludedColumnsProp)) return;
    if (!changeIncluded("Remove Column from Included Columns", [position](opf::object& index) {
            return index.delete_vecprop_element(kIncludedColumnsProp, position);
        }))
        return;
    selectColumn(kIncludable, column);
    enableControls();
}

void CnubixIndexMembersPP::moveIncluded(int step) {
    opf::object* column = selectedColumn(kIncluded);
    const std::uint32_t size = opf::vector_prop_size(firstObject(), kIncludedColumnsProp);
    const std::uint32_t position = opf::vector_prop_object_position(firstObject(), column, kIncludedColumnsProp);
    if (column == nullptr || position >= size) return;
    const std::int64_t to = static_cast<std::int64_t>(position) + step;
    if (to < 0 || to >= static_cast<std::int64_t>(size)) return;
    if (!changeIncluded(
            step < 0 ? "Move Included Column Up" : "Move Included Column Down", [position, to](opf::object& index) {
                return index.move_vecprop_element(kIncludedColumnsProp, position, static_cast<std::uint32_t>(to));
            }))
        return;
    selectColumn(kIncluded, column);
    enableControls();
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

    // The included non-key columns, where the index takes them.
    if (control(kIncluded) == nullptr) return;
    const bool allowed = NBXIndexEdits::allowsPropToBeSet(index, kIncludedColumnsProp);
    const opf::object* included = selectedColumn(kIncluded);
    const std::uint32_t size = opf::vector_prop_size(index, kIncludedColumnsProp);
    const std::uint32_t position = opf::vector_prop_object_position(index, included, kIncludedColumnsProp);
    const bool placed = included != nullptr && position < size;
    const auto showEnabled = [this](int id, bool shown, bool on) {
        if (QWidget* w = control(id)) {
            w->setVisible(shown);
            w->setEnabled(shown && on);
        }
    };
    showEnabled(kIncludable, allowed, true);
    showEnabled(kIncluded, allowed, true);
    showEnabled(kInclude, allowed, selectedColumn(kIncludable) != nullptr);
    showEnabled(kExclude, allowed, included != nullptr);
    showEnabled(kIncludedUp, allowed, placed && position > 0);
    showEnabled(kIncludedDown, allowed, placed && position + 1 < size);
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
    if (&grid == available_ && enabled(kAdd))
        addSelected();
    else if (&grid == members_ && enabled(kRemove))
        removeSelected();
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
        if (const int at = rowOf(*members_, member); at >= 0) members_->showValue(at, valueTextOf(member));
    }
}

// --- commands --------------------------------------------------------------------------

void CnubixIndexMembersPP::addSelected() {
    opf::object* index = firstObject();
    if (index == nullptr || available_ == nullptr) return;
    const int row = available_->selectedRow();
    opf::object* column = rowObject(*available_, row);
    if (column == nullptr && (row < 0 || row != expressionRow())) return;
    const QPointer<CnubixIndexMembersPP> alive(this);
    opf::object* member = column != nullptr ? NBXIndexEdits::addMember(index, column) : addExpressionMember();
    if (alive.isNull() || member == nullptr) return;
    refresh(0);
    available_->clearSelection();
    selectRow(*members_, member);
    enableControls();
}

opf::object* CnubixIndexMembersPP::addExpressionMember() {
    opf::object* index = firstObject();
    if (index == nullptr || index->model() == nullptr) return nullptr;
    widgets::CnubixNewExpressionOnlyDlg dialog(expressionLanguageOf(index), this);
    const QPointer<CnubixIndexMembersPP> alive(this);
    if (dialog.exec() != QDialog::Accepted || alive.isNull() || firstObject() != index) return nullptr;
    const std::string text = dialog.expression().toStdString();
    opf::object* member = nullptr;
    {
        opf::transaction_object transaction(index->model(), "Add Function-based Index Member");
        member = opf::framework::instance().create_object(nbx::meta_type::index_member, index);
        // The expression child makes the member function-based.
        if (member == nullptr || !NBXIndexEdits::setExpressionText(member, text) || !transaction.commit())
            member = nullptr;  // rolled back: nothing of it remains
    }
    return member;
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
        done = checked ? !index->has_local_property(ids::dontSyncKeyMemberOrder) ||
                             index->delete_property(ids::dontSyncKeyMemberOrder)
                       : index->set_property(ids::dontSyncKeyMemberOrder, opf::bool_property(true));
        done = done && transaction.commit();
    }
    if (!done && !alive.isNull()) refresh(ids::dontSyncKeyMemberOrder);
}

}  // namespace qm::pages::indexes
