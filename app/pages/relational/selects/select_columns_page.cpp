#include "select_columns_page.h"

#include <QCheckBox>
#include <QDialog>
#include <algorithm>
#include <array>

#include "constraints/expression_control.h"
#include "framework/page_ids.h"
#include "host/modal_runner.h"
#include "nbx/meta_type_ids.h"
#include "nbx/object.h"
#include "nbx/select_edits.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/object_utils.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "select_grids.h"
#include "widgets/expression_edit/new_expression_dialogs.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace sc = select_columns_page;
constexpr int kOutside = widgets::DialogForm::outside;

constexpr std::uint32_t kSelectIsStar = 456;
constexpr std::uint32_t kDistinct = 778;
constexpr std::uint32_t kSqlDdl = 191;
constexpr std::uint32_t kReferencedColumn = 397;

constexpr auto kSelectColumnsForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", kOutside, 0},
    {sc::name, FormKind::edit, "", kOutside, 0},
    {sc::distinct, FormKind::check, "&Distinct", kOutside, 1},
    {sc::available, FormKind::grid, "", kOutside, 2},
    {sc::selected, FormKind::grid, "", kOutside, 2},
    {sc::add, FormKind::button, "&Add", kOutside, 3},
    {sc::remove, FormKind::button, "&Remove", kOutside, 3},
    {sc::up, FormKind::button, "&Up", kOutside, 3},
    {sc::down, FormKind::button, "&Down", kOutside, 3},
    {sc::includeTable, FormKind::check, "Include &Table", kOutside, 4},
    {sc::includeSchema, FormKind::check, "Include &Schema", kOutside, 4},
    {sc::starSelect, FormKind::check, "&Star Select", kOutside, 5},
});

// The icons of the grids' first column: an expression, a table's column, a view's.
const QString kExpressionIcon = QStringLiteral("fx");
const QString kTableColumnIcon = QString::fromUtf8("\u25a6");
const QString kViewColumnIcon = QString::fromUtf8("\u25a2");

QString columnPathName(const opf::object* column) {
    std::string path = opf::object_full_path_name(column);
    const opf::object* owner = column->owner();
    std::string schema;
    if (owner != nullptr && nbx::NBXObject::dbOwner(owner, schema) && !schema.empty()) path = schema + "." + path;
    return QString::fromStdString(path);
}

// The table a column belongs to (a sub-column's through its structured column).
const opf::object* tableOf(const opf::object* column) {
    const opf::object* owner = column != nullptr ? column->owner() : nullptr;
    while (owner != nullptr && nbx::NBXSelectEdits::isExpressionColumn(owner)) owner = owner->owner();
    return owner;
}

}  // namespace

CnubixSelectColumnsPP::CnubixSelectColumnsPP(CnubixPropSheet* sheet)
    : CnubixSelectListPP(sheet, 571, "Select",
                         {sc::available, sc::selected, sc::add, sc::remove, sc::up, sc::down,
                          nbx::meta_type::expression_column}) {}

bool CnubixSelectColumnsPP::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == nbx::meta_type::select;
}

std::span<const FormControl> CnubixSelectColumnsPP::formTemplate() const { return kSelectColumnsForm; }

bool CnubixSelectColumnsPP::includeTable() const {
    auto* box = qobject_cast<QCheckBox*>(control(sc::includeTable));
    return box != nullptr && box->isChecked();
}

bool CnubixSelectColumnsPP::includeSchema() const {
    auto* box = qobject_cast<QCheckBox*>(control(sc::includeSchema));
    return box != nullptr && box->isEnabled() && box->isChecked();
}

void CnubixSelectColumnsPP::bindControls() {
    CnubixPropPage::bindControls();
    bindGrids({"", "Available Columns", ""}, {"", "Select Column", "Alias", ""});
    // Both settings start checked whenever the page is made.
    for (int id : {sc::includeTable, sc::includeSchema})
        if (auto* box = qobject_cast<QCheckBox*>(control(id))) box->setChecked(true);
    if (SelectPageGrid* available = availableGrid())
        connect(available, &QTableWidget::cellDoubleClicked, this, [this, available](int, int column) {
            if (column == available->textColumn()) addChosen();
        });
}

std::vector<opf::object*> CnubixSelectColumnsPP::listObjects() const {
    std::vector<opf::object*> out;
    if (const opf::object* s = select())
        for (opf::object* child : s->children())
            if (child->type() == nbx::meta_type::expression_column && nbx::NBXObject::displayed(child))
                out.push_back(child);
    return out;
}

void CnubixSelectColumnsPP::fillAvailableColumns() {
    if (availableGrid() == nullptr) return;
    availableGrid()->setFilling(true);
    availableGrid()->setRowCount(0);
    const int newRow = availableGrid()->appendRow(kExpressionIcon, "New Expression...", nullptr);
    availableGrid()->setGoTo(newRow, false);
    if (const opf::object* s = select())
        for (const opf::object* from : s->children()) {
            if (from->type() != nbx::meta_type::select_from) continue;
            const opf::object* table = nbx::NBXSelectEdits::parentTable(from);
            if (table == nullptr) continue;
            const QString icon = nbx::NBXSelectEdits::isTable(table) ? kTableColumnIcon : kViewColumnIcon;
            for (const opf::object* column : nbx::NBXSelectEdits::leafColumns(table)) {
                if (!nbx::NBXObject::displayed(column)) continue;
                const int row = availableGrid()->appendRow(icon, columnPathName(column), column);
                availableGrid()->setIconObject(row, from);
            }
        }
    availableGrid()->setFilling(false);
}

CnubixSelectListPP::ListRow CnubixSelectColumnsPP::listRow(const opf::object* e) const {
    QString icon = kExpressionIcon;
    if (nbx::NBXSelectEdits::isSimpleExpressionColumn(e)) {
        const opf::object* table = tableOf(nbx::NBXSelectEdits::referencedColumn(e));
        icon = table != nullptr && nbx::NBXSelectEdits::isTable(table) ? kTableColumnIcon : kViewColumnIcon;
    }
    return {icon, QString::fromStdString(nbx::NBXObject::stringProp(e, kSqlDdl)),
            {QString::fromStdString(opf::object_name(e))}};
}

bool CnubixSelectColumnsPP::listShowsProperty(std::uint32_t propertyId) const {
    return propertyId == property::name || propertyId == kSqlDdl || propertyId == kReferencedColumn;
}

void CnubixSelectColumnsPP::showEvent(QShowEvent* event) {
    CnubixPropPage::showEvent(event);
    // The FROM items may have changed on their own page.
    fillAvailableColumns();
    enableControls();
}

void CnubixSelectColumnsPP::refresh(std::uint32_t propertyId) {
    if (objects().empty() || !isInitialized()) return;
    CnubixPropPage::refresh(propertyId);
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    if (propertyId == 0) {
        fillAvailableColumns();
        fillList();
    }
    if (propertyId == 0 || propertyId == kSelectIsStar)
        if (auto* star = qobject_cast<QCheckBox*>(control(sc::starSelect)))
            star->setChecked(nbx::NBXSelectEdits::starSelect(select()));
    if (propertyId == 0 || propertyId == kDistinct) showBoolProp(sc::distinct, kDistinct, false);
    setRefreshing(wasRefreshing);
    enableControls();
}

bool CnubixSelectColumnsPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == kSelectIsStar || propertyId == kDistinct || CnubixPropPage::showsProperty(propertyId);
}

void CnubixSelectColumnsPP::enableControls() {
    const bool star = nbx::NBXSelectEdits::starSelect(select());
    enableListButtons(!star, !star);
}

void CnubixSelectColumnsPP::addChosen() {
    opf::object* s = select();
    if (s == nullptr || nbx::NBXSelectEdits::starSelect(s)) return;
    const std::vector<int> rows = availableGrid()->chosenRows();
    if (rows.empty()) return;
    opf::model* m = s->model();
    // The page's own transaction: a refusal undoes this click only, never
    // a change someone else has open around it.
    opf::transaction_object transaction(m, "Add Select Column");
    std::vector<std::uint32_t> created;
    for (int row : rows) {
        opf::object* column = availableGrid()->rowObject(m, row);
        if (column == nullptr) {
            bool cancelled = false;
            if (row == 0 && !addNewExpression(s, created, cancelled) && !cancelled) {
                transaction.rollback();
                return;
            }
            continue;
        }
        opf::object* e = nbx::NBXSelectEdits::createSimpleExpressionColumn(s, column, availableGrid()->iconObject(m, row),
                                                                          includeTable(), includeSchema());
        if (e == nullptr) {
            transaction.rollback();
            return;
        }
        created.push_back(e->id());
    }
    if (!transaction.commit()) return;
    availableGrid()->clearChoice();
    fillList();
    selectObjects(listGrid(), created);
    enableControls();
}

bool CnubixSelectColumnsPP::addNewExpression(opf::object* s, std::vector<std::uint32_t>& created, bool& cancelled) {
    widgets::CnubixNewExpressionColumnDlg dialog(expressionLanguageOf(s), this);
    dialog.setObjectName("newSelectExpression");
    if (shell::runModal(dialog) != QDialog::Accepted) {
        cancelled = true;
        return false;
    }
    const std::string name = dialog.name().toStdString();
    const std::string expression = dialog.expression().toStdString();
    if (expression.empty()) {
        cancelled = true;
        return false;
    }
    if (expression == "*") return s->set_property(kSelectIsStar, opf::bool_property(true));
    opf::object* e = opf::framework::instance().create_object(nbx::meta_type::expression_column, s);
    if (e == nullptr) return false;
    if (!name.empty() && !e->set_property(property::name, opf::string_property(name))) return false;
    if (!e->set_property(kSqlDdl, opf::string_property(expression))) return false;
    // Without a name of its own the column is named after its expression.
    if (name.empty() && e->has_local_property(property::name) && !e->delete_property(property::name)) return false;
    created.push_back(e->id());
    return true;
}

void CnubixSelectColumnsPP::removeChosen() {
    if (nbx::NBXSelectEdits::starSelect(select())) return;
    removeChosenObjects("Remove Select Column", [](const opf::object* o) -> const opf::object* { return nbx::NBXSelectEdits::referencedColumn(o); });
}

void CnubixSelectColumnsPP::applyAlias(opf::object* e, const QString& text) {
    if (text.toStdString() == opf::object_name(e)) return;
    opf::transaction_object transaction(e->model(), "Change Select Column Alias");
    if (!e->set_property(property::name, opf::string_property(text.toStdString())) || !transaction.commit()) {
        transaction.rollback();
        scheduleFill();
    }
}

bool CnubixSelectColumnsPP::applyStarSelect(bool star) {
    opf::object* s = select();
    if (s == nullptr) return false;
    opf::transaction_object transaction(s->model(), "Star Select");
    const bool changed = star ? s->set_property(kSelectIsStar, opf::bool_property(true))
                              : (!s->has_local_property(kSelectIsStar) || s->delete_property(kSelectIsStar));
    if (changed && transaction.commit()) return true;
    transaction.rollback();
    return false;
}

opf::object* CnubixSelectColumnsPP::fromItemOf(const opf::object* expression) const {
    const std::string text = nbx::NBXObject::stringProp(expression, kSqlDdl);
    if (text.empty() || select() == nullptr) return nullptr;
    const auto dots = std::count(text.begin(), text.end(), '.');
    const QString wanted = QString::fromStdString(text);
    for (opf::object* from : select()->children()) {
        if (from->type() != nbx::meta_type::select_from) continue;
        const opf::object* table = nbx::NBXSelectEdits::parentTable(from);
        if (table == nullptr) continue;
        std::string schema;
        if (dots >= 2 && (!nbx::NBXObject::dbOwner(table, schema) || schema.empty())) continue;
        for (const opf::object* column : nbx::NBXSelectEdits::leafColumns(table)) {
            if (!nbx::NBXObject::displayed(column)) continue;
            std::string candidate = opf::object_name(column);
            if (dots >= 1) candidate = opf::object_name(from) + "." + candidate;
            if (dots >= 2) candidate = schema + "." + candidate;
            if (QString::fromStdString(candidate).compare(wanted, Qt::CaseInsensitive) == 0) return from;
        }
    }
    return nullptr;
}

bool CnubixSelectColumnsPP::reEvaluateSimpleExpressions() {
    opf::object* s = select();
    if (s == nullptr) return false;
    opf::transaction_object transaction(s->model(), "Revaluate Simple Expressions");
    for (opf::object* e : listObjects())
        if (!nbx::NBXSelectEdits::reEvaluateSimpleExpressionColumn(e, fromItemOf(e), includeTable(),
                                                                    includeSchema()))
            return false;  // the handle rolls it all back
    return transaction.commit();
}

bool CnubixSelectColumnsPP::applyControl(int controlId) {
    auto* box = qobject_cast<QCheckBox*>(control(controlId));
    switch (controlId) {
    case sc::starSelect: return box != nullptr && applyStarSelect(box->isChecked());
    case sc::distinct:
        return box != nullptr && nbx::NBXObjects::setBoolProp(objects(), kDistinct,
                                                              box->checkState() != Qt::Unchecked, false, false);
    case sc::includeTable:
        if (auto* schema = qobject_cast<QCheckBox*>(control(sc::includeSchema))) {
            if (!includeTable()) schema->setChecked(false);
            schema->setEnabled(includeTable());
        }
        return reEvaluateSimpleExpressions();
    case sc::includeSchema: {
        const QWidget* schema = control(sc::includeSchema);
        return schema == nullptr || !schema->isEnabled() || reEvaluateSimpleExpressions();
    }
    default: return CnubixPropPage::applyControl(controlId);
    }
}

}  // namespace qm::pages
