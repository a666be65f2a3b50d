#pragma once
// The question for a password the program has not saved: a label saying
// what the password is for, a masked field, OK and Cancel.

#include <QDialog>
#include <QString>
#include <optional>

class QLineEdit;

namespace qm::shell {

class PasswordPrompt : public QDialog {
    Q_OBJECT
public:
    explicit PasswordPrompt(const QString& question, QWidget* parent = nullptr);

    QString password() const;

    // Shows the prompt modally: the password typed, none on Cancel.
    static std::optional<QString> ask(const QString& question);

private:
    QLineEdit* field_ = nullptr;
};

}  // namespace qm::shell
