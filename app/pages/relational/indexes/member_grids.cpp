#include "member_grids.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include "opf/object.h"

namespace qm::pages::indexes {
namespace {

constexpr int kPictureWidth = 18;
constexpr int kValueWidth = 22;
constexpr int kGoToWidth = 18;
constexpr int kRowHeight = 18;
constexpr int kObjectRole = Qt::UserRole + 1;

void setUpGrid(QTableWidget& grid) {
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid.horizontalHeader()->setSectionsMovable(false);
    // The picture, D and go-to columns are narrower than a header section usually is.
    grid.horizontalHeader()->setMinimumSectionSize(12);
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.horizontalHeader()->setHighlightSections(false);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setWordWrap(false);
}

QTableWidgetItem* readOnly(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// The width the columns share: the grid's inside, less a shown scroll bar
// (the viewport itself is resized only after the grid's resize event).
int usableWidth(const QTableWidget& grid) {
    const QScrollBar* bar = grid.verticalScrollBar();
    return grid.width() - 2 * grid.frameWidth() - (bar != nullptr && bar->isVisible() ? bar->width() : 0);
}

int firstSelectedRow(const QTableWidget& grid) {
    const QList<QTableWidgetItem*> items = grid.selectedItems();
    int row = -1;
    for (const QTableWidgetItem* item : items)
        if (row < 0 || item->row() < row) row = item->row();
    return row;
}

}  // namespace

opf::object* rowObject(const QTableWidget& grid, int row) {
    const QTableWidgetItem* item = row >= 0 ? grid.item(row, 1) : nullptr;
    return item != nullptr ? static_cast<opf::object*>(item->data(kObjectRole).value<void*>()) : nullptr;
}

int rowOf(const QTableWidget& grid, const opf::object* o) {
    if (o == nullptr) return -1;
    for (int row = 0; row < grid.rowCount(); ++row)
        if (rowObject(grid, row) == o) return row;
    return -1;
}

// --- available columns -----------------------------------------------------------------

CnubixIndexMemAvailGridWnd::CnubixIndexMemAvailGridWnd(QWidget* parent) : QTableWidget(parent) {
    setObjectName("availableColumnsGrid");
    setUpGrid(*this);
    setColumnCount(2);
    setHorizontalHeaderLabels({QString(), "Available Columns"});
    setColumnWidth(0, kPictureWidth);
    // Every click is the page's; a double click adds.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (parent_ != nullptr) parent_->onGridClicked(*this, row, column);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (parent_ != nullptr) parent_->onGridDoubleClicked(*this);
    });
}

void CnubixIndexMemAvailGridWnd::clearRows() { setRowCount(0); }

void CnubixIndexMemAvailGridWnd::addRow(const QIcon& icon, const QString& text, opf::object* o) {
    const int row = rowCount();
    insertRow(row);
    QTableWidgetItem* picture = readOnly(QString());
    picture->setIcon(icon);
    setItem(row, 0, picture);
    QTableWidgetItem* name = readOnly(text);
    name->setData(kObjectRole, QVariant::fromValue(static_cast<void*>(o)));
    setItem(row, 1, name);
}

int CnubixIndexMemAvailGridWnd::selectedRow() const { return firstSelectedRow(*this); }

void CnubixIndexMemAvailGridWnd::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    setColumnWidth(1, std::max(0, usableWidth(*this) - kPictureWidth));
}

// --- members ---------------------------------------------------------------------------

CnubixIndexMemSelGridWnd::CnubixIndexMemSelGridWnd(bool withValueColumn, QWidget* parent) : QTableWidget(parent) {
    setObjectName("membersGrid");
    setUpGrid(*this);
    valueColumn_ = withValueColumn ? 2 : 0;
    setUpColumns();
    // Column 1 and the go-to column are the page's; the check box cells
    // are the grid's own, reported as stored values.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (parent_ != nullptr && (column == 1 || column == goToColumn_)) parent_->onGridClicked(*this, row, column);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (parent_ != nullptr && column != valueColumn_) parent_->onGridDoubleClicked(*this);
    });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (parent_ == nullptr || filling_ || item == nullptr || !hasValueColumn() || item->column() != valueColumn_)
            return;
        parent_->onMemberValueChanged(item->row(), item->checkState() == Qt::Checked ? "1" : "0");
    });
}

void CnubixIndexMemSelGridWnd::setUpColumns() {
    goToColumn_ = hasValueColumn() ? 3 : 2;
    setColumnCount(goToColumn_ + 1);
    QStringList headers{QString(), "Members"};
    if (hasValueColumn()) headers << "D";
    headers << QString();
    setHorizontalHeaderLabels(headers);
    if (hasValueColumn()) horizontalHeaderItem(valueColumn_)->setToolTip("Descending");
    fitColumns();
}

void CnubixIndexMemSelGridWnd::setValueColumn(bool wanted) {
    if (wanted == hasValueColumn()) return;
    const bool wasFilling = filling_;
    filling_ = true;
    setRowCount(0);
    valueColumn_ = wanted ? 2 : 0;
    setUpColumns();
    filling_ = wasFilling;
}

void CnubixIndexMemSelGridWnd::fitColumns() {
    setColumnWidth(0, kPictureWidth);
    if (hasValueColumn()) setColumnWidth(valueColumn_, kValueWidth);
    setColumnWidth(goToColumn_, kGoToWidth);
    const int rest = usableWidth(*this) - kPictureWidth - kGoToWidth - (hasValueColumn() ? kValueWidth : 0);
    setColumnWidth(1, std::max(0, rest));
}

void CnubixIndexMemSelGridWnd::beginFill() {
    filling_ = true;
    setRowCount(0);
}

void CnubixIndexMemSelGridWnd::endFill() { filling_ = false; }

void CnubixIndexMemSelGridWnd::addRow(const QIcon& icon, const QString& text, opf::object* member, bool descending) {
    const bool wasFilling = filling_;
    filling_ = true;
    const int row = rowCount();
    insertRow(row);
    QTableWidgetItem* picture = readOnly(QString());
    picture->setIcon(icon);
    setItem(row, 0, picture);
    QTableWidgetItem* name = readOnly(text);
    name->setData(kObjectRole, QVariant::fromValue(static_cast<void*>(member)));
    setItem(row, 1, name);
    if (hasValueColumn()) {
        auto* value = new QTableWidgetItem;
        value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        value->setCheckState(descending ? Qt::Checked : Qt::Unchecked);
        value->setToolTip("Descending");
        setItem(row, valueColumn_, value);
    }
    QTableWidgetItem* go = readOnly(QString());
    go->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    go->setToolTip("Select the member");
    setItem(row, goToColumn_, go);
    filling_ = wasFilling;
}

void CnubixIndexMemSelGridWnd::showDescending(int row, bool descending) {
    QTableWidgetItem* value = hasValueColumn() ? item(row, valueColumn_) : nullptr;
    const Qt::CheckState state = descending ? Qt::Checked : Qt::Unchecked;
    if (value == nullptr || value->checkState() == state) return;
    const bool wasFilling = filling_;
    filling_ = true;
    value->setCheckState(state);
    filling_ = wasFilling;
}

int CnubixIndexMemSelGridWnd::selectedRow() const { return firstSelectedRow(*this); }

void CnubixIndexMemSelGridWnd::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    fitColumns();
}

}  // namespace qm::pages::indexes
