#include "partition_grids.h"

#include <QComboBox>
#include <QHeaderView>
#include <QEvent>
#include <QLineEdit>

#include "nbx/partitionable.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/value_read.h"
#include "page_edit.h"

namespace qm::pages::partitioning {

KeywordCellDelegate::KeywordCellDelegate(QStringList keywords, QObject* parent)
    : QStyledItemDelegate(parent), keywords_(std::move(keywords)) {}

QWidget* KeywordCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(keywords_);
    return combo;
}

void KeywordCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly));
    combo->setEditText(text);
}

void KeywordCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    // The text as typed: a keyword is only a choice offered.
    model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
}

RangeGridColumns rangeGridColumns(DatabaseFamily family) {
    switch (family) {
    case DatabaseFamily::db2: return {{"Key Column", "Starting From", "Ending At"}, {"MINVALUE", "MAXVALUE"}};
    case DatabaseFamily::db2zOS: return {{"Key Column", "Endig At"}, {"MINVALUE", "MAXVALUE"}};
    default: return {{"Key Column", "Range Value"}, {"MAXVALUE"}};
    }
}

QString vectorText(const opf::object* o, std::uint32_t vectorId, int row) {
    if (o == nullptr || row < 0) return {};
    const opf::value_ref value = o->read_property(vectorId);
    const opf::vector_property* vector = value.as_vector();
    if (vector == nullptr) return {};
    const auto* text = opf::value_as<opf::string_property>(vector->element_at(static_cast<std::size_t>(row)));
    return text != nullptr ? QString::fromStdString(text->value()) : QString();
}

bool applyVectorCell(opf::object* partition, std::uint32_t vectorId, int row, const QString& text,
                     const char* transactionName) {
    if (partition == nullptr || row < 0 || vectorId == 0) return false;
    // Re-entering the value (a missing element reads empty) opens no transaction.
    if (text == vectorText(partition, vectorId, row)) return true;
    return editInTransaction(partition->model(), transactionName, [&] {
        std::size_t size = 0;
        {
            const opf::value_ref value = partition->read_property(vectorId);
            if (const opf::vector_property* vector = value.as_vector()) size = vector->size();
        }
        for (; size <= static_cast<std::size_t>(row); ++size)
            if (!partition->append_vecprop_element(vectorId, opf::string_property(std::string()))) return false;
        return partition->set_vecprop_element(vectorId, opf::string_property(text.toStdString()),
                                              static_cast<std::uint32_t>(row));
    });
}

namespace {

QTableWidgetItem* valueItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setToolTip(text);
    return item;
}

}  // namespace

CRangePartitionGrid::CRangePartitionGrid(QTableWidget& table, DatabaseFamily family)
    : QObject(&table), table_(table), family_(family) {
    const RangeGridColumns columns = rangeGridColumns(family);
    table_.setColumnCount(static_cast<int>(columns.headers.size()));
    table_.setHorizontalHeaderLabels(columns.headers);
    table_.verticalHeader()->hide();
    for (int c = 1; c < table_.columnCount(); ++c)
        table_.setItemDelegateForColumn(c, new KeywordCellDelegate(columns.keywords, &table_));
    // The viewport's own size: the table's includes its frame and scroll bar.
    table_.viewport()->installEventFilter(this);
    fitColumns();
}

void CRangePartitionGrid::stopFitting() { table_.viewport()->removeEventFilter(this); }

bool CRangePartitionGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_.viewport() && event->type() == QEvent::Resize) fitColumns();
    return QObject::eventFilter(watched, event);
}

void CRangePartitionGrid::fitColumns() {
    const int width = table_.viewport()->width();
    const double share = (width - 6) / (table_.columnCount() == 3 ? 5.0 : 3.0);
    if (share <= 0) return;
    table_.setColumnWidth(0, static_cast<int>(share));
    for (int c = 1; c < table_.columnCount(); ++c) table_.setColumnWidth(c, static_cast<int>(2 * share));
}

std::uint32_t CRangePartitionGrid::vectorOf(int column) const {
    if (column == 2 && family_ == DatabaseFamily::db2) return kRangeEndValues;
    return column == 1 ? kRangeValues : 0;
}

void CRangePartitionGrid::fill(const opf::object* partition) {
    const QSignalBlocker quiet(&table_);
    table_.setRowCount(0);
    if (partition == nullptr) return;
    const std::vector<opf::object*> keys = nbx::NBXPartitionable::partitionKeyColumns(partition->owner());
    table_.setRowCount(static_cast<int>(keys.size()));
    for (int r = 0; r < static_cast<int>(keys.size()); ++r) {
        auto* key = new QTableWidgetItem(QString::fromStdString(opf::object_name(keys[static_cast<std::size_t>(r)])));
        key->setFlags(key->flags() & ~Qt::ItemIsEditable);
        key->setForeground(QColor(150, 150, 150));
        key->setToolTip(key->text());
        table_.setItem(r, 0, key);
        for (int c = 1; c < table_.columnCount(); ++c) table_.setItem(r, c, valueItem(vectorText(partition, vectorOf(c), r)));
    }
}

bool CRangePartitionGrid::applyCell(int row, int column, opf::object* partition) {
    const std::uint32_t vector = vectorOf(column);
    const QTableWidgetItem* item = table_.item(row, column);
    if (vector == 0 || item == nullptr) return true;
    return applyVectorCell(partition, vector, row, item->text(), "Change Range Value");
}

CListPartitionGrid::CListPartitionGrid(QTableWidget& table) : QObject(&table), table_(table) {
    table_.setColumnCount(1);
    table_.setHorizontalHeaderLabels({"List Value"});
    table_.horizontalHeader()->setStretchLastSection(true);
    table_.setItemDelegateForColumn(0, new KeywordCellDelegate({"NULL", "DEFAULT"}, &table_));
}

void CListPartitionGrid::fill(const opf::object* partition) {
    const QSignalBlocker quiet(&table_);
    table_.setRowCount(0);
    if (partition == nullptr || nbx::NBXPartitionable::kindOfPartition(partition) != 2) return;
    const opf::value_ref value = partition->read_property(kListValues);
    const opf::vector_property* vector = value.as_vector();
    const int rows = vector != nullptr ? static_cast<int>(vector->size()) : 0;
    table_.setRowCount(rows);
    for (int r = 0; r < rows; ++r) table_.setItem(r, 0, valueItem(vectorText(partition, kListValues, r)));
}

bool CListPartitionGrid::applyCell(int row, int column, opf::object* partition) {
    const QTableWidgetItem* item = table_.item(row, column);
    if (column != 0 || item == nullptr) return true;
    return applyVectorCell(partition, kListValues, row, item->text(), "Change List Value");
}

int CListPartitionGrid::singleSelectedRow() const {
    const QList<QTableWidgetItem*> picked = table_.selectedItems();
    if (picked.size() != 1) return -1;
    return picked.front()->row();
}

}  // namespace qm::pages::partitioning
