#include "prop_edit_grid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMouseEvent>
#include <QMessageBox>
#include <QStyledItemDelegate>

#include "framework/page_ids.h"
#include "framework/prop_edit_bar.h"
#include "grid_apply_rules.h"
#include "grid_edit.h"
#include "host/modal_runner.h"
#include "physical_row_editors.h"
#include "nbx/database.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/property_translator.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages::grids {
namespace {

constexpr int rowKindRole = Qt::UserRole + 1;
const QColor readOnlyColour(130, 130, 130);
const QColor mixedColour(150, 150, 150);
const QColor localColour(0, 0, 0);
const QColor inheritedColour(0, 0, 135);
const QColor defaultColour(150, 150, 150);
const QColor linkColour(100, 100, 255);
constexpr const char* noneText = "<None>";
constexpr const char* mixedCheckText = "Mixed";

bool isChoiceKind(int kind) { return kind == editorKind::dropList || kind == editorKind::reference; }

bool holdsWholeNumber(const opf::object* o, std::uint32_t propertyId) {
    const opf::meta_object* meta = nbx::NBXObject::metaObject(o);
    const opf::meta_property* property = meta != nullptr ? meta->property(propertyId) : nullptr;
    switch (property != nullptr ? property->datatype() : opf::datatype::none) {
    case opf::datatype::short_int:
    case opf::datatype::integer:
    case opf::datatype::long_int:
    case opf::datatype::long_long: return true;
    default: return false;
    }
}

// The in-place editors of the value column, by the row's editor kind.
class GridItemDelegate : public QStyledItemDelegate {
public:
    explicit GridItemDelegate(CPropEditGrid2* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        (void)option;
        const CPropGridPropertyRow* row = index.column() == CPropEditGrid2::valueColumn
                                              ? grid_->propertyRow(grid_->itemOf(index))
                                              : nullptr;
        if (row == nullptr || row->kind == editorKind::check) return nullptr;
        grid_->updateChoices(grid_->itemOf(index));
        if (isChoiceKind(row->kind)) {
            auto* combo = new QComboBox(parent);
            combo->addItems(row->choices);
            // A choice is the whole edit: it is stored as soon as it is made.
            connect(combo, &QComboBox::activated, combo, [this, combo] {
                auto* self = const_cast<GridItemDelegate*>(this);
                emit self->commitData(combo);
                emit self->closeEditor(combo);
            });
            return combo;
        }
        auto* edit = new CGridEdit(row->kind, nullptr);
        if (!row->choices.isEmpty()) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setLineEdit(edit);
            combo->addItems(row->choices);
            combo->setInsertPolicy(QComboBox::NoInsert);
            return combo;
        }
        edit->setParent(parent);
        connect(edit, &QLineEdit::textEdited, grid_, [this] {
            if (!grid_->isWriting()) grid_->onEditStarted();
        });
        return edit;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            if (auto* edit = qobject_cast<CGridEdit*>(combo->lineEdit())) {
                edit->startEditing(text);
                return;
            }
            combo->setCurrentIndex(combo->findText(text));
            return;
        }
        if (auto* edit = qobject_cast<CGridEdit*>(editor)) edit->startEditing(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        (void)model;
        QTreeWidgetItem* item = grid_->itemOf(index);
        if (item == nullptr) return;
        QString text;
        CGridEdit* edit = qobject_cast<CGridEdit*>(editor);
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            edit = qobject_cast<CGridEdit*>(combo->lineEdit());
            text = edit != nullptr ? edit->text() : combo->currentText();
            if (edit == nullptr && combo->currentIndex() < 0) return;
            if (edit == nullptr) item->setData(CPropEditGrid2::valueColumn, Qt::UserRole, combo->currentIndex());
        } else if (edit != nullptr) {
            text = edit->text();
        }
        // Left without typing: a mixed value stays mixed and nothing changes.
        if (edit != nullptr && !valueTyped()) return;
        item->setText(CPropEditGrid2::valueColumn, text);
        grid_->onItemValueChanged(item);
    }

    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override {
        (void)index;
        editor->setGeometry(option.rect);
    }

private:
    CPropEditGrid2* grid_;
};

}  // namespace

CPropEditGrid2::CPropEditGrid2(QWidget* parent) : QTreeWidget(parent) {
    setColumnCount(2);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setAlternatingRowColors(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::DoubleClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    header()->setStretchLastSection(true);
    header()->setSectionResizeMode(captionColumn, QHeaderView::Interactive);
    header()->resizeSection(captionColumn, 180);
    setItemDelegate(new GridItemDelegate(this));
    setMouseTracking(true);
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        checkClicked(item, column);
    });
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int column) {
        if (column == captionColumn) followReference(item);
    });
}

const opf::object* CPropEditGrid2::referenceTarget(const QTreeWidgetItem* item) const {
    const CPropGridPropertyRow* row = propertyRow(item);
    if (row == nullptr || row->kind != editorKind::reference || row->objects.empty()) return nullptr;
    bool differs = false;
    const opf::object* target = nbx::NBXObjects::referenceProp(row->objects, row->propertyId, &differs);
    return differs ? nullptr : target;
}

void CPropEditGrid2::followReference(QTreeWidgetItem* item) {
    // Selected once the click is over, by model and id.
    if (const opf::object* target = referenceTarget(item)) postSelectObject(target->model(), target->id());
}

bool CPropEditGrid2::canCreateReferenced(const QTreeWidgetItem* item) const {
    const CPropGridPropertyRow* row = propertyRow(item);
    return row != nullptr && row->kind == editorKind::reference && row->propertyId != 0 && row->creatableType != 0 &&
           row->creationOwner != nullptr && !row->objects.empty() &&
           nbx::NBXObjects::allowsPropToBeSet(row->objects, row->propertyId, nullptr);
}

bool CPropEditGrid2::createReferenced(QTreeWidgetItem* item) {
    if (!canCreateReferenced(item)) return false;
    const CPropGridPropertyRow* row = propertyRow(item);
    opf::object* owner = row->creationOwner;
    opf::model* model = owner->model();
    const std::string typeName =
        nbx::NBXModel::metaNameObj(model, row->creatableType, nbx::NBXModel::databaseType(model));
    opf::transaction_object transaction(model, "Create " + typeName);
    opf::object* created = opf::framework::instance().create_object_with_properties(row->creatableType, owner, {});
    // Refused on the way: the transaction rolls back as it goes.
    return created != nullptr && nbx::NBXObjects::setReferenceProp(row->objects, row->propertyId, created) &&
           transaction.commit();
}

void CPropEditGrid2::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(at);
    if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier) != 0 && item != nullptr &&
        columnAt(at.x()) == captionColumn && canCreateReferenced(item))
        (void)createReferenced(item);
    // Then as any click: the caption leads to the object referred to.
    QTreeWidget::mousePressEvent(event);
}

void CPropEditGrid2::mouseMoveEvent(QMouseEvent* event) {
    QTreeWidget::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    QTreeWidgetItem* item = itemAt(at);
    const bool onCaption = columnAt(at.x()) == captionColumn;
    if (onCaption && (event->modifiers() & Qt::ControlModifier) != 0 && canCreateReferenced(item))
        viewport()->setCursor(Qt::DragCopyCursor);  // the create cursor
    else if (onCaption && referenceTarget(item) != nullptr)
        viewport()->setCursor(Qt::PointingHandCursor);
    else
        viewport()->unsetCursor();
}

CPropEditGrid2::~CPropEditGrid2() { removeItems(); }

QTreeWidgetItem* CPropEditGrid2::addCategory(std::uint32_t typeId, const QString& caption, const QString& prefix) {
    auto* item = new QTreeWidgetItem(this);
    item->setText(captionColumn, prefix + caption);
    item->setFirstColumnSpanned(true);
    item->setFlags(Qt::ItemIsEnabled);
    QFont bold = item->font(captionColumn);
    bold.setBold(true);
    item->setFont(captionColumn, bold);
    item->setBackground(captionColumn, palette().window());
    auto row = std::make_unique<CPropGridCategoryRow>();
    row->typeId = typeId;
    rows_[item] = std::move(row);
    item->setExpanded(true);
    currentCategory_ = item;
    return item;
}

QTreeWidgetItem* CPropEditGrid2::addItem(std::uint32_t propertyId, int kind, const selection& objects,
                                         bool editable, const QString& prefix) {
    if (objects.empty() || objects.front() == nullptr) return nullptr;
    const opf::object* first = objects.front();
    if (databaseKind_ == 0) databaseKind_ = nbx::NBXObject::databaseType(first);
    const opf::meta_object* meta = nbx::NBXObject::metaObject(first);
    const opf::meta_property* property = meta != nullptr ? meta->property(propertyId) : nullptr;
    if (property == nullptr) return nullptr;

    auto* item = currentCategory_ != nullptr ? new QTreeWidgetItem(currentCategory_) : new QTreeWidgetItem(this);
    item->setText(captionColumn,
                  prefix + QString::fromStdString(nbx::NBXDatabase::metaName(databaseKind_, *property)));
    item->setData(captionColumn, rowKindRole, kind);
    auto row = std::make_unique<CPropGridPropertyRow>();
    row->kind = kind;
    row->propertyId = propertyId;
    row->objects = objects;
    rows_[item] = std::move(row);
    setItemEditable(item, editable);
    return item;
}

QTreeWidgetItem* CPropEditGrid2::addChoiceItem(std::uint32_t propertyId, int kind, const selection& objects,
                                               bool editable, const QStringList* texts, const QString& prefix) {
    QTreeWidgetItem* item = addItem(propertyId, kind, objects, editable, prefix);
    CPropGridPropertyRow* row = propertyRow(item);
    if (row == nullptr) return item;
    if (texts != nullptr) {
        row->choices = *texts;
    } else {
        const opf::object* first = objects.front();
        for (const std::string& text : nbx::NBXPropertyTranslator::instance().choices(first->type(), propertyId, 0))
            row->choices << QString::fromStdString(text);
    }
    return item;
}

QTreeWidgetItem* CPropEditGrid2::addPropertyItem(std::uint32_t propertyId, const selection& objects,
                                                 const selection& candidates, std::uint32_t creatableType,
                                                 bool editable, opf::object* creationOwner,
                                                 const QString& firstEntryText) {
    QTreeWidgetItem* item = addItem(propertyId, editorKind::reference, objects, editable, {});
    CPropGridPropertyRow* row = propertyRow(item);
    if (row == nullptr) return item;
    row->creationOwner = creationOwner;
    row->creatableType = creatableType;
    fillReferenceChoices(item, candidates, firstEntryText);
    item->setForeground(captionColumn, editable ? linkColour : readOnlyColour);
    return item;
}

void CPropEditGrid2::fillReferenceChoices(QTreeWidgetItem* item, const selection& candidates,
                                          const QString& firstEntryText) {
    CPropGridPropertyRow* row = propertyRow(item);
    if (row == nullptr) return;
    row->choices.clear();
    row->choiceObjects.clear();
    if (!firstEntryText.isEmpty()) {
        row->choices << firstEntryText;
        row->choiceObjects.push_back(nullptr);
    }
    for (opf::object* candidate : candidates) {
        row->choices << QString::fromStdString(opf::object_name(candidate));
        row->choiceObjects.push_back(candidate);
    }
}

QTreeWidgetItem* CPropEditGrid2::findItemByPropId(std::uint32_t propertyId) const {
    for (const auto& [item, row] : rows_) {
        const auto* property = dynamic_cast<const CPropGridPropertyRow*>(row.get());
        if (property != nullptr && property->propertyId == propertyId) return const_cast<QTreeWidgetItem*>(item);
    }
    return nullptr;
}

CPropGridPropertyRow* CPropEditGrid2::propertyRow(const QTreeWidgetItem* item) const {
    const auto found = rows_.find(item);
    return found != rows_.end() ? dynamic_cast<CPropGridPropertyRow*>(found->second.get()) : nullptr;
}

void CPropEditGrid2::writeValue(QTreeWidgetItem* item, const QString& text, bool mixed) {
    const bool wasWriting = writing_;
    writing_ = true;
    if (item->text(valueColumn) != text) item->setText(valueColumn, text);
    const CPropGridPropertyRow* row = propertyRow(item);
    if (row != nullptr) item->setForeground(valueColumn, valueColour(item, row->objects, row->propertyId, mixed));
    writing_ = wasWriting;
}

void CPropEditGrid2::refreshItem(std::uint32_t propertyId) {
    QTreeWidgetItem* item = findItemByPropId(propertyId);
    CPropGridPropertyRow* row = propertyRow(item);
    if (row == nullptr || row->objects.empty()) return;
    if (!isItemEditable(item)) {
        writeValue(item, {}, false);
        return;
    }
    if (row->kind == editorKind::check) {
        bool differs = false;
        bool hasValue = false;
        const bool value = nbx::NBXObjects::boolProp(row->objects, propertyId, differs, &hasValue);
        setTriState(item, differs ? 2 : (value ? 1 : 0));
        return;
    }
    bool differs = false;
    QString text;
    if (row->kind == editorKind::reference) {
        const opf::object* target = nbx::NBXObjects::referenceProp(row->objects, propertyId, &differs);
        if (target != nullptr) text = QString::fromStdString(opf::object_name(target));
    } else {
        text = QString::fromStdString(nbx::NBXObjects::propertyAsString(row->objects, propertyId, &differs));
    }
    if (differs) text = QString::fromLatin1(multipleText);
    writeValue(item, text, differs);
}

void CPropEditGrid2::refreshAllItems() {
    for (const auto& [item, row] : rows_)
        if (const auto* property = dynamic_cast<const CPropGridPropertyRow*>(row.get()))
            refreshItem(property->propertyId);
}

void CPropEditGrid2::setItemEditable(QTreeWidgetItem* item, bool editable) {
    CPropGridPropertyRow* row = propertyRow(item);
    if (row == nullptr) return;
    const bool wasWriting = writing_;
    writing_ = true;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable) flags |= row->kind == editorKind::check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    item->setFlags(flags);
    item->setData(valueColumn, Qt::UserRole + 2, editable);
    if (!editable) {
        item->setText(valueColumn, {});
        item->setData(valueColumn, Qt::CheckStateRole, QVariant());
    }
    if (row->kind == editorKind::reference)
        item->setForeground(captionColumn, editable ? linkColour : readOnlyColour);
    else
        item->setForeground(valueColumn, valueColour(item, row->objects, row->propertyId, false));
    writing_ = wasWriting;
}

bool CPropEditGrid2::isItemEditable(const QTreeWidgetItem* item) const {
    return item != nullptr && item->data(valueColumn, Qt::UserRole + 2).toBool();
}

QColor CPropEditGrid2::valueColour(const QTreeWidgetItem* item, const selection& objects,
                                   std::uint32_t propertyId, bool mixed) const {
    if (!isItemEditable(item)) return readOnlyColour;
    if (mixed) return mixedColour;
    if (nbx::NBXObjects::hasLocalProperty(objects, propertyId)) return localColour;
    if (nbx::NBXObjects::hasInheritedProperty(objects, propertyId, true)) return inheritedColour;
    if (nbx::NBXObjects::hasProperty(objects, propertyId)) return defaultColour;
    return localColour;
}

void CPropEditGrid2::setTriState(QTreeWidgetItem* item, int state) {
    const bool wasWriting = writing_;
    writing_ = true;
    const Qt::CheckState check = state == 2 ? Qt::PartiallyChecked : (state == 1 ? Qt::Checked : Qt::Unchecked);
    item->setCheckState(valueColumn, check);
    item->setText(valueColumn, state == 2 ? mixedCheckText : (state == 1 ? "True" : "False"));
    const CPropGridPropertyRow* row = propertyRow(item);
    if (row != nullptr) item->setForeground(valueColumn, valueColour(item, row->objects, row->propertyId, state == 2));
    writing_ = wasWriting;
}

void CPropEditGrid2::checkClicked(QTreeWidgetItem* item, int column) {
    if (writing_ || column != valueColumn) return;
    const CPropGridPropertyRow* row = propertyRow(item);
    if (row == nullptr || row->kind != editorKind::check) return;
    // A click on a mixed box sets the value on every object.
    onItemValueChanged(item);
}

bool CPropEditGrid2::applyItemValue(QTreeWidgetItem* item) {
    CPropGridPropertyRow* row = propertyRow(item);
    if (row == nullptr || row->objects.empty()) return true;
    const std::string text = item->text(valueColumn).toStdString();
    if (isTextKind(row->kind)) {
        if (row->kind == editorKind::oneTo100 && !text.empty() && text != multipleText && !leadsWithOneTo100(text)) {
            shell::showMessage(QMessageBox::Critical, "Please enter a number between 1 and 100.");
            return false;
        }
        // A number is read whole: "12abc" is no 12.
        if (text != multipleText && holdsWholeNumber(row->objects.front(), row->propertyId) &&
            !isNumberTextOfKind(row->kind, text)) {
            shell::showMessage(QMessageBox::Critical, "Please enter a number.");
            return false;
        }
        return applyTextOfKind(row->kind, row->objects, text, row->propertyId);
    }
    if (row->kind == editorKind::check)
        return nbx::NBXObjects::setBoolProp(row->objects, row->propertyId,
                                            item->checkState(valueColumn) != Qt::Unchecked, false, false);
    if (!isChoiceKind(row->kind)) return false;
    if (text.empty() || text == noneText) return nbx::NBXObjects::deleteProp(row->objects, row->propertyId);
    const opf::meta_object* meta = nbx::NBXObject::metaObject(row->objects.front());
    const opf::meta_property* property = meta != nullptr ? meta->property(row->propertyId) : nullptr;
    switch (property != nullptr ? property->datatype() : opf::datatype::none) {
    case opf::datatype::boolean:
    case opf::datatype::short_int:
    case opf::datatype::integer:
        return nbx::NBXObjects::setPropFromTranslatedString(row->objects, row->propertyId, text);
    case opf::datatype::string: return nbx::NBXObjects::setStringProp(row->objects, row->propertyId, text, true, false);
    case opf::datatype::object_reference: {
        const int chosen = row->choices.indexOf(QString::fromStdString(text));
        if (chosen < 0 || static_cast<std::size_t>(chosen) >= row->choiceObjects.size()) return false;
        opf::object* target = row->choiceObjects[static_cast<std::size_t>(chosen)];
        return target == nullptr ? nbx::NBXObjects::deleteProp(row->objects, row->propertyId)
                                 : nbx::NBXObjects::setReferenceProp(row->objects, row->propertyId, target);
    }
    default: return false;
    }
}

void CPropEditGrid2::onEditStarted() {
    if (editor_ != nullptr) editor_->setEditInProgress(true);
}

void CPropEditGrid2::onItemValueChanged(QTreeWidgetItem* item) {
    CPropGridPropertyRow* row = propertyRow(item);
    if (row == nullptr) return;
    const bool wasWriting = writing_;
    writing_ = true;
    item->setForeground(valueColumn, localColour);
    writing_ = wasWriting;
    if (editor_ == nullptr) return;
    if (isTextKind(row->kind))
        editor_->setEditInProgress(true);
    else
        editor_->applyItem(*this, item);
}

void CPropEditGrid2::removeItem(QTreeWidgetItem* item) {
    if (item == nullptr) return;
    while (item->childCount() > 0) removeItem(item->child(0));
    if (item == currentCategory_) currentCategory_ = nullptr;
    rows_.erase(item);
    delete item;
}

void CPropEditGrid2::removeItems() {
    while (topLevelItemCount() > 0) removeItem(topLevelItem(0));
    rows_.clear();
    currentCategory_ = nullptr;
}

}  // namespace qm::pages::grids
