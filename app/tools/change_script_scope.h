#pragma once
// "Generate Change Script For": which changes the change script covers,
// "&All Changes", "&Last N Changes" (N typed beside it: left empty it is 1;
// 0 or more than a count holds is refused with a message) or "&From Change" (a
// transaction of the model's history, newest first). The choice is the
// program's (the application state keeps it from one run to the next; the
// chosen transaction lasts one run of the sheet).

#include <QGroupBox>

#include "alter_script_span.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace opf {
class model;
}

namespace qm::tools {

class ChangeScriptScopeBox : public QGroupBox {
    Q_OBJECT
public:
    ChangeScriptScopeBox(opf::model* model, QWidget* parent = nullptr);

    // Shows the program's choice, the transactions listed anew.
    void showState();
    // The choice as the program keeps it.
    static AlterScope programScope();
    // Whether the choice names its changes: "From Change" needs a transaction.
    bool complete() const;

    QRadioButton* allChanges() const { return all_; }
    QRadioButton* lastChanges() const { return last_; }
    QRadioButton* fromChange() const { return from_; }
    QLineEdit* count() const { return count_; }
    QComboBox* changes() const { return changes_; }

signals:
    void scopeChanged();

private:
    void choose(const char* scope);
    void takeCount();
    void fillChanges();
    void updateControls();

    opf::model* model_;
    QRadioButton* all_ = nullptr;
    QRadioButton* last_ = nullptr;
    QRadioButton* from_ = nullptr;
    QLineEdit* count_ = nullptr;
    QComboBox* changes_ = nullptr;
};

}  // namespace qm::tools
