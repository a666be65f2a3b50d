#include "revisions_page.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QMessageBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <functional>

#include "edit_start_delegate.h"
#include "framework/page_ids.h"
#include "host/modal_runner.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages::grids {
namespace {

using widgets::DialogForm;
using widgets::FormControl;
using widgets::FormKind;

constexpr auto kRevisionsTemplate = std::to_array<FormControl>({
    {revisionControl::autoCreate, FormKind::check, "&Auto Create Revisions", DialogForm::outside, 0},
    {revisionControl::clear, FormKind::button, "&Clear", DialogForm::outside, 0},
});

// The grid's columns; the row header is hidden.
enum Column { dateColumn = 0, descriptionColumn = 1, reasonColumn = 2, columnCount = 3 };
constexpr int rowHeight = 48;

// Each edited column names its own change, so that the undo list says what
// the user changed.
std::string changeName(int column) {
    switch (column) {
    case descriptionColumn: return "Change Revision Description";
    case reasonColumn: return "Change Revision Reason";
    default: return {};
    }
}

QString textOf(const opf::object* revision, std::uint32_t propertyId) {
    if (revision == nullptr) return {};
    if (propertyId == revision::date) {
        std::string text;
        if (!revision->get_property_as_string(propertyId, text)) text.clear();
        return QString::fromStdString(text);
    }
    return QString::fromStdString(nbx::NBXObject::stringProp(revision, propertyId));
}

// Messages a change sends about the object: the one the message names and,
// for the children kinds, the child concerned.
opf::object* childOf(const opf::message& msg) {
    if (const auto* add = msg.as_child_add()) return add->child();
    if (const auto* removed = msg.as_child_remove()) return removed->child();
    return nullptr;
}

std::uint32_t changedProperty(const opf::message& msg) {
    if (const auto* set = msg.as_property_set()) return set->property_id();
    if (const auto* deleted = msg.as_property_delete()) return deleted->property_id();
    return 0;
}

}  // namespace

CPPRevisions::CPPRevisions(CnubixPropSheet* sheet) : CnubixPropPage(sheet, dialog::revisions, "Revisions") {}

CPPRevisions::~CPPRevisions() { unwatchRevisions(); }

bool CPPRevisions::accepts(const opf::object* o) const { return o != nullptr; }

int CPPRevisions::dialogId() const { return dialog::revisions; }

std::span<const FormControl> CPPRevisions::formTemplate() const { return kRevisionsTemplate; }

void CPPRevisions::bindControls() {
    CnubixPropPage::bindControls();
    QWidget* clear = control(revisionControl::clear);
    QWidget* content = clear != nullptr ? clear->parentWidget() : nullptr;
    auto* top = content != nullptr ? qobject_cast<QVBoxLayout*>(content->layout()) : nullptr;
    if (top == nullptr) return;

    toolBar_ = new QToolBar(content);
    toolBar_->setObjectName("revisionsToolBar");
    toolBar_->setIconSize(QSize(16, 16));
    const struct {
        int command;
        QStyle::StandardPixmap icon;
        const char* text;
        bool separatorAfter;
    } buttons[] = {
        {revisionControl::create, QStyle::SP_FileDialogNewFolder, "New Revision", false},
        {revisionControl::remove, QStyle::SP_DialogDiscardButton, "Delete Revision", true},
        {revisionControl::moveUp, QStyle::SP_ArrowUp, "Move Up", false},
        {revisionControl::moveDown, QStyle::SP_ArrowDown, "Move Down", true},
        {revisionControl::endEdit, QStyle::SP_DialogApplyButton, "End Edit", false},
    };
    for (const auto& button : buttons) {
        QAction* act = toolBar_->addAction(style()->standardIcon(button.icon), button.text);
        act->setData(button.command);
        act->setObjectName(QString("command%1").arg(button.command));
        if (button.separatorAfter) toolBar_->addSeparator();
    }
    connect(action(revisionControl::create), &QAction::triggered, this, [this] { createRevision(); });
    connect(action(revisionControl::remove), &QAction::triggered, this, [this] { deleteRevision(); });
    connect(action(revisionControl::moveUp), &QAction::triggered, this, [this] { moveRevision(-1); });
    connect(action(revisionControl::moveDown), &QAction::triggered, this, [this] { moveRevision(1); });
    connect(action(revisionControl::endEdit), &QAction::triggered, this, [this] { endEdit(); });

    grid_ = new QTableWidget(0, columnCount, content);
    grid_->setObjectName("revisionsGrid");
    grid_->setProperty("controlId", revisionControl::grid);
    grid_->setHorizontalHeaderLabels({"Date", "Description", "Reason"});
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(rowHeight);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid_->horizontalHeader()->setSectionsMovable(false);
    grid_->horizontalHeader()->resizeSection(dateColumn, 170);
    grid_->horizontalHeader()->setSectionResizeMode(descriptionColumn, QHeaderView::Stretch);
    grid_->horizontalHeader()->setSectionResizeMode(reasonColumn, QHeaderView::Stretch);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(true);
    grid_->setMinimumHeight(200);
    top->insertWidget(0, toolBar_);
    top->insertWidget(1, grid_, 1);

    connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { cellEdited(item); });
    connect(grid_, &QTableWidget::itemSelectionChanged, this, [this] { enableControls(); });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this] { enableControls(); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this] { enableControls(); });
    // An open cell editor is an edit in progress until the cell is stored.
    auto* delegate = new EditStartDelegate(grid_, [this] {
        if (!isRefreshing()) setEditing(true);
    });
    grid_->setItemDelegate(delegate);
    connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this] {
        if (!isRefreshing() && !storing_) setEditing(false);
    });
    if (auto* button = qobject_cast<QAbstractButton*>(clear))
        connect(button, &QAbstractButton::clicked, this, [this] { clearRevisions(); });
}

QAction* CPPRevisions::action(int command) const {
    if (toolBar_ == nullptr) return nullptr;
    for (QAction* act : toolBar_->actions())
        if (act->data().toInt() == command) return act;
    return nullptr;
}

std::vector<opf::object*> CPPRevisions::revisionChildren() const {
    std::vector<opf::object*> out;
    if (opf::object* first = firstObject()) opf::children_by_type(first, out, revision::type);
    return out;
}

void CPPRevisions::watchRevisions() {
    unwatchRevisions();
    revisions_ = revisionChildren();
    revisionsModel_ = model();
    for (opf::object* r : revisions_)
        if (!r->is_attached(this) && !r->attach(this)) {
            // Observed already.
        }
}

void CPPRevisions::unwatchRevisions() {
    // The revisions of a model that was closed went with it.
    const std::vector<opf::model*> open = opf::framework::instance().models();
    if (std::find(open.begin(), open.end(), revisionsModel_) == open.end()) revisions_.clear();
    for (opf::object* r : revisions_)
        if (r->is_attached(this) && !containsObject(r) && !r->detach(this)) {
            // Not observed any more.
        }
    revisions_.clear();
}

// --- the grid -------------------------------------------------------------------------------

std::uint32_t CPPRevisions::columnProperty(int column) {
    switch (column) {
    case dateColumn: return revision::date;
    case descriptionColumn: return revision::description;
    case reasonColumn: return revision::reason;
    default: return 0;
    }
}

opf::object* CPPRevisions::rowObject(int row) const {
    if (grid_ == nullptr || row < 0 || row >= grid_->rowCount()) return nullptr;
    const QTableWidgetItem* item = grid_->item(row, dateColumn);
    if (item == nullptr) return nullptr;
    const auto id = item->data(Qt::UserRole).toUInt();
    const auto found =
        std::find_if(revisions_.begin(), revisions_.end(), [id](const opf::object* r) { return r->id() == id; });
    return found != revisions_.end() ? *found : nullptr;
}

int CPPRevisions::rowOfRevision(const opf::object* r) const {
    if (grid_ == nullptr || r == nullptr) return -1;
    for (int row = 0; row < grid_->rowCount(); ++row)
        if (rowObject(row) == r) return row;
    return -1;
}

opf::object* CPPRevisions::selectedRevision() const {
    if (grid_ == nullptr) return nullptr;
    const QModelIndexList rows = grid_->selectionModel()->selectedRows();
    if (!rows.isEmpty()) return rowObject(rows.front().row());
    return rowObject(grid_->currentRow());
}

void CPPRevisions::insertRevisionRow(opf::object* r, int row) {
    grid_->insertRow(row);
    for (int column = 0; column < columnCount; ++column) {
        auto* item = new QTableWidgetItem(textOf(r, columnProperty(column)));
        if (column == dateColumn) {
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (r != nullptr) item->setData(Qt::UserRole, r->id());
        }
        grid_->setItem(row, column, item);
    }
}

void CPPRevisions::writeCell(int row, int column, const QString& text) {
    QTableWidgetItem* item = grid_->item(row, column);
    if (item == nullptr || item->text() == text) return;
    const bool was = isRefreshing();
    setRefreshing(true);
    item->setText(text);
    setRefreshing(was);
}

void CPPRevisions::selectRow(int row) {
    if (grid_ == nullptr || row < 0 || row >= grid_->rowCount()) return;
    grid_->scrollToItem(grid_->item(row, descriptionColumn));
    grid_->setCurrentCell(row, descriptionColumn);
    grid_->selectRow(row);
}

void CPPRevisions::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if (propertyId == 0) watchRevisions();
    if (!isInitialized() || grid_ == nullptr) return;
    const bool was = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0) {
        grid_->setRowCount(0);
        int row = 0;
        for (opf::object* r : revisions_) insertRevisionRow(r, row++);
        grid_->clearSelection();
        grid_->setCurrentItem(nullptr);
    }
    if (propertyId == 0 || propertyId == revision::autoCreate) {
        if (auto* box = qobject_cast<QCheckBox*>(control(revisionControl::autoCreate)))
            box->setChecked(nbx::NBXObject::boolProp(firstObject(), revision::autoCreate, false));
    }
    setRefreshing(was);
    enableControls();
}

void CPPRevisions::enableControls() {
    if (grid_ == nullptr) return;
    int sel = -1;
    const QModelIndexList rows = grid_->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        sel = rows.front().row();
    else
        sel = grid_->currentRow();
    const int count = grid_->rowCount();
    canCreate_ = firstObject() != nullptr;
    canDelete_ = sel >= 0 && rowObject(sel) != nullptr;
    canMoveUp_ = canDelete_ && sel > 0;
    canMoveDown_ = canDelete_ && count > 1 && sel < count - 1;
    action(revisionControl::create)->setEnabled(canCreate_);
    action(revisionControl::remove)->setEnabled(canDelete_);
    action(revisionControl::moveUp)->setEnabled(canMoveUp_);
    action(revisionControl::moveDown)->setEnabled(canMoveDown_);
    action(revisionControl::endEdit)->setEnabled(editInProgress_);
    if (QWidget* clear = control(revisionControl::clear)) clear->setEnabled(count > 0);
}

void CPPRevisions::setEditing(bool editing) {
    CnubixPropPage::setEditing(editing);
    editInProgress_ = editing;
    if (QAction* act = action(revisionControl::endEdit)) act->setEnabled(editing);
}

// --- commands -------------------------------------------------------------------------------

void CPPRevisions::createRevision() {
    opf::object* first = firstObject();
    if (first == nullptr || grid_ == nullptr) return;
    grid_->clearSelection();
    grid_->setCurrentItem(nullptr);
    opf::object* made = nullptr;
    {
        opf::transaction_object transaction(model(), "Create New Revision");
        made = opf::framework::instance().create_object(revision::type, first);
        // Not created: the guard rolls back whatever a hook began.
        if (made == nullptr || !transaction.commit()) made = nullptr;
    }
    if (made != nullptr) selectRow(rowOfRevision(made));
    enableControls();
}

void CPPRevisions::deleteRevision() {
    opf::object* r = selectedRevision();
    if (r == nullptr) return;
    if (!opf::framework::instance().delete_object_in_transaction(r)) {
        // Refused: the framework rolled its transaction back; the row stays.
    }
    grid_->clearSelection();
    grid_->setCurrentItem(nullptr);
    enableControls();
}

void CPPRevisions::moveRevision(int step) {
    opf::object* first = firstObject();
    opf::object* r = selectedRevision();
    if (first == nullptr || r == nullptr) return;
    const std::vector<opf::object*> children = revisionChildren();
    const auto at = std::find(children.begin(), children.end(), r);
    if (at == children.end()) return;
    const auto index = static_cast<std::ptrdiff_t>(at - children.begin()) + step;
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(children.size())) return;
    // Child positions count every child of the object, not only revisions:
    // the neighbour's position is where this one goes.
    const std::int32_t position = first->child_position(children[static_cast<std::size_t>(index)]);
    if (position < 0) return;
    bool moved = false;
    {
        opf::transaction_object transaction(model(), step < 0 ? "Move Revision Up" : "Move Revision Down");
        moved = first->set_child_order(r, static_cast<std::uint32_t>(position)) && transaction.commit();
    }
    if (moved) selectRow(rowOfRevision(r));
    enableControls();
}

void CPPRevisions::endEdit() {
    setEditing(false);
    // Taking the focus from the cell's editor stores the cell.
    setFocus();
    if (grid_ != nullptr) grid_->setFocus();
}

void CPPRevisions::clearRevisions() {
    const std::vector<opf::object*> all = revisionChildren();
    if (all.empty()) return;
    const QString question = all.size() == 1 ? QString("Delete the revision of this object?")
                                             : QString("Delete all %1 revisions of this object?").arg(all.size());
    if (shell::showMessage(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    if (!nbx::NBXObjects::deleteObjs(all)) {
        // Refused: the selection's edit rolled back and said why.
    }
    enableControls();
}

bool CPPRevisions::applyControl(int controlId) {
    if (controlId != revisionControl::autoCreate) return CnubixPropPage::applyControl(controlId);
    opf::object* first = firstObject();
    auto* box = qobject_cast<QCheckBox*>(control(controlId));
    if (first == nullptr || box == nullptr) return false;
    const bool ok = opf::framework::instance().set_property_in_transaction(first, revision::autoCreate,
                                                                           opf::bool_property(box->isChecked()));
    if (!ok) refresh(revision::autoCreate);
    return ok;
}

bool CPPRevisions::showsProperty(std::uint32_t propertyId) const {
    return propertyId == revision::autoCreate || CnubixPropPage::showsProperty(propertyId);
}

std::uint32_t CPPRevisions::propertyOfControl(int controlId) const {
    return controlId == revisionControl::autoCreate ? revision::autoCreate
                                                    : CnubixPropPage::propertyOfControl(controlId);
}

// A cell the user finished editing: one transaction named after its column.
void CPPRevisions::cellEdited(QTableWidgetItem* item) {
    if (item == nullptr || isRefreshing() || storing_) return;
    const int column = item->column();
    const std::uint32_t propertyId = columnProperty(column);
    opf::object* r = rowObject(item->row());
    if (column == dateColumn || propertyId == 0 || r == nullptr) return;
    storing_ = true;
    setEditing(false);
    const std::string text = item->text().toStdString();
    bool changed = false;
    if (text != nbx::NBXObject::stringProp(r, propertyId)) {
        opf::transaction_object transaction(model(), changeName(column));
        // An emptied cell removes the value rather than storing an empty text.
        const bool done = text.empty()
                              ? (r->get_local_property(propertyId) == nullptr || r->delete_property(propertyId))
                              : r->set_property(propertyId, opf::string_property(text));
        changed = done && transaction.commit();
    }
    storing_ = false;
    // Refused: the cell shows the model's value again.
    if (!changed) writeCell(item->row(), column, textOf(r, propertyId));
}

// --- following the model --------------------------------------------------------------------

bool CPPRevisions::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    const bool isRevision = std::find(revisions_.begin(), revisions_.end(), o) != revisions_.end();
    if (isRevision && !containsObject(o)) {
        if (grid_ == nullptr) return true;
        if (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) {
            const std::uint32_t id = changedProperty(msg);
            for (int column = 0; column < columnCount; ++column)
                if (columnProperty(column) == id) {
                    const int row = rowOfRevision(o);
                    if (row >= 0) writeCell(row, column, textOf(o, id));
                }
        }
        return true;
    }
    if (o != nullptr && o == firstObject()) {
        opf::object* child = childOf(msg);
        if (kind == opf::message_kind::child_add && child != nullptr && child->type() == revision::type) {
            if (!child->is_attached(this) && !child->attach(this)) {
                // Observed already.
            }
            revisions_.push_back(child);
            if (grid_ != nullptr) {
                const bool was = isRefreshing();
                setRefreshing(true);
                insertRevisionRow(child, grid_->rowCount());
                setRefreshing(was);
                enableControls();
            }
            return true;
        }
        if (kind == opf::message_kind::child_remove && child != nullptr && child->type() == revision::type) {
            const int row = rowOfRevision(child);
            if (grid_ != nullptr && row >= 0) grid_->removeRow(row);
            std::erase(revisions_, child);
            if (child->is_attached(this) && !child->detach(this)) {
                // Not observed any more.
            }
            enableControls();
            return true;
        }
        if (kind == opf::message_kind::child_order) {
            refresh(0);
            return true;
        }
    }
    return CnubixPropPage::notify(sender, msg);
}

}  // namespace qm::pages::grids
