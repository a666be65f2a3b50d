#include "check_tree.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "framework/prop_edit_bar.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/value_read.h"

namespace qm::pages::settings {
namespace {

constexpr int stateRole = Qt::UserRole + 41;

Qt::CheckState shownCheck(int state) {
    if (state == box::mixed) return Qt::PartiallyChecked;
    return box::isChecked(state) ? Qt::Checked : Qt::Unchecked;
}

}  // namespace

// Draws the fixed states' boxes greyed (the row's text keeps its look) and
// turns a click on a box into a report to the tree: Qt's own toggling is
// never used, since the box must show what the model accepted.
class CheckBoxDelegate : public QStyledItemDelegate {
public:
    explicit CheckBoxDelegate(CheckBoxTree* tree) : QStyledItemDelegate(tree), tree_(tree) {}

    QRect boxRect(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator)) return {};
        const QWidget* w = opt.widget;
        QStyle* style = w != nullptr ? w->style() : QApplication::style();
        return style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        const int state = index.data(stateRole).toInt();
        if (!box::isFixed(state)) return;
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QRect r = boxRect(option, index);
        if (r.isEmpty()) return;
        const QWidget* w = opt.widget;
        QStyle* style = w != nullptr ? w->style() : QApplication::style();
        painter->fillRect(r, (opt.state & QStyle::State_Selected) ? opt.palette.highlight() : opt.palette.base());
        QStyleOptionViewItem check(opt);
        check.rect = r;
        check.state &= ~QStyle::State_Enabled;
        check.state |= box::isChecked(state) ? QStyle::State_On : QStyle::State_Off;
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, w);
    }

    bool editorEvent(QEvent* event, QAbstractItemModel*, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) return false;
        const bool onBox = boxRect(option, index).contains(mouse->position().toPoint());
        if (event->type() == QEvent::MouseButtonPress) {
            pressedOnBox_ = onBox ? QPersistentModelIndex(index) : QPersistentModelIndex();
            return false;
        }
        const bool boxClick = onBox && pressedOnBox_ == index;
        pressedOnBox_ = QPersistentModelIndex();
        tree_->reportRelease(static_cast<TreeRow*>(tree_->itemFromIndex(index)), boxClick);
        return false;
    }

private:
    CheckBoxTree* tree_;
    QPersistentModelIndex pressedOnBox_;
};

int TreeRow::state() const { return data(0, stateRole).toInt(); }

void TreeRow::setState(int state) {
    setData(0, stateRole, state);
    if (state == box::none)
        setData(0, Qt::CheckStateRole, QVariant());
    else
        setData(0, Qt::CheckStateRole, shownCheck(state));
}

void TreeRow::setHasChildren(bool children) {
    setChildIndicatorPolicy(children ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
}

CheckBoxTree::CheckBoxTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setUniformRowHeights(true);
    setRootIsDecorated(true);
    setItemDelegate(new CheckBoxDelegate(this));
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const opf::object* object = static_cast<TreeRow*>(item)->object;
        if (selectsOnDoubleClick_ && object != nullptr && object->model() != nullptr)
            pages::postSelectObject(object->model(), object->id());
    });
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        auto* row = static_cast<TreeRow*>(item);
        if (!row->populated) emit populateRequested(row);
    });
}

TreeRow* CheckBoxTree::selectedRow() const {
    const QList<QTreeWidgetItem*> rows = selectedItems();
    if (!rows.isEmpty()) return static_cast<TreeRow*>(rows.front());
    return nullptr;
}

QRect CheckBoxTree::checkBoxRect(const QTreeWidgetItem* row) const {
    const QModelIndex index = indexFromItem(row);
    if (!index.isValid()) return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return static_cast<CheckBoxDelegate*>(itemDelegate())->boxRect(option, index);
}

void CheckBoxTree::selectOnly(QTreeWidgetItem* row) {
    clearSelection();
    if (row == nullptr) return;
    setCurrentItem(row);
    row->setSelected(true);
    scrollToItem(row);
}

void CheckBoxTree::reportRelease(TreeRow* row, bool onBox) {
    if (row == nullptr) return;
    if (!onBox) {
        emit rowClicked(row);
        return;
    }
    if (!(row->flags() & Qt::ItemIsEnabled) || box::isFixed(row->state()) || row->state() == box::none) return;
    emit checkBoxClicked(row);
}

// --- utilities ------------------------------------------------------------------------------

TreeRow* nextSibling(const QTreeWidgetItem* row) {
    if (row == nullptr) return nullptr;
    if (QTreeWidgetItem* parent = row->parent()) {
        const int at = parent->indexOfChild(const_cast<QTreeWidgetItem*>(row));
        return at + 1 < parent->childCount() ? static_cast<TreeRow*>(parent->child(at + 1)) : nullptr;
    }
    QTreeWidget* tree = row->treeWidget();
    if (tree == nullptr) return nullptr;
    const int at = tree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row));
    return at + 1 < tree->topLevelItemCount() ? static_cast<TreeRow*>(tree->topLevelItem(at + 1)) : nullptr;
}

namespace {

template <class Match>
TreeRow* depthFirst(TreeRow* start, const Match& match) {
    // Iterative: a long run of siblings must not deepen the stack.
    for (TreeRow* row = start; row != nullptr; row = nextSibling(row)) {
        if (match(*row)) return row;
        if (row->childCount() != 0)
            if (TreeRow* found = depthFirst(row->childRow(0), match)) return found;
    }
    return nullptr;
}

}  // namespace

TreeRow* findTreeItemByObject(const QTreeWidget&, TreeRow* start, const opf::object* object) {
    if (object == nullptr) return nullptr;
    return depthFirst(start, [object](const TreeRow& r) { return r.object == object; });
}

TreeRow* findTreeItemOfObject(const QTreeWidget& tree, const opf::object* object) {
    if (tree.topLevelItemCount() == 0) return nullptr;
    return findTreeItemByObject(tree, static_cast<TreeRow*>(tree.topLevelItem(0)), object);
}

TreeRow* findTreeItemByKind(const QTreeWidget&, TreeRow* start, int kind) {
    return depthFirst(start, [kind](const TreeRow& r) { return r.kind == kind; });
}

std::int32_t intProperty(const opf::object* o, std::uint32_t property) {
    return o != nullptr ? opf::value_of<std::int32_t>(*o, property, 0) : 0;
}

const opf::meta_object* metaObjectOfType(opf::model* model, std::uint32_t type) {
    if (model != nullptr) return model->meta_model().meta_object(type);
    return opf::framework::instance().meta_model().meta_object(type);
}

}  // namespace qm::pages::settings
