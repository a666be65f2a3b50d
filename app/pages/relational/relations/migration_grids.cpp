#include "migration_grids.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QResizeEvent>

#include "opf/object.h"
#include "opf/object_names.h"
#include "relation_combos.h"

namespace qm::pages::relations {
namespace {

constexpr int kObjectRole = Qt::UserRole;
const QColor kParentCellKey(240, 240, 240);
const QColor kGreyed(200, 200, 200);

QTableWidgetItem* cell(const QString& text, opf::object* o, bool editable) {
    auto* item = new QTableWidgetItem(text);
    item->setData(kObjectRole, QVariant::fromValue<void*>(o));
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

QString nameOf(const opf::object* o) { return o != nullptr ? QString::fromStdString(opf::object_name(o)) : QString(); }

}  // namespace

opf::object* cellObject(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item != nullptr ? static_cast<opf::object*>(item->data(kObjectRole).value<void*>()) : nullptr;
}

ChildColumnDelegate::ChildColumnDelegate(Choices choices, std::function<bool()> typeable, QObject* parent)
    : QStyledItemDelegate(parent), choices_(std::move(choices)), typeable_(std::move(typeable)) {}

QWidget* ChildColumnDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* combo = new QComboBox(parent);
    combo->setObjectName("childColumnEditor");
    combo->setEditable(typeable_());
    combo->addItems(choices_());
    // A pick from the list ends the edit at once, as a typed name does on Return.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        if (!finish(combo)) return;
        auto* self = const_cast<ChildColumnDelegate*>(this);
        emit self->commitData(combo);
        emit self->closeEditor(combo);
    });
    return combo;
}

bool ChildColumnDelegate::finish(QWidget* editor) const {
    if (editor->property("editEnded").toBool()) return false;
    editor->setProperty("editEnded", true);
    return true;
}

bool ChildColumnDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor == nullptr) return QStyledItemDelegate::eventFilter(object, event);
    const bool ends = event->type() == QEvent::FocusOut ||
                      (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter ||
                                                             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab ||
                                                             static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape));
    if (editor->property("editEnded").toBool()) return ends;
    // The list of a combo open: its focus leaves for the list, not the cell.
    if (event->type() == QEvent::FocusOut) {
        auto* combo = qobject_cast<QComboBox*>(editor);
        if (combo != nullptr && combo->view() != nullptr && combo->view()->isVisible()) return false;
    }
    if (ends) finish(editor);
    return QStyledItemDelegate::eventFilter(object, event);
}

void ChildColumnDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (combo == nullptr) return;
    const QString text = index.data(Qt::EditRole).toString();
    const int found = combo->findText(text);
    if (found >= 0)
        combo->setCurrentIndex(found);
    else if (combo->isEditable())
        combo->setEditText(text);
    else
        combo->setCurrentIndex(combo->findText(noneText));
}

void ChildColumnDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (combo == nullptr) return;
    const QString text = combo->currentText();
    if (text != index.data(Qt::EditRole).toString()) model->setData(index, text, Qt::EditRole);
}

MigrationGrid::MigrationGrid(bool userDefined, QWidget* parent) : QTableWidget(parent), userDefined_(userDefined) {
    setObjectName(userDefined ? "userDefinedColumnsGrid" : "keyColumnsGrid");
    if (userDefined) {
        setColumnCount(3);
        setHorizontalHeaderLabels({"Migrate", "Parent Column", "Child Column"});
    } else {
        setColumnCount(2);
        setHorizontalHeaderLabels({"Parent Column", "Child Column"});
    }
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(18);
    horizontalHeader()->setSectionsMovable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setMinimumHeight(120);
}

void MigrationGrid::beginFill() {
    filling_ = true;
    setRowCount(0);
}

void MigrationGrid::endFill() { filling_ = false; }

void MigrationGrid::addRow(opf::object* parent, opf::object* child, bool childEditable, bool migrated) {
    const int row = rowCount();
    insertRow(row);
    if (userDefined_) {
        QTableWidgetItem* box = cell(QString(), parent, false);
        box->setFlags(box->flags() | Qt::ItemIsUserCheckable);
        box->setCheckState(migrated ? Qt::Checked : Qt::Unchecked);
        box->setTextAlignment(Qt::AlignCenter);
        setItem(row, 0, box);
    }
    QTableWidgetItem* parentCell = cell(nameOf(parent), parent, false);
    parentCell->setBackground(userDefined_ ? kGreyed : kParentCellKey);
    setItem(row, parentColumn(), parentCell);
    QTableWidgetItem* childCell = cell(nameOf(child), child, childEditable);
    if (!childEditable) {
        childCell->setFlags(childCell->flags() & ~Qt::ItemIsEnabled);
        childCell->setBackground(kGreyed);
    }
    setItem(row, childColumn(), childCell);
}

int MigrationGrid::rowOfParentColumn(const opf::object* parentColumn) const {
    for (int row = 0; row < rowCount(); ++row)
        if (cellObject(*this, row, this->parentColumn()) == parentColumn) return row;
    return -1;
}

opf::object* MigrationGrid::parentColumnOf(int row) const { return cellObject(*this, row, parentColumn()); }
opf::object* MigrationGrid::childColumnOf(int row) const { return cellObject(*this, row, childColumn()); }

void MigrationGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    const int width = viewport()->width();
    if (userDefined_) {
        setColumnWidth(0, 70);
        setColumnWidth(1, std::max(40, (width - 70) / 2));
        setColumnWidth(2, std::max(40, (width - 70) / 2));
    } else {
        setColumnWidth(0, std::max(40, width / 2));
        setColumnWidth(1, std::max(40, width / 2));
    }
}

}  // namespace qm::pages::relations
