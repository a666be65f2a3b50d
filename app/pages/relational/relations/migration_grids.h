#pragma once
// The two grids of the foreign-key migration page. The key columns grid has
// one row per reference pair (parent key column, child column); the child
// cell takes a new name (the migrated column is renamed) or the name of
// another child column (the parent column is paired with it). The
// user-defined grid has one row per parent column with a Migrate box. The
// grids keep no model data: each cell carries the object it shows, and
// the page turns every edit into a named transaction and refills them.

#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>

namespace opf {
class object;
}

namespace qm::pages::relations {

// The object a cell shows, null for none.
opf::object* cellObject(const QTableWidget& grid, int row, int column);

// The child column cell's editor: a combo of the child table's columns,
// typed into (relations: a new name renames) or only chosen from (view
// relations: "<None>" unpairs).
class ChildColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using Choices = std::function<QStringList()>;
    ChildColumnDelegate(Choices choices, std::function<bool()> typeable, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    // An edit ends once: by a pick from the list, or by Return, Tab or
    // leaving the cell, whichever comes first.
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    // Ends the edit of the editor unless it has ended already.
    bool finish(QWidget* editor) const;
    Choices choices_;
    std::function<bool()> typeable_;
};

class MigrationGrid : public QTableWidget {
    Q_OBJECT
public:
    // Key columns grid: "Parent Column", "Child Column"; user-defined
    // grid: "Migrate", "Parent Column", "Child Column".
    MigrationGrid(bool userDefined, QWidget* parent);
    bool isUserDefined() const { return userDefined_; }
    int childColumn() const { return userDefined_ ? 2 : 1; }
    int parentColumn() const { return userDefined_ ? 1 : 0; }
    // Filling: cells written now are not edits.
    bool isFilling() const { return filling_; }
    void beginFill();
    void endFill();
    void addRow(opf::object* parent, opf::object* child, bool childEditable, bool migrated);
    // The first row whose parent column is the column, -1 for none.
    int rowOfParentColumn(const opf::object* parentColumn) const;
    opf::object* parentColumnOf(int row) const;
    opf::object* childColumnOf(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool userDefined_;
    bool filling_ = false;
};

}  // namespace qm::pages::relations
