#pragma once
// Dragging model objects out of an explorer tree and dropping them on an
// item of a tree: the data a drag carries (the objects' block in the
// program's clipboard format, and the dragged objects by model and id), the
// rules that say whether a drop is taken, and the drops themselves. A drop is
// one transaction: when any step is refused it rolls back, the drop reports
// failure and nothing it made or deleted is selected.
//
// The drops within one model:
// - siblings of one type onto another sibling: reordered to its place;
// - columns onto another table (their copies made there, the dragged ones
//   deleted; a copy with Ctrl), onto an index or key of their own table
//   (members of it);
// - column templates onto a table or a column: new columns inheriting all
//   from them (at the column's place);
// - tables, views and materialized views into a model subset, or onto a
//   diagram (its subset), where they were let go on the diagram;
// - a table's check constraint onto a column, or a column's onto a table:
//   made again as the other kind there (the dragged one deleted unless copied);
// - a schema onto a table, view or materialized view: its database owner;
//   a tablespace onto a table or materialized view: its tablespace;
// - explorer lists and folders onto the model, a folder or a list: moved
//   there (beside the list, at its place).
// - a category item onto an object that may own its type: one new object
//   of the type there (onto a diagram: in the model, shown on the diagram).
// A copy with Ctrl, and objects from another model, paste copies where the
// target may own them.
//
// Columns dropped on a table or a column of their own table are reordered
// ("Reorder Column"), onto another table made there ("Create Column"); the
// drop's ColumnDropOrder says in which order the dropped columns take the
// target column's place and whether they join or leave the primary key.

#include <QByteArray>
#include <QObject>
#include <QPointF>
#include <string>
#include <cstdint>
#include <vector>

#include "opf/guid.h"

class QMimeData;
class QTreeView;
class QWidget;

namespace opf {
class model;
class object;
}  // namespace opf

namespace qm::shell {
class ExplorerTreeModel;
}  // namespace qm::shell

namespace qm::widgets {
class DragEdgeScroller;
}  // namespace qm::widgets

namespace qm::explorer {

// The objects of a drag as its data, and the types of dragged category
// items (each stands for a new object of its type); null when there is
// nothing to drag. A figure of a model object given with its object is
// copied with it but is not dragged itself.
QMimeData* makeDragData(opf::model* model, const std::vector<opf::object*>& objects,
                        const std::vector<std::uint32_t>& categoryTypes = {});

// Whether the data is a drag of the program's objects or category items.
bool carriesProgramObjects(const QMimeData* data);

// How a drop of columns keys and orders them.
struct ColumnDropOrder {
    // The target column's place in the logical order (key columns first)
    // rather than among the table's children; dropped on a key column a
    // column joins the key, on a non-key column a key column leaves it.
    bool logicalOrder = false;
    bool addToKey = false;       // every dropped column joins the primary key
    bool removeFromKey = false;  // every dropped key column leaves it
    // The place in the leaf order lists (logical, or generation order
    // without logicalOrder), where structured columns' leaves stand.
    bool orderVectors = false;
};

class ObjectDropRules {
public:
    // The rules of a drag's data for a drop on the model.
    ObjectDropRules(const QMimeData* data, opf::model* target);

    // Columns moved onto their own table are taken only with addToKey or
    // removeFromKey (a box's key or non-key area).
    bool canDropOn(opf::object* target, bool copy, const ColumnDropOrder& order = {}) const;
    // Why a move of tables into a subset (or onto its diagram) is refused
    // when it is: one of them is there already. Empty otherwise.
    std::string refusalOf(opf::object* target, bool copy) const;

    struct Outcome {
        bool done = false;
        std::vector<opf::object*> created;
    };
    // `points`: where on a diagram the figures were let go (diagram units),
    // the n-th table at the n-th point, the last point once they run out.
    Outcome drop(opf::object* target, bool copy, const std::vector<QPointF>& points = {},
                 const ColumnDropOrder& order = {});

    // The meta type every dragged object has (tables, views and materialized
    // views count as one); 0 when they differ.
    std::uint32_t commonType() const { return commonType_; }

private:
    bool sameModel() const { return sameModel_; }
    bool isReorderDrop(const opf::object* target) const;
    opf::object* subsetOf(opf::object* target) const;
    Outcome pasteCopies(opf::object* target, const char* transactionName);
    // The dragged tables, or (copy) their pasted copies, shown in the subset
    // of the target (a subset or a diagram), at the points when given.
    Outcome addToSubset(opf::object* target, bool copy, const std::vector<QPointF>& points);
    bool placeInSubset(opf::object* subset, const std::vector<opf::object*>& objects,
                       const std::vector<QPointF>& points) const;
    Outcome reorder(opf::object* target);
    Outcome addMembers(opf::object* target);
    // Columns onto a table or a column (column_drops.cpp).
    Outcome dropColumns(opf::object* target, bool copy, const ColumnDropOrder& order);
    Outcome columnsFromTemplates(opf::object* target, const ColumnDropOrder& order);
    Outcome convertCheckConstraints(opf::object* target, bool copy);
    // The owner a category drop makes its object under: the model for a diagram.
    opf::object* categoryOwner(opf::object* target) const;
    Outcome createFromCategory(opf::object* target, const std::vector<QPointF>& points);
    Outcome assignReference(opf::object* target, std::uint32_t property, const std::string& transactionName);
    Outcome moveExplorerLists(opf::object* target);

    opf::model* model_;
    QByteArray block_;
    bool sameModel_ = false;
    bool stale_ = false;                 // a dragged object is gone: nothing may be dropped
    std::vector<opf::object*> dragged_;  // found in the target model by id, when it is the source
    std::vector<std::uint32_t> categoryTypes_;  // of dragged category items
    opf::object* commonOwner_ = nullptr;
    std::uint32_t commonType_ = 0;
    bool otherModelTypes_ = false;  // the types of objects dragged from another model were read
};

// How a drop on a diagram keys and orders columns: in the orders the
// diagram shows them in (key columns first, the leaf order lists), joining
// the primary key in a box's key area and leaving it in its non-key area.
ColumnDropOrder diagramColumnDropOrder(const opf::object* diagram, bool keyArea, bool nonKeyArea);

// The drop of a drag's data onto a diagram (a row's or a box's object, or
// the diagram itself) by these rules: the diagram window's drop target asks them.
bool canDropOnDiagram(const QMimeData* data, opf::object* target, bool copy, const ColumnDropOrder& order);
// Why such a drop is refused, for the diagram window to tell; empty when
// the rules give no reason.
std::string diagramDropRefusal(const QMimeData* data, opf::object* target, bool copy);
// Selects what it dropped in the diagram window.
bool dropOnDiagram(const QMimeData* data, opf::object* target, bool copy, const std::vector<QPointF>& points,
                   const ColumnDropOrder& order, QWidget* window);

// Drags from a tree and drops on it: installed on the views of the Model
// Explorer's trees. While a drag waits near the tree's edge, it scrolls.
class ExplorerDropTarget : public QObject {
    Q_OBJECT
public:
    ExplorerDropTarget(QTreeView* view, shell::ExplorerTreeModel* model);
    const widgets::DragEdgeScroller* scroller() const { return scroller_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    opf::object* targetAt(const QPoint& at) const;

    QTreeView* view_;
    QWidget* viewport_;
    shell::ExplorerTreeModel* model_;
    widgets::DragEdgeScroller* scroller_ = nullptr;  // scrolls while a drag waits near an edge
};

}  // namespace qm::explorer
