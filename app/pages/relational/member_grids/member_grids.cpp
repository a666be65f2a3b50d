#include "member_grids.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "nbx/database_families.h"
#include "opf/object.h"

namespace qm::pages {
namespace {

constexpr int kPictureWidth = 18;
constexpr int kValueWidth = 22;
// DB2 for z/OS sorts a member up, down or at random, or as the database does.
constexpr int kChoiceWidth = 80;
constexpr const char* kSortChoices[] = {"", "ASC", "DESC", "RANDOM"};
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

void placeGrid(QWidget* host, QTableWidget& grid) {
    auto* box = qobject_cast<QGroupBox*>(host);
    if (box == nullptr) return;
    auto* layout = qobject_cast<QVBoxLayout*>(box->layout());
    if (layout == nullptr) layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    grid.setParent(box);
    layout->addWidget(&grid);
    box->setFlat(true);
    // The two grids share the pane's width, however narrow it is.
    box->setMinimumWidth(0);
    grid.setMinimumSize(100, 160);
    grid.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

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

void CnubixIndexMemAvailGridWnd::setHeaderText(const QString& text) { horizontalHeaderItem(1)->setText(text); }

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

CnubixIndexMemSelGridWnd::CnubixIndexMemSelGridWnd(bool withValueColumn, bool withGoToColumn,
                                                   std::uint32_t databaseType, QWidget* parent)
    : QTableWidget(parent),
      wantsGoTo_(withGoToColumn),
      sortChoices_(nbx::NBXDatabaseDB2zOS::isDB2zOSDatabase(databaseType)) {
    setObjectName("membersGrid");
    setUpGrid(*this);
    valueColumn_ = withValueColumn ? 2 : 0;
    setUpColumns();
    // Column 1 and the go-to column are the page's; the check box cells
    // are the grid's own, reported as stored values.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (parent_ != nullptr && (column == 1 || (goToColumn_ > 0 && column == goToColumn_)))
            parent_->onGridClicked(*this, row, column);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (parent_ != nullptr && column != valueColumn_) parent_->onGridDoubleClicked(*this);
    });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (parent_ == nullptr || filling_ || item == nullptr || !hasValueColumn() || item->column() != valueColumn_ ||
            sortChoices_)
            return;
        parent_->onMemberValueChanged(item->row(), item->checkState() == Qt::Checked ? "1" : "0");
    });
}

void CnubixIndexMemSelGridWnd::setUpColumns() {
    const int last = hasValueColumn() ? 2 : 1;
    goToColumn_ = wantsGoTo_ ? last + 1 : 0;
    setColumnCount((wantsGoTo_ ? goToColumn_ : last) + 1);
    QStringList headers{QString(), "Members"};
    if (hasValueColumn()) headers << (sortChoices_ ? "Sort" : "D");
    if (wantsGoTo_) headers << QString();
    setHorizontalHeaderLabels(headers);
    if (hasValueColumn()) horizontalHeaderItem(valueColumn_)->setToolTip(sortChoices_ ? "Sort Order" : "Descending");
    fitColumns();
}

int CnubixIndexMemSelGridWnd::valueWidth() const {
    if (!hasValueColumn()) return 0;
    return sortChoices_ ? kChoiceWidth : kValueWidth;
}

void CnubixIndexMemSelGridWnd::setValueColumn(bool wanted) {
    if (wanted == hasValueColumn()) return;
    const bool wasFilling = filling_;
    filling_ = true;
    setRowCount(0);
    valueColumn_ = wanted ? 2 : 0;
    // A value column put back later is always the check box kind.
    if (!wanted) sortChoices_ = false;
    setUpColumns();
    filling_ = wasFilling;
}

void CnubixIndexMemSelGridWnd::fitColumns() {
    setColumnWidth(0, kPictureWidth);
    if (hasValueColumn()) setColumnWidth(valueColumn_, valueWidth());
    if (goToColumn_ > 0) setColumnWidth(goToColumn_, kGoToWidth);
    const int rest = usableWidth(*this) - kPictureWidth - (goToColumn_ > 0 ? kGoToWidth : 0) - valueWidth();
    setColumnWidth(1, std::max(0, rest));
}

void CnubixIndexMemSelGridWnd::beginFill() {
    filling_ = true;
    setRowCount(0);
}

void CnubixIndexMemSelGridWnd::endFill() { filling_ = false; }

void CnubixIndexMemSelGridWnd::addRow(const QIcon& icon, const QString& text, opf::object* member,
                                      const QString& value) {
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
    if (hasValueColumn() && sortChoices_) {
        setItem(row, valueColumn_, readOnly(QString()));
        auto* choice = new QComboBox;
        choice->setObjectName("sortOrderChoice");
        for (const char* text : kSortChoices) choice->addItem(QString::fromLatin1(text));
        choice->setCurrentIndex(std::max(0, choice->findText(value)));
        choice->setToolTip("Sort Order");
        // The user's choice is reported with the row it stands in now.
        connect(choice, &QComboBox::activated, this, [this, choice] {
            if (parent_ == nullptr || filling_) return;
            for (int r = 0; r < rowCount(); ++r)
                if (cellWidget(r, valueColumn_) == choice) parent_->onMemberValueChanged(r, choice->currentText());
        });
        setCellWidget(row, valueColumn_, choice);
    } else if (hasValueColumn()) {
        auto* cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        cell->setCheckState(value == "1" ? Qt::Checked : Qt::Unchecked);
        cell->setToolTip("Descending");
        setItem(row, valueColumn_, cell);
    }
    if (goToColumn_ > 0) {
        QTableWidgetItem* go = readOnly(QString());
        go->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
        go->setToolTip("Select the member");
        setItem(row, goToColumn_, go);
    }
    filling_ = wasFilling;
}

QComboBox* CnubixIndexMemSelGridWnd::choiceAt(int row) const {
    return hasValueColumn() ? qobject_cast<QComboBox*>(cellWidget(row, valueColumn_)) : nullptr;
}

QString CnubixIndexMemSelGridWnd::valueText(int row) const {
    if (QComboBox* choice = choiceAt(row)) return choice->currentText();
    const QTableWidgetItem* cell = hasValueColumn() ? item(row, valueColumn_) : nullptr;
    if (cell == nullptr) return {};
    return cell->checkState() == Qt::Checked ? "1" : "0";
}

void CnubixIndexMemSelGridWnd::showValue(int row, const QString& value) {
    if (!hasValueColumn() || valueText(row) == value) return;
    const bool wasFilling = filling_;
    filling_ = true;
    if (QComboBox* choice = choiceAt(row)) {
        choice->setCurrentIndex(std::max(0, choice->findText(value)));
    } else if (QTableWidgetItem* cell = item(row, valueColumn_)) {
        cell->setCheckState(value == "1" ? Qt::Checked : Qt::Unchecked);
    }
    filling_ = wasFilling;
}

int CnubixIndexMemSelGridWnd::selectedRow() const { return firstSelectedRow(*this); }

void CnubixIndexMemSelGridWnd::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    fitColumns();
}

}  // namespace qm::pages
