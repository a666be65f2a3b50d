#include "sql_control.h"

#include <QAction>
#include <QBoxLayout>
#include <QToolBar>
#include <atomic>

#include "framework/prop_page.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/framework.h"
#include "opf/meta_model.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/property.h"
#include "sql_generation.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages {
namespace {

using widgets::CnubixSQLEdit;

// The name the SQL colouring of the object's model goes by.
QString languageOf(const opf::object* o) {
    const opf::object* database = o != nullptr ? nbx::NBXModel::database(o->model()) : nullptr;
    const opf::meta_object* meta = database != nullptr ? nbx::NBXObject::metaObject(database) : nullptr;
    return meta != nullptr ? QString::fromStdString(meta->name()) : QString("SQL");
}

}  // namespace

CnubixSQLControl::CnubixSQLControl(CnubixPropPage& page, std::uint32_t propertyId)
    : QObject(&page), page_(page), propertyId_(propertyId) {}

void CnubixSQLControl::createWindows(QBoxLayout& layout) {
    if (editor_ != nullptr) return;
    toolbar_ = new QToolBar(&page_);
    toolbar_->setObjectName("sqlControlToolBar");
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    editor_ = new CnubixSQLEdit(&page_);
    editor_->setObjectName("sqlControlEditor");
    editor_->setProperty("controlId", 1138);
    editor_->setMinimumHeight(160);
    const auto add = [this](const char* text, int commandId, auto action) {
        QAction* made = toolbar_->addAction(QString::fromUtf8(text));
        made->setObjectName(QString("command%1").arg(commandId));
        connect(made, &QAction::triggered, this, action);
    };
    add("Execute the Script", 1137, [this] {
        if (mode_ == Mode::preview) return;
        applyEditedText();
        setMode(Mode::preview);
        editor_->setFocus();
    });
    add("Edit the Script", 2126, [this] {
        if (mode_ != Mode::preview) return;
        setMode(Mode::templateText);
        editor_->setFocus();
    });
    toolbar_->addSeparator();
    add("Toggle Gutter", 32836, [this] { editor_->setGutterShown(!editor_->gutterShown()); });
    toolbar_->addSeparator();
    add("Undo", 57643, [this] { editor_->undo(); });
    add("Redo", 57644, [this] { editor_->redo(); });
    layout.addWidget(toolbar_);
    layout.addWidget(editor_, 1);
    connect(editor_, &CnubixSQLEdit::editStarted, this, [this] {
        if (!page_.isRefreshing() && mode_ != Mode::preview) page_.setEditing(true);
    });
    connect(editor_, &CnubixSQLEdit::focusLost, this, [this] { applyEditedText(); });
}

void CnubixSQLControl::refresh(std::uint32_t propertyId) {
    if (propertyId == 0 || propertyId == propertyId_) setMode(mode_);
}

void CnubixSQLControl::setMode(Mode mode) {
    if (editor_ == nullptr) return;
    mode_ = mode;
    opf::object* first = page_.firstObject();
    const std::string text = first != nullptr ? nbx::NBXObject::stringProp(first, propertyId_) : std::string();
    if (mode_ == Mode::preview) {
        editor_->setLanguage(languageOf(first));
        editor_->setReadOnly(true);
        SqlGenerationResult made;
        if (first != nullptr) {
            // One object's template: evaluated here, as the page waits for it.
            const std::atomic<bool> never{false};
            made = generateSql({first->model(), {first->id()}, propertyId_, {}}, never);
        }
        editor_->setScript(QByteArray::fromStdString(made.text));
    } else {
        editor_->setLanguage(CnubixSQLEdit::scriptLanguage);
        editor_->setReadOnly(false);
        // An unchanged text keeps the caret and the scroll position.
        const QByteArray wanted = QByteArray::fromStdString(text);
        if (editor_->script() != wanted) {
            const int firstLine = editor_->firstVisibleLine();
            editor_->setScript(wanted);
            editor_->setFirstVisibleLine(firstLine);
        }
    }
    editor_->setModified(false);
}

void CnubixSQLControl::enable(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(editor_), static_cast<QWidget*>(toolbar_)})
        if (w != nullptr) {
            w->setVisible(on);
            w->setEnabled(on);
        }
}

bool CnubixSQLControl::applyEditedText() {
    opf::object* first = page_.firstObject();
    if (first == nullptr || editor_ == nullptr || mode_ == Mode::preview || !editor_->isModified()) return true;
    editor_->setModified(false);
    const std::string text = editor_->script().toStdString();
    bool applied = true;
    if (!text.empty() && text != nbx::NBXObject::stringProp(first, propertyId_))
        applied = opf::framework::instance().set_property_in_transaction(first, propertyId_, opf::string_property(text));
    page_.setEditing(false);
    return applied;
}

}  // namespace qm::pages
