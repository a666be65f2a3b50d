#include "selects_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QResizeEvent>

#include "opf/object.h"
#include "opf/object_names.h"

namespace qm::pages {
namespace {

constexpr int kNameColumn = 0;
constexpr int kOperatorColumn = 1;
constexpr int kGoToColumn = 2;
constexpr int kOperatorWidth = 90;
constexpr int kGoToWidth = 24;

}  // namespace

const QStringList& CnubixViewSelectsGridWnd::operatorChoices() {
    static const QStringList choices = QString("UNION\nUNION ALL\nINTERSECT\nMINUS").split('\n');
    return choices;
}

CnubixViewSelectsGridWnd::CnubixViewSelectsGridWnd(CSelectGridHolderDlg& holder, QWidget* parent)
    : QTableWidget(0, 3, parent), holder_(holder) {
    setObjectName("selectsGrid");
    setHorizontalHeaderLabels({"Select", "Operator", ""});
    verticalHeader()->setDefaultSectionSize(22);
    horizontalHeader()->setSectionsMovable(false);
    setColumnWidth(kOperatorColumn, kOperatorWidth);
    setColumnWidth(kGoToColumn, kGoToWidth);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::SelectedClicked);
    setMinimumHeight(120);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == kGoToColumn) holder_.selectCellAction(row, CSelectGridHolderDlg::goToSelect);
    });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() != kNameColumn) return;
        holder_.selectNameChanged(item->row(), item->text());
    });
    connect(this, &QTableWidget::currentCellChanged, this, [this](int, int, int, int) {
        if (!filling_) holder_.selectEditInProgress(false);
    });
}

void CnubixViewSelectsGridWnd::fill(const std::vector<opf::object*>& selects, const std::vector<QString>& operators) {
    filling_ = true;
    selects_ = selects;
    setRowCount(0);
    setRowCount(static_cast<int>(selects.size()));
    for (std::size_t i = 0; i < selects.size(); ++i) {
        const int row = static_cast<int>(i);
        auto* name = new QTableWidgetItem(QString::fromStdString(opf::object_name(selects[i])));
        name->setToolTip(name->text());
        setItem(row, kNameColumn, name);
        if (i + 1 < selects.size()) {
            auto* choice = new QComboBox(this);
            choice->addItems(operatorChoices());
            choice->setCurrentIndex(choice->findText(i < operators.size() ? operators[i] : QString()));
            connect(choice, &QComboBox::activated, this, [this, choice, row] {
                if (!filling_) holder_.selectOperatorChanged(row, choice->currentText());
            });
            setCellWidget(row, kOperatorColumn, choice);
        }
        auto* go = new QTableWidgetItem(QString::fromUtf8("\u2192"));
        go->setFlags(Qt::ItemIsEnabled);
        go->setTextAlignment(Qt::AlignCenter);
        go->setToolTip("Go to the select");
        setItem(row, kGoToColumn, go);
    }
    filling_ = false;
}

opf::object* CnubixViewSelectsGridWnd::selectOf(int row) const {
    return row >= 0 && row < static_cast<int>(selects_.size()) ? selects_[static_cast<std::size_t>(row)] : nullptr;
}

int CnubixViewSelectsGridWnd::rowOf(const opf::object* select) const {
    for (std::size_t i = 0; i < selects_.size(); ++i)
        if (selects_[i] == select) return static_cast<int>(i);
    return -1;
}

QString CnubixViewSelectsGridWnd::operatorText(int row) const {
    auto* choice = qobject_cast<QComboBox*>(cellWidget(row, kOperatorColumn));
    return choice != nullptr ? choice->currentText() : QString();
}

void CnubixViewSelectsGridWnd::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // The name takes what the other two columns leave.
    setColumnWidth(kNameColumn, std::max(60, viewport()->width() - kOperatorWidth - kGoToWidth));
}

}  // namespace qm::pages
