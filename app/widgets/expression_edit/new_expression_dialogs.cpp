#include "new_expression_dialogs.h"

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <array>

#include "widgets/dialog_form.h"
#include "widgets/sql_edit/sql_edit.h"

namespace qm::widgets {
namespace {

constexpr int kEditorPlaceholder = 1123;
constexpr int kNameEdit = 1808;
constexpr int out = DialogForm::outside;

constexpr auto kExpressionOnlyForm = std::to_array<FormControl>({
    {1170, FormKind::label, "&Expression:", out, 0},
    {kEditorPlaceholder, FormKind::textEdit, "", out, 1},
    {DialogForm::okId, FormKind::ok, "OK", out, 2},
    {DialogForm::cancelId, FormKind::cancel, "Cancel", out, 2},
});

constexpr auto kExpressionColumnForm = std::to_array<FormControl>({
    {1169, FormKind::label, "&Name:", out, 0},
    {kNameEdit, FormKind::edit, "", out, 0},
    {1170, FormKind::label, "&Expression:", out, 1},
    {kEditorPlaceholder, FormKind::textEdit, "", out, 2},
    {DialogForm::okId, FormKind::ok, "OK", out, 3},
    {DialogForm::cancelId, FormKind::cancel, "Cancel", out, 3},
});

// The editor in the place of the form's placeholder, coloured as the language.
CnubixSQLEdit* editorInPlaceOf(QDialog& dialog, const DialogForm& form, const QString& language) {
    QWidget* placeholder = form.control(kEditorPlaceholder);
    auto* editor = new CnubixSQLEdit(&dialog);
    editor->setProperty("controlId", kEditorPlaceholder);
    editor->setLanguage(language);
    editor->setMinimumSize(360, 120);
    if (placeholder != nullptr) {
        if (QLayout* layout = dialog.layout(); layout != nullptr) delete layout->replaceWidget(placeholder, editor);
        placeholder->hide();
    }
    return editor;
}

QPushButton* buttonOf(const DialogForm& form) { return qobject_cast<QPushButton*>(form.control(DialogForm::okId)); }

}  // namespace

CnubixNewExpressionOnlyDlg::CnubixNewExpressionOnlyDlg(const QString& language, QWidget* parent)
    : QDialog(parent), form_(std::make_unique<DialogForm>(static_cast<QDialog&>(*this), kExpressionOnlyForm)) {
    setWindowTitle(QStringLiteral("New Expression"));
    editor_ = editorInPlaceOf(*this, *form_, language);
    // OK only once there is an expression.
    const auto follow = [this] {
        if (QPushButton* ok = okButton()) ok->setEnabled(!editor_->text().isEmpty());
    };
    connect(editor_, &CnubixSQLEdit::textChanged, this, follow);
    follow();
    editor_->setFocus();
}

CnubixNewExpressionOnlyDlg::~CnubixNewExpressionOnlyDlg() = default;

QPushButton* CnubixNewExpressionOnlyDlg::okButton() const { return buttonOf(*form_); }

void CnubixNewExpressionOnlyDlg::accept() {
    if (editor_->text().isEmpty()) return;
    expression_ = editor_->text();
    QDialog::accept();
}

CnubixNewExpressionColumnDlg::CnubixNewExpressionColumnDlg(const QString& language, QWidget* parent)
    : QDialog(parent), form_(std::make_unique<DialogForm>(static_cast<QDialog&>(*this), kExpressionColumnForm)) {
    setWindowTitle(QStringLiteral("New Select Expression"));
    editor_ = editorInPlaceOf(*this, *form_, language);
    if (QLineEdit* name = nameEdit()) name->setFocus();
}

CnubixNewExpressionColumnDlg::~CnubixNewExpressionColumnDlg() = default;

QLineEdit* CnubixNewExpressionColumnDlg::nameEdit() const { return form_->controlAs<QLineEdit>(kNameEdit); }

QPushButton* CnubixNewExpressionColumnDlg::okButton() const { return buttonOf(*form_); }

void CnubixNewExpressionColumnDlg::accept() {
    name_ = nameEdit() != nullptr ? nameEdit()->text() : QString();
    expression_ = editor_->text();
    QDialog::accept();
}

}  // namespace qm::widgets
