#include "keyring/password_prompt.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "host/modal_runner.h"

namespace qm::shell {

PasswordPrompt::PasswordPrompt(const QString& question, QWidget* parent) : QDialog(parent) {
    setObjectName("passwordPrompt");
    setWindowTitle(applicationCaption());
    auto* label = new QLabel(question, this);
    label->setObjectName("question");
    label->setWordWrap(true);
    field_ = new QLineEdit(this);
    field_->setObjectName("password");
    field_->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("ok");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("cancel");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(field_);
    layout->addWidget(buttons);
}

QString PasswordPrompt::password() const { return field_->text(); }

std::optional<QString> PasswordPrompt::ask(const QString& question) {
    PasswordPrompt prompt(question, dialogParent());
    if (runModal(prompt) != QDialog::Accepted) return std::nullopt;
    return prompt.password();
}

}  // namespace qm::shell
