#pragma once
// The question the model asks when a migrating foreign-key column would
// take the name of a column of the child table that is no foreign key:
// replace that column, use it as the foreign key, rename it, give the
// migrating column another name (its rolename), or cancel the migration.
// The answer code and the name go back into the question.

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

#include "widgets/dialog_form.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace nbx::NBXException {
class NBXFKReplaceException;
}

namespace qm::pages {

class CnubixFKExceptionDlg : public QDialog {
    Q_OBJECT
public:
    CnubixFKExceptionDlg(nbx::NBXException::NBXFKReplaceException& question, QWidget* parent = nullptr);
    ~CnubixFKExceptionDlg() override;
    QWidget* control(int id) const { return form_->control(id); }

    // The code stored in the question: cancel until OK was pressed.
    std::int32_t answer() const { return answer_; }
    void accept() override;
    void reject() override;

private:
    // Which name edit is open, OK's need of a name, the replace option.
    void updateState();

    QString nameIn(int editId) const;

    nbx::NBXException::NBXFKReplaceException& question_;
    std::unique_ptr<widgets::DialogForm> form_;
    QButtonGroup* choices_ = nullptr;
    std::int32_t answer_;
};

// The prompt: the name the column would migrate under, the parent table it
// comes from, the child table it goes to and that already holds the name.
QString fkConflictPrompt(const nbx::NBXException::NBXFKReplaceException& question);

// Asks the question with the dialog (through the program's modal runner)
// and answers the chosen code.
std::int32_t askFKConflict(nbx::NBXException::NBXFKReplaceException& question);

}  // namespace qm::pages
