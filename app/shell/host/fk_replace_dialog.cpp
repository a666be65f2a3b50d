#include "host/fk_replace_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "nbx/exception_handlers.h"

namespace qm::shell {

namespace ex = nbx::NBXException;

FKReplaceDialog::FKReplaceDialog(ex::NBXFKReplaceException& question, QWidget* parent)
    : QDialog(parent), question_(question), answer_(ex::NBXFKReplaceException::cancel) {
    setWindowTitle("Foreign Key Column Name Conflict");
    const QString wanted = QString::fromStdString(question.wantedName());
    auto* message = new QLabel(
        QString("The foreign key column migrating from %1 into %2 would be named %3, but %2 already has a "
                "column of that name.  What would you like to do?")
            .arg(QString::fromStdString(question.parentTable()), QString::fromStdString(question.childTable()), wanted),
        this);
    message->setWordWrap(true);

    struct Choice {
        std::int32_t code;
        const char* text;
        const char* objectName;
    };
    const Choice rows[] = {
        {ex::NBXFKReplaceException::replaceExisting, "&Replace the existing column with the foreign key column",
         "replaceExisting"},
        {ex::NBXFKReplaceException::useExisting, "&Use the existing column as the foreign key column", "useExisting"},
        {ex::NBXFKReplaceException::renameOther, "Rename the &existing column to:", "renameOther"},
        {ex::NBXFKReplaceException::renameMigrating, "Rename the &foreign key column to:", "renameMigrating"},
    };
    choices_ = new QButtonGroup(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    for (const Choice& row : rows) {
        auto* button = new QRadioButton(row.text, this);
        button->setObjectName(row.objectName);
        choices_->addButton(button, row.code);
        layout->addWidget(button);
    }
    newName_ = new QLineEdit(this);
    newName_->setObjectName("newName");
    layout->addWidget(newName_);
    deleteOld_ = new QCheckBox("&Delete the old foreign key column", this);
    deleteOld_->setObjectName("deleteOld");
    deleteOld_->setVisible(question.offerDeleteOld());
    layout->addWidget(deleteOld_);
    choices_
        ->button(question.replaceIsDefault() ? ex::NBXFKReplaceException::replaceExisting
                                             : ex::NBXFKReplaceException::renameMigrating)
        ->setChecked(true);

    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &FKReplaceDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &FKReplaceDialog::reject);
    layout->addWidget(box);
    connect(choices_, &QButtonGroup::idToggled, this, &FKReplaceDialog::updateOk);
    connect(newName_, &QLineEdit::textChanged, this, &FKReplaceDialog::updateOk);
    updateOk();
}

void FKReplaceDialog::updateOk() {
    const int chosen = choices_->checkedId();
    const bool renaming =
        chosen == ex::NBXFKReplaceException::renameOther || chosen == ex::NBXFKReplaceException::renameMigrating;
    newName_->setEnabled(renaming);
    deleteOld_->setEnabled(chosen == ex::NBXFKReplaceException::useExisting);
    // A rename needs a name, and one other than the one in conflict.
    const QString name = newName_->text().trimmed();
    const bool ok = !renaming || (!name.isEmpty() && name != QString::fromStdString(question_.wantedName()));
    if (auto* box = findChild<QDialogButtonBox*>()) box->button(QDialogButtonBox::Ok)->setEnabled(ok);
}

void FKReplaceDialog::accept() {
    answer_ = choices_->checkedId();
    if (answer_ == ex::NBXFKReplaceException::renameOther || answer_ == ex::NBXFKReplaceException::renameMigrating)
        question_.setNewName(newName_->text().trimmed().toStdString());
    if (answer_ == ex::NBXFKReplaceException::useExisting) question_.setDeleteOld(deleteOld_->isChecked());
    QDialog::accept();
}

}  // namespace qm::shell
