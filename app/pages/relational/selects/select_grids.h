#pragma once
// What the two-grid pages of a SELECT (its select list, its FROM items)
// share: a grid whose rows carry model objects by id (never a pointer that
// could outlive its object), an icon cell at the front, a go-to cell at the
// end that has the application select the row's object, and the rows the
// user selected.

#include <QString>
#include <QTableWidget>
#include <cstdint>
#include <vector>

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::pages {

class SelectPageGrid : public QTableWidget {
    Q_OBJECT
public:
    // One header per column; the first is the icon column, the last the
    // go-to column, and the one at `stretchColumn` takes the width left.
    SelectPageGrid(const QStringList& headers, int stretchColumn, QWidget* parent);

    // Appends a row: the icon text, the carried object's id in the stretch
    // column's cell and the texts of the cells after it.
    int appendRow(const QString& icon, const QString& text, const opf::object* carried,
                  const std::vector<QString>& more = {});
    // Writes the row's texts again, keeping what it carries.
    void setRowTexts(int row, const QString& icon, const QString& text, const std::vector<QString>& more);
    // A second object the row carries (in its icon cell), as a FROM item.
    void setIconObject(int row, const opf::object* carried);
    void setGoTo(int row, bool shown);
    // The object the row carries, looked up in the model; null for none.
    opf::object* rowObject(opf::model* model, int row) const;
    opf::object* iconObject(opf::model* model, int row) const;
    // The row whose carried object is that one, -1 for none.
    int rowOf(const opf::object* o) const;
    // The rows the user selected, in order; the current row when none is.
    std::vector<int> chosenRows() const;
    void selectRows(const std::vector<int>& rows);
    void clearChoice();
    int goToColumn() const { return columnCount() - 1; }
    int textColumn() const { return stretchColumn_; }
    // Set while the page writes the cells: no cell change is an edit.
    bool isFilling() const { return filling_; }
    void setFilling(bool filling) { filling_ = filling; }

signals:
    // A click on the go-to cell of a row that carries an object.
    void goToClicked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int stretchColumn_;
    bool filling_ = false;
};

}  // namespace qm::pages
