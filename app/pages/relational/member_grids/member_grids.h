#pragma once
// The two grids of a members page side by side: on the left the columns
// that may still become members, on the right the members in their order,
// where the page wants it with a value column (a "D" check box per member,
// or on DB2 for z/OS a "Sort" drop-down of ASC, DESC and RANDOM) and a last
// go-to column that selects the member. The grids keep no model data:
// column 1 of a row carries the row's object (a column or a member), and
// the grids hand clicks, double clicks and the value column's edits to
// their page through `CnubixGridParentDlgPP`. While the page fills the
// members grid its written cells are not reported as edits.

#include <QTableWidget>
#include <cstdint>

class QComboBox;

namespace opf {
class object;
}

namespace qm::pages {

// What the grids report to the page that hosts them.
class CnubixGridParentDlgPP {
public:
    virtual ~CnubixGridParentDlgPP() = default;
    virtual void onGridClicked(QTableWidget& grid, int row, int column) = 0;
    virtual void onGridDoubleClicked(QTableWidget& grid) = 0;
    // A value of the members grid's value column: "1" or "0" from a check
    // box, the chosen text ("", "ASC", "DESC", "RANDOM") from a drop-down.
    virtual void onMemberValueChanged(int row, const QString& text) = 0;
};

// Puts the grid into the page's place for it (a flat group of the page's
// form), filling it; the two grids of a page share its width.
void placeGrid(QWidget* host, QTableWidget& grid);

// The object a row's column 1 carries, null for none.
opf::object* rowObject(const QTableWidget& grid, int row);
// The first row carrying the object, -1 for none.
int rowOf(const QTableWidget& grid, const opf::object* o);

class CnubixIndexMemAvailGridWnd : public QTableWidget {
    Q_OBJECT
public:
    explicit CnubixIndexMemAvailGridWnd(QWidget* parent);
    void setParentPage(CnubixGridParentDlgPP* parent) { parent_ = parent; }
    // The header of column 1 ("Available Columns" until a page names it).
    void setHeaderText(const QString& text);
    void clearRows();
    // A row of the object's type picture and text, carrying the object.
    void addRow(const QIcon& icon, const QString& text, opf::object* o);
    // The first selected row, -1 for none.
    int selectedRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CnubixGridParentDlgPP* parent_ = nullptr;
};

class CnubixIndexMemSelGridWnd : public QTableWidget {
    Q_OBJECT
public:
    // The value column where wanted; its kind follows the database (a
    // drop-down on DB2 for z/OS, a check box elsewhere).
    CnubixIndexMemSelGridWnd(bool withValueColumn, bool withGoToColumn, std::uint32_t databaseType, QWidget* parent);
    void setParentPage(CnubixGridParentDlgPP* parent) { parent_ = parent; }
    bool hasValueColumn() const { return valueColumn_ > 0; }
    int valueColumn() const { return valueColumn_; }
    // The go-to column's index, 0 without one.
    int goToColumn() const { return goToColumn_; }
    bool sortsByChoice() const { return sortChoices_; }
    // The value column comes or goes (the page takes it away for a
    // full-text index); the go-to column stays last.
    void setValueColumn(bool wanted);
    bool isFilling() const { return filling_; }
    void beginFill();
    void endFill();
    // A member's row; `value` is the value cell's text ("1"/"0" for a
    // check box, the sort order's text for a drop-down), ignored without a
    // value column.
    void addRow(const QIcon& icon, const QString& text, opf::object* member, const QString& value);
    // Rewrites the row's value cell (not reported as an edit).
    void showValue(int row, const QString& value);
    // The value cell's text as the page reads it.
    QString valueText(int row) const;
    // The drop-down of a row's value cell, null for a check box.
    QComboBox* choiceAt(int row) const;
    int selectedRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpColumns();
    void fitColumns();
    int valueWidth() const;
    CnubixGridParentDlgPP* parent_ = nullptr;
    bool wantsGoTo_ = true;
    bool sortChoices_ = false;
    int valueColumn_ = 0;
    int goToColumn_ = 0;
    bool filling_ = false;
};

}  // namespace qm::pages
