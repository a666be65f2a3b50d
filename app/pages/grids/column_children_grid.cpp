#include "column_children_grid.h"

#include <QComboBox>
#include <QStyledItemDelegate>
#include <algorithm>

#include "framework/column_sort.h"
#include "nbx/column_keys.h"
#include "nbx/column_order.h"
#include "nbx/database.h"
#include "nbx/datatype_choices.h"
#include "nbx/model.h"
#include "nbx/datatype_text.h"
#include "nbx/meta_datatype.h"
#include "nbx/meta_type_ids.h"
#include "nbx/property_access.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"

namespace qm::pages::grids {
namespace {

constexpr std::uint32_t notNull = 38;
constexpr std::uint32_t datatype = 236;
constexpr std::uint32_t metaDatatype = 235;
constexpr std::uint32_t datatypeLength = 874;
constexpr std::uint32_t datatypePrecision = 232;
constexpr std::uint32_t datatypeScale = 233;
constexpr std::uint32_t keyType = 311;
constexpr std::uint32_t keyColumns = 312;
constexpr std::uint32_t pkNonPkOrder = 225;  // the table's logical column order
constexpr int checkWidth = 26;
const QColor greyInterior(230, 230, 230);

// The editors of the Template (a list to pick from) and Datatype (a list
// that also takes typed text) cells.
class ColumnCellDelegate : public QStyledItemDelegate {
public:
    explicit ColumnCellDelegate(CColumnChildrenGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        const bool isTemplate = index.column() == grid_->templateColumn();
        if (index.row() == grid_->newChildRow() || (!isTemplate && index.column() != grid_->datatypeColumn()))
            return QStyledItemDelegate::createEditor(parent, option, index);
        auto* combo = new QComboBox(parent);
        combo->setEditable(!isTemplate);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(isTemplate ? grid_->templateChoices() : grid_->typeChoices(index.row()));
        if (isTemplate)
            connect(combo, &QComboBox::activated, combo, [this, combo] {
                auto* self = const_cast<ColumnCellDelegate*>(this);
                emit self->commitData(combo);
                emit self->closeEditor(combo);
            });
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QString text = index.data().toString();
            const int at = combo->findText(text);
            if (at >= 0) combo->setCurrentIndex(at);
            if (combo->isEditable()) {
                combo->setEditText(text);
                // Typing into the cell replaces "UNKNOWN_DATATYPE" as it
                // replaces any other text; F2 goes on from its end.
                CChildrenGrid::startCellText(*combo->lineEdit(), grid_->openingTrigger());
            }
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            model->setData(index, combo->currentText());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    CColumnChildrenGrid* grid_;
};

void setEnabledCell(QTableWidgetItem* item, bool enabled, Qt::ItemFlags editFlag) {
    item->setFlags(enabled ? (Qt::ItemIsEnabled | Qt::ItemIsSelectable | editFlag) : Qt::ItemIsSelectable);
    item->setBackground(enabled ? QColor(Qt::white) : greyInterior);
}

}  // namespace

CColumnChildrenGrid::CColumnChildrenGrid(std::uint32_t childType, QWidget* parent)
    : CChildrenGrid(childType, parent) {
    setItemDelegate(new ColumnCellDelegate(this));
}

CColumnChildrenGrid::~CColumnChildrenGrid() { CColumnChildrenGrid::detachAll(); }

bool CColumnChildrenGrid::hasKeyColumns() const { return childType() != nbx::meta_type::column_template; }

bool CColumnChildrenGrid::isDefaultTemplate(const opf::object* child) const {
    return owner() != nullptr && nbx::NBXModel::isModel(owner()) && nbx::NBXObject::builtin(child);
}

CChildrenGrid::RowOrder CColumnChildrenGrid::rowOrder() const {
    if (!hasKeyColumns()) return CChildrenGrid::rowOrder();
    switch (explorerColumnSort()) {
    case 0: return RowOrder::name;
    case 1: return RowOrder::childOrder;
    case 2: {
        const opf::object* diagram = activeDiagram();
        if (diagram == nullptr) break;
        if (nbx::NBXColumnOrder::displayAlphabetically(diagram)) return RowOrder::name;
        const std::int16_t order = nbx::NBXColumnOrder::displayColumnsOrder(diagram);
        if (order == 0) return RowOrder::logical;
        if (order == 1) return RowOrder::childOrder;
        break;
    }
    case 3: return RowOrder::logical;
    default: break;
    }
    return CChildrenGrid::rowOrder();
}

bool CColumnChildrenGrid::isLogicalOrder() const { return hasKeyColumns() && rowOrder() == RowOrder::logical; }

bool CColumnChildrenGrid::completeCreated(opf::object* made) {
    if (made == nullptr) return false;
    if (nbx::NBXObject::referenceProp(made, datatype) != nullptr) return true;
    // The type a table's new column takes from the default column template.
    const opf::object* defaultTemplate = nbx::NBXModel::defaultDomain(made->model(), nbx::meta_type::column);
    opf::object* fallback = nbx::NBXObject::referenceProp(defaultTemplate, datatype);
    if (fallback == nullptr) {
        fallback = nbx::NBXModel::modelDefaultDatatype(made->model());
        return fallback == nullptr || made->set_property(datatype, opf::reference_property(fallback));
    }
    if (!made->set_property(datatype, opf::reference_property(fallback))) return false;
    // With the template's size, as the table's column shows it.
    for (const std::uint32_t size : {datatypeLength, datatypePrecision, datatypeScale})
        if (const std::shared_ptr<opf::abstract_property> value = defaultTemplate->get_property(size))
            if (!made->set_property(size, *value)) return false;
    return true;
}

QStringList CColumnChildrenGrid::typeChoices(int row) const {
    const opf::object* child = rowObject(row);
    if (child == nullptr || !nbx::NBXDatatypeChoices::needsOwnChoices(child)) return typeChoices_;
    QStringList own;
    for (const opf::object* type : nbx::NBXDatatypeChoices::datatypesFor(child))
        own << QString::fromStdString(opf::object_name(type));
    return own;
}

void CColumnChildrenGrid::setUpColumns() {
    if (hasKeyColumns()) {
        setColumnCount(6);
        setHorizontalHeaderLabels({"Name", "Template", "Datatype", "NN", "PK", QString()});
    } else {
        setColumnCount(4);
        setHorizontalHeaderLabels({"Name", "Template", "Datatype", QString()});
    }
}

void CColumnChildrenGrid::layoutColumns() {
    if (columnCount() < 4) return;
    CChildrenGrid::layoutColumns();
    // The name, template and datatype share what the check boxes leave.
    const int checks = hasKeyColumns() ? 2 * checkWidth : 0;
    const int third = std::max(40, (freeWidth() - checks) / 3);
    for (const int column : {nameColumn(), templateColumn(), datatypeColumn()}) setColumnWidth(column, third);
    if (hasKeyColumns()) {
        setColumnWidth(notNullColumn(), checkWidth);
        setColumnWidth(pkColumn(), checkWidth);
    }
}

bool CColumnChildrenGrid::showsProperty(std::uint32_t propertyId) const {
    switch (propertyId) {
    case 1:
    case datatype:
    case datatypeLength:
    case datatypePrecision:
    case datatypeScale:
    case notNull: return true;
    default: return false;
    }
}

QStringList CColumnChildrenGrid::templateChoices() const {
    QStringList out{QString()};
    opf::model* m = ownerModel();
    if (m == nullptr || m->as_object() == nullptr) return out;
    std::vector<opf::object*> templates;
    opf::children_by_type(m->as_object(), templates, nbx::meta_type::column_template);
    for (const opf::object* t : templates) out << QString::fromStdString(opf::object_name(t));
    return out;
}

void CColumnChildrenGrid::observeKeys() {
    keys_.clear();
    if (!hasKeyColumns() || owner() == nullptr) return;
    opf::children_by_type(owner(), keys_, nbx::meta_type::key_constraint);
    for (opf::object* key : keys_) observe(key);
}

void CColumnChildrenGrid::detachAll() {
    CChildrenGrid::detachAll();
    keys_.clear();
}

void CColumnChildrenGrid::fill() {
    observeKeys();
    // One list of types for every row: the types any column may take (not
    // those of the owner, which as an object table may take object types only).
    typeChoices_.clear();
    for (const opf::object* type : nbx::NBXDatatypeChoices::datatypesForAny(ownerModel()))
        typeChoices_ << QString::fromStdString(opf::object_name(type));
    CChildrenGrid::fill();
}

void CColumnChildrenGrid::writeCells(int row, opf::object* child) {
    CChildrenGrid::writeCells(row, child);
    const bool dependent = nbx::NBXObject::isExistenceDependent(child);
    const opf::object* type = nbx::NBXObject::referenceProp(child, datatype);
    const std::uint32_t kind = nbx::NBXObject::databaseType(child);

    QTableWidgetItem* typeCell = cell(row, datatypeColumn());
    typeCell->setText(QString::fromStdString(nbx::NBXDatabase::datatypeDisplayName(kind, child, type, false)));
    setEnabledCell(typeCell, !dependent, Qt::ItemIsEditable);

    QTableWidgetItem* templateCell = cell(row, templateColumn());
    const bool defaultTemplate = isDefaultTemplate(child);
    const opf::object* base = defaultTemplate ? nullptr : nbx::NBXObject::inheritsFromFirst(child);
    templateCell->setText(base != nullptr ? QString::fromStdString(opf::object_name(base)) : QString());
    setEnabledCell(templateCell, !dependent && !defaultTemplate, Qt::ItemIsEditable);

    if (!hasKeyColumns()) return;
    const bool isPk = nbx::NBXColumnKeys::isPK(child);
    QTableWidgetItem* nn = cell(row, notNullColumn());
    nn->setCheckState(nbx::NBXObject::boolProp(child, notNull, false) ? Qt::Checked : Qt::Unchecked);
    // A key column stays NOT NULL.
    setEnabledCell(nn, !isPk, Qt::ItemIsUserCheckable);
    QTableWidgetItem* pk = cell(row, pkColumn());
    pk->setCheckState(isPk ? Qt::Checked : Qt::Unchecked);
    setEnabledCell(pk, nbx::NBXColumnKeys::canBeKeyMember({child}), Qt::ItemIsUserCheckable);
}

void CColumnChildrenGrid::rewriteAllRows() {
    for (int row = 0; row < newChildRow(); ++row)
        if (opf::object* child = rowObject(row)) writeRow(row, child);
}

bool CColumnChildrenGrid::changeType(opf::object* column, const std::string& text) {
    std::string current;
    if (column->get_property_as_string(datatype, current) && current == text) return true;
    opf::object* type = nullptr;
    std::int64_t length = 0;
    std::int32_t scale = 0;
    std::int32_t precision = 0;
    if (!nbx::datatype_text::parseDatatype(text, column->model(), type, length, scale, precision, 0)) return false;
    opf::transaction_object transaction(column->model(), "Change Type");
    if (type != nbx::NBXObject::referenceProp(column, datatype) &&
        !column->set_property(datatype, opf::reference_property(type)))
        return false;
    // A size the text leaves out takes the column's own value away, unless
    // the new type requires one: a length then becomes the type's default.
    nbx::NBXMetaDatatype meta;
    const bool known = type != nullptr && nbx::getPropValue(type, metaDatatype, meta);
    const auto setSize = [column](std::uint32_t id, std::int64_t wanted, std::int64_t now, bool wide,
                                  bool required, std::int64_t fallback) {
        if (wanted == now) return true;
        if (wanted == 0) {
            if (!column->has_local_property(id)) return true;
            if (!required) return column->delete_property(id);
            if (fallback == 0) return true;
            wanted = fallback;
        }
        return wide ? column->set_property(id, opf::long_long_property(wanted))
                    : column->set_property(id, opf::long_property(static_cast<std::int32_t>(wanted)));
    };
    if (!setSize(datatypeLength, length, nbx::NBXObject::longlongProp(column, datatypeLength), true,
                 known && meta.requiresLen(), known ? meta.defaultModelLen() : 0) ||
        !setSize(datatypeScale, scale, nbx::NBXObject::longProp(column, datatypeScale), false,
                 known && meta.requiresScale(), 0) ||
        !setSize(datatypePrecision, precision, nbx::NBXObject::longProp(column, datatypePrecision), false,
                 known && meta.requiresPrecis(), 0))
        return false;
    return transaction.commit();
}

bool CColumnChildrenGrid::setPrimaryKey(opf::object* column, bool on) {
    if (nbx::NBXColumnKeys::isPK(column) == on) return true;
    opf::transaction_object transaction(column->model(), on ? "Add Column to PK" : "Remove Column from PK");
    return nbx::NBXColumnKeys::setIsPk({column}, on) && transaction.commit();
}

void CColumnChildrenGrid::pickTemplate(opf::object* column, const QString& name) {
    opf::model* m = ownerModel();
    opf::object* picked = m != nullptr && m->as_object() != nullptr
                              ? opf::child_by_name(m->as_object(), name.toStdString(), nbx::meta_type::column_template, true)
                              : nullptr;
    const opf::object* held = nbx::NBXObject::inheritsFromFirst(column);
    // The blank choice names no template: nothing to take or refuse.
    if ((picked != nullptr && picked == held) || (picked == nullptr && name.isEmpty())) {
        rewriteRow(column);
        return;
    }
    const auto refused = [&] {
        rewriteRow(column);
        sayRefused((picked == nullptr ? "\"" + name.toStdString() + "\" names no column template of this model"
                                      : "The template \"" + name.toStdString() + "\" was refused by the model") +
                   "; " + describedObject(column) + " keeps " +
                   (held != nullptr ? "the template " + opf::object_name(held) : std::string("no template")) + ".");
    };
    if (picked == nullptr) {
        refused();
        return;
    }
    bool taken = false;
    {
        opf::transaction_object transaction(column->model(), "Template Change");
        taken = nbx::NBXObjects::setInheritsFrom({column}, picked, false) && transaction.commit();
    }
    // Said once the refused change is rolled back.
    if (!taken) refused();
}

void CColumnChildrenGrid::setNotNull(opf::object* column, bool on) {
    if (nbx::NBXObject::boolProp(column, notNull, false) == on) return;
    bool taken = false;
    {
        opf::transaction_object transaction(column->model(), "Null Option Change");
        taken = column->set_property(notNull, opf::bool_property(on)) && transaction.commit();
    }
    if (!taken) {
        rewriteRow(column);
        sayRefused(std::string("The model refused to make ") + describedObject(column) +
                   (on ? " not null; it stays nullable." : " nullable; it stays not null."));
    }
}

void CColumnChildrenGrid::cellCommitted(int row, int column) {
    opf::object* child = rowObject(row);
    if (child == nullptr || column == nameColumn()) {
        CChildrenGrid::cellCommitted(row, column);
        return;
    }
    QTableWidgetItem* edited = item(row, column);
    if (edited == nullptr) return;
    if (column == datatypeColumn()) {
        const std::string typed = edited->text().toStdString();
        if (changeType(child, typed)) {
            emit editingChanged(false);
            return;
        }
        // Never dropped without a word: the row shows the model's type again
        // and the user is told why the text was not taken.
        std::string kept;
        if (!child->get_property_as_string(datatype, kept)) kept.clear();
        rewriteRow(child);
        opf::object* type = nullptr;
        std::int64_t length = 0;
        std::int32_t scale = 0;
        std::int32_t precision = 0;
        const bool named = nbx::datatype_text::parseDatatype(typed, child->model(), type, length, scale, precision, 0);
        sayRefused((named ? "The datatype \"" + typed + "\" was refused by the model"
                          : "\"" + typed + "\" names no datatype of this model") +
                   "; " + describedObject(child) + " keeps " + (kept.empty() ? "no datatype" : kept) + ".");
    } else if (column == templateColumn()) {
        pickTemplate(child, edited->text());
    } else if (column == notNullColumn()) {
        setNotNull(child, edited->checkState() == Qt::Checked);
    } else if (column == pkColumn()) {
        const bool on = edited->checkState() == Qt::Checked;
        if (!setPrimaryKey(child, on)) {
            rewriteRow(child);
            sayRefused(std::string("The model refused to ") + (on ? "add " : "remove ") + describedObject(child) +
                       (on ? " to" : " from") + " the primary key; the key is as it was.");
            return;
        }
        // In the logical order the row moves with the key: the cursor follows.
        if (isLogicalOrder()) selectCell(rowOf(child), pkColumn());
    }
}

void CColumnChildrenGrid::notifyMore(const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (o == owner() && (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove)) {
        const auto* add = msg.as_child_add();
        const auto* removed = msg.as_child_remove();
        opf::object* child = add != nullptr ? add->child() : (removed != nullptr ? removed->child() : nullptr);
        if (child == nullptr || child->type() != nbx::meta_type::key_constraint) return;
        if (add != nullptr) {
            keys_.push_back(child);
            observe(child);
        } else {
            keys_.erase(std::remove(keys_.begin(), keys_.end(), child), keys_.end());
            stopObserving(child);
            rewriteAllRows();
            if (isLogicalOrder()) placeRowsInOrder();
        }
        return;
    }
    if (o != nullptr && o->type() == nbx::meta_type::key_constraint) {
        // A key's type or columns changed: the PK and NN cells follow, and
        // in the logical order the rows of the columns that joined or left.
        const auto* change = msg.as_property_change();
        if (change != nullptr && (change->property_id() == keyType || change->property_id() == keyColumns)) {
            rewriteAllRows();
            if (isLogicalOrder()) placeRowsInOrder();
        }
        return;
    }
    if (o != nullptr && o == owner()) {
        const auto* change = msg.as_property_change();
        if (change != nullptr && change->property_id() == pkNonPkOrder && isLogicalOrder()) placeRowsInOrder();
        return;
    }
    if (o != nullptr && o->type() == childType() && kind >= opf::message_kind::inherits_add &&
        kind <= opf::message_kind::inherits_replace)
        rewriteRow(o);
}

}  // namespace qm::pages::grids
