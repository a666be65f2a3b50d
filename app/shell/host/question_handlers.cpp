#include "host/question_handlers.h"

#include <QMessageBox>

#include "host/ask_ok_cancel_dialog.h"
#include "host/host_callbacks.h"
#include "host/fk_replace_dialog.h"
#include "host/modal_runner.h"
#include "host/unique_name_dialog.h"
#include "nbx/exception_handlers.h"
#include "nbx/meta_type_ids.h"
#include "nbx/model.h"
#include "nbx/object.h"
#include "opf/object.h"
#include "opf/object_utils.h"
#include "settings/settings_store.h"

namespace qm::shell {

namespace ex = nbx::NBXException;

namespace {

QString qtext(const std::string& text) { return QString::fromStdString(text); }

bool isViewOrMaterializedView(const opf::object* o) {
    return o != nullptr && (o->type() == nbx::meta_type::view || o->type() == nbx::meta_type::materialized_view);
}

// Yes gives the library's "go on", anything else its refusal.
std::int32_t askYesNo(const std::string& text) {
    const QMessageBox::StandardButton chosen =
        showMessage(QMessageBox::Warning, qtext(text), QMessageBox::Yes | QMessageBox::No);
    return chosen == QMessageBox::Yes ? ex::Acknowledged : ex::NoOrCancel;
}

}  // namespace

QString illegalCycleText(const ex::NBXRelIllegalCycleException& question) {
    QString text = "Operation not permitted.  Creating ";
    text += isViewOrMaterializedView(question.child()) ? "a view" : "an identifying";
    text += " relation would create an illegal cycle involving ";
    bool first = true;
    for (const opf::object* table : question.path()) {
        if (!first) text += " and";
        first = false;
        text += "\n\t" + qtext(nbx::NBXObject::metaName(table)) + ": " + qtext(opf::object_full_path_name(table));
    }
    return text;
}

QString disallowedNameText(const ex::NBXNonUniqueName& question) {
    return "Disallowing Non-Unique Name:\n\nThere is already a " + qtext(nbx::NBXObject::metaName(question.object())) +
           " owned by " + qtext(opf::object_full_path_name(question.object())) +
           " with name: " + qtext(question.name()) + ".";
}

namespace {
FKReplaceAsker& fkReplaceAsker() {
    static FKReplaceAsker asker;
    return asker;
}
}  // namespace

void setFKReplaceAsker(FKReplaceAsker asker) { fkReplaceAsker() = std::move(asker); }

std::int32_t onFKReplaceQuestion(ex::exception_data& data) {
    auto& question = dynamic_cast<ex::NBXFKReplaceException&>(data);
    if (fkReplaceAsker()) return fkReplaceAsker()(question);
    FKReplaceDialog dialog(question, dialogParent());
    runModal(dialog);
    return dialog.answer();
}

std::int32_t onIllegalCycle(ex::exception_data& data) {
    showMessage(QMessageBox::Warning, illegalCycleText(dynamic_cast<ex::NBXRelIllegalCycleException&>(data)));
    return ex::Acknowledged;
}

std::int32_t onObjectTypeChanged(ex::exception_data& data) {
    return askYesNo(dynamic_cast<ex::NBXObjectTypeChangedException&>(data).text());
}

std::int32_t onReferencedObjectDeleted(ex::exception_data& data) {
    return askYesNo(dynamic_cast<ex::NBXReferencedObjectBeingDeletedException&>(data).text());
}

std::int32_t onNonUniqueName(ex::exception_data& data) {
    auto& question = dynamic_cast<ex::NBXNonUniqueName&>(data);
    if (question.option() == nbx::NBXUniqueNameOption::Disallow) {
        showMessage(QMessageBox::Warning, disallowedNameText(question));
        return ex::NBXNonUniqueName::aborted;
    }
    UniqueNameDialog dialog(question, dialogParent());
    runModal(dialog);
    return question.result();
}

std::int32_t onWarning(ex::exception_data& data) {
    showMessage(QMessageBox::Warning, qtext(dynamic_cast<ex::NBXMessageBoxException&>(data).text()));
    return ex::Acknowledged;
}

std::int32_t onYesNoCancel(ex::exception_data& data) {
    const QMessageBox::StandardButton chosen =
        showMessage(QMessageBox::Warning, qtext(dynamic_cast<ex::NBXMessageBoxException&>(data).text()),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    return chosen == QMessageBox::Yes ? ex::Yes : ex::NoOrCancel;
}

std::int32_t onYesNoAskAgain(ex::exception_data& data) {
    auto& question = dynamic_cast<ex::NBXMessageBoxYesNoAskAgainExceptionData&>(data);
    const QString dontAsk = qtext(question.askAgainPreference());
    const QString answer = qtext(question.answerPreference());
    SettingsStore& store = settings();
    if (store.readInt("Dialogs", dontAsk, 0) != 0)
        return store.readInt("Dialogs", answer, 0) != 0 ? ex::NoOrCancel : ex::Yes;
    AskOkCancelDialog dialog(dontAsk, answer, qtext(question.text()), AskOkCancelDialog::Buttons::YesNo,
                             nbx::NBXModel::currentModel(), dialogParent());
    return runModal(dialog) == QDialog::Accepted ? ex::Yes : ex::NoOrCancel;
}

namespace {
// The answer may have changed what the diagram shows, and the question's box
// stood over it: the active diagram is drawn again before the library goes on.
ex::handler refreshingAfter(std::int32_t (*ask)(ex::exception_data&)) {
    return [ask](ex::exception_data& data) {
        const std::int32_t answer = ask(data);
        refreshActiveDiagram();
        return answer;
    };
}
}  // namespace

void registerQuestionHandlers() {
    ex::setExceptionHandler(ex::FKReplace, refreshingAfter(onFKReplaceQuestion));
    ex::setExceptionHandler(ex::RelIllegalCycle, refreshingAfter(onIllegalCycle));
    ex::setExceptionHandler(ex::ObjectTypeChanged, refreshingAfter(onObjectTypeChanged));
    ex::setExceptionHandler(ex::ReferencedObjectBeingDeleted, refreshingAfter(onReferencedObjectDeleted));
    ex::setExceptionHandler(ex::NonUniqueName, refreshingAfter(onNonUniqueName));
    ex::setExceptionHandler(ex::MessageBox, refreshingAfter(onWarning));
    ex::setExceptionHandler(ex::YesNoCancel, refreshingAfter(onYesNoCancel));
    ex::setExceptionHandler(ex::YesNoAskAgain, refreshingAfter(onYesNoAskAgain));
}

void unregisterQuestionHandlers() {
    for (ex::ExceptionType type :
         {ex::FKReplace, ex::RelIllegalCycle, ex::ObjectTypeChanged, ex::ReferencedObjectBeingDeleted,
          ex::NonUniqueName, ex::MessageBox, ex::YesNoCancel, ex::YesNoAskAgain})
        ex::setExceptionHandler(type, {});
}

}  // namespace qm::shell
