#include "children_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <limits>
#include <optional>
#include <unordered_map>

#include "explorer/explorer_sorting.h"
#include "explorer/explorer_tree_model.h"
#include "explorer/model_explorer.h"
#include "frame/main_frame.h"
#include "framework/prop_edit_bar.h"
#include "images/type_images.h"
#include "nbx/column_keys.h"
#include "nbx/column_order.h"
#include "nbx/exception_handlers.h"
#include "nbx/filters_sorters.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages::grids {
namespace {

constexpr int childRowHeight = 18;
constexpr int gotoWidth = 18;
const QColor disabledInterior(230, 230, 230);
constexpr std::uint32_t nameProperty = 1;

std::string childTypeName(std::uint32_t childType) {
    const opf::meta_object* meta = opf::framework::instance().meta_model().meta_object(childType);
    return meta != nullptr ? meta->name() : std::string();
}

// The order of a listing: an object listed earlier comes first, one not
// listed after all listed ones.
class ListedOrderSorter : public opf::sorter {
public:
    explicit ListedOrderSorter(const std::vector<opf::object*>& listed) {
        for (std::size_t i = 0; i < listed.size(); ++i) ranks_.emplace(listed[i], i);
    }
    bool do_it(const opf::object* a, const opf::object* b) const override { return rank(a) < rank(b); }

private:
    std::size_t rank(const opf::object* o) const {
        const auto found = ranks_.find(o);
        return found != ranks_.end() ? found->second : std::numeric_limits<std::size_t>::max();
    }
    std::unordered_map<const opf::object*, std::size_t> ranks_;
};

// The Model Explorer's sort options; none when the window has no Model Explorer.
std::optional<shell::ExplorerSortOptions> explorerOptions() {
    shell::CMainFrame* frame = shell::mainFrame();
    if (frame == nullptr || frame->modelExplorer() == nullptr || frame->modelExplorer()->objectsModel() == nullptr)
        return std::nullopt;
    return frame->modelExplorer()->objectsModel()->sortOptions();
}

}  // namespace

CChildrenGrid::CChildrenGrid(std::uint32_t childType, QWidget* parent) : QTableWidget(parent), childType_(childType) {
    verticalHeader()->setDefaultSectionSize(childRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setFixedWidth(18);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The narrow columns (go-to, check boxes) keep the widths the grid gives
    // them: the style's larger minimum would push the last one out of view.
    horizontalHeader()->setMinimumSectionSize(gotoWidth);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { itemStored(item); });
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == gotoColumn())
            if (opf::object* child = rowObject(row)) postSelectObject(child->model(), child->id());
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == gotoColumn()) return;
        if (opf::object* child = rowObject(row)) {
            if (column == nameColumn()) return;  // a double click on a name edits it
            postSelectObject(child->model(), child->id());
        }
    });
}

CChildrenGrid::~CChildrenGrid() { detachAll(); }

void CChildrenGrid::setUpColumns() {
    setColumnCount(2);
    setHorizontalHeaderLabels({"Name", QString()});
}

void CChildrenGrid::observe(opf::object* o) {
    if (o == nullptr) return;
    if (!o->is_attached(this) && o->attach(this)) observed_.push_back(o);
}

void CChildrenGrid::stopObserving(opf::object* o) {
    const auto found = std::find(observed_.begin(), observed_.end(), o);
    if (found == observed_.end()) return;
    observed_.erase(found);
    if (o->is_attached(this) && !o->detach(this)) {
        // Not observed any more.
    }
}

void CChildrenGrid::detachAll() {
    // The objects of a model that was closed went with it.
    const std::vector<opf::model*> open = opf::framework::instance().models();
    if (std::find(open.begin(), open.end(), model_) == open.end()) observed_.clear();
    for (opf::object* o : observed_)
        if (o->is_attached(this) && !o->detach(this)) {
            // Not observed any more.
        }
    observed_.clear();
}

void CChildrenGrid::setOwner(opf::object* owner) {
    if (owner == nullptr) return;
    detachAll();
    owner_ = owner;
    model_ = owner->model();
    observe(owner);
    if (!columnsSet_) {
        columnsSet_ = true;
        setUpColumns();
        layoutColumns();
    }
    setUpdatesEnabled(false);
    fill();
    setUpdatesEnabled(true);
}

CChildrenGrid::RowOrder CChildrenGrid::explorerRowOrder() const {
    const std::optional<shell::ExplorerSortOptions> options = explorerOptions();
    if (!options) return RowOrder::name;
    if (shell::isExplorerColumnType(childType_))
        return options->columnSort == shell::ExplorerSortOptions::ColumnsAlphabetical ? RowOrder::name
                                                                                      : RowOrder::childOrder;
    if (options->objectSort != shell::ExplorerSortOptions::ObjectsGenerationOrder) return RowOrder::name;
    if (childType_ == nbx::meta_type::table || childType_ == nbx::meta_type::view) return RowOrder::explorer;
    return RowOrder::childOrder;
}

CChildrenGrid::RowOrder CChildrenGrid::rowOrder() const { return explorerRowOrder(); }

const opf::sorter* CChildrenGrid::sorter() const {
    switch (rowOrder()) {
    case RowOrder::childOrder: return &byChildOrder_;
    case RowOrder::logical:
        if (!byLogicalOrder_) byLogicalOrder_ = std::make_unique<nbx::NBXFiltersSorters::pk_non_pk_sort_order>();
        return byLogicalOrder_.get();
    case RowOrder::explorer: {
        std::vector<opf::object*> listed;
        if (owner_ != nullptr) opf::children_by_type(owner_, listed, childType_);
        if (const std::optional<shell::ExplorerSortOptions> options = explorerOptions())
            shell::sortExplorerMembers(listed, childType_, *options);
        byExplorer_ = std::make_unique<ListedOrderSorter>(listed);
        return byExplorer_.get();
    }
    case RowOrder::name: break;
    }
    // Names change: each sort reads them afresh.
    byName_.clear();
    return &byName_;
}

std::vector<opf::object*> CChildrenGrid::sortedChildren() const {
    std::vector<opf::object*> children;
    if (owner_ == nullptr) return children;
    opf::children_by_type(owner_, children, childType_);
    // Only the displayed children, and constraints of kinds the database has.
    const shell::ObjectsByDisplayedAndType shown(childType_);
    std::erase_if(children, [&shown](const opf::object* o) { return shown.leaveOut(o); });
    const opf::sorter* s = sorter();
    std::stable_sort(children.begin(), children.end(),
                     [s](const opf::object* a, const opf::object* b) { return s->do_it(a, b); });
    return children;
}

std::vector<opf::object*> CChildrenGrid::shownChildren() const {
    std::vector<opf::object*> children = sortedChildren();
    std::erase_if(children, [this](const opf::object* o) { return !acceptsChild(o); });
    return children;
}

void CChildrenGrid::placeRowsInOrder() {
    const std::vector<opf::object*> wanted = shownChildren();
    if (wanted == rows_) return;
    opf::object* current = currentObject();
    const int column = currentColumn();
    const bool wasWriting = writing_;
    writing_ = true;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (i < rows_.size() && rows_[i] == wanted[i]) continue;
        removeChildRow(wanted[i]);
        insertDataRow(static_cast<int>(std::min(i, rows_.size())), wanted[i]);
    }
    writing_ = wasWriting;
    if (current != nullptr && column >= 0) selectCell(rowOf(current), column);
}

// Built-in types never get a row.
bool CChildrenGrid::acceptsChild(const opf::object* child) const {
    return child != nullptr && !(child->type() == nbx::meta_type::type && nbx::NBXObject::builtin(child));
}

void CChildrenGrid::fill() {
    const bool wasWriting = writing_;
    writing_ = true;
    setRowCount(0);
    rows_.clear();
    rows_ = shownChildren();
    setRowCount(static_cast<int>(rows_.size()) + 1);
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        writeRow(static_cast<int>(i), rows_[i]);
        observe(rows_[i]);
    }
    appendNewChildRow();
    writing_ = wasWriting;
}

void CChildrenGrid::appendNewChildRow() {
    const int row = newChildRow();
    auto* star = new QTableWidgetItem("*");
    star->setFlags(Qt::NoItemFlags);
    star->setBackground(disabledInterior);
    setVerticalHeaderItem(row, star);
    auto* name = new QTableWidgetItem;
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    setItem(row, nameColumn(), name);
    for (int column = nameColumn() + 1; column < gotoColumn(); ++column) disableCell(row, column);
    // Its go-to cell opens nothing, but Tab and Shift+Tab pass through it.
    QTableWidgetItem* go = cell(row, gotoColumn());
    go->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    go->setBackground(disabledInterior);
}

QTableWidgetItem* CChildrenGrid::cell(int row, int column) {
    QTableWidgetItem* found = item(row, column);
    if (found == nullptr) {
        found = new QTableWidgetItem;
        setItem(row, column, found);
    }
    return found;
}

void CChildrenGrid::disableCell(int row, int column) {
    QTableWidgetItem* disabled = cell(row, column);
    disabled->setFlags(Qt::NoItemFlags);
    disabled->setBackground(disabledInterior);
    disabled->setText({});
}

void CChildrenGrid::writeRow(int row, opf::object* child) {
    const bool wasWriting = writing_;
    writing_ = true;
    writeCells(row, child);
    writing_ = wasWriting;
}

void CChildrenGrid::writeCells(int row, opf::object* child) {
    if (verticalHeaderItem(row) == nullptr || !verticalHeaderItem(row)->text().isEmpty())
        setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    QTableWidgetItem* name = cell(row, nameColumn());
    name->setText(QString::fromStdString(opf::object_name(child)));
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    name->setBackground(Qt::white);
    QTableWidgetItem* go = cell(row, gotoColumn());
    if (go->icon().isNull()) {
        if (gotoIcon_.isNull()) gotoIcon_ = style()->standardIcon(QStyle::SP_ArrowRight);
        go->setIcon(gotoIcon_);
    }
    go->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    go->setToolTip("Open");
}

int CChildrenGrid::rowOf(const opf::object* child) const {
    if (child == nullptr) return rowCount() > 0 ? newChildRow() : -1;
    const auto found = std::find(rows_.begin(), rows_.end(), child);
    return found != rows_.end() ? static_cast<int>(found - rows_.begin()) : -1;
}

opf::object* CChildrenGrid::rowObject(int row) const {
    return row >= 0 && static_cast<std::size_t>(row) < rows_.size() ? rows_[static_cast<std::size_t>(row)] : nullptr;
}

opf::object* CChildrenGrid::currentObject() const { return rowObject(currentRow()); }

void CChildrenGrid::selectCell(int row, int column) {
    if (row < 0 || row >= rowCount()) return;
    selecting_ = true;
    clearSelection();
    setCurrentCell(row, column);
    scrollToItem(item(row, column));
    selecting_ = false;
}

int CChildrenGrid::firstEnabledColumn(int row) const {
    for (int column = nameColumn(); column < gotoColumn(); ++column) {
        const QTableWidgetItem* found = item(row, column);
        if (found == nullptr || (found->flags() & Qt::ItemIsEnabled) != 0) return column;
    }
    return -1;
}

int CChildrenGrid::insertRowFor(opf::object* child) {
    // Counted among the children shown, the child itself as it will be.
    int position = 0;
    for (const opf::object* o : shownChildren()) {
        if (o == child) break;
        if (rowOf(o) != -1) ++position;
    }
    return position;
}

void CChildrenGrid::insertDataRow(int row, opf::object* child) {
    insertRow(row);
    rows_.insert(rows_.begin() + row, child);
    writeRow(row, child);
}

void CChildrenGrid::addRow(opf::object* child) {
    if (!acceptsChild(child) || rowOf(child) != -1) return;
    const bool wasWriting = writing_;
    writing_ = true;
    insertDataRow(std::min(insertRowFor(child), static_cast<int>(rows_.size())), child);
    writing_ = wasWriting;
}

void CChildrenGrid::removeChildRow(opf::object* child) {
    const int row = rowOf(child);
    if (row < 0 || child == nullptr) return;
    selecting_ = true;
    if (currentRow() == row) setCurrentCell(-1, -1);
    removeRow(row);
    rows_.erase(rows_.begin() + row);
    selecting_ = false;
}

void CChildrenGrid::replaceRow(opf::object* child) {
    const int column = currentColumn();
    opf::object* current = currentObject();
    const bool redraw = updatesEnabled();
    if (redraw) setUpdatesEnabled(false);
    removeChildRow(child);
    addRow(child);
    if (redraw) {
        setUpdatesEnabled(true);
        if (current != nullptr && column >= 0) selectCell(rowOf(current), column);
    }
}

void CChildrenGrid::rewriteRow(opf::object* child) {
    const int row = rowOf(child);
    if (row < 0 || child == nullptr || !acceptsChild(child)) return;
    writeRow(row, child);
}

opf::object* CChildrenGrid::createChild(opf::object* child, bool before) {
    if (owner_ == nullptr) return nullptr;
    opf::object* created = opf::framework::instance().create_object_with_properties(childType_, owner_, {});
    if (created == nullptr || !completeCreated(created)) return nullptr;
    if (child == nullptr) return created;
    const std::int32_t at = owner_->child_position(child);
    if (at < 0) return created;
    const std::int32_t wanted = before ? at : at + 1;
    if (owner_->child_position(created) != wanted && !owner_->set_child_order(created, static_cast<std::uint32_t>(wanted)))
        return nullptr;
    return created;
}

void CChildrenGrid::insertChild(bool after) {
    if (owner_ == nullptr) return;
    opf::object* current = currentObject();
    opf::object* created = nullptr;
    {
        // Rolled back on every path that does not commit: a refused creation
        // leaves no transaction open behind the grid.
        opf::transaction_object transaction(model_, "Create New " + childTypeName(childType_));
        if (rowOrder() == RowOrder::childOrder) {
            created = createChild(current, !after);
        } else if (nbx::NBXColumnOrder::columnType(owner_) == childType_) {
            // A table's column goes next to the current one in the order the
            // rows show, inside the key when it comes among key columns.
            const bool logical = isLogicalOrder();
            created = nbx::NBXColumnOrder::addColumnRelativeTo(owner_, childType_, current, !after, logical,
                                                               logical && current != nullptr &&
                                                                   nbx::NBXColumnKeys::isPK(current));
            if (created != nullptr && !completeCreated(created)) created = nullptr;
        } else {
            created = opf::framework::instance().create_object_with_properties(childType_, owner_, {});
            if (created != nullptr && !completeCreated(created)) created = nullptr;
        }
        if (created == nullptr || !transaction.commit()) created = nullptr;
    }
    if (created == nullptr) return;
    const int row = rowOf(created);
    if (row < 0) return;
    selectCell(row, nameColumn());
    editItem(item(row, nameColumn()));
}

void CChildrenGrid::deleteCurrent() {
    opf::object* child = currentObject();
    if (child == nullptr) return;
    const int row = rowOf(child);
    if (!nbx::NBXObjects::deleteObjs({child})) return;
    if (row < rowCount()) selectCell(row, std::max(0, firstEnabledColumn(row)));
}

void CChildrenGrid::moveCurrent(int step) {
    opf::object* child = currentObject();
    // Rows by name have no order of their own to change.
    if (child == nullptr || owner_ == nullptr || rowOrder() == RowOrder::name) return;
    if (isLogicalOrder()) {
        const bool moved = step < 0 ? nbx::NBXObject::moveObjectUp(child, true)
                                    : nbx::NBXObject::moveObjectDown(child, true);
        if (moved) selectCell(rowOf(child), nameColumn());
        return;
    }
    // Rows in child order: the child takes the place of its neighbour.
    const std::int32_t at = owner_->child_position(child);
    const std::int32_t wanted = at + step;
    if (at < 0 || wanted < 0 || static_cast<std::size_t>(wanted) >= owner_->num_children_of_type(childType_)) return;
    opf::transaction_object transaction(model_, step < 0 ? "Move Up" : "Move Down");
    if (!owner_->set_child_order(child, static_cast<std::uint32_t>(wanted)) || !transaction.commit()) return;
    selectCell(rowOf(child), nameColumn());
}

void CChildrenGrid::commitName(int row) {
    QTableWidgetItem* name = item(row, nameColumn());
    if (name == nullptr) return;
    const std::string text = name->text().toStdString();
    if (opf::object* child = rowObject(row)) {
        if (text == opf::object_name(child)) return;
        bool renamed = false;
        {
            opf::transaction_object transaction(model_, "Name Change");
            renamed = child->set_property(nameProperty, opf::string_property(text)) && transaction.commit();
        }
        if (!renamed) {
            // Refused: the row shows the model's name again, and the user
            // is told that the typed name was not taken.
            rewriteRow(child);
            sayRefusedOnceEdited("The name \"" + text + "\" was refused by the model; " + describedObject(child) +
                                 " keeps its name.");
            return;
        }
        emit editingChanged(false);
        selectCell(rowOf(child), nameColumn());
        return;
    }
    if (row != newChildRow() || text.empty()) return;
    const bool wasWriting = writing_;
    writing_ = true;
    name->setText({});
    writing_ = wasWriting;
    opf::property_list values;
    values.emplace_back(nameProperty, std::make_unique<opf::string_property>(text));
    {
        opf::transaction_object transaction(model_, "Create " + childTypeName(childType_));
        opf::object* made =
            opf::framework::instance().create_object_with_properties(childType_, owner_, std::move(values));
        createdObject_ = made != nullptr && completeCreated(made) && transaction.commit() ? made : nullptr;
    }
    if (createdObject_ != nullptr) {
        selectCell(rowOf(createdObject_), nameColumn());
        return;
    }
    sayRefusedOnceEdited("The model refused a new " + childTypeName(childType_) + " named \"" + text +
                         "\"; none was made.");
}

std::string CChildrenGrid::describedObject(const opf::object* child) {
    return "the " + childTypeName(child->type()) + " " + opf::object_name(child);
}

void CChildrenGrid::sayRefused(const std::string& why) {
    nbx::NBXException::showWarning(why, nbx::NBXException::MsgBoxExclamationOk);
}

void CChildrenGrid::sayRefusedOnceEdited(const std::string& why) {
    // The rolled-back rename has replaced the row the editor sat in: a
    // message box opened now would run the event loop while the released
    // editor is still delivering its Return or Tab.
    QMetaObject::invokeMethod(this, [why] { sayRefused(why); }, Qt::QueuedConnection);
}

void CChildrenGrid::cellCommitted(int row, int column) {
    if (column == nameColumn()) commitName(row);
}

void CChildrenGrid::itemStored(QTableWidgetItem* item) {
    if (writing_ || selecting_ || item == nullptr) return;
    cellCommitted(item->row(), item->column());
}

void CChildrenGrid::returnToNameCell(opf::object* wasCurrent) {
    opf::object* target = createdObject_ != nullptr ? createdObject_ : wasCurrent;
    const int row = target != nullptr ? rowOf(target) : newChildRow();
    if (row >= 0) selectCell(row, nameColumn());
}

void CChildrenGrid::tabFrom(int row, int column, bool forward) {
    const int last = newChildRow();
    if (column == gotoColumn() && forward) {
        const int next = row >= last ? 0 : row + 1;
        selectCell(next, std::max(0, firstEnabledColumn(next)));
        return;
    }
    if (column == nameColumn()) {
        if (createdObject_ != nullptr) row = rowOf(createdObject_);
        if (!forward) {
            // From the first row round to the go-to cell of the last one.
            selectCell(row <= 0 ? last : row - 1, gotoColumn());
            return;
        }
        if (row != last) {
            selectCell(row, nameColumn() + 1);
            return;
        }
        selectCell(0, std::max(0, firstEnabledColumn(0)));
        return;
    }
    // Any other cell: the next or previous cell, wrapping over the rows.
    int nextRow = row;
    int nextColumn = column + (forward ? 1 : -1);
    if (nextColumn > gotoColumn()) {
        nextColumn = nameColumn();
        nextRow = row >= last ? 0 : row + 1;
    } else if (nextColumn < nameColumn()) {
        nextColumn = gotoColumn();
        nextRow = row <= 0 ? last : row - 1;
    }
    selectCell(nextRow, nextColumn);
}

bool CChildrenGrid::focusNextPrevChild(bool next) {
    createdObject_ = nullptr;
    tabFrom(currentRow(), currentColumn(), next);
    return true;
}

void CChildrenGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    int row = currentRow();
    const int column = currentColumn();
    opf::object* wasCurrent = currentObject();
    // The editor's text was stored (and applied) before it closes. The
    // change may have closed it already (the cursor went to the child's new
    // row) or taken its row away with it (the row was replaced): the view
    // then knows the editor no more, and only the focus is left to return.
    if (editor != nullptr && editingCell_.isValid() && indexWidget(editingCell_) == editor) {
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    } else {
        const bool anotherOpen = editingCell_.isValid() && indexWidget(editingCell_) != nullptr;
        if (!anotherOpen && state() == EditingState) setState(NoState);
        if (editor != nullptr && editor->hasFocus()) setFocus();
    }
    const bool wasCreated = createdObject_ != nullptr;
    // A rename may have moved the row in the sorted rows: Tab goes on from
    // where the child now is.
    if (wasCurrent != nullptr && rowOf(wasCurrent) >= 0) row = rowOf(wasCurrent);
    switch (hint) {
    case QAbstractItemDelegate::EditNextItem: tabFrom(row, column, true); break;
    case QAbstractItemDelegate::EditPreviousItem: tabFrom(row, column, false); break;
    case QAbstractItemDelegate::SubmitModelCache:
        if (column == nameColumn()) returnToNameCell(wasCurrent);
        break;
    default: break;
    }
    if (wasCreated) createdObject_ = nullptr;
}

void CChildrenGrid::startCellText(QLineEdit& line, EditTrigger trigger) {
    if (trigger == NoEditTriggers) return;
    if (trigger == EditKeyPressed) {
        line.deselect();
        line.end(false);
        return;
    }
    line.selectAll();  // the key typed next takes the text's place
}

bool CChildrenGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    openingTrigger_ = trigger;
    const bool opened = QTableWidget::edit(index, trigger, event);
    openingTrigger_ = NoEditTriggers;
    if (opened && indexWidget(index) != nullptr) editingCell_ = index;
    // The view selects a line editor's whole text whatever opened it.
    if (opened && trigger == EditKeyPressed)
        if (auto* line = qobject_cast<QLineEdit*>(indexWidget(index))) startCellText(*line, trigger);
    return opened;
}

void CChildrenGrid::keyPressEvent(QKeyEvent* event) {
    const bool ctrl = (event->modifiers() & Qt::ControlModifier) != 0;
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        focusNextPrevChild(event->key() == Qt::Key_Tab && (event->modifiers() & Qt::ShiftModifier) == 0);
        return;
    case Qt::Key_Insert:
        insertChild(ctrl);
        return;
    case Qt::Key_Delete:
        if (currentObject() != nullptr) {
            deleteCurrent();
            return;
        }
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (ctrl) {
            moveCurrent(event->key() == Qt::Key_Up ? -1 : 1);
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentColumn() == gotoColumn()) {
            if (opf::object* child = currentObject()) postSelectObject(child->model(), child->id());
            return;
        }
        break;
    default: break;
    }
    QTableWidget::keyPressEvent(event);
}

int CChildrenGrid::freeWidth() const { return std::max(0, viewport()->width() - gotoWidth); }

void CChildrenGrid::layoutColumns() {
    if (columnCount() < 2) return;
    setColumnWidth(gotoColumn(), gotoWidth);
    setColumnWidth(nameColumn(), freeWidth());
}

void CChildrenGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    layoutColumns();
}

bool CChildrenGrid::notify(opf::subject&, const opf::message& msg) {
    opf::object* o = msg.object();
    if (o == nullptr || owner_ == nullptr) return true;
    switch (msg.kind()) {
    case opf::message_kind::property_set:
    case opf::message_kind::property_set_vec_prop:
    case opf::message_kind::property_insert_vec_prop:
    case opf::message_kind::property_delete:
    case opf::message_kind::property_delete_vec_prop:
    case opf::message_kind::element_position_vec_prop: {
        if (o->type() != childType_ || o->state() == 2) break;
        const auto* change = msg.as_property_change();
        const std::uint32_t id = change != nullptr ? change->property_id() : 0;
        if (!showsProperty(id)) break;
        if (id == nameProperty)
            replaceRow(o);
        else
            rewriteRow(o);
        break;
    }
    case opf::message_kind::child_add:
        if (const auto* add = msg.as_child_add(); add != nullptr && o == owner_ && add->child() != nullptr &&
                                                  add->child()->type() == childType_) {
            addRow(add->child());
            observe(add->child());
        }
        break;
    case opf::message_kind::child_remove:
        if (const auto* removed = msg.as_child_remove(); removed != nullptr && o == owner_ &&
                                                         removed->child() != nullptr &&
                                                         removed->child()->type() == childType_) {
            removeChildRow(removed->child());
            stopObserving(removed->child());
        }
        break;
    case opf::message_kind::child_order:
        if (const auto* order = msg.as_child_order(); order != nullptr && o == owner_ && order->child() != nullptr &&
                                                      order->child()->type() == childType_)
            replaceRow(order->child());
        break;
    default: break;
    }
    notifyMore(msg);
    return true;
}

}  // namespace qm::pages::grids
