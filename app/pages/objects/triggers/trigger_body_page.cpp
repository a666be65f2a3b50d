#include "trigger_body_page.h"

#include <QTreeWidget>

#include "framework/page_ids.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "views/sql_page_parts.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::pages::triggers {

CnubixTriggerBodyPP::CnubixTriggerBodyPP(CnubixPropSheet* sheet, const QString& caption, BodyProperties properties)
    : CnubixBaseSQLPP(sheet, dialog::sql, caption.isEmpty() ? QString("Body") : caption), properties_(properties) {}

bool CnubixTriggerBodyPP::accepts(const opf::object* o) const {
    return o != nullptr && o->type() == properties_.metaType;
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

bool CnubixTriggerBodyPP::notify(opf::subject& sender, const opf::message& msg) {
    const bool result = CnubixBaseSQLPP::notify(sender, msg);
    refreshAfterChange(msg);
    return result;
}

}  // namespace qm::pages::triggers
