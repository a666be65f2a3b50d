#include "select_expression_page.h"

#include <QTreeWidget>
#include <array>

#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/select_edits.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "opf/value_read.h"
#include "widgets/expression_edit/expression_edit.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace se = select_expression_page;
constexpr int kExpressionOutside = widgets::DialogForm::outside;
constexpr std::uint32_t kClauseSqlDdl = CnubixExpressionControl::sqlDdl;

// The editor's placeholder; the expression control puts its tree and
// editor in its place.
constexpr auto kExpressionForm = std::to_array<FormControl>({
    {se::label, FormKind::label, "&Expression:", kExpressionOutside, 0},
    {se::editor, FormKind::textEdit, "", kExpressionOutside, 1},
});

}  // namespace

CnubixSelectExpressionPP::CnubixSelectExpressionPP(CnubixPropSheet* sheet, std::uint32_t expressionType,
                                                   const QString& caption)
    : CnubixPropPage(sheet, 573, caption), expressionType_(expressionType),
      expression_(*this, se::editor, se::label, se::tree) {
    expression_.setWriter([this](const std::string& text) { return writeExpression(text); });
}

CnubixSelectExpressionPP::~CnubixSelectExpressionPP() = default;

void CnubixSelectExpressionPP::clearObjects() {
    expression_.setObject(nullptr);
    CnubixPropPage::clearObjects();
}

bool CnubixSelectExpressionPP::accepts(const opf::object* o) const {
    if (o == nullptr) return false;
    return isClause() ? nbx::NBXSelectEdits::isSelect(o) : o->type() == expressionType_;
}

std::span<const FormControl> CnubixSelectExpressionPP::formTemplate() const { return kExpressionForm; }

QWidget* CnubixSelectExpressionPP::control(int id) const {
    if (widgets::ExpressionEdit* edit = expression_.edit()) {
        if (id == se::editor) return edit->editor();
        if (id == se::tree) return edit->tree();
    }
    return CnubixPropPage::control(id);
}

widgets::CnubixSQLEdit* CnubixSelectExpressionPP::editor() const {
    return expression_.edit() != nullptr ? expression_.edit()->editor() : nullptr;
}

QTreeWidget* CnubixSelectExpressionPP::columnTree() const {
    return expression_.edit() != nullptr ? expression_.edit()->tree() : nullptr;
}

opf::object* CnubixSelectExpressionPP::select() const {
    opf::object* first = firstObject();
    if (first == nullptr) return nullptr;
    return isClause() ? first : first->owner();
}

opf::object* CnubixSelectExpressionPP::expressionObject() const {
    opf::object* first = firstObject();
    if (first == nullptr || !isClause()) return first;
    for (opf::object* child : first->children())
        if (child->type() == expressionType_) return child;
    return nullptr;
}

void CnubixSelectExpressionPP::bindControls() {
    CnubixPropPage::bindControls();
    expression_.create();
    if (widgets::ExpressionEdit* edit = expression_.edit()) {
        edit->editor()->setObjectName("expressionEditor");
        edit->editor()->setGutterShown(false);
        edit->setMinimumHeight(160);
    }
}

void CnubixSelectExpressionPP::fillColumnTree() {
    widgets::ExpressionEdit* edit = expression_.edit();
    const opf::object* s = select();
    if (edit == nullptr) return;
    std::vector<widgets::ExpressionEdit::Column> items;
    for (const opf::object* from : s != nullptr ? s->children() : std::vector<opf::object*>{}) {
        if (from->type() != nbx::meta_type::select_from) continue;
        const opf::object* table = nbx::NBXSelectEdits::parentTable(from);
        if (table == nullptr) continue;
        std::vector<widgets::ExpressionEdit::Column> columns = CnubixExpressionControl::columnsOf(table, nullptr);
        // A hidden FROM item lists its columns at the top; a displayed one
        // heads them and types nothing itself.
        if (nbx::NBXObject::displayed(from)) {
            items.push_back({QString::fromStdString(opf::object_name(from)), QString(), std::move(columns)});
        } else {
            for (widgets::ExpressionEdit::Column& column : columns) items.push_back(std::move(column));
        }
    }
    edit->setColumns(items);
    QTreeWidget* tree = edit->tree();
    if (tree->topLevelItemCount() > 0) tree->scrollToItem(tree->topLevelItem(0));
}

void CnubixSelectExpressionPP::showEvent(QShowEvent* event) {
    CnubixPropPage::showEvent(event);
    fillColumnTree();
}

void CnubixSelectExpressionPP::hideEvent(QHideEvent* event) {
    // Leaving the tab applies a changed text as leaving the editor does.
    applyExpression();
    CnubixPropPage::hideEvent(event);
}

void CnubixSelectExpressionPP::refresh(std::uint32_t propertyId) {
    if (objects().empty() || !isInitialized() || !expression_.hasWindows() || writing_) return;
    if (propertyId != 0 && propertyId != kClauseSqlDdl) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    expression_.setObject(expressionObject());
    if (propertyId == 0) fillColumnTree();
    expression_.refresh();
    setRefreshing(wasRefreshing);
}

void CnubixSelectExpressionPP::applyExpression() {
    if (firstObject() != nullptr) (void)expression_.apply();
}

bool CnubixSelectExpressionPP::writeExpression(const std::string& text) {
    if (firstObject() == nullptr) return true;
    writing_ = true;
    opf::object* target = expressionObject();
    bool taken = true;
    if (text.empty()) {
        taken = applyEmptyText(target);
    } else if (target == nullptr || opf::value_of<std::string>(*target, kClauseSqlDdl) != text) {
        opf::transaction_object transaction(firstObject()->model(), "Change Expression");
        if (target == nullptr && ownerOfNewExpression() != nullptr)
            target = opf::framework::instance().create_object(expressionType_, ownerOfNewExpression());
        // A refusal rolls back this change only (the handle's end), never an outer one.
        taken = target != nullptr && target->set_property(kClauseSqlDdl, opf::string_property(text)) &&
                transaction.commit();
        if (taken) expression_.setObject(target);
    }
    writing_ = false;
    return taken;
}

bool CnubixSelectExpressionPP::applyEmptyText(opf::object* target) {
    // An expression column's text is never emptied here; a clause not made has nothing to remove.
    if (!isClause() || target == nullptr) return true;
    opf::transaction_object transaction(target->model(), "Remove Select Clause");
    return opf::framework::instance().delete_object(target) && transaction.commit();
}

CnubixTableExpressionPP::CnubixTableExpressionPP(CnubixPropSheet* sheet)
    : CnubixSelectExpressionPP(sheet, nbx::meta_type::table_based_expression, "Expression") {}

void CnubixTableExpressionPP::fillColumnTree() {
    widgets::ExpressionEdit* edit = expression().edit();
    if (edit == nullptr) return;
    const opf::object* table = firstObject() != nullptr ? nbx::NBXObject::ownerTable(firstObject()) : nullptr;
    std::vector<widgets::ExpressionEdit::Column> columns;
    // The table's own displayed columns, at the top; sub-columns are not offered.
    const std::uint32_t databaseType =
        table != nullptr && table->model() != nullptr ? nbx::NBXModel::databaseType(table->model()) : 0;
    for (const opf::object* column :
         table != nullptr ? nbx::NBXSelectEdits::leafColumns(table) : std::vector<opf::object*>{}) {
        if (column->owner() != table || !nbx::NBXObject::displayed(column)) continue;
        const std::string name = opf::object_name(column);
        columns.push_back({QString::fromStdString(name), quotedColumnName(databaseType, name), {}});
    }
    edit->setColumns(columns);
}

bool CnubixTableExpressionPP::applyEmptyText(opf::object* target) {
    // Without its text the expression goes, and the page with it.
    if (target == nullptr) return true;
    opf::transaction_object transaction(target->model(), "Remove Expression");
    return opf::framework::instance().delete_object(target) && transaction.commit();
}

bool CnubixSelectExpressionPP::notify(opf::subject& sender, const opf::message& msg) {
    const bool result = CnubixPropPage::notify(sender, msg);
    // A clause is a child of the select: its coming and going reach the page
    // through the select; its text reaches the expression control, which
    // observes the clause (or the edited expression) itself.
    const std::uint32_t kind = msg.kind();
    if (isInitialized() && isClause() && msg.object() == firstObject() &&
        (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove))
        refresh(0);
    return result;
}

}  // namespace qm::pages
