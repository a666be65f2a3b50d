#pragma once
// The question asked when a name is not unique: the user types another name
// or, for types that belong to a schema, picks another owner schema (or
// none), or cancels. The answer goes back into the question's record.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace nbx::NBXException {
class NBXNonUniqueName;
}

namespace qm::shell {

class UniqueNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit UniqueNameDialog(nbx::NBXException::NBXNonUniqueName& question, QWidget* parent = nullptr);

    void accept() override;
    void reject() override;

private:
    void updateOk();
    void* chosenOwner() const;

    nbx::NBXException::NBXNonUniqueName& question_;
    QLineEdit* name_ = nullptr;
    QComboBox* owner_ = nullptr;
    QPushButton* ok_ = nullptr;
};

// The message above the name field.
QString uniqueNameMessage(const nbx::NBXException::NBXNonUniqueName& question);

}  // namespace qm::shell
