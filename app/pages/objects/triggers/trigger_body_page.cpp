#include "trigger_body_page.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>
#include <array>

#include "framework/binding/hyperlink.h"
#include "framework/page_ids.h"
#include "nbx/exception_handlers.h"
#include "nbx/object.h"
#include "nbx/scripts.h"
#include "nbx/selection.h"
#include "nbx/trigger_queries.h"
#include "opf/framework.h"
#include "opf/message.h"
#include "opf/model.h"
#include "opf/object.h"
#include "opf/object_names.h"
#include "opf/transaction_object.h"
#include "views/sql_page_parts.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages::triggers {
namespace {

using widgets::FormControl;
using widgets::FormKind;


constexpr std::uint32_t kScriptNameProperty = 1;
constexpr std::uint32_t kScriptMetaType = 67;

constexpr auto kTriggerBodyForm = std::to_array<FormControl>({
    {sql_page::scriptTypeLabel, FormKind::label, "Script &Type:", widgets::DialogForm::outside, 0},
    {sql_page::scriptType, FormKind::combo, "", widgets::DialogForm::outside, 0},
    {sql_page::actionButton, FormKind::button, "&Save As Script", widgets::DialogForm::outside, 0},
});

std::uint32_t bodyChangedProperty(const opf::message& msg) {
    const opf::property_change_message* change = msg.as_property_change();
    return change != nullptr ? change->property_id() : 0;
}

}  // namespace

CnubixTriggerBodyPP::CnubixTriggerBodyPP(CnubixPropSheet* sheet, const QString& caption, BodyProperties properties)
    : CnubixBaseSQLPP(sheet, dialog::sql, caption.isEmpty() ? QString("Body") : caption), properties_(properties) {}

CnubixTriggerBodyPP::~CnubixTriggerBodyPP() { unwatchCategory(); }

bool CnubixTriggerBodyPP::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == properties_.metaType;
}

std::span<const FormControl> CnubixTriggerBodyPP::formTemplate() const {
    // A rule's command has no template to choose or to save.
    if (properties_.localTemplate == 0) return {};
    return kTriggerBodyForm;
}

std::uint32_t CnubixTriggerBodyPP::scriptPropertyId() const {
    return isSqlView() ? properties_.generatedText : properties_.localTemplate;
}

void CnubixTriggerBodyPP::bindControls() {
    CnubixBaseSQLPP::bindControls();
    widgets::CnubixSQLEdit* editor = sqlEditor();
    if (editor == nullptr) return;
    // The generated body is the user's to overwrite: typing in it edits the page.
    editor->setAlwaysReportEdits(true);
    connect(editor, &widgets::CnubixSQLEdit::editStarted, this, [this] {
        if (!isRefreshing()) setEditing(true);
    });
    connect(editor, &widgets::CnubixSQLEdit::focusLost, this, [this] { commitScript(); });
    if (auto* button = qobject_cast<QPushButton*>(control(sql_page::actionButton)))
        connect(button, &QPushButton::clicked, this, [this] { saveAsScript(); });
}

void CnubixTriggerBodyPP::fillScriptTypes(QComboBox& combo) {
    combo.clear();
    combo.addItem(localPropertyText, QVariant::fromValue(std::uint32_t{0}));
    const opf::object* first = firstObject();
    if (first == nullptr) return;
    for (const opf::object* script : nbx::NBXTriggerQueries::triggerBodies(first->model()))
        combo.addItem(QString::fromStdString(opf::object_name(script)), QVariant::fromValue(script->id()));
}

opf::object* CnubixTriggerBodyPP::referencedScript() const {
    const opf::object* first = firstObject();
    if (first == nullptr || properties_.scriptReference == 0) return nullptr;
    return nbx::NBXObject::referenceProp(first, properties_.scriptReference);
}

void CnubixTriggerBodyPP::selectSource() {
    QComboBox* combo = scriptTypeCombo();
    if (combo == nullptr) return;
    const bool wasRefreshing = isRefreshing();
    setRefreshing(true);
    const opf::object* script = referencedScript();
    int at = script != nullptr ? combo->findData(QVariant::fromValue(script->id())) : -1;
    if (at < 0) at = combo->findData(QVariant::fromValue(std::uint32_t{0}));
    combo->setCurrentIndex(at);
    setRefreshing(wasRefreshing);
}

void CnubixTriggerBodyPP::refreshScriptLink() {
    CnubixHyperlink* link = scriptLink();
    const opf::object* first = firstObject();
    if (link == nullptr || first == nullptr || properties_.localTemplate == 0) return;
    // The referenced script, else the category where the shared scripts are.
    opf::object* target = referencedScript();
    if (target == nullptr) target = nbx::NBXTriggerQueries::triggerBodiesCategory(first->model());
    link->setTargetObject(target);
    link->refreshTipText();
    link->setText(target != nullptr ? QString::fromStdString(opf::object_name(target)) : QString());
}

void CnubixTriggerBodyPP::refresh(std::uint32_t propertyId) {
    if (propertyId == 0 && isInitialized()) {
        watchCategory();
        selectSource();
        refreshScriptLink();
    }
    CnubixBaseSQLPP::refresh(propertyId);
}

bool CnubixTriggerBodyPP::canSaveAsScript() const {
    const opf::object* first = firstObject();
    return first != nullptr && properties_.localTemplate != 0 && !isSqlView() &&
           first->has_local_property(properties_.localTemplate) &&
           nbx::NBXTriggerQueries::triggerBodiesCategory(first->model()) != nullptr;
}

void CnubixTriggerBodyPP::enableControls() {
    CnubixBaseSQLPP::enableControls();
    if (QWidget* button = control(sql_page::actionButton)) button->setEnabled(canSaveAsScript());
    if (QComboBox* combo = scriptTypeCombo()) combo->setEnabled(firstObject() != nullptr);
}

void CnubixTriggerBodyPP::scriptTypeChosen() {
    if (!applyScriptChoice()) {
        // Refused: the combo shows the source the model kept.
        selectSource();
        nbx::NBXException::showWarning("The model refused to change the source of the trigger's body.",
                                       nbx::NBXException::MsgBoxExclamationOk);
    }
    setEditing(false);
    enableControls();
}

bool CnubixTriggerBodyPP::applyScriptChoice() {
    QComboBox* combo = scriptTypeCombo();
    opf::object* first = firstObject();
    if (combo == nullptr || first == nullptr || properties_.scriptReference == 0) return true;
    const QVariant data = combo->currentData();
    const std::uint32_t scriptId = data.isValid() ? data.value<std::uint32_t>() : 0;
    opf::object* script = scriptId != 0 ? first->model()->find_object(scriptId) : nullptr;
    // A script gone meanwhile is no choice; the same script again changes nothing.
    if (scriptId != 0 && (script == nullptr || script == referencedScript())) return script != nullptr;
    return nbx::NBXObjects::setReferenceProp(objects(), properties_.scriptReference, script);
}

opf::object* CnubixTriggerBodyPP::saveAsScript() {
    // A template typed but not yet stored is what the user means to save.
    if (!commitScript() || !canSaveAsScript()) return nullptr;
    opf::object* first = firstObject();
    opf::model* m = first->model();
    opf::object* category = nbx::NBXTriggerQueries::triggerBodiesCategory(m);
    const std::string text = nbx::NBXObject::stringProp(first, properties_.localTemplate);
    opf::object* script = nullptr;
    {
        opf::transaction_object transaction(m, "Save As Script");
        // The framework names the new script as it names every new object.
        script = opf::framework::instance().create_object(kScriptMetaType, category);
        // Any refusal rolls the whole transaction back.
        if (script == nullptr || !nbx::NBXScript::setText(script, text) || !transaction.commit()) script = nullptr;
    }
    if (script == nullptr)
        nbx::NBXException::showWarning("The model refused to save the trigger's template as a script.",
                                       nbx::NBXException::MsgBoxExclamationOk);
    return script;
}

void CnubixTriggerBodyPP::showSql() {
    widgets::CnubixSQLEdit* editor = sqlEditor();
    const opf::object* first = firstObject();
    editor->setLanguage(databaseLanguage(first));
    editor->setReadOnly(false);
    // Reading the property runs the trigger's generation from its template.
    const QByteArray text = QByteArray::fromStdString(nbx::NBXObject::stringProp(first, properties_.generatedText));
    if (editor->script() != text) {
        const int firstLine = editor->firstVisibleLine();
        editor->setScript(text);
        editor->setFirstVisibleLine(firstLine);
    }
    editor->setModified(false);
    editor->setStartLineMark(0);
    results()->clear();
}

bool CnubixTriggerBodyPP::commitScript() {
    if (!isSqlView()) return CnubixBaseSQLPP::commitScript();
    if (sqlEditor() == nullptr) return true;
    // Overwriting the generated body stores the trigger's own text; an
    // emptied one gives the body back to its template.
    const bool accepted = storeScript(*sqlEditor(), properties_.generatedText);
    // A refused text is shown back from the model.
    if (!accepted) showView(true);
    return accepted;
}

bool CnubixTriggerBodyPP::isWatched(const opf::object* o) const {
    return o != nullptr && std::find(watched_.begin(), watched_.end(), o) != watched_.end();
}

void CnubixTriggerBodyPP::watchCategory() {
    unwatchCategory();
    const opf::object* first = firstObject();
    if (first == nullptr || properties_.scriptReference == 0) return;
    opf::model* m = first->model();
    opf::object* category = nbx::NBXTriggerQueries::triggerBodiesCategory(m);
    if (category == nullptr) return;
    watched_.push_back(category);
    for (opf::object* script : nbx::NBXTriggerQueries::triggerBodies(m)) watched_.push_back(script);
    for (opf::object* o : watched_)
        if (!o->is_attached(this) && !o->attach(this)) {
            // Not observed: the combo catches up on the next refresh.
        }
}

void CnubixTriggerBodyPP::unwatchCategory() {
    for (opf::object* o : watched_)
        if (!containsObject(o) && o->is_attached(this) && !o->detach(this)) {
            // Not observed any more.
        }
    watched_.clear();
}

void CnubixTriggerBodyPP::clearObjects() {
    unwatchCategory();
    CnubixBaseSQLPP::clearObjects();
}

bool CnubixTriggerBodyPP::notify(opf::subject& sender, const opf::message& msg) {
    opf::object* o = msg.object();
    if (isWatched(o) && !containsObject(o)) {
        const std::uint32_t kind = msg.kind();
        if (kind == opf::message_kind::obj_pre_delete || kind == opf::message_kind::obj_delete) {
            // A deleted script is observed no more.
            watched_.erase(std::find(watched_.begin(), watched_.end(), o));
        }
        const std::uint32_t property = bodyChangedProperty(msg);
        const bool relevant =
            kind == opf::message_kind::child_add || kind == opf::message_kind::child_remove ||
            ((kind == opf::message_kind::property_set || kind == opf::message_kind::property_delete) &&
             (property == kScriptNameProperty || (property == sql_page::textProperty && o == referencedScript())));
        if (relevant && isInitialized() && !categoryRefreshQueued_) {
            // The combo is filled again once the change is over (an undo or
            // redo included); a hidden page catches up when it is shown.
            categoryRefreshQueued_ = true;
            QTimer::singleShot(0, this, [this] {
                categoryRefreshQueued_ = false;
                const opf::object* first = firstObject();
                if (first == nullptr || first->model()->in_transaction()) return;
                if (QComboBox* combo = scriptTypeCombo()) {
                    const bool wasRefreshing = isRefreshing();
                    setRefreshing(true);
                    fillScriptTypes(*combo);
                    setRefreshing(wasRefreshing);
                }
                refresh(0);
            });
        }
        return true;
    }
    const bool result = CnubixBaseSQLPP::notify(sender, msg);
    refreshAfterChange(msg);
    return result;
}

}  // namespace qm::pages::triggers
