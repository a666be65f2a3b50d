#pragma once
// The grids of a partition's bounds: the range grid (one row per key column
// of the partitioned object, its bound, and for DB2 the end bound) and the
// list grid (one row per value of a list partition). A value cell is typed
// or picked from the keywords of its column; what is typed is stored as
// typed, in one named transaction per cell.

#include <QStyledItemDelegate>
#include <QStringList>
#include <QTableWidget>
#include <cstdint>

#include "framework/page_factory.h"

namespace opf {
class object;
}

namespace qm::pages::partitioning {

// A cell editor: an editable combo of keywords.
class KeywordCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    KeywordCellDelegate(QStringList keywords, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    QStringList keywords_;
};

// The headers and keywords of the range grid by database.
struct RangeGridColumns {
    QStringList headers;
    QStringList keywords;
};
RangeGridColumns rangeGridColumns(DatabaseFamily family);

inline constexpr std::uint32_t kRangeValues = 384;
inline constexpr std::uint32_t kListValues = 386;
inline constexpr std::uint32_t kRangeEndValues = 888;

// Writes the text into element `row` of the vector in one transaction of
// that name, when it differs from what the element holds; a vector shorter
// than the row is first filled with empty values, so that nothing typed is
// lost. False when the model refused (the transaction is rolled back).
bool applyVectorCell(opf::object* partition, std::uint32_t vectorId, int row, const QString& text,
                     const char* transactionName);

// The element as text, empty when missing.
QString vectorText(const opf::object* o, std::uint32_t vectorId, int row);

// The range grid over the page's table: columns 1 "Key Column" (read
// only), 2 the bound, and 3 the end bound in DB2 models (0-based below).
class CRangePartitionGrid : public QObject {
    Q_OBJECT
public:
    CRangePartitionGrid(QTableWidget& table, DatabaseFamily family);
    QTableWidget& table() const { return table_; }
    void fill(const opf::object* partition);
    // The vector a value column writes; 0 for the key column.
    std::uint32_t vectorOf(int column) const;
    bool applyCell(int row, int column, opf::object* partition);
    // The key column takes a share of the width, each bound twice that; it
    // follows the grid's size until `stopFitting` (before the grid goes).
    void fitColumns();
    void stopFitting();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableWidget& table_;
    DatabaseFamily family_;
};

// The list grid: one column "List Value".
class CListPartitionGrid : public QObject {
    Q_OBJECT
public:
    explicit CListPartitionGrid(QTableWidget& table);
    QTableWidget& table() const { return table_; }
    void fill(const opf::object* partition);
    bool applyCell(int row, int column, opf::object* partition);
    // The row selected, -1 for none or several.
    int singleSelectedRow() const;

private:
    QTableWidget& table_;
};

}  // namespace qm::pages::partitioning
