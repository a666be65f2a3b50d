#include "privilege_grid.h"

#include <QHeaderView>

namespace qm::pages {
namespace {

constexpr int kGridObjectRole = Qt::UserRole;
constexpr int kGridNumberRole = Qt::UserRole + 1;

}  // namespace

PrivilegeGrid::PrivilegeGrid(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->setDefaultSectionSize(18);
    verticalHeader()->setFixedWidth(20);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    setWordWrap(false);
    setMinimumHeight(150);
}

void PrivilegeGrid::setHeaders(const QStringList& headers) {
    setColumnCount(static_cast<int>(headers.size()));
    setHorizontalHeaderLabels(headers);
}

void PrivilegeGrid::clearRows(int rows) {
    setRowCount(0);
    setRowCount(rows);
}

QTableWidgetItem* PrivilegeGrid::cell(int row, int column) {
    QTableWidgetItem* it = item(row, column);
    if (it == nullptr) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        setItem(row, column, it);
    }
    return it;
}

void PrivilegeGrid::setCheck(int row, int column, bool checked, bool enabled) {
    QTableWidgetItem* it = cell(row, column);
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    // Never user-checkable: a click is the page's to answer.
    it->setFlags(enabled ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable) : Qt::ItemIsSelectable);
}

bool PrivilegeGrid::isChecked(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it != nullptr && it->checkState() == Qt::Checked;
}

bool PrivilegeGrid::isCheckEnabled(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it != nullptr && (it->flags() & Qt::ItemIsEnabled) != 0;
}

void PrivilegeGrid::setText(int row, int column, const QString& text, const QString& tooltip) {
    QTableWidgetItem* it = cell(row, column);
    it->setText(text);
    it->setToolTip(tooltip.toHtmlEscaped());
}

QString PrivilegeGrid::textAt(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it != nullptr ? it->text() : QString();
}

void PrivilegeGrid::setObject(int row, int column, opf::object* object) {
    cell(row, column)->setData(kGridObjectRole, QVariant::fromValue(static_cast<void*>(object)));
}

opf::object* PrivilegeGrid::objectAt(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it != nullptr ? static_cast<opf::object*>(it->data(kGridObjectRole).value<void*>()) : nullptr;
}

void PrivilegeGrid::setNumber(int row, int column, int number) { cell(row, column)->setData(kGridNumberRole, number); }

int PrivilegeGrid::numberAt(int row, int column) const {
    const QTableWidgetItem* it = item(row, column);
    return it != nullptr ? it->data(kGridNumberRole).toInt() : 0;
}

int PrivilegeGrid::rowOfObject(int column, const opf::object* object) const {
    for (int row = 0; row < rowCount(); ++row)
        if (objectAt(row, column) == object) return row;
    return -1;
}

}  // namespace qm::pages
