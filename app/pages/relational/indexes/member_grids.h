#pragma once
// The two grids of a members page side by side: on the left the columns
// that may still become members, on the right the members in their order,
// with a "D" (descending) check box column where the database sorts members
// and a last go-to column that selects the member. The grids keep no model
// data: column 1 of a row carries the row's object (a column or a member),
// and the grids hand clicks, double clicks and the value column's edits to
// their page through `MemberGridParent`. While the page fills the members
// grid its written cells are not reported as edits.

#include <QTableWidget>

namespace opf {
class object;
}

namespace qm::pages::indexes {

class CnubixIndexMemAvailGridWnd;
class CnubixIndexMemSelGridWnd;

// What the grids report to the page that hosts them.
class MemberGridParent {
public:
    virtual ~MemberGridParent() = default;
    virtual void onGridClicked(QTableWidget& grid, int row, int column) = 0;
    virtual void onGridDoubleClicked(QTableWidget& grid) = 0;
    // A value stored in the members grid's value column: "1" or "0".
    virtual void onMemberValueChanged(int row, const QString& text) = 0;
};

// The object a row's column 1 carries, null for none.
opf::object* rowObject(const QTableWidget& grid, int row);
// The first row carrying the object, -1 for none.
int rowOf(const QTableWidget& grid, const opf::object* o);

class CnubixIndexMemAvailGridWnd : public QTableWidget {
    Q_OBJECT
public:
    explicit CnubixIndexMemAvailGridWnd(QWidget* parent);
    void setParentPage(MemberGridParent* parent) { parent_ = parent; }
    void clearRows();
    // A row of the object's type picture and text, carrying the object.
    void addRow(const QIcon& icon, const QString& text, opf::object* o);
    // The first selected row, -1 for none.
    int selectedRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    MemberGridParent* parent_ = nullptr;
};

class CnubixIndexMemSelGridWnd : public QTableWidget {
    Q_OBJECT
public:
    CnubixIndexMemSelGridWnd(bool withValueColumn, QWidget* parent);
    void setParentPage(MemberGridParent* parent) { parent_ = parent; }
    bool hasValueColumn() const { return valueColumn_ > 0; }
    int valueColumn() const { return valueColumn_; }
    int goToColumn() const { return goToColumn_; }
    // The value column comes or goes; the go-to column stays last.
    void setValueColumn(bool wanted);
    bool isFilling() const { return filling_; }
    void beginFill();
    void endFill();
    // A member's row; `descending` is ignored without a value column.
    void addRow(const QIcon& icon, const QString& text, opf::object* member, bool descending);
    // Rewrites the row's value cell (not reported as an edit).
    void showDescending(int row, bool descending);
    int selectedRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setUpColumns();
    void fitColumns();
    MemberGridParent* parent_ = nullptr;
    int valueColumn_ = 0;
    int goToColumn_ = 0;
    bool filling_ = false;
};

}  // namespace qm::pages::indexes
