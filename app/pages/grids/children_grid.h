#pragma once
// The grid that edits the children of one object inline: a row per child of
// one meta type (its name in an editable cell, a go-to cell that opens the
// child's own pages) and a last row, marked with a star, where a typed name
// creates a new child. Insert makes a child before the current one,
// Ctrl+Insert after it, Delete deletes it, Ctrl+Up and Ctrl+Down move it;
// Tab and Shift+Tab wrap round the rows. Every edit is one named transaction
// on the owner's model; the rows follow the model's messages (undo and redo
// included), so children appear, move and go wherever they are changed.

#include <QIcon>
#include <QPersistentModelIndex>
#include <QTableWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "opf/observer.h"
#include "opf/sorters.h"

class QLineEdit;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::pages::grids {

class CChildrenGrid : public QTableWidget, public opf::observer {
    Q_OBJECT
public:
    CChildrenGrid(std::uint32_t childType, QWidget* parent);
    ~CChildrenGrid() override;

    // Shows the children of the object (rows filled at once).
    void setOwner(opf::object* owner);
    opf::object* owner() const { return owner_; }
    std::uint32_t childType() const { return childType_; }

    int nameColumn() const { return 0; }
    int gotoColumn() const { return columnCount() - 1; }
    // The row of the child; the new-child row for null; -1 when none.
    int rowOf(const opf::object* child) const;
    int newChildRow() const { return rowCount() - 1; }
    opf::object* rowObject(int row) const;
    opf::object* currentObject() const;
    // Makes the cell current and the only one selected.
    void selectCell(int row, int column);
    // The first enabled column of the row from the name on, -1 when none.
    int firstEnabledColumn(int row) const;
    // A new child of the type under the owner, put before or after the
    // child given (when it is one of them); no transaction of its own.
    opf::object* createChild(opf::object* child, bool before);
    // The commands of the keys, also reachable from the editor bar.
    void insertChild(bool after);
    void deleteCurrent();
    void moveCurrent(int step);

    bool notify(opf::subject& sender, const opf::message& msg) override;

    // The order of the rows: by name ignoring case, by child order, the
    // table's logical order (key columns first), or as the Model Explorer
    // lists the type (tables and views in generation order).
    enum class RowOrder { name, childOrder, logical, explorer };
    virtual RowOrder rowOrder() const;
    // The sorter of rowOrder(), never null.
    const opf::sorter* sorter() const;

signals:
    // The user began an edit of a cell, or an edit was stored.
    void editingChanged(bool editing);

public:
    // How the cell editor being opened now was asked for (NoEditTriggers
    // outside the opening): a key typed into a cell replaces its text, as in
    // a spreadsheet, F2 edits the text in place.
    EditTrigger openingTrigger() const { return openingTrigger_; }
    // Starts a line editor's text by the trigger that opened it.
    static void startCellText(QLineEdit& line, EditTrigger trigger);
    using QTableWidget::edit;

protected:
    // Sets the columns and their headers; called once, before the first fill.
    virtual void setUpColumns();
    virtual void fill();
    // Writes the row's cells from the child (the grid's own writing: no
    // cell change is taken for an edit meanwhile).
    void writeRow(int row, opf::object* child);
    virtual void writeCells(int row, opf::object* child);
    virtual bool acceptsChild(const opf::object* child) const;
    virtual bool showsProperty(std::uint32_t propertyId) const { return propertyId == 1; }
    virtual bool isLogicalOrder() const { return false; }
    // Gives a child the grid has just made what the model left unset, in
    // the creating transaction; false when the model refused it.
    virtual bool completeCreated(opf::object* made) { return made != nullptr; }
    // The order the Model Explorer lists the child type in; by name when
    // the window has no Model Explorer.
    RowOrder explorerRowOrder() const;
    // Moves the rows whose place the order gives another (a key changed,
    // the logical order changed), the current cell following its child.
    void placeRowsInOrder();
    // A cell's text was stored by its editor (not while the grid writes).
    virtual void cellCommitted(int row, int column);
    // Messages beyond the children's own.
    virtual void notifyMore(const opf::message& msg) { (void)msg; }
    virtual void detachAll();

    void addRow(opf::object* child);
    void removeChildRow(opf::object* child);
    void replaceRow(opf::object* child);
    void rewriteRow(opf::object* child);
    // Tells the user why a value typed or ticked in a cell was not taken
    // (the row shows the model's value again): at once, or once the cell's
    // edit is over.
    static void sayRefused(const std::string& why);
    void sayRefusedOnceEdited(const std::string& why);
    // "the Column NAME": the object a message is about.
    static std::string describedObject(const opf::object* child);
    void observe(opf::object* o);
    void stopObserving(opf::object* o);
    QTableWidgetItem* cell(int row, int column);
    // Cells of the new-child row other than the name take no input.
    void disableCell(int row, int column);
    bool isWriting() const { return writing_; }
    opf::model* ownerModel() const { return model_; }

    // Shares the width among the columns; the go-to column keeps its own.
    virtual void layoutColumns();
    int freeWidth() const;

    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    EditTrigger openingTrigger_ = NoEditTriggers;
    std::vector<opf::object*> sortedChildren() const;
    std::vector<opf::object*> shownChildren() const;
    int insertRowFor(opf::object* child);
    void insertDataRow(int row, opf::object* child);
    void appendNewChildRow();
    void commitName(int row);
    void tabFrom(int row, int column, bool forward);
    void returnToNameCell(opf::object* wasCurrent);
    void itemStored(QTableWidgetItem* item);

    std::uint32_t childType_;
    QIcon gotoIcon_;  // made once: a style's icon is decoded anew on every request
    opf::object* owner_ = nullptr;
    opf::model* model_ = nullptr;
    std::vector<opf::object*> rows_;  // the children of the data rows, in row order
    std::vector<opf::object*> observed_;
    opf::object* createdObject_ = nullptr;
    // The cell of the editor opened last; it follows its row while rows come
    // and go, and becomes invalid when the row is removed.
    QPersistentModelIndex editingCell_;
    bool writing_ = false;
    bool selecting_ = false;
    bool columnsSet_ = false;
    opf::obj_sort_name_no_case byName_;
    opf::obj_sort_order byChildOrder_;
    mutable std::unique_ptr<opf::sorter> byLogicalOrder_;
    mutable std::unique_ptr<opf::sorter> byExplorer_;  // ranks of the Model Explorer's listing, made when sorting
};

}  // namespace qm::pages::grids
