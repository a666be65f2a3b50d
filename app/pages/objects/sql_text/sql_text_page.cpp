#include "sql_text_page.h"

#include <QAction>
#include <array>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "framework/page_ids.h"
#include "nbx/object.h"
#include "object_types/owner_links.h"
#include "nbx/selection.h"
#include "opf/meta_model.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "views/sql_editor_page.h"
#include "views/sql_page_parts.h"
#include "views/sql_page_tools.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages {
namespace {

namespace id = sql_text_page;

// A user-defined view's SELECT: stored without the blank lines it ends in.
constexpr std::uint32_t kSelectSql = 609;
constexpr std::uint32_t kOwner = 54;
constexpr std::uint32_t kGenerate = 76;
constexpr int kOwnerLink = 1217, kOwnerCombo = 1018;
// Names are as long as a table's.
constexpr std::uint32_t kNameLengthType = 6;

constexpr auto kXmlSchemaCollection = std::to_array<widgets::FormControl>({
    {1169, widgets::FormKind::label, "&Name:", widgets::DialogForm::outside, 0},
    {control::name, widgets::FormKind::edit, "", widgets::DialogForm::outside, 0},
    {kOwnerLink, widgets::FormKind::link, "&Schema:", widgets::DialogForm::outside, 1},
    {kOwnerCombo, widgets::FormKind::combo, "", widgets::DialogForm::outside, 1},
    {control::generate, widgets::FormKind::check, "&Generate", widgets::DialogForm::outside, 2},
});

constexpr SqlCommandText kCommands[] = {
    {id::toggleGutter, "Toggle Gutter", "Toggle Gutter", true}, {0, "", "", false},
    {id::cut, "Cut", "Cut", false},
    {id::copy, "Copy", "Copy", false},
    {id::paste, "Paste", "Paste", false},
    {0, "", "", false},
    {id::find, "Find", "Find the specified text", false},
    {id::replace, "Replace", "Replace specific text with different text", false},
    {0, "", "", false},
    {id::undo, "Undo", "Undo", false},
    {id::redo, "Redo", "Redo", false},
};

}  // namespace

CnubixSQLTextPP::CnubixSQLTextPP(CnubixPropSheet* sheet, std::uint32_t propertyId, const QString& caption,
                                 int templateId)
    : CnubixPropPage(sheet, templateId, caption), propertyId_(propertyId) {
    setTabImage(sql_page::sqlTabImage);
}

std::span<const widgets::FormControl> CnubixSQLTextPP::formTemplate() const {
    if (templateId() == id::xmlSchemaCollection) return kXmlSchemaCollection;
    return {};
}

bool CnubixSQLTextPP::showsProperty(std::uint32_t propertyId) const {
    return propertyId == propertyId_ || (propertyId == kOwner && control(kOwnerCombo) != nullptr) ||
           CnubixPropPage::showsProperty(propertyId);
}

bool CnubixSQLTextPP::accepts(const opf::object* o) const {
    const opf::meta_object* meta = o != nullptr ? nbx::NBXObject::metaObject(o) : nullptr;
    return meta != nullptr && meta->property(propertyId_) != nullptr;
}

QWidget* CnubixSQLTextPP::control(int controlId) const {
    if (controlId == id::editor && editor_ != nullptr) return editor_;
    return CnubixPropPage::control(controlId);
}

QAction* CnubixSQLTextPP::command(int commandId) const {
    const auto found = commands_.find(commandId);
    return found != commands_.end() ? found->second : nullptr;
}

void CnubixSQLTextPP::bindControls() {
    CnubixPropPage::bindControls();
    object_types::limitName(*this, kNameLengthType);
    object_types::connectOwner(*this, kOwnerCombo);
    int at = 0;
    QVBoxLayout* top = rowsBeforeSections(*this, at);
    if (top == nullptr) return;
    QWidget* content = top->parentWidget();
    bar_ = makeCommandBar(*content, "sqlTextToolBar", kCommands, commands_,
                          [this](int commandId) { runCommand(commandId); });
    top->insertWidget(at++, bar_);
    editor_ = new widgets::CnubixSQLEdit(content);
    editor_->setObjectName("sqlTextEditor");
    editor_->setProperty("controlId", id::editor);
    editor_->setMinimumHeight(320);
    top->insertWidget(at++, editor_, 1);
    releaseClosingStretch(*top);
    connect(editor_, &widgets::CnubixSQLEdit::editStarted, this, [this] {
        if (!isRefreshing()) setEditing(true);
    });
    connect(editor_, &widgets::CnubixSQLEdit::focusLost, this, [this] { applyText(); });
    connect(editor_, &QsciScintilla::selectionChanged, this, [this] { updateCommands(); });
    connect(editor_, &QsciScintilla::textChanged, this, [this] { updateCommands(); });
}

void CnubixSQLTextPP::refresh(std::uint32_t propertyId) {
    CnubixPropPage::refresh(propertyId);
    if ((propertyId == 0 || propertyId == kOwner) && control(kOwnerCombo) != nullptr && firstObject() != nullptr) {
        const bool wasRefreshing = isRefreshing();
        setRefreshing(true);
        object_types::showOwner(*this, kOwnerCombo, kOwnerLink);
        setRefreshing(wasRefreshing);
    }
    if (propertyId == 0 || propertyId == propertyId_) showSQLText();
    enableControls();
}

void CnubixSQLTextPP::showSQLText() {
    // With several objects the editor keeps what it shows: no one text is theirs.
    if (editor_ == nullptr || objects().size() != 1) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const opf::object* first = firstObject();
    editor_->setLanguage(databaseLanguage(first));
    editor_->setReadOnly(false);
    const QByteArray text = QByteArray::fromStdString(nbx::NBXObject::stringProp(first, propertyId_));
    if (editor_->script() != text) {
        const int firstLine = editor_->firstVisibleLine();
        editor_->setScript(text);
        editor_->setFirstVisibleLine(firstLine);
    }
    editor_->setModified(false);
    setRefreshing(wasRefreshing);
}

bool CnubixSQLTextPP::applyText() {
    if (editor_ == nullptr || !editor_->isModified() || objects().size() != 1) return true;
    std::string text = editor_->script().toStdString();
    editor_->setModified(false);
    opf::object* first = firstObject();
    bool accepted = true;
    if (propertyId_ == kSelectSql) {
        const std::size_t end = text.find_last_not_of(" \t\r\n");
        text.erase(end == std::string::npos ? 0 : end + 1);
    }
    const bool held = first->has_property(propertyId_);
    if (!held || nbx::NBXObject::stringProp(first, propertyId_) != text) {
        if (!text.empty())
            accepted = nbx::NBXObjects::setStringProp(objects(), propertyId_, text, false, false);
        else if (held)
            accepted = nbx::NBXObjects::deleteProp(objects(), propertyId_);
    }
    setEditing(false);
    // A refused or trimmed text is shown back from the model.
    showSQLText();
    return accepted;
}

void CnubixSQLTextPP::enableControls() {
    if (editor_ == nullptr) return;
    editor_->setReadOnly(objects().size() != 1);
    updateCommands();
}

void CnubixSQLTextPP::runCommand(int commandId) {
    switch (commandId) {
    case id::toggleGutter: editor_->setGutterShown(!editor_->gutterShown()); break;
    case id::cut: editor_->cut(); break;
    case id::copy: editor_->copy(); break;
    case id::paste: editor_->paste(); break;
    case id::undo: editor_->undo(); break;
    case id::redo: editor_->redo(); break;
    case id::find:
    case id::replace:
        // The program's Find and Replace dialog, over this page's editor.
        if (sqlPageTools().find) sqlPageTools().find(*editor_, *this, commandId == id::replace);
        break;
    default: break;
    }
    updateCommands();
}

void CnubixSQLTextPP::updateCommands() {
    if (commands_.empty()) return;
    command(id::toggleGutter)->setChecked(editor_->gutterShown());
    command(id::cut)->setEnabled(editor_->hasSelectedText() && !editor_->isReadOnly());
    command(id::copy)->setEnabled(editor_->hasSelectedText());
    command(id::paste)->setEnabled(!editor_->isReadOnly());
    command(id::undo)->setEnabled(editor_->isUndoAvailable());
    command(id::redo)->setEnabled(editor_->isRedoAvailable());
    const bool findInstalled = static_cast<bool>(sqlPageTools().find);
    command(id::find)->setEnabled(findInstalled);
    command(id::replace)->setEnabled(findInstalled);
}

bool CnubixSQLTextPP::notify(opf::subject& sender, const opf::message& msg) {
    const bool result = CnubixPropPage::notify(sender, msg);
    const std::uint32_t kind = msg.kind();
    if (kind == opf::message_kind::property_set_not_inheritable && isInitialized() && containsObject(msg.object())) {
        // The mark changes what an inheriting object shows of the property.
        const opf::property_change_message* change = msg.as_property_change();
        const std::uint32_t marked = change != nullptr ? change->property_id() : 0;
        if (marked == property::name || marked == kOwner || marked == kGenerate) refresh(marked);
        if (marked != propertyId_) return result;
    }
    if (isInitialized() && containsObject(msg.object()) && !refreshQueued_ &&
        (kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete ||
         kind == opf::message_kind::property_set_not_inheritable)) {
        // Shown again once the change is over (an undo or redo included),
        // outside the transaction that sent the message.
        refreshQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            refreshQueued_ = false;
            if (firstObject() != nullptr && !firstObject()->model()->in_transaction()) showSQLText();
        });
    }
    return result;
}

}  // namespace qm::pages
