#include "fk_conflict_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <array>

#include "host/modal_runner.h"
#include "nbx/exception_handlers.h"
#include "widgets/dialog_form.h"

namespace qm::pages {
namespace {

namespace ex = nbx::NBXException;
using FK = ex::NBXFKReplaceException;
using widgets::DialogForm;
using widgets::FormControl;
using widgets::FormKind;
constexpr int conflictOutside = DialogForm::outside;

constexpr int kIcon = 1162;
constexpr int kPrompt = 1163;
constexpr int kReplace = 1135;
constexpr int kUseExisting = 1136;
constexpr int kRenameExisting = 1160;
constexpr int kExistingName = 1006;
constexpr int kRenameMigrating = 1161;
constexpr int kMigratingName = 1010;
constexpr int kDeleteExisting = 1126;

constexpr const char* kPromptFormat =
    "Migrating column %s from %s to %s:  Table %s already has a non-FK column with the same name.  Would you "
    "like to:";

constexpr auto kForm = std::to_array<FormControl>({
    {kIcon, FormKind::label, "", conflictOutside, 0},
    {kPrompt, FormKind::label, kPromptFormat, conflictOutside, 0},
    {DialogForm::staticId, FormKind::group, "Resolve FK Options", conflictOutside, 1},
    {kReplace, FormKind::radio, "&Replace existing column with the migrating column.", DialogForm::inGroup, 0},
    {kUseExisting, FormKind::radio, "&Use existing column.", DialogForm::inGroup, 1},
    {kRenameExisting, FormKind::radio, "Re&name the existing column to:", DialogForm::inGroup, 2},
    {kExistingName, FormKind::edit, "", DialogForm::inGroup, 2},
    {kRenameMigrating, FormKind::radio, "Rolena&me the migrating column to:", DialogForm::inGroup, 3},
    {kMigratingName, FormKind::edit, "", DialogForm::inGroup, 3},
    {kDeleteExisting, FormKind::check, "&Delete Existing Column", conflictOutside, 2},
    {DialogForm::okId, FormKind::ok, "OK", conflictOutside, 3},
    {DialogForm::cancelId, FormKind::cancel, "Cancel", conflictOutside, 3},
});

// The edit that goes with a rename option; null for the other options.
int nameEditOf(int option) {
    if (option == kRenameExisting) return kExistingName;
    if (option == kRenameMigrating) return kMigratingName;
    return 0;
}

}  // namespace

QString fkConflictPrompt(const FK& question) {
    // The placeholders in the order the sentence reads them.
    QString text = QString::fromLatin1(kPromptFormat);
    const QString child = QString::fromStdString(question.childTable());
    for (const QString& value :
         {QString::fromStdString(question.wantedName()), QString::fromStdString(question.parentTable()), child, child})
        text.replace(text.indexOf("%s"), 2, value);
    return text;
}

CnubixFKExceptionDlg::CnubixFKExceptionDlg(FK& question, QWidget* parent)
    : QDialog(parent), question_(question), answer_(FK::cancel) {
    setWindowTitle("Quillmarsh Exception");
    setObjectName("dialog192");
    form_ = std::make_unique<DialogForm>(*this, kForm);
    DialogForm* form = form_.get();
    if (auto* icon = form->controlAs<QLabel>(kIcon))
        icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    if (auto* prompt = form->controlAs<QLabel>(kPrompt)) {
        prompt->setText(fkConflictPrompt(question));
        prompt->setWordWrap(true);
    }
    choices_ = new QButtonGroup(this);
    for (int id : {kReplace, kUseExisting, kRenameExisting, kRenameMigrating})
        if (auto* radio = form->controlAs<QRadioButton>(id)) choices_->addButton(radio, id);
    if (QAbstractButton* first = choices_->button(question.replaceIsDefault() ? kReplace : kUseExisting))
        first->setChecked(true);
    if (auto* remove = form->controlAs<QCheckBox>(kDeleteExisting)) {
        // Without leave to delete, the box is not offered.
        remove->setVisible(question.offerDeleteOld());
        remove->setEnabled(question.offerDeleteOld());
    }
    connect(choices_, &QButtonGroup::idClicked, this, [this] { updateState(); });
    for (int id : {kExistingName, kMigratingName})
        if (auto* edit = form->controlAs<QLineEdit>(id))
            connect(edit, &QLineEdit::textChanged, this, [this] { updateState(); });
    updateState();
}

CnubixFKExceptionDlg::~CnubixFKExceptionDlg() = default;

QString CnubixFKExceptionDlg::nameIn(int editId) const {
    auto* edit = form_->controlAs<QLineEdit>(editId);
    return edit != nullptr ? edit->text().trimmed() : QString();
}

void CnubixFKExceptionDlg::updateState() {
    const int chosen = choices_->checkedId();
    // A name edit is open only while its option is chosen; leaving the option clears it.
    for (int option : {kRenameExisting, kRenameMigrating}) {
        auto* line = form_->controlAs<QLineEdit>(nameEditOf(option));
        if (line == nullptr) continue;
        const bool open = chosen == option;
        line->setEnabled(open);
        if (!open && !line->text().isEmpty()) {
            const QSignalBlocker quiet(line);
            line->clear();
        }
    }
    if (QAbstractButton* replace = choices_->button(kReplace)) replace->setEnabled(question_.replaceIsDefault());
    const int edit = nameEditOf(chosen);
    const bool named = edit == 0 || !nameIn(edit).isEmpty();
    // OK needs the name a rename option asks for; Cancel is always there.
    if (QWidget* ok = form_->control(DialogForm::okId)) ok->setEnabled(named);
    if (QWidget* cancel = form_->control(DialogForm::cancelId)) cancel->setEnabled(true);
}

void CnubixFKExceptionDlg::accept() {
    const int chosen = choices_->checkedId();
    if (const int edit = nameEditOf(chosen); edit != 0 && nameIn(edit).isEmpty()) return;
    if (chosen == kRenameMigrating) {
        question_.setNewName(nameIn(kMigratingName).toStdString());
        answer_ = FK::renameMigrating;
    } else if (chosen == kRenameExisting) {
        question_.setNewName(nameIn(kExistingName).toStdString());
        answer_ = FK::renameOther;
    } else if (chosen == kUseExisting) {
        answer_ = FK::useExisting;
    } else {
        answer_ = FK::replaceExisting;
    }
    if (auto* remove = form_->controlAs<QCheckBox>(kDeleteExisting); remove != nullptr && question_.offerDeleteOld())
        question_.setDeleteOld(remove->isChecked());
    QDialog::accept();
}

void CnubixFKExceptionDlg::reject() {
    answer_ = FK::cancel;
    QDialog::reject();
}

std::int32_t askFKConflict(FK& question) {
    CnubixFKExceptionDlg dialog(question, shell::dialogParent());
    shell::runModal(dialog);
    return dialog.answer();
}

}  // namespace qm::pages
