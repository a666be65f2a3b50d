#include "expression_control.h"

#include <QLayout>
#include <QTreeWidget>

#include "framework/page_factory.h"
#include "framework/prop_page.h"
#include "nbx/database.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "nbx/selection.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/meta_model.h"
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

QString quoted(const QString& name, QChar open, QChar close) {
    QString inner = name;
    inner.replace(close, QString(2, close));
    return open + inner + close;
}

std::uint32_t columnTypeOf(const opf::object* table) {
    return table->type() == nbx::meta_type::view ? nbx::meta_type::view_column : nbx::meta_type::column;
}

void addColumns(std::vector<widgets::ExpressionEdit::Column>& out, const opf::object* owner, std::uint32_t type,
                const opf::object* excluded, std::uint32_t databaseType) {
    const std::size_t count = owner->num_children_of_type(type);
    for (std::size_t i = 0; i < count; ++i) {
        const opf::object* column = owner->child_at(type, static_cast<std::uint32_t>(i));
        if (column == nullptr || column == excluded) continue;
        if (!nbx::NBXObject::displayed(column)) {
            // The sub-columns of a hidden column still show, at its level.
            addColumns(out, column, type, excluded, databaseType);
            continue;
        }
        const std::string name = opf::object_name(column);
        widgets::ExpressionEdit::Column item{QString::fromStdString(name), quotedColumnName(databaseType, name), {}};
        addColumns(item.children, column, type, excluded, databaseType);
        out.push_back(std::move(item));
    }
}

}  // namespace

QString expressionLanguageOf(const opf::object* o) {
    opf::model* m = o != nullptr ? o->model() : nullptr;
    const opf::object* database = m != nullptr ? nbx::NBXModel::database(m) : nullptr;
    const opf::meta_object* meta = database != nullptr ? nbx::NBXObject::metaObject(database) : nullptr;
    return meta != nullptr ? QString::fromStdString(meta->name()) : QStringLiteral("SQL");
}

QString quotedColumnName(std::uint32_t databaseType, const std::string& name) {
    const QString text = QString::fromStdString(name);
    if (nbx::NBXDatabase::isPlainIdentifier(databaseType, name)) return text;
    switch (databaseFamily(databaseType)) {
    case DatabaseFamily::mySql: return quoted(text, '`', '`');
    case DatabaseFamily::sqlServer: return quoted(text, '[', ']');
    default: return quoted(text, '"', '"');
    }
}

CnubixExpressionControl::CnubixExpressionControl(CnubixPropPage& page, int editorId, int labelId, int treeId)
    : page_(page), editorId_(editorId), labelId_(labelId), treeId_(treeId) {}

CnubixExpressionControl::~CnubixExpressionControl() { forget(); }

bool CnubixExpressionControl::hasWindows() const { return !edit_.isNull(); }

void CnubixExpressionControl::create() {
    if (edit_ != nullptr) return;
    QWidget* placeholder = page_.control(editorId_);
    if (placeholder == nullptr || placeholder->parentWidget() == nullptr) return;
    edit_ = new widgets::ExpressionEdit(placeholder->parentWidget());
    edit_->setObjectName(QStringLiteral("expressionEdit%1").arg(editorId_));
    edit_->editor()->setProperty("controlId", editorId_);
    edit_->tree()->setProperty("controlId", treeId_);
    // The placeholder's place in the form's nested rows.
    QLayout* layout = placeholder->parentWidget()->layout();
    QLayoutItem* replaced = layout != nullptr ? layout->replaceWidget(placeholder, edit_) : nullptr;
    if (replaced != nullptr)
        delete replaced;
    else
        edit_->setGeometry(placeholder->geometry());
    placeholder->hide();
    placeholder->setEnabled(false);
    connect(edit_, &widgets::ExpressionEdit::editStarted, this, [this] {
        if (!page_.isRefreshing()) page_.setEditing(true);
    });
    connect(edit_, &widgets::ExpressionEdit::focusLost, this, [this] { (void)apply(); });
}

opf::object* CnubixExpressionControl::object() const {
    return model_ != nullptr && expressionId_ != 0 ? model_->find_object(expressionId_) : nullptr;
}

void CnubixExpressionControl::setObject(opf::object* expression) {
    if (edit_ != nullptr && expression != nullptr) edit_->setLanguage(expressionLanguageOf(expression));
    if (expression != nullptr && expression == object()) return;
    forget();
    observe(expression);
}

void CnubixExpressionControl::observe(opf::object* expression) {
    if (expression == nullptr) return;
    model_ = expression->model();
    expressionId_ = expression->id();
    if (!expression->is_attached(this) && !expression->attach(this)) {
        // Observed already.
    }
}

void CnubixExpressionControl::forget() {
    if (opf::object* expression = object(); expression != nullptr && expression->is_attached(this) &&
                                             !expression->detach(this)) {
        // Not observed any more.
    }
    model_ = nullptr;
    expressionId_ = 0;
}

void CnubixExpressionControl::fillColumns(const opf::object* table, const opf::object* excluded) {
    if (edit_ == nullptr) return;
    std::vector<widgets::ExpressionEdit::Column> columns;
    if (table != nullptr)
        addColumns(columns, table, columnTypeOf(table), excluded,
                   table->model() != nullptr ? nbx::NBXModel::databaseType(table->model()) : 0);
    edit_->setColumns(columns);
}

void CnubixExpressionControl::refresh() {
    if (edit_ == nullptr) return;
    const opf::object* expression = object();
    const std::string text =
        expression != nullptr ? opf::value_of<std::string>(*expression, sqlDdl) : std::string();
    edit_->showText(QString::fromStdString(text));
}

void CnubixExpressionControl::layout(bool enable, bool show) {
    if (edit_ != nullptr) {
        edit_->setVisible(show);
        edit_->setEnabled(enable);
    }
    if (QWidget* label = page_.control(labelId_)) {
        label->setVisible(show);
        label->setEnabled(enable);
    }
}

bool CnubixExpressionControl::apply() {
    if (edit_ == nullptr || !edit_->isModified()) return true;
    const std::string text = edit_->text().toStdString();
    applying_ = true;
    const bool taken = writer_ ? writer_(text) : writeText(text);
    applying_ = false;
    if (edit_ == nullptr) return taken;
    if (!taken) {
        // The text is not lost: still modified, it is tried again at the
        // next apply, and the user sees why it was not stored.
        edit_->showRefusal(QStringLiteral("The expression was not applied: the model refused it. Correct it or "
                                          "clear it; the typed text is kept until then."));
        return false;
    }
    edit_->markApplied();
    page_.setEditing(false);
    // An emptied local text leaves the inherited or default one to show.
    refresh();
    return true;
}

bool CnubixExpressionControl::writeText(const std::string& text) {
    opf::object* expression = object();
    if (expression == nullptr) return true;
    if (text.empty()) {
        if (!expression->has_local_property(sqlDdl)) return true;
        return opf::framework::instance().delete_property_in_transaction(expression, sqlDdl);
    }
    if (opf::value_of<std::string>(*expression, sqlDdl) == text) return true;
    opf::transaction_object transaction(expression->model(), "Change Expression");
    if (!expression->set_property(sqlDdl, opf::string_property(text))) return false;
    return transaction.commit();
}

bool CnubixExpressionControl::notify(opf::subject&, const opf::message& msg) {
    if (expressionId_ == 0 || msg.object() == nullptr || msg.object()->id() != expressionId_ ||
        msg.object()->model() != model_)
        return true;
    const std::uint32_t kind = msg.kind();
    if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
        forget();
        return true;
    }
    if (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) {
        const opf::property_change_message* change = msg.as_property_change();
        if (change != nullptr && change->property_id() == sqlDdl && !applying_) refresh();
    }
    return true;
}

}  // namespace qm::pages
