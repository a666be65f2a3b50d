#pragma once
// The grid the privileges page shows its three lists in: check cells that
// do not toggle themselves (the page decides from what a cell showed before
// the click, changes the model and shows the model's answer), read-only
// text cells with tooltips, and items that carry an object or a number that
// is not displayed.

#include <QTableWidget>

namespace opf {
class object;
}

namespace qm::pages {

class PrivilegeGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit PrivilegeGrid(QWidget* parent = nullptr);

    void setHeaders(const QStringList& headers);
    // Removes every row and adds `rows` empty ones.
    void clearRows(int rows);

    void setCheck(int row, int column, bool checked, bool enabled);
    bool isChecked(int row, int column) const;
    bool isCheckEnabled(int row, int column) const;
    void setText(int row, int column, const QString& text, const QString& tooltip);
    QString textAt(int row, int column) const;

    // The object or number a cell carries; null or 0 when none.
    void setObject(int row, int column, opf::object* object);
    opf::object* objectAt(int row, int column) const;
    void setNumber(int row, int column, int number);
    int numberAt(int row, int column) const;
    // The first row whose cell of the column carries the object; -1 when none.
    int rowOfObject(int column, const opf::object* object) const;

private:
    QTableWidgetItem* cell(int row, int column);
};

}  // namespace qm::pages
