#include "naming_grids.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <functional>
#include <optional>

#include "edit_start_delegate.h"
#include "framework/prop_page.h"
#include "host/modal_runner.h"
#include "nbx/auto_naming.h"
#include "nbx/database.h"
#include "nbx/domain_values.h"
#include "nbx/model.h"
#include "nbx/naming_options.h"
#include "nbx/object.h"
#include "opf/message.h"
#include "opf/meta_filter.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"

namespace qm::pages::grids {
namespace {

using MP = nbx::NBXAutoNaming::MacroProcessing;
using Record = nbx::NBXUniqueNameOption;

constexpr int kRowHeight = 18;
constexpr int kTypeRole = Qt::UserRole + 1;
const QColor kDisabledGrey(200, 200, 200);

// The page hears that an edit of a cell started, and that it ended, stored
// or not (an editor closed on the text it opened with stores nothing).
QAbstractItemDelegate* editDelegate(QTableWidget* table, CnubixPropPage* page) {
    QPointer<CnubixPropPage> alive(page);
    auto* delegate = new EditStartDelegate(table, [alive] {
        if (!alive.isNull()) alive->setEditing(true);
    });
    QObject::connect(delegate, &QAbstractItemDelegate::closeEditor, table, [alive] {
        if (!alive.isNull() && alive->isEditing()) alive->setEditing(false);
    });
    return delegate;
}

// A cell the user cannot make current: shown grey, never edited.
QTableWidgetItem* fixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(kDisabledGrey);
    return item;
}

QTableWidgetItem* editableItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    return item;
}

// Puts the cell's text and kind in place; an existing item is kept, so that
// an editor open on it (the one that just stored it) stays its own.
void putCell(QTableWidget& table, int row, int column, const QString& text, bool editable) {
    const Qt::ItemFlags flags =
        editable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemFlags(Qt::ItemIsEnabled);
    QTableWidgetItem* item = table.item(row, column);
    if (item == nullptr) {
        table.setItem(row, column, editable ? editableItem(text) : fixedItem(text));
        return;
    }
    if (item->text() != text) item->setText(text);
    if (item->flags() != flags) item->setFlags(flags);
    item->setBackground(editable ? QBrush() : QBrush(kDisabledGrey));
}

void setUpTable(QTableWidget& table, const QStringList& headers, QAbstractItemDelegate* delegate) {
    table.clear();
    table.setColumnCount(static_cast<int>(headers.size()));
    table.setHorizontalHeaderLabels(headers);
    table.verticalHeader()->hide();
    table.verticalHeader()->setDefaultSectionSize(kRowHeight);
    table.horizontalHeader()->setSectionsMovable(false);
    table.horizontalHeader()->setStretchLastSection(false);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    table.setItemDelegate(delegate);
}

// A copy of the model's records of unique names; nothing when it has none
// (a missing element reads as the default record).
std::optional<std::vector<Record>> recordsOf(opf::model* m) {
    const opf::object* root = m != nullptr ? m->as_object() : nullptr;
    if (root == nullptr) return std::nullopt;
    const opf::value_ref held = root->read_property(naming::uniqueNamesProperty);
    const opf::vector_property* list = held.as_vector();
    if (list == nullptr) return std::nullopt;
    std::vector<Record> out;
    out.reserve(list->size());
    for (const opf::abstract_property* element : list->elements()) {
        const auto* typed = opf::value_as<nbx::unique_name_option_property>(element);
        out.push_back(typed != nullptr ? typed->value() : Record{});
    }
    return out;
}

const char* const kOptionTexts[] = {"Allow", "Disallow", "Ask", "Auto Rename"};

QString optionText(std::int32_t option) {
    return option >= 0 && option < 4 ? QString(kOptionTexts[option]) : QString();
}

// The option a text names, -1 for none.
int optionOf(const QString& text) {
    for (int i = 0; i < 4; ++i)
        if (text == kOptionTexts[i]) return i;
    return -1;
}

QString yesNo(bool value) { return value ? QStringLiteral("Yes") : QStringLiteral("No"); }

// A drop-down cell of fixed choices; `chosen` hears the text the user picks.
// A cell that has its list already keeps it (it may be the one whose choice
// is being stored) and shows the value.
void choiceCell(QTableWidget& table, int row, int column, const QStringList& choices, const QString& value,
                bool editable, std::function<void(const QString&)> chosen) {
    auto* combo = qobject_cast<QComboBox*>(table.cellWidget(row, column));
    if (combo == nullptr) {
        combo = new QComboBox;
        combo->addItems(choices);
        combo->setObjectName(QString("uniqueNameCell_%1_%2").arg(row).arg(column));
        QObject::connect(combo, &QComboBox::activated, combo,
                         [combo, chosen = std::move(chosen)](int) { chosen(combo->currentText()); });
        table.setCellWidget(row, column, combo);
    }
    const QSignalBlocker quiet(combo);
    combo->setCurrentText(value);
    combo->setEnabled(editable);
}

}  // namespace

// --- auto-naming macros ------------------------------------------------------------------

MacroNameOptionsGridWnd::MacroNameOptionsGridWnd(QTableWidget* table, CnubixPropPage* page)
    : QObject(table), table_(table), page_(page) {
    setUpTable(*table_, {"Type", "Auto Name", "Update All", "Available Macros"}, editDelegate(table_, page_));
    table_->setObjectName("autoNamingGrid");
    viewport_ = table_->viewport();
    viewport_->installEventFilter(this);
    connect(table_, &QTableWidget::itemChanged, this, &MacroNameOptionsGridWnd::cellChanged);
}

void MacroNameOptionsGridWnd::fill() {
    const bool wasRefreshing = page_ != nullptr && page_->isRefreshing();
    if (page_ != nullptr) page_->setRefreshing(true);
    filling_ = true;
    table_->setRowCount(0);
    const std::vector<MP::AutoNamingOptions> types =
        model_ != nullptr ? MP::objectTypes(model_) : std::vector<MP::AutoNamingOptions>{};
    const opf::vector_property* macros = model_ != nullptr ? MP::autoNamingOptions(model_) : nullptr;
    table_->setRowCount(static_cast<int>(types.size()));
    for (int row = 0; row < static_cast<int>(types.size()); ++row) {
        const MP::AutoNamingOptions& type = types[static_cast<std::size_t>(row)];
        QTableWidgetItem* name = fixedItem(QString::fromStdString(type.displayName));
        name->setData(kTypeRole, static_cast<int>(type.objectType));
        table_->setItem(row, typeColumn, name);
        std::string macro;
        if (macros == nullptr || !MP::macroForObjectType(macros, type.objectType, macro)) macro.clear();
        table_->setItem(row, macroColumn, editableItem(QString::fromStdString(macro)));
        auto* button = new QPushButton("Update All");
        button->setObjectName(QString("updateAll_%1").arg(row));
        connect(button, &QPushButton::clicked, this, [this, row] { updateAll(row); });
        table_->setCellWidget(row, updateAllColumn, button);
        table_->setItem(row, hintColumn, fixedItem(QString::fromStdString(type.hint)));
    }
    filling_ = false;
    layoutColumns();
    if (page_ != nullptr) page_->setRefreshing(wasRefreshing);
}

int MacroNameOptionsGridWnd::rowOfType(std::int32_t objectType) const {
    for (int row = 0; row < table_->rowCount(); ++row)
        if (const QTableWidgetItem* item = table_->item(row, typeColumn);
            item != nullptr && item->data(kTypeRole).toInt() == objectType)
            return row;
    return -1;
}

void MacroNameOptionsGridWnd::refreshMacros(int row) {
    if (model_ == nullptr || row < 0 || row >= table_->rowCount()) return;
    const opf::vector_property* macros = MP::autoNamingOptions(model_);
    std::string macro;
    const auto type = static_cast<MP::ObjectType>(table_->item(row, typeColumn)->data(kTypeRole).toInt());
    if (macros == nullptr || !MP::macroForObjectType(macros, type, macro)) macro.clear();
    filling_ = true;
    if (QTableWidgetItem* cell = table_->item(row, macroColumn)) cell->setText(QString::fromStdString(macro));
    filling_ = false;
}

void MacroNameOptionsGridWnd::follow(const opf::message& msg) {
    const opf::property_change_message* change = msg.as_property_change();
    if (storing_ || change == nullptr || change->property_id() != naming::macrosProperty || msg.flag_a()) return;
    // One macro replaced, added or removed: only its type's row; else all.
    opf::property_ptr_shared element;
    if (const auto* set = msg.as_property_set_vec_prop())
        element = set->new_element();
    else if (const auto* inserted = msg.as_property_insert_vec_prop())
        element = inserted->element();
    if (const auto* pair = opf::value_as<nbx::long_string_pair_property>(element.get())) {
        refreshMacros(rowOfType(pair->value().number));
        return;
    }
    fill();
}

void MacroNameOptionsGridWnd::cellChanged(QTableWidgetItem* item) {
    if (filling_ || item == nullptr || item->column() != macroColumn || model_ == nullptr) return;
    const int row = item->row();
    if (row < 0 || row >= static_cast<int>(MP::objectTypes(model_).size())) return;
    const auto type = static_cast<MP::ObjectType>(table_->item(row, typeColumn)->data(kTypeRole).toInt());
    const std::string text = item->text().toStdString();
    std::string stored;
    const opf::vector_property* macros = MP::autoNamingOptions(model_);
    const bool has = macros != nullptr && MP::macroForObjectType(macros, type, stored);
    // Nothing to remove, or the macro as it is stored (letter case counts).
    const bool unchanged = text.empty() ? !has : has && stored == text;
    if (!unchanged) {
        const QScopedValueRollback storing(storing_, true);
        opf::transaction_object change(model_, "Auto Naming Macro Option Change");
        const bool taken = MP::setMacroOptionValue(model_, type, text) && change.commit();
        if (!taken) {
            change.rollback();
            // Refused: the cell shows the macro the model kept.
            refreshMacros(row);
        }
    }
    if (page_ != nullptr) page_->setEditing(false);
}

void MacroNameOptionsGridWnd::updateAll(int row) {
    if (model_ == nullptr || row < 0 || row >= table_->rowCount()) return;
    const auto type = static_cast<MP::ObjectType>(table_->item(row, typeColumn)->data(kTypeRole).toInt());
    const QScopedValueRollback storing(storing_, true);
    opf::transaction_object change(model_, "Apply Macro Naming to All");
    if (!MP::updateAllNamesOnMacroChange(model_, type, true) || !change.commit()) change.rollback();
}

void MacroNameOptionsGridWnd::layoutColumns() {
    const int w = table_->viewport()->width();
    table_->setColumnWidth(typeColumn, 130);
    table_->setColumnWidth(macroColumn, std::max(200, w - 600));
    table_->setColumnWidth(updateAllColumn, 70);
    table_->setColumnWidth(hintColumn, 400);
}

bool MacroNameOptionsGridWnd::eventFilter(QObject* watched, QEvent* event) {
    // Compared by address only: the table may be going when its viewport's
    // last events arrive.
    if (watched == viewport_ && event->type() == QEvent::Resize) layoutColumns();
    return QObject::eventFilter(watched, event);
}

// --- unique names ------------------------------------------------------------------------

UniqueNameOptionsGridWnd::UniqueNameOptionsGridWnd(QTableWidget* table, CnubixPropPage* page)
    : QObject(table), table_(table), page_(page) {
    setUpTable(*table_, {"Type", "Option", "Schema", "Length", "Global"}, editDelegate(table_, page_));
    table_->setObjectName("uniqueNamesGrid");
    viewport_ = table_->viewport();
    viewport_->installEventFilter(this);
    connect(table_, &QTableWidget::itemChanged, this, &UniqueNameOptionsGridWnd::cellChanged);
}

void UniqueNameOptionsGridWnd::fill() {
    const bool wasRefreshing = page_ != nullptr && page_->isRefreshing();
    if (page_ != nullptr) page_->setRefreshing(true);
    filling_ = true;
    table_->setRowCount(0);
    records_.clear();
    const auto records = recordsOf(model_);
    if (records) {
        const std::uint32_t db = nbx::NBXModel::databaseType(model_);
        // Types of other databases are not offered, as the explorer offers none.
        const opf::meta_filter_ptr offered = nbx::NBXDatabase::databaseMetaFilter(db, false);
        for (std::size_t k = 0; k < records->size(); ++k) {
            const opf::meta_object* type = model_->meta_model().meta_object((*records)[k].objectType);
            if (type == nullptr || (offered && !offered->evaluate(*type))) continue;
            records_.push_back(k);
        }
        table_->setRowCount(static_cast<int>(records_.size()));
        for (int row = 0; row < static_cast<int>(records_.size()); ++row) writeRow(row);
    }
    filling_ = false;
    layoutColumns();
    if (page_ != nullptr) page_->setRefreshing(wasRefreshing);
}

void UniqueNameOptionsGridWnd::writeRow(int row) {
    const auto records = recordsOf(model_);
    if (!records || row < 0 || row >= static_cast<int>(records_.size())) return;
    const std::size_t k = records_[static_cast<std::size_t>(row)];
    if (k >= records->size()) return;
    const Record r = (*records)[k];
    const std::uint32_t db = nbx::NBXModel::databaseType(model_);
    const bool wasFilling = filling_;
    filling_ = true;
    const opf::meta_object* type = model_->meta_model().meta_object(r.objectType);
    putCell(*table_, row, typeColumn,
            type != nullptr ? QString::fromStdString(nbx::NBXDatabase::metaName(db, *type)) : QString(), false);
    table_->item(row, typeColumn)->setData(kTypeRole, r.objectType);
    const QStringList options{kOptionTexts[0], kOptionTexts[1], kOptionTexts[2], kOptionTexts[3]};
    choiceCell(*table_, row, optionColumn, options, optionText(r.option), !r.optionFixed,
               [this, row](const QString& text) { store(row, optionColumn, text); });
    choiceCell(*table_, row, schemaColumn, {"No", "Yes"}, yesNo(r.perSchema), !r.schemaFixed,
               [this, row](const QString& text) { store(row, schemaColumn, text); });
    putCell(*table_, row, lengthColumn, QString::number(r.maxLength), !r.lengthFixed);
    if (nbx::NBXDatabase::objectTypeNameIsGloballyUnique(db, r.objectType) == nbx::NBXDatabase::NotOffered) {
        table_->removeCellWidget(row, globalColumn);
        putCell(*table_, row, globalColumn, QString(), false);
    } else {
        delete table_->takeItem(row, globalColumn);
        choiceCell(*table_, row, globalColumn, {"No", "Yes"}, yesNo(r.global), true,
                   [this, row](const QString& text) { store(row, globalColumn, text); });
    }
    filling_ = wasFilling;
}

int UniqueNameOptionsGridWnd::rowOfType(std::uint32_t metaType) const {
    for (int row = 0; row < table_->rowCount(); ++row)
        if (const QTableWidgetItem* item = table_->item(row, typeColumn);
            item != nullptr && item->data(kTypeRole).toUInt() == metaType)
            return row;
    return -1;
}

void UniqueNameOptionsGridWnd::refreshRow(std::size_t record) {
    const auto found = std::find(records_.begin(), records_.end(), record);
    if (found != records_.end()) writeRow(static_cast<int>(found - records_.begin()));
}

void UniqueNameOptionsGridWnd::follow(const opf::message& msg) {
    const opf::property_change_message* change = msg.as_property_change();
    if (storing_ || change == nullptr || change->property_id() != naming::uniqueNamesProperty) return;
    if (msg.as_property_set() != nullptr || msg.as_property_delete() != nullptr) {
        fill();
        return;
    }
    // The grid's own change of a record already shows; undo and redo do not.
    if (msg.flag_a()) return;
    if (const auto* set = msg.as_property_set_vec_prop(); set != nullptr && set->position() >= 0)
        refreshRow(static_cast<std::size_t>(set->position()));
    else
        fill();
}

void UniqueNameOptionsGridWnd::cellChanged(QTableWidgetItem* item) {
    if (filling_ || item == nullptr || item->column() != lengthColumn) return;
    store(item->row(), lengthColumn, item->text());
}

bool UniqueNameOptionsGridWnd::store(int row, int column, const QString& text) {
    const auto records = recordsOf(model_);
    if (!records || row < 0 || row >= static_cast<int>(records_.size())) return false;
    const std::size_t k = records_[static_cast<std::size_t>(row)];
    if (k >= records->size()) return false;
    const Record old = (*records)[k];
    Record next = old;
    const std::uint32_t db = nbx::NBXModel::databaseType(model_);
    bool readable = true;
    switch (column) {
    case optionColumn: {
        const int option = optionOf(text);
        readable = option >= 0 && !old.optionFixed;
        if (readable) next.option = option;
        break;
    }
    case schemaColumn:
        readable = (text == "Yes" || text == "No") && !old.schemaFixed;
        next.perSchema = text == "Yes";
        break;
    case lengthColumn: {
        // Read whole as an unsigned number: a length past the database's
        // longest name is refused, never wrapped round into a short one.
        bool number = false;
        const unsigned length = text.trimmed().toUInt(&number);
        const unsigned longest = nbx::NBXDatabase::maximumNameLength(db, 0);
        readable = !old.lengthFixed && number && length >= 1 && length <= longest;
        if (readable)
            next.maxLength = static_cast<std::int32_t>(length);
        else if (!old.lengthFixed)
            shell::showMessage(QMessageBox::Warning, QString("Please enter a number between 1 and %1.").arg(longest));
        break;
    }
    case globalColumn: next.global = text == "Yes"; break;
    default: return false;
    }
    if (!readable || next == old) {
        writeRow(row);
        if (page_ != nullptr) page_->setEditing(false);
        return false;
    }
    const QScopedValueRollback storing(storing_, true);
    opf::transaction_object change(model_, "Unique Name Option Change");
    bool taken = model_->as_object()->set_vecprop_element(
        naming::uniqueNamesProperty, nbx::unique_name_option_property(next), static_cast<std::uint32_t>(k));
    if (taken && next.maxLength < old.maxLength) {
        // Names of the type longer than the new length are cut, each its own
        // named step; one refused keeps its name and the others go on.
        std::vector<opf::object*> all;
        model_->all_objects(all);
        for (opf::object* o : all) {
            if (o->type() != next.objectType || !o->has_local_property(1)) continue;
            const std::string name = opf::object_name(o);
            std::string cut = name;
            nbx::NBXNamingOptions::NBXNamingOptionsUtil::processNameLength(cut, next.maxLength);
            if (cut == name) continue;
            opf::transaction_object rename(model_, "Change " + nbx::NBXObject::metaName(o) + " Name");
            if (!o->set_property(1, opf::string_property(cut)) || !rename.commit()) rename.rollback();
        }
    }
    if (taken) taken = change.commit();
    if (!taken) {
        change.rollback();
        writeRow(row);
    }
    if (page_ != nullptr) page_->setEditing(false);
    return taken;
}

void UniqueNameOptionsGridWnd::layoutColumns() {
    const int w = table_->viewport()->width();
    table_->setColumnWidth(typeColumn, 3 * w / 10);
    table_->setColumnWidth(optionColumn, 3 * w / 10);
    table_->setColumnWidth(schemaColumn, w / 10);
    table_->setColumnWidth(lengthColumn, 2 * w / 10);
    table_->setColumnWidth(globalColumn, w / 10);
}

bool UniqueNameOptionsGridWnd::eventFilter(QObject* watched, QEvent* event) {
    // Compared by address only: the table may be going when its viewport's
    // last events arrive.
    if (watched == viewport_ && event->type() == QEvent::Resize) layoutColumns();
    return QObject::eventFilter(watched, event);
}

}  // namespace qm::pages::grids
