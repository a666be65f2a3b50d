#include "select_expression_page.h"

#include <QHeaderView>
#include <QLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTreeWidget>
#include <array>

#include "framework/page_ids.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/select_edits.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/property.h"
#include "opf/transaction_object.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages {
namespace {

using widgets::FormControl;
using widgets::FormKind;
namespace se = select_expression_page;
constexpr int kExpressionOutside = widgets::DialogForm::outside;
constexpr std::uint32_t kClauseSqlDdl = 191;
constexpr int kTreeObjectRole = Qt::UserRole + 1;

constexpr auto kExpressionForm = std::to_array<FormControl>({
    {se::label, FormKind::label, "&Expression:", kExpressionOutside, 0},
    {se::tree, FormKind::list, "Columns", kExpressionOutside, 1},
    {se::editor, FormKind::textEdit, "", kExpressionOutside, 1},
});

// The editor's language: the name of the model's database type.
QString editorLanguageOf(const opf::object* o) {
    opf::model* m = o != nullptr ? o->model() : nullptr;
    const opf::object* database = m != nullptr ? nbx::NBXModel::database(m) : nullptr;
    const opf::meta_object* meta = database != nullptr ? nbx::NBXObject::metaObject(database) : nullptr;
    return meta != nullptr ? QString::fromStdString(meta->name()) : QString("SQL");
}

}  // namespace

CnubixSelectExpressionPP::CnubixSelectExpressionPP(CnubixPropSheet* sheet, std::uint32_t expressionType,
                                                   const QString& caption)
    : CnubixPropPage(sheet, 573, caption), expressionType_(expressionType) {}

CnubixSelectExpressionPP::~CnubixSelectExpressionPP() { observedClause_.release(); }

void CnubixSelectExpressionPP::clearObjects() {
    observedClause_.release();
    CnubixPropPage::clearObjects();
}

bool CnubixSelectExpressionPP::accepts(const opf::object* o) const {
    if (o == nullptr) return false;
    return isClause() ? nbx::NBXSelectEdits::isSelect(o) : o->type() == expressionType_;
}

std::span<const FormControl> CnubixSelectExpressionPP::formTemplate() const { return kExpressionForm; }

QWidget* CnubixSelectExpressionPP::control(int id) const {
    if (id == se::editor && editor_ != nullptr) return editor_;
    return CnubixPropPage::control(id);
}

QTreeWidget* CnubixSelectExpressionPP::columnTree() const { return qobject_cast<QTreeWidget*>(control(se::tree)); }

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
    // The form's plain text stands in the layout for the SQL editor.
    QWidget* placeholder = CnubixPropPage::control(se::editor);
    if (placeholder != nullptr && placeholder->parentWidget() != nullptr) {
        editor_ = new widgets::CnubixSQLEdit(placeholder->parentWidget());
        editor_->setProperty("controlId", se::editor);
        editor_->setObjectName("expressionEditor");
        editor_->setMinimumHeight(160);
        editor_->setGutterShown(false);
        editor_->setLanguage(editorLanguageOf(firstObject()));
        if (QLayout* layout = placeholder->parentWidget()->layout()) delete layout->replaceWidget(placeholder, editor_);
        placeholder->hide();
        connect(editor_, &widgets::CnubixSQLEdit::editStarted, this, [this] {
            if (!isRefreshing()) setEditing(true);
        });
        connect(editor_, &widgets::CnubixSQLEdit::focusLost, this, [this] { applyExpression(); });
    }
    if (QTreeWidget* tree = columnTree()) {
        tree->setRootIsDecorated(true);
        tree->setMinimumWidth(140);
        // A double click types the column's name where the caret is.
        connect(tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
            if (editor_ == nullptr || item == nullptr || item->childCount() > 0) return;
            editor_->insert(item->text(0));
            int line = 0;
            int index = 0;
            editor_->getCursorPosition(&line, &index);
            editor_->setCursorPosition(line, index + static_cast<int>(item->text(0).size()));
            editor_->setFocus();
        });
    }
}

void CnubixSelectExpressionPP::fillColumnTree() {
    QTreeWidget* tree = columnTree();
    const opf::object* s = select();
    if (tree == nullptr) return;
    tree->clear();
    if (s == nullptr) return;
    for (const opf::object* from : s->children()) {
        if (from->type() != nbx::meta_type::select_from) continue;
        const opf::object* table = nbx::NBXSelectEdits::parentTable(from);
        if (table == nullptr) continue;
        // A hidden FROM item lists its columns at the top.
        QTreeWidgetItem* parent = nullptr;
        if (nbx::NBXObject::displayed(from)) {
            parent = new QTreeWidgetItem(tree, {QString::fromStdString(opf::object_name(from))});
            parent->setData(0, kTreeObjectRole, from->id());
        }
        for (const opf::object* column : s->model() != nullptr ? nbx::NBXSelectEdits::leafColumns(table)
                                                                 : std::vector<opf::object*>{}) {
            if (!nbx::NBXObject::displayed(column) || column->owner() != table) continue;
            const QStringList text{QString::fromStdString(opf::object_name(column))};
            auto* item = parent != nullptr ? new QTreeWidgetItem(parent, text) : new QTreeWidgetItem(tree, text);
            item->setData(0, kTreeObjectRole, column->id());
        }
        if (parent != nullptr) parent->setExpanded(true);
    }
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
    if (objects().empty() || !isInitialized() || editor_ == nullptr) return;
    if (propertyId != 0 && propertyId != kClauseSqlDdl) return;
    if (propertyId == 0) fillColumnTree();
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    opf::object* target = expressionObject();
    if (isClause() && !observedClause_.contains(target)) {
        if (target != nullptr)
            observedClause_.observe(target->model(), {target});
        else
            observedClause_.release();
    }
    const QByteArray stored =
        target != nullptr ? QByteArray::fromStdString(nbx::NBXObject::stringProp(target, kClauseSqlDdl)) : QByteArray();
    if (editor_->script() != stored) {
        editor_->setScript(stored);
        editor_->setModified(false);
    }
    setRefreshing(wasRefreshing);
}

void CnubixSelectExpressionPP::applyExpression() {
    if (editor_ == nullptr || firstObject() == nullptr || !editor_->isModified()) return;
    const std::string text = editor_->script().toStdString();
    editor_->setModified(false);
    setEditing(false);
    const QPointer<CnubixSelectExpressionPP> alive(this);
    opf::object* target = expressionObject();
    bool applied = true;
    if (!text.empty()) {
        opf::transaction_object transaction(firstObject()->model(), "Change Expression");
        if (target == nullptr && ownerOfNewExpression() != nullptr)
            target = opf::framework::instance().create_object(expressionType_, ownerOfNewExpression());
        applied = target != nullptr && target->set_property(kClauseSqlDdl, opf::string_property(text)) &&
                  transaction.commit();
        if (!applied) transaction.rollback();
    } else {
        applied = applyEmptyText(target);
    }
    // What the model kept shows again.
    if (!applied && !alive.isNull()) refresh(0);
}

bool CnubixSelectExpressionPP::applyEmptyText(opf::object* target) {
    // An expression column's text is never emptied here; a clause not made has nothing to remove.
    if (!isClause()) return false;
    if (target == nullptr) return true;
    opf::transaction_object transaction(target->model(), "Remove Select Clause");
    if (opf::framework::instance().delete_object(target) && transaction.commit()) return true;
    transaction.rollback();
    return false;
}

CnubixTableExpressionPP::CnubixTableExpressionPP(CnubixPropSheet* sheet)
    : CnubixSelectExpressionPP(sheet, nbx::meta_type::table_based_expression, "Expression") {}

void CnubixTableExpressionPP::fillColumnTree() {
    QTreeWidget* tree = columnTree();
    if (tree == nullptr) return;
    tree->clear();
    const opf::object* table = firstObject() != nullptr ? nbx::NBXObject::ownerTable(firstObject()) : nullptr;
    if (table == nullptr) return;
    // The table's own columns, at the top; sub-columns are not offered.
    for (const opf::object* column : nbx::NBXSelectEdits::leafColumns(table)) {
        if (column->owner() != table || !nbx::NBXObject::displayed(column)) continue;
        auto* item = new QTreeWidgetItem(tree, {QString::fromStdString(opf::object_name(column))});
        item->setData(0, kTreeObjectRole, column->id());
    }
}

bool CnubixTableExpressionPP::applyEmptyText(opf::object* target) {
    // Without its text the expression goes, and the page with it.
    if (target == nullptr) return false;
    opf::transaction_object transaction(target->model(), "Remove Expression");
    if (opf::framework::instance().delete_object(target) && transaction.commit()) return true;
    transaction.rollback();
    return false;
}

bool CnubixSelectExpressionPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    const std::uint32_t kind = msg.kind();
    if (observedClause_.contains(o)) {
        if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete)
            observedClause_.forget(o);
        else if (isInitialized() && (kind == opf::message_kind::property_set ||
                                     kind == opf::message_kind::property_delete))
            QMetaObject::invokeMethod(this, [this] { refresh(kClauseSqlDdl); }, Qt::QueuedConnection);
        return true;
    }
    const bool result = CnubixPropPage::notify(sender, msg);
    // A clause is a child of the select: its coming, going and text reach the page through the select.
    if (isInitialized() && isClause() && o == firstObject() &&
        (kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove))
        refresh(0);
    if (isInitialized() && o == expressionObject() &&
        (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) &&
        msg.as_property_change() != nullptr && msg.as_property_change()->property_id() == kClauseSqlDdl)
        refresh(kClauseSqlDdl);
    return result;
}

}  // namespace qm::pages
