#include "select_grids.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <algorithm>

#include "opf/model.h"
#include "opf/object.h"

namespace qm::pages {
namespace {

constexpr int kNarrowWidth = 24;
constexpr int kOtherWidth = 64;
constexpr int kRowHeight = 20;
constexpr int kObjectRole = Qt::UserRole + 1;

std::uint32_t idOf(const QTableWidgetItem* item) {
    return item != nullptr ? item->data(kObjectRole).value<std::uint32_t>() : 0;
}

}  // namespace

SelectPageGrid::SelectPageGrid(const QStringList& headers, int stretchColumn, QWidget* parent)
    : QTableWidget(0, static_cast<int>(headers.size()), parent), stretchColumn_(stretchColumn) {
    setHorizontalHeaderLabels(headers);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMinimumHeight(180);
    // Two grids share a narrow page: they give up width before the page scrolls.
    setMinimumWidth(100);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    for (int c = 0; c < columnCount(); ++c)
        setColumnWidth(c, c == 0 || c == columnCount() - 1 ? kNarrowWidth : kOtherWidth);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == goToColumn() && idOf(item(row, stretchColumn_)) != 0) emit goToClicked(row);
    });
}

int SelectPageGrid::appendRow(const QString& icon, const QString& text, const opf::object* carried,
                              const std::vector<QString>& more) {
    const int row = rowCount();
    insertRow(row);
    auto* iconCell = new QTableWidgetItem(icon);
    iconCell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    iconCell->setTextAlignment(Qt::AlignCenter);
    setItem(row, 0, iconCell);
    auto* main = new QTableWidgetItem(text);
    main->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    main->setToolTip(text);
    if (carried != nullptr) main->setData(kObjectRole, carried->id());
    setItem(row, stretchColumn_, main);
    int column = stretchColumn_ + 1;
    for (const QString& cell : more) {
        auto* editable = new QTableWidgetItem(cell);
        editable->setToolTip(cell);
        setItem(row, column++, editable);
    }
    setGoTo(row, carried != nullptr);
    return row;
}

void SelectPageGrid::setRowTexts(int row, const QString& icon, const QString& text, const std::vector<QString>& more) {
    const auto write = [this, row](int column, const QString& value) {
        QTableWidgetItem* cell = item(row, column);
        if (cell == nullptr || cell->text() == value) return;
        cell->setText(value);
        cell->setToolTip(value);
    };
    write(0, icon);
    write(stretchColumn_, text);
    int column = stretchColumn_ + 1;
    for (const QString& value : more) write(column++, value);
}

void SelectPageGrid::setIconObject(int row, const opf::object* carried) {
    if (QTableWidgetItem* cell = item(row, 0)) cell->setData(kObjectRole, carried != nullptr ? carried->id() : 0u);
}

void SelectPageGrid::setGoTo(int row, bool shown) {
    auto* go = new QTableWidgetItem(shown ? QString::fromUtf8("\u2192") : QString());
    go->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    go->setTextAlignment(Qt::AlignCenter);
    if (shown) go->setToolTip("Go to the object");
    setItem(row, goToColumn(), go);
}

opf::object* SelectPageGrid::rowObject(opf::model* model, int row) const {
    const std::uint32_t id = idOf(item(row, stretchColumn_));
    return model != nullptr && id != 0 ? model->find_object(id) : nullptr;
}

opf::object* SelectPageGrid::iconObject(opf::model* model, int row) const {
    const std::uint32_t id = idOf(item(row, 0));
    return model != nullptr && id != 0 ? model->find_object(id) : nullptr;
}

int SelectPageGrid::rowOf(const opf::object* o) const {
    if (o == nullptr) return -1;
    for (int row = 0; row < rowCount(); ++row)
        if (idOf(item(row, stretchColumn_)) == o->id()) return row;
    return -1;
}

std::vector<int> SelectPageGrid::chosenRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
    std::sort(rows.begin(), rows.end());
    if (rows.empty() && currentRow() >= 0 && currentIndex().isValid()) rows.push_back(currentRow());
    return rows;
}

void SelectPageGrid::selectRows(const std::vector<int>& rows) {
    clearSelection();
    for (int row : rows)
        if (row >= 0 && row < rowCount())
            selectionModel()->select(model()->index(row, 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void SelectPageGrid::clearChoice() {
    clearSelection();
    setCurrentIndex(QModelIndex());
}

void SelectPageGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    int others = 0;
    for (int c = 0; c < columnCount(); ++c)
        if (c != stretchColumn_) others += columnWidth(c);
    setColumnWidth(stretchColumn_, std::max(40, viewport()->width() - others));
}

}  // namespace qm::pages
